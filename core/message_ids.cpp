#include "core/message_ids.h"

#include <limits>

#include "core/messages.h"

namespace {

struct MessageText {
    MessageId id;
    const vchar* text;
};

// The messages shown whole, each by its constant.
constexpr MessageText kMessageTexts[] = {
    {MessageId::kTextError, Message::kTextError},
    {MessageId::kOpenFailed, Message::kOpenFailed},
    {MessageId::kNameTooLong, Message::kNameTooLong},
    {MessageId::kJournalUnwritable, Message::kJournalUnwritable},
    {MessageId::kJournalForeign, Message::kJournalForeign},
    {MessageId::kNothingToUndo, Message::kNothingToUndo},
};

// The part of `text` behind `prefix`, or nullptr when it does not start so.
const vchar* After(const vchar* text, const vchar* prefix) {
    for (; *prefix != 0; ++prefix, ++text) {
        if (*text != *prefix) return nullptr;
    }
    return text;
}

// The count that `at` starts with, up to `tail`; -1 when there is none.
// `rest` is where the text goes on behind the tail.
int32_t CountBefore(const vchar* at, const vchar* tail, const vchar*& rest) {
    rest = nullptr;
    if (at == nullptr || *at < '0' || *at > '9') return -1;
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    int64_t count = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        count = count * 10 + (*at - '0');
        if (count > kLargest) return -1;
    }
    rest = After(at, tail);
    return rest != nullptr ? static_cast<int32_t>(count) : -1;
}

// "ファイル名が長すぎます\n（N 個のファイル）": the count, or -1.
int32_t FilesOfNameTooLong(const vchar* text) {
    const vchar* at = After(text, Message::kNameTooLong);
    if (at != nullptr) at = After(at, Message::kFileCountOpen);
    const vchar* rest = nullptr;
    const int32_t count = CountBefore(at, Message::kFileCountClose, rest);
    return rest != nullptr && *rest == 0 ? count : -1;
}

// "正規表現の誤り（N 文字目）: REASON": the character, or -1.
int32_t CharacterOfRegexError(const vchar* text) {
    const vchar* rest = nullptr;
    return CountBefore(After(text, Message::kRegexErrorLead), Message::kRegexErrorTail, rest);
}

}  // namespace

IdentifiedMessage IdentifyMessage(const vchar* text) {
    if (text == nullptr) return {};
    for (const MessageText& entry : kMessageTexts) {
        if (TextEquals(text, entry.text)) return {entry.id, 0};
    }
    const int32_t files = FilesOfNameTooLong(text);
    if (files >= 0) return {MessageId::kNameTooLongForFiles, files};
    const int32_t character = CharacterOfRegexError(text);
    if (character >= 0) return {MessageId::kRegexError, character};
    return {};
}
