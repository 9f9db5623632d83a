/*
 * Holds the messages in English and Japanese and builds finished texts from them. A caller passes
 * a key and arguments; TextIn finds the row, picks the language's text and lets Filled put the
 * arguments in. The functions whose names end in In take the language from the caller, and their
 * counterparts ask UserLanguage for it. Engine message ids and errno values are first mapped to
 * keys through small tables of their own. Reasons that arrive as English text are looked up by
 * that text instead, and one with no row passes through unchanged.
 */
#include "cli/messages_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

// Both texts must be given: Filled and HasBothTexts read through the pointers without a null test,
// and a row written with one text only would leave japanese null.
struct MessageRow {
    Say key;
    // Besides being shown, this text is a search key: SaidReasonIn and JournalProblemText compare
    // it whole with the caller's English. Rewording it here but not at the caller makes the match
    // fail, and a Japanese message then carries the English words.
    const char* english;
    // May use the placeholders in another order than the English: kStoppedAtLine has {2} before
    // {1} here. The numbers tie arguments to places, so both texts must mean the same thing by
    // each number.
    const char* japanese;
};

// Some rows are whole messages that begin with the program's name; others, such as kOneRun and
// kKeepsName, are pieces to be set into them. No row ends in a newline, so the caller adds it.
// Braces that do not form {1} to {9} are plain text: {n:WIDTH} and {{ are shown as written. Where
// rows share an English text, as kMatchTooComplex and kWhyTooComplex do, a search by English finds
// the first of them, so their Japanese must stay the same too.
constexpr MessageRow kMessageRows[] = {
    {Say::kTextError, "vexal-cli: the text cannot become part of a file name",
     "vexal-cli: 文字列エラー"},
    {Say::kTextErrorBecause, "vexal-cli: the text cannot become part of a file name: {1}",
     "vexal-cli: 文字列エラー: {1}"},
    {Say::kRegexError, "vexal-cli: the regular expression cannot be used: {1}",
     "vexal-cli: 正規表現の誤り: {1}"},
    {Say::kRegexErrorPlain, "vexal-cli: the regular expression cannot be used",
     "vexal-cli: 正規表現の誤り"},
    {Say::kRegexErrorAt, "{1} '{2}' has an error at its character {3}: {4}",
     "{1} '{2}' の {3} 文字目: {4}"},
    {Say::kTemplateUnknownToken, "no such token in braces (a brace is written {{ or }})",
     "不明な記号 {…} です"},
    {Say::kTemplateUnclosedToken, "'{' is not closed", "{ が閉じていません"},
    {Say::kTemplateLoneBrace, "'}' has no '{' in front of it (a brace is written }})",
     "} の前に { がありません（} は }} と書きます）"},
    {Say::kTemplateBadCounter,
     "a counter is written {n}, {n:WIDTH}, {n:WIDTH:START} or {n:WIDTH:START:STEP}",
     "番号の書き方が誤っています（{n:桁数:開始:増分}）"},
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
    {Say::kLeftAlone, "vexal-cli: cannot rename '{1}': {2}",
     "vexal-cli: '{1}' の名前を変更できません: {2}"},
    {Say::kNoModifiedDate, "it has no last write time", "更新日時がありません"},
    {Say::kNoCreatedDate, "it has no creation time", "作成日時がありません"},
    {Say::kNoExifDate, "it has no EXIF date", "撮影日時がありません"},
    {Say::kMatchTooComplex, "the match took too many steps", "照合が複雑すぎます"},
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
    {Say::kWhyNoDate, "a date the REPLACEMENT asks for is missing",
     "REPLACEMENT に使う日時がありません"},
    {Say::kWhyTooComplex, "the match took too many steps", "照合が複雑すぎます"},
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
    {Say::kRunRenamedNoFile,
     "vexal-cli: nothing to undo: {1} renamed no file, so it stays the one to undo ('vexal-cli "
     "undo --skip' passes over it)",
     "vexal-cli: 元に戻す変換がありません: {1} はどのファイルの名前も変えていないため、元に戻す"
     "変換のまま残ります（'vexal-cli undo --skip' で飛ばせます）"},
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
    {Say::kUsageError, "vexal-cli: {1}\nTry 'vexal-cli --help' for more information.",
     "vexal-cli: {1}\n使い方は 'vexal-cli --help' で表示できます。"},
    {Say::kUnknownCommand, "unknown command '{1}'", "'{1}' というコマンドはありません"},
    {Say::kMissingCommand, "missing command", "コマンドが指定されていません"},
    {Say::kCommandFirst, "the command must come first", "コマンドは最初に指定してください"},
    {Say::kUnknownOption, "unknown option '{1}'", "'{1}' というオプションはありません"},
    {Say::kUnknownOptionForCommand, "unknown option '{1}' for '{2}'",
     "'{2}' には '{1}' というオプションはありません"},
    {Say::kTakesNoValue, "option '{1}' takes no value", "オプション '{1}' に値は指定できません"},
    {Say::kNeedsValue, "option '{1}' needs a value ({2})",
     "オプション '{1}' には値（{2}）が必要です"},
    {Say::kDigitsOnly, "{1} takes decimal digits only (0 to 2147483647), not '{2}'",
     "{1} には 10 進数の数字（0 から 2147483647）だけが指定できます。'{2}' は指定できません"},
    {Say::kSortOrders, "--sort takes natural, name or none, not '{1}'",
     "--sort には natural、name、none のどれかを指定してください。'{1}' は指定できません"},
    {Say::kMissingOperand, "missing operand {1}", "オペランド {1} が指定されていません"},
    {Say::kMissingPathOperand, "missing operand PATH (or --dir DIR)",
     "オペランド PATH（または --dir DIR）が指定されていません"},
    {Say::kStandardInputTwice, "the PATH '-' (standard input) may be given once",
     "PATH '-'（標準入力）は 1 回だけ指定できます"},
    {Say::kNotUtf8, "{1} is not valid UTF-8", "{1} が正しい UTF-8 ではありません"},
    {Say::kLongerThanField, "{1} is longer than the 259 characters a text field holds",
     "{1} が長すぎます（入力欄に入るのは 259 文字までです）"},
    {Say::kUndoTakesNoOperand, "undo takes no operand, not '{1}'",
     "undo にオペランドは指定できません（'{1}'）"},
    {Say::kSkipTakesNeitherDryRunNorList, "--skip renames nothing: it takes neither -n nor --list",
     "--skip はファイル名を変更しないため、-n と --list は指定できません"},
    {Say::kSkipTakesNoVerbose, "--skip renames nothing: it takes no -v",
     "--skip はファイル名を変更しないため、-v は指定できません"},
    {Say::kListTakesNeitherDryRunNorVerbose,
     "--list shows the runs and undoes nothing: it takes neither -n nor -v",
     "--list は変換の一覧を表示するだけで元に戻さないため、-n と -v は指定できません"},
    {Say::kCannotReadNames, "vexal-cli: cannot read '{1}': {2}",
     "vexal-cli: '{1}' を読み込めません: {2}"},
    {Say::kSeparatorRefused,
     "vexal-cli: no file name may hold {1}: it holds one of \\ / : * ? \" < > |; nothing was "
     "renamed",
     "vexal-cli: {1} は \\ / : * ? \" < > | のどれかを含むため、ファイル名に使えません。"
     "ファイル名は変更していません"},
    {Say::kStoppedAtLine,
     "vexal-cli: stopped at line {1} of '{2}', for '{3}': {4}; that file and the ones after it "
     "keep their names",
     "vexal-cli: '{2}' の {1} 行目（'{3}' の行）で止まりました: {4}。このファイルとその後ろの"
     "ファイルの名前は変わりません"},
    {Say::kLineTooLong, "the line, or the folder and the new name together, reach 260 characters",
     "行、またはフォルダーと新しい名前を合わせたものが 260 文字に達します"},
    {Say::kLineRefused,
     "no file name may hold the line: it holds one of \\ / : * ? \" < > | or a NUL, or it is "
     "\".\" or \"..\"",
     "行に \\ / : * ? \" < > | か NUL "
     "が含まれるか、行が「.」か「..」のため、ファイル名に使えません"},
    {Say::kNothingRenamedBecause, "vexal-cli: {1}; nothing was renamed",
     "vexal-cli: {1}。ファイル名は変更していません"},
    {Say::kJournalProblem, "vexal-cli: cannot {1} the journal '{2}': {3}",
     "vexal-cli: 元に戻すための記録 '{2}' を{1}できません: {3}"},
    {Say::kCannotWriteOutput, "vexal-cli: cannot write the output: {1}",
     "vexal-cli: 出力を書き込めません: {1}"},
    {Say::kSkippedPath, "vexal-cli: skipped '{1}': {2}", "vexal-cli: '{1}' を飛ばしました: {2}"},
    {Say::kCannotList, "vexal-cli: cannot list '{1}': {2}",
     "vexal-cli: '{1}' の一覧を読み取れません: {2}"},
    {Say::kArgumentSurrogate,
     "vexal-cli: argument {1} holds a lone UTF-16 surrogate, which vexal-cli cannot take",
     "vexal-cli: 引数 {1} に対になっていない UTF-16 のサロゲートがあり、vexal-cli では扱えません"},
    {Say::kReasonNotUtf8Name, "its name is not valid UTF-8, so the list cannot hold it",
     "名前が正しい UTF-8 ではないため、一覧に入れられません"},
    {Say::kReasonNotUtf8Directory, "its directory is not valid UTF-8, so the list cannot hold it",
     "フォルダー名が正しい UTF-8 ではないため、一覧に入れられません"},
    {Say::kReasonNameOverList, "its name is longer than the list's 259 characters",
     "名前が一覧に入る 259 文字より長すぎます"},
    {Say::kReasonDirectoryOverList, "its directory is longer than the list's 259 characters",
     "フォルダー名が一覧に入る 259 文字より長すぎます"},
    {Say::kReasonNamesNoFile, "it names no file (an empty name, \".\" or \"..\")",
     "ファイルを指していません（空の名前、「.」または「..」）"},
    {Say::kReasonDevice, "it is a device, not a file", "ファイルではなくデバイスです"},
    {Say::kReasonFifo, "it is a FIFO (a named pipe), not a file",
     "ファイルではなく FIFO（名前付きパイプ）です"},
    {Say::kReasonSocket, "it is a socket, not a file", "ファイルではなくソケットです"},
    {Say::kReasonPipe, "it is a pipe or a socket, not a file",
     "ファイルではなくパイプかソケットです"},
    {Say::kReasonAbsentDevice, "it is a socket or a device that is not there, not a file",
     "ファイルではなく、ソケットか存在しないデバイスです"},
    {Say::kReasonEmptyName, "the new name is empty", "新しい名前が空です"},
    {Say::kReasonDotName, "the new name \".\" is the directory itself",
     "新しい名前「.」はフォルダーそのものです"},
    {Say::kReasonDotDotName, "the new name \"..\" is the parent directory",
     "新しい名前「..」は親フォルダーです"},
    {Say::kReasonSlashInName,
     "the new name holds \"/\", which would move the file out of its directory",
     "新しい名前に「/」があり、ファイルがフォルダーの外に移ってしまいます"},
    {Say::kReasonNulInName, "the new name holds a NUL character",
     "新しい名前に NUL 文字があります"},
    {Say::kReasonOldNameNotAName, "the old name is not a file name",
     "元の名前がファイル名ではありません"},
    {Say::kReasonJournalLink, "it is a symbolic link, and the journal is never written through one",
     "シンボリックリンクのため書き込みません（記録はリンクを通して書き込みません）"},
    {Say::kReasonNoJournalFolder,
     "no folder for the journal: neither XDG_STATE_HOME nor HOME is set (VEXAL_JOURNAL names the "
     "file)",
     "XDG_STATE_HOME も HOME も設定されていないため、元に戻すための記録の置き場所がありません"
     "（VEXAL_JOURNAL でファイルを指定できます）"},
    {Say::kReasonNoJournalFolderWindows,
     "no folder for the journal: LOCALAPPDATA is not set (VEXAL_JOURNAL names the file)",
     "LOCALAPPDATA が設定されていないため、元に戻すための記録の置き場所がありません"
     "（VEXAL_JOURNAL でファイルを指定できます）"},
    {Say::kReasonWindowsJournalLink,
     "it is a symbolic link or a junction, and the journal is never written through one",
     "シンボリックリンクかジャンクションのため書き込みません（記録はリンクを通して書き込みません"
     "）"},
    {Say::kDoOpen, "open", "開くことが"},
    {Say::kDoLock, "lock", "ロックすることが"},
    {Say::kDoCreate, "create", "作ることが"},
    {Say::kDoRead, "read", "読み込むことが"},
    {Say::kDoWrite, "write", "書き込むことが"},
    {Say::kDoSync, "sync", "ディスクに書き出すことが"},
    {Say::kDoRewrite, "rewrite", "書き直すことが"},
    {Say::kDoCopy, "copy", "写すことが"},
    {Say::kDoSetMode, "set the mode 0600 of", "モード 0600 にすることが"},
    {Say::kDoSizeUp, "make room for the pass in", "変換のための場所を空けることが"},
    {Say::kErrorNoEntry, "No such file or directory", "ファイルまたはフォルダーが見つかりません"},
    {Say::kErrorExists, "File exists", "同じ名前のファイルがあります"},
    {Say::kErrorAccess, "Permission denied", "アクセスが拒否されました"},
    {Say::kErrorPermission, "Operation not permitted", "この操作は許可されていません"},
    {Say::kErrorReadOnly, "Read-only file system", "読み取り専用のファイルシステムです"},
    {Say::kErrorNotDirectory, "Not a directory", "フォルダーではありません"},
    {Say::kErrorIsDirectory, "Is a directory", "フォルダーです"},
    {Say::kErrorInvalid, "Invalid argument", "引数が正しくありません"},
    {Say::kErrorNameTooLong, "File name too long", "ファイル名が長すぎます"},
    {Say::kErrorCrossDevice, "Invalid cross-device link",
     "別のドライブやファイルシステムへは移動できません"},
    {Say::kErrorNoSpace, "No space left on device", "ディスクの空き領域が足りません"},
    {Say::kErrorNoMemory, "Cannot allocate memory", "メモリが足りません"},
    {Say::kErrorNotEmpty, "Directory not empty", "フォルダーが空ではありません"},
    {Say::kErrorBusy, "Device or resource busy", "ファイルが使用中です"},
    {Say::kErrorLoop, "Too many levels of symbolic links", "シンボリックリンクの階層が深すぎます"},
    {Say::kErrorIo, "Input/output error", "入出力エラーが発生しました"},
    {Say::kErrorLinks, "Too many links", "リンクが多すぎます"},
    {Say::kErrorQuota, "Disk quota exceeded", "ディスクの割り当て量を超えました"},
    {Say::kErrorTextBusy, "Text file busy", "実行中のファイルです"},
    {Say::kErrorTooManyFiles, "Too many open files", "開いているファイルが多すぎます"},
};

