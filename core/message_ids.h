// Which of the engine's messages a text shown through
// CEngineInterface::ShowMessage is: a front end that speaks another language
// than the window (vexal-cli in English) says it in its own words, from its
// own table, while the window shows the texts of core/messages.h as they are.
#pragma once

#include <cstdint>

#include "core/text.h"

enum class MessageId {
    kUnknown,              // no message of the engine's
    kTextError,            // Message::kTextError
    kOpenFailed,           // Message::kOpenFailed
    kNameTooLong,          // Message::kNameTooLong
    kNameTooLongForFiles,  // Message::NameTooLongForFiles(count)
    kJournalUnwritable,    // Message::kJournalUnwritable
    kJournalForeign,       // Message::kJournalForeign
    kNothingToUndo,        // Message::kNothingToUndo
    kRegexError,           // Message::RegexErrorText(character, reason)
};

struct IdentifiedMessage {
    MessageId id = MessageId::kUnknown;
    int32_t count = 0;  // the files of kNameTooLongForFiles, the character of kRegexError
};

IdentifiedMessage IdentifyMessage(const vchar* text);
