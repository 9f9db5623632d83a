#include "cli/messages_table.h"

#include <algorithm>
#include <iterator>

namespace {

struct MessageRow {
    Say key;
    const char* english;
    const char* japanese;
};

constexpr MessageRow kMessageRows[] = {
    {Say::kTextError, "vexal-cli: the text cannot become part of a file name",
     "vexal-cli: 文字列エラー"},
    {Say::kTextErrorBecause, "vexal-cli: the text cannot become part of a file name: {1}",
     "vexal-cli: 文字列エラー: {1}"},
    {Say::kOpenFailed, "vexal-cli: a file could not be opened or read",
     "vexal-cli: ファイルのオープンに失敗しました。"},
    {Say::kNameTooLong, "vexal-cli: a new name would make its path reach 260 characters",
     "vexal-cli: ファイル名が長すぎます"},
    {Say::kNameTooLongForFiles,
     "vexal-cli: the new names of {1} would make their paths reach 260 characters",
     "vexal-cli: ファイル名が長すぎます（{1}）"},
    {Say::kJournalUnwritable,
     "vexal-cli: the journal that makes the run undoable cannot be written, so nothing more is "
     "renamed",
     "vexal-cli: 元に戻すための記録を書き込めないため、ファイル名を変更しません"},
    {Say::kJournalForeign,
     "vexal-cli: the journal's file is not a journal of Vexal, so nothing is renamed",
     "vexal-cli: 元に戻すための記録のファイルが Vexal "
     "のものではないため、ファイル名を変更しません"},
    {Say::kEngineNothingToUndo, "vexal-cli: nothing to undo",
     "vexal-cli: 元に戻す変換がありません"},
    {Say::kWholeTextRefused, "{1} '{2}' is \"*\" or \"*.*\", which is no part of a file name",
     "{1} '{2}' は「*」または「*.*」で、ファイル名の一部になりません"},
    {Say::kCharacterRefused,
     "{1} '{2}' holds '{3}' as its character {4}, which no file name may hold",
     "{1} '{2}' の {4} 文字目の '{3}' はファイル名に使えません"},
    {Say::kOneFile, "1 file", "1 個のファイル"},
    {Say::kFiles, "{1} files", "{1} 個のファイル"},
    {Say::kOneRun, "1 run", "1 回の変換"},
    {Say::kRuns, "{1} runs", "{1} 回の変換"},
    {Say::kOneRename, "1 rename", "1 個のファイル名の変更"},
    {Say::kRenames, "{1} renames", "{1} 個のファイル名の変更"},
    {Say::kCannotRename, "vexal-cli: cannot rename '{1}' to '{2}': {3}",
     "vexal-cli: '{1}' を '{2}' に変更できません: {3}"},
    {Say::kUnpairedSurrogate,
     "the new name holds a lone UTF-16 surrogate, which no UTF-8 name can hold",
     "新しい名前に対になっていない UTF-16 のサロゲートがあり、UTF-8 の名前にできません"},
    {Say::kPathReaches260, "the folder and the new name together reach 260 characters",
     "フォルダーと新しい名前を合わせると 260 文字に達します"},
    {Say::kLeftAs, "{1}; the file was left as '{2}'", "{1}（ファイルは '{2}' のまま残っています）"},
    {Say::kUnmadeName,
     "vexal-cli: cannot make the new name of '{1}': the new name would reach 260 characters; {2}",
     "vexal-cli: '{1}' の新しい名前を作れません: ファイル名が長すぎます（260 "
     "文字に達します）。{2}"},
    {Say::kKeepsName, "it keeps its name", "名前は変わりません"},
    {Say::kOtherStepsRename, "the other steps rename it to '{1}'",
     "ほかの操作で '{1}' に変わります"},
    {Say::kOtherStepsFail, "its rename with the other steps fails",
     "ほかの操作での名前の変更も失敗します"},
    {Say::kWouldFail, "vexal-cli: a run would fail to rename '{1}' to '{2}': {3} ({4})",
     "vexal-cli: 実行すると '{1}' を '{2}' に変更できません: {3}（{4}）"},
    {Say::kWhyDuplicate, "an earlier file of the run gets the same name",
     "先に変更するファイルが同じ名前になります"},
    {Say::kWhyExists,
     "a file or folder of that name is there, and the run does not move it away first",
     "その名前のファイルかフォルダーがあり、先に名前が変わることもありません"},
    {Say::kWhyInvalid, "no file may have that name", "その名前はファイル名にできません"},
    {Say::kWhyTooLong,
     "the path would reach 260 characters, or the name is longer than the folder's file system "
     "takes",
     "パスが 260 文字に達するか、名前がフォルダーのファイルシステムには長すぎます"},
    {Say::kWhyMissing, "the file is not there", "ファイルが見つかりません"},
    {Say::kWhyMadeInPart, "the new name would reach 260 characters",
     "新しい名前が 260 文字に達します"},
    {Say::kCannotUndo, "vexal-cli: cannot undo '{1}' (was '{2}'): {3}",
     "vexal-cli: '{1}' を元に戻せません（元は '{2}'）: {3}"},
    {Say::kUndoReplaced, "another file has that name now", "別のファイルがあるため元に戻せません"},
    {Say::kUndoChanged, "the file there has changed since the run and may be another file",
     "変換のあとでファイルが変更されたため元に戻せません"},
    {Say::kUndoOldNameTaken, "another file has taken the name it had",
     "元の名前のファイルがあるため元に戻せません"},
    {Say::kUndoVanished, "the file is gone", "ファイルが見つからないため元に戻せません"},
    {Say::kUndoRenameFailed, "the rename failed", "名前を元に戻せませんでした"},
    {Say::kMoreCannotUndo, "vexal-cli: {1} more {2} cannot be undone either",
     "vexal-cli: ほかに {1} 個のファイルも元に戻せません"},
    {Say::kNothingToUndo, "vexal-cli: nothing to undo", "vexal-cli: 元に戻す変換がありません"},
    {Say::kRun, "run {1} ({2}, {3}, {4})", "変換 {1}（{2}、{3}、{4}）"},
    {Say::kNoFileCanGoBack,
     "vexal-cli: no file of {1} can go back, so it stays the one to undo ('vexal-cli undo "
     "--skip' passes over it)",
     "vexal-cli: {1} のファイルはどれも元に戻せないため、元に戻す変換のまま残ります（'vexal-cli "
     "undo --skip' で飛ばせます）"},
    {Say::kRunCutShort,
     "vexal-cli: {1} is cut short by the damage: the renames it made after it cannot be undone",
     "vexal-cli: {1} の記録も途中で切れているため、その後ろの名前の変更は元に戻せません"},
    {Say::kNotAJournal, "vexal-cli: '{1}' is not a journal of vexal-cli; it is left as it is",
     "vexal-cli: '{1}' は vexal-cli の記録ではないため、そのままにしています"},
    {Say::kJournalDamaged,
     "vexal-cli: the journal '{1}' is damaged after byte {2} and is cut back there: {3} and {4} "
     "after the damage could not be read and cannot be undone; {5}",
     "vexal-cli: 元に戻すための記録 '{1}' は {2} バイト目から後ろが壊れていたため、そこで切り"
     "詰めました。そこにあった {3}と {4}は読み取れず、元に戻せません。{5}"},
    {Say::kDamagedKeptAs, "the damaged journal is kept as '{1}'",
     "壊れた記録は '{1}' として残しました"},
    {Say::kDamagedNotKept, "no copy of it was kept, as '{1}' to '{2}' are there already",
     "'{1}' から '{2}' まですでにあるため、壊れた記録の写しは残していません"},
    {Say::kSkippedStepText,
     "vexal-cli: warning: no file name may hold {1}: it is \"*\" or \"*.*\" or holds one of \\ / "
     ": * ? \" < > |",
     "vexal-cli: 警告: {1}: 「*」か「*.*」であるか、\\ / : * ? \" < > | のどれかを含むため、"
     "ファイル名に使えません"},
    {Say::kAddTextSkipped, "the add text (--add); adding is skipped",
     "追加する文字列 (--add) は使わず、追加を飛ばします"},
    {Say::kSeparatorSkipped, "the separator (--sep); numbering is skipped",
     "区切り文字列 (--sep) は使わず、番号付けを飛ばします"},
};

const MessageRow* RowOf(Say key) {
    const auto row = std::find_if(std::begin(kMessageRows), std::end(kMessageRows),
                                  [&](const MessageRow& entry) { return entry.key == key; });
    return row == std::end(kMessageRows) ? nullptr : &*row;
}

// Puts argument N where the text holds {N}.
std::string Filled(const char* text, std::initializer_list<std::string_view> arguments) {
    std::string out;
    for (const char* at = text; *at != '\0'; ++at) {
        const bool placeholder = at[0] == '{' && at[1] >= '1' && at[1] <= '9' && at[2] == '}';
        if (!placeholder) {
            out += *at;
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(at[1] - '1');
        if (index < arguments.size()) out += *(arguments.begin() + index);
        at += 2;
    }
    return out;
}

struct EngineText {
    MessageId id;
    Say key;
};

constexpr EngineText kEngineTexts[] = {
    {MessageId::kTextError, Say::kTextError},
    {MessageId::kOpenFailed, Say::kOpenFailed},
    {MessageId::kNameTooLong, Say::kNameTooLong},
    {MessageId::kNameTooLongForFiles, Say::kNameTooLongForFiles},
    {MessageId::kJournalUnwritable, Say::kJournalUnwritable},
    {MessageId::kJournalForeign, Say::kJournalForeign},
    {MessageId::kNothingToUndo, Say::kEngineNothingToUndo},
};

}  // namespace

std::string TextIn(Language language, Say key, std::initializer_list<std::string_view> arguments) {
    const MessageRow* row = RowOf(key);
    if (row == nullptr) return std::string();
    return Filled(language == Language::kJapanese ? row->japanese : row->english, arguments);
}

std::string Text(Say key, std::initializer_list<std::string_view> arguments) {
    return TextIn(UserLanguage(), key, arguments);
}

std::string CountOfIn(Language language, Say one, Say many, std::size_t count) {
    return count == 1 ? TextIn(language, one, {}) : TextIn(language, many, {std::to_string(count)});
}

std::string CountOf(Say one, Say many, std::size_t count) {
    return CountOfIn(UserLanguage(), one, many, count);
}

std::string EngineMessageText(const IdentifiedMessage& message, const std::string& why) {
    if (message.id == MessageId::kTextError && !why.empty()) {
        return Text(Say::kTextErrorBecause, {why});
    }
    if (message.id == MessageId::kNameTooLongForFiles) {
        return Text(Say::kNameTooLongForFiles,
                    {CountOf(Say::kOneFile, Say::kFiles, static_cast<std::size_t>(message.count))});
    }
    for (const EngineText& entry : kEngineTexts) {
        if (entry.id == message.id) return Text(entry.key, {});
    }
    return std::string();
}

std::size_t MessageRowCount() { return std::size(kMessageRows); }

bool HasBothTexts(Say key) {
    const MessageRow* row = RowOf(key);
    return row != nullptr && *row->english != '\0' && *row->japanese != '\0';
}