// Searches from the top, so a key given twice would show its first row only. A key with no row
// gives nullptr, which callers must test for. The pointer leads into the constant table and stays
// valid for the whole run.
const MessageRow* RowOf(Say key) {
    const auto row = std::find_if(std::begin(kMessageRows), std::end(kMessageRows),
                                  [&](const MessageRow& entry) { return entry.key == key; });
    return row == std::end(kMessageRows) ? nullptr : &*row;
}

// Puts argument N where the text holds {N}.
std::string Filled(const char* text, std::initializer_list<std::string_view> arguments) {
    std::string out;
    // Only the message text is scanned, never an inserted argument, so a file name that itself
    // holds {2} comes out intact: "'{1}': {2}" with "a{2}" and "gone" gives "'a{2}': gone".
    for (const char* at = text; *at != '\0'; ++at) {
        // The tests stop at the first that fails, so for a '{' at the very end at[1] is the
        // closing NUL and at[2] is not read. Just one digit is recognised: {0} and {10} stay in
        // the text as they stand.
        const bool placeholder = at[0] == '{' && at[1] >= '1' && at[1] <= '9' && at[2] == '}';
        if (!placeholder) {
            out += *at;
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(at[1] - '1');
        // A number beyond the arguments given vanishes from the output: {3} with two arguments has
        // index 2, which is not below the size 2, so nothing is added.
        if (index < arguments.size()) out += *(arguments.begin() + index);
        // Moves to the '}', and the loop's own ++at then passes it.
        at += 2;
    }
    return out;
}

struct EngineText {
    MessageId id;
    Say key;
};

// Read after the cases that EngineMessageText settles itself. The texts found here are filled with
// no arguments, so an id whose text needs one has to be handled before this table is reached, as
// kNameTooLongForFiles is.
constexpr EngineText kEngineTexts[] = {
    {MessageId::kTextError, Say::kTextError},
    {MessageId::kOpenFailed, Say::kOpenFailed},
    {MessageId::kNameTooLong, Say::kNameTooLong},
    {MessageId::kNameTooLongForFiles, Say::kNameTooLongForFiles},
    {MessageId::kJournalUnwritable, Say::kJournalUnwritable},
    {MessageId::kJournalForeign, Say::kJournalForeign},
    {MessageId::kNothingToUndo, Say::kEngineNothingToUndo},
};

// Rows give the errno by its macro and not by number, since the numbers differ between platforms.
struct SystemReasonRow {
    int error;
    Say key;
};

// The errno values that a rename, an open, a stat or a folder listing can
// give; another value is told in the C library's words.
constexpr SystemReasonRow kSystemReasons[] = {
    {ENOENT, Say::kErrorNoEntry},
    {EEXIST, Say::kErrorExists},
    {EACCES, Say::kErrorAccess},
    {EPERM, Say::kErrorPermission},
    {EROFS, Say::kErrorReadOnly},
    {ENOTDIR, Say::kErrorNotDirectory},
    {EISDIR, Say::kErrorIsDirectory},
    {EINVAL, Say::kErrorInvalid},
    {ENAMETOOLONG, Say::kErrorNameTooLong},
    {EXDEV, Say::kErrorCrossDevice},
    {ENOSPC, Say::kErrorNoSpace},
    {ENOMEM, Say::kErrorNoMemory},
    {ENOTEMPTY, Say::kErrorNotEmpty},
    {EBUSY, Say::kErrorBusy},
    {ELOOP, Say::kErrorLoop},
    {EIO, Say::kErrorIo},
    {EMLINK, Say::kErrorLinks},
// msvcrt has no EDQUOT.
#ifdef EDQUOT
    {EDQUOT, Say::kErrorQuota},
#endif
    {ETXTBSY, Say::kErrorTextBusy},
    {EMFILE, Say::kErrorTooManyFiles},
};

// The steps of the journal's files, as their callers name them in English.
constexpr Say kJournalSteps[] = {
    Say::kDoOpen, Say::kDoLock,    Say::kDoCreate, Say::kDoRead,    Say::kDoWrite,
    Say::kDoSync, Say::kDoRewrite, Say::kDoCopy,   Say::kDoSetMode, Say::kDoSizeUp,
};

// Compares with the unfilled text, byte for byte. A reason that already has its arguments in it
// does not match: "3 files" is not "{1} files", so it gives nullptr.
const MessageRow* RowOfEnglish(const std::string& english) {
    const auto row =
        std::find_if(std::begin(kMessageRows), std::end(kMessageRows),
                     [&](const MessageRow& entry) { return english == entry.english; });
    return row == std::end(kMessageRows) ? nullptr : &*row;
}

// Everything but kJapanese is given the English text. TextIn makes the same choice on its own, so
// a language added to the enum has to be added in both places.
const char* InLanguage(Language language, const MessageRow& row) {
    return language == Language::kJapanese ? row.japanese : row.english;
}

}  // namespace

