// Each message the engine shows is known by its identifier.
#include "core/message_ids.h"

#include <gtest/gtest.h>

#include "core/messages.h"

namespace {

struct IdCase {
    const char* title;
    vstring text;
    MessageId id;
    int32_t count;
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << c.title; }

const IdCase kIdCases[] = {
    {"text error", Message::kTextError, MessageId::kTextError, 0},
    {"open failed", Message::kOpenFailed, MessageId::kOpenFailed, 0},
    {"name too long", Message::kNameTooLong, MessageId::kNameTooLong, 0},
    {"name too long for 5 files", Message::NameTooLongForFiles(5), MessageId::kNameTooLongForFiles,
     5},
    {"name too long for 12 files", Message::NameTooLongForFiles(12),
     MessageId::kNameTooLongForFiles, 12},
    {"journal unwritable", Message::kJournalUnwritable, MessageId::kJournalUnwritable, 0},
    {"journal foreign", Message::kJournalForeign, MessageId::kJournalForeign, 0},
    {"nothing to undo", Message::kNothingToUndo, MessageId::kNothingToUndo, 0},
    {"another text", VX_T("something else"), MessageId::kUnknown, 0},
    {"a count without its end",
     vstring(Message::kNameTooLong) + Message::kFileCountOpen + VX_T("5"), MessageId::kUnknown, 0},
    {"a text error with more behind", vstring(Message::kTextError) + VX_T("!"), MessageId::kUnknown,
     0},
    {"regex error at character 7", Message::RegexErrorText(7, VX_T("missing )")),
     MessageId::kRegexError, 7},
    {"regex error without its character", vstring(Message::kRegexErrorLead) + VX_T("x"),
     MessageId::kUnknown, 0},
};

class MessageIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(MessageIdTest, IdentifiesTheText) {
    const IdentifiedMessage found = IdentifyMessage(GetParam().text.c_str());
    EXPECT_EQ(GetParam().id, found.id);
    EXPECT_EQ(GetParam().count, found.count);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageIdTest, ::testing::ValuesIn(kIdCases));

}  // namespace