// A key without a row gives an empty string, not a failure. The arguments are views read only
// during the call, so temporaries in the caller's list, such as std::to_string(count), live long
// enough, and the result owns its characters.
std::string TextIn(Language language, Say key, std::initializer_list<std::string_view> arguments) {
    const MessageRow* row = RowOf(key);
    if (row == nullptr) return std::string();
    return Filled(language == Language::kJapanese ? row->japanese : row->english, arguments);
}

// Arguments go in exactly as passed. A caller that shows a path escapes it first, as
// ReportJournalDamage does with EscapeForMessage.
std::string Text(Say key, std::initializer_list<std::string_view> arguments) {
    return TextIn(UserLanguage(), key, arguments);
}

// Only a count of 1 takes `one`, so with kOneRun and kRuns 0 gives "0 runs", 1 gives "1 run" and 2
// gives "2 runs". `one` is filled with no argument, so its text must spell the 1 itself.
std::string CountOfIn(Language language, Say one, Say many, std::size_t count) {
    return count == 1 ? TextIn(language, one, {}) : TextIn(language, many, {std::to_string(count)});
}

// Fits as an argument of Text: both ask UserLanguage, so the count and the sentence around it are
// in the same language.
std::string CountOf(Say one, Say many, std::size_t count) {
    return CountOfIn(UserLanguage(), one, many, count);
}

// The messages that need an argument are settled first, and the rest go through kEngineTexts.
// `why` is used for kTextError and kRegexError alone and ignored for other ids. An id with no text
// gives an empty string, so a caller can tell that there is nothing to print.
std::string EngineMessageText(const IdentifiedMessage& message, const std::string& why) {
    // Without a reason, kTextError falls through to its row in kEngineTexts, which has the shorter
    // text, so the message does not end in a bare colon.
    if (message.id == MessageId::kTextError && !why.empty()) {
        return Text(Say::kTextErrorBecause, {why});
    }
    // Both cases return here because kEngineTexts has no row for kRegexError: falling through
    // would give an empty string.
    if (message.id == MessageId::kRegexError) {
        return why.empty() ? Text(Say::kRegexErrorPlain) : Text(Say::kRegexError, {why});
    }
    // The count is made into words before it goes in: 3 gives "the new names of 3 files would
    // make...". It must not be negative, as the cast to std::size_t would turn -1 into a huge
    // number.
    if (message.id == MessageId::kNameTooLongForFiles) {
        return Text(Say::kNameTooLongForFiles,
                    {CountOf(Say::kOneFile, Say::kFiles, static_cast<std::size_t>(message.count))});
    }
    for (const EngineText& entry : kEngineTexts) {
        if (entry.id == message.id) return Text(entry.key, {});
    }
    return std::string();
}

// `language` holds only for the values in kSystemReasons. For another value the C library's words
// are used as they are, so they can stand inside a Japanese sentence untranslated.
std::string SystemReasonIn(Language language, int error) {
    for (const SystemReasonRow& entry : kSystemReasons) {
        if (entry.error == error) return TextIn(language, entry.key, {});
    }
    // Copied into the returned string at once, since a later strerror call may overwrite the
    // buffer this points to.
    return std::strerror(error);
}

// Works on the caller's copy and does not read errno, so the caller must save errno before another
// call can change it.
std::string SystemReason(int error) { return SystemReasonIn(UserLanguage(), error); }

// Translates a reason that was worded in English elsewhere: "File exists" gives the Japanese text
// of kErrorExists under kJapanese and comes back the same under kEnglish. The row's text is
// returned without going through Filled, so a row with placeholders would show them as {1}.
std::string SaidReasonIn(Language language, const std::string& english) {
    const MessageRow* row = RowOfEnglish(english);
    return row == nullptr ? english : std::string(InLanguage(language, *row));
}

std::string SaidReason(const std::string& english) { return SaidReasonIn(UserLanguage(), english); }

// `what` is the step in English and must not be null, since a std::string is made from it. In
// English, "write", "j" and "File exists" give "vexal-cli: cannot write the journal 'j': File
// exists".
std::string JournalProblemText(const char* what, const std::string& path,
                               const std::string& reason) {
    std::string step = what;
    // Only the step keys are tried, not the whole table as for a reason, so a step is never taken
    // for another kind of message. A step that matches none keeps its English word, even in a
    // Japanese message.
    for (const Say key : kJournalSteps) {
        const MessageRow* row = RowOf(key);
        if (row != nullptr && step == row->english) {
            // The Japanese step texts all end in ことが because kJournalProblem puts できません right
            // after {1}: 開くことが becomes 開くことができません. A new step has to end the same way.
            step = Text(key, {});
            break;
        }
    }
    return Text(Say::kJournalProblem, {step, path, SaidReason(reason)});
}

// Counts rows, not keys: a key without a row is missing from the number, and one given twice
// counts twice.
std::size_t MessageRowCount() { return std::size(kMessageRows); }

// False for a key with no row as well as for a row with an empty text, since in both cases TextIn
// would give an empty string in at least one language.
bool HasBothTexts(Say key) {
    const MessageRow* row = RowOf(key);
    return row != nullptr && *row->english != '\0' && *row->japanese != '\0';
}
