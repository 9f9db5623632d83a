// The texts the engine shows: the caption of every message box, the message
// texts and the two preview texts of a refused find or replacement text.
#pragma once

#include <cstdint>
#include <string>

#include "core/text.h"

namespace Message {
inline constexpr const vchar* kErrorCaption = VX_T("Error");
// The one box with another caption: a common file dialog that failed.
inline constexpr const vchar* kFileDialogErrorCaption = VX_T("error");
// The find or replacement text cannot become part of a file name.
inline constexpr const vchar* kTextError = VX_T("文字列エラー");
// A file could not be opened or read: a names file, or a file of the list export.
inline constexpr const vchar* kOpenFailed = VX_T("ファイルのオープンに失敗しました。");
// A new name would reach kMaxPath units.
inline constexpr const vchar* kNameTooLong = VX_T("ファイル名が長すぎます");
// Shown in the before and after preview fields for a refused text.
inline constexpr const vchar* kPreviewError = VX_T("Error");
inline constexpr const vchar* kPreviewRefused = VX_T("使用不可文字列が存在します");
// The list's state column: why a row's rename would fail.
inline constexpr const vchar* kStateDuplicate = VX_T("重複");
inline constexpr const vchar* kStateExists = VX_T("既存");
inline constexpr const vchar* kStateInvalid = VX_T("不正な名前");
inline constexpr const vchar* kStateTooLong = VX_T("長すぎる名前");
// A date the regex page's template asks for is missing (no EXIF block, no
// birth time): the row is left alone.
inline constexpr const vchar* kStateNoInformation = VX_T("情報なし");
// A case-only rename whose file could take neither its new name nor its old
// one back: the file stays under the temporary name, which the text names.
inline constexpr const vchar* kStrandedFileLead = VX_T("ファイル名を元に戻せませんでした。\n");
inline constexpr const vchar* kStrandedFileMiddle = VX_T(" は一時ファイル名 ");
inline constexpr const vchar* kStrandedFileTail = VX_T(" のまま残っています。");
// The journal that makes renames undoable cannot be written (or read): the
// pass renames nothing more.
inline constexpr const vchar* kJournalUnwritable =
    VX_T("元に戻すための記録を書き込めないため、ファイル名を変更しません");
// The journal's file holds something else; it is left as it is.
inline constexpr const vchar* kJournalForeign =
    VX_T("元に戻すための記録のファイルが Vexal のものではないため、ファイル名を変更しません");
// Undo found no pass left to take back.
inline constexpr const vchar* kNothingToUndo = VX_T("元に戻す変換がありません");
// Why undo leaves a file alone (each shown with the file's path).
inline constexpr const vchar* kUndoReplaced = VX_T("別のファイルがあるため元に戻せません");
// Without a birth time the file there may be another one given the freed
// number: its change time is not the one recorded after the rename.
inline constexpr const vchar* kUndoChanged =
    VX_T("変換のあとでファイルが変更されたため元に戻せません");
inline constexpr const vchar* kUndoOldNameTaken =
    VX_T("元の名前のファイルがあるため元に戻せません");
inline constexpr const vchar* kUndoVanished = VX_T("ファイルが見つからないため元に戻せません");
inline constexpr const vchar* kUndoRenameFailed = VX_T("名前を元に戻せませんでした");
// The window's undo: the Yes/No box before it acts (caption "Vexal"), and
// the box naming the files it had to leave alone.
inline constexpr const vchar* kUndoCaption = VX_T("Vexal");
inline constexpr const vchar* kUndoConfirmLead = VX_T("直前の変換で変更した ");
inline constexpr const vchar* kUndoConfirmTail = VX_T(" 個のファイル名を元に戻しますか？");
inline constexpr const vchar* kUndoConfirmLeftLead = VX_T("\n（");
inline constexpr const vchar* kUndoConfirmLeftTail = VX_T(" 個のファイルは元に戻せません）");
inline constexpr const vchar* kUndoProblemsHead = VX_T(" 個のファイルは元に戻せませんでした。");
// When no file of the pass can go back: the reasons (above, or this when the
// pass left no file under a name it gave), then the question whether to
// pass over it, so that undo reaches the passes before it.
inline constexpr const vchar* kUndoNothingToRestore =
    VX_T("この変換には元に戻すファイルがありません。");
inline constexpr const vchar* kUndoSkipQuestion = VX_T("この変換を元に戻す対象から外しますか？");
// The progress window while undo looks at the files of the pass, before it
// asks.
inline constexpr const vchar* kUndoPlanning = VX_T("元に戻すファイルを確かめています");
// 中止 in the progress window of an undo: how many files went back, and that
// the next undo takes back the others.
inline constexpr const vchar* kUndoStoppedLead = VX_T("元に戻すのを中止しました。\n");
inline constexpr const vchar* kUndoStoppedRestored = VX_T(" 個のファイル名を元に戻しました。\n");
inline constexpr const vchar* kUndoStoppedRestLead = VX_T("まだ戻していない ");
inline constexpr const vchar* kUndoStoppedRestTail =
    VX_T(" 個のファイルは、もう一度「元に戻す」を選ぶと元に戻せます。");
// The journal had a damaged end, which was cut off: how many passes and
// renames after the damage could not be read, where the damaged journal was
// kept, and whether the pass being undone was cut short by it.
inline constexpr const vchar* kJournalDamagedLead = VX_T(
    "元に戻すための記録の終わりが壊れていたため、壊れた箇所から後ろを読み取れませんでした。\n"
    "そこにあった ");
inline constexpr const vchar* kJournalDamagedPasses = VX_T(" 回の変換と ");
inline constexpr const vchar* kJournalDamagedRenames =
    VX_T(" 個のファイル名の変更は元に戻せません。");
inline constexpr const vchar* kJournalDamagedKeptLead = VX_T("\n壊れた記録は ");
inline constexpr const vchar* kJournalDamagedKeptTail = VX_T(" として残しました。");
inline constexpr const vchar* kJournalDamagedNotKept =
    VX_T("\n壊れた記録の写しはすでに 3 つあるため、新しくは残していません。");
inline constexpr const vchar* kUndoTargetCut =
    VX_T("\n元に戻す変換の記録も途中で切れているため、その後ろのファイルは元に戻せません。");

// After a run: the rows that could not get their whole new name.
inline constexpr const vchar* kFileCountOpen = VX_T("\n（");
inline constexpr const vchar* kFileCountClose = VX_T(" 個のファイル）");

// Decimal digits of a count, without the locale.
inline vstring CountText(int32_t count) {
    const std::string digits = std::to_string(count);
    return vstring(digits.begin(), digits.end());
}

// "ファイル名が長すぎます" and, on a line of its own, how many files it concerns.
inline vstring NameTooLongForFiles(int32_t files) {
    return vstring(kNameTooLong) + kFileCountOpen + CountText(files) + kFileCountClose;
}

// The box after a window pass in which renames failed.
inline constexpr const vchar* kSummaryCaption = VX_T("Vexal");
inline constexpr const vchar* kKeptNamesHead = VX_T(" 個のファイルは名前が変わりませんでした。");
inline constexpr const vchar* kRenameArrow = VX_T(" → ");
inline constexpr const vchar* kReasonSeparator = VX_T(" : ");
inline constexpr const vchar* kOthersOpen = VX_T("ほか ");
inline constexpr const vchar* kOthersClose = VX_T(" 個のファイル");
// Why a rename failed.
inline constexpr const vchar* kReasonExists = VX_T("同じ名前のファイルが既にあります");
inline constexpr const vchar* kReasonInvalidName = VX_T("ファイル名に使えない文字が含まれています");
inline constexpr const vchar* kReasonPathTooLong = VX_T("パスが長すぎます");
inline constexpr const vchar* kReasonNotFound = VX_T("ファイルが見つかりません");
inline constexpr const vchar* kReasonDenied = VX_T("ファイルが使用中か、変更が許可されていません");
inline constexpr const vchar* kReasonOther = VX_T("名前を変更できませんでした");
// Why the regex page left a row alone.
inline constexpr const vchar* kReasonNoExifDate = VX_T("撮影日時がありません");
inline constexpr const vchar* kReasonNoCreatedDate = VX_T("作成日時がありません");
inline constexpr const vchar* kReasonNoModifiedDate = VX_T("更新日時がありません");
inline constexpr const vchar* kReasonMatchTooComplex = VX_T("照合が複雑すぎます");

// A pattern or replacement template of the regex page that cannot be used:
// "正規表現の誤り（N 文字目）: " and the reason, in the preview's after field
// and in the box of 変換実行. N counts the characters of the text in error
// from 1. The pattern's reasons are the regular-expression library's own
// (English); those of the template's tokens are these.
inline constexpr const vchar* kRegexErrorLead = VX_T("正規表現の誤り（");
inline constexpr const vchar* kRegexErrorTail = VX_T(" 文字目）: ");
inline constexpr const vchar* kTemplateUnknownToken = VX_T("不明な記号 {…} です");
inline constexpr const vchar* kTemplateUnclosedToken = VX_T("{ が閉じていません");
inline constexpr const vchar* kTemplateLoneBrace =
    VX_T("} の前に { がありません（} は }} と書きます）");
inline constexpr const vchar* kTemplateBadCounter =
    VX_T("番号の書き方が誤っています（{n:桁数:開始:増分}）");

// "正規表現の誤り（N 文字目）: REASON".
inline vstring RegexErrorText(int32_t character, const vstring& reason) {
    return vstring(kRegexErrorLead) + CountText(character) + kRegexErrorTail + reason;
}

// The progress window of a long pass: "12 / 5000 ファイル".
inline constexpr const vchar* kProgressOf = VX_T(" / ");
inline constexpr const vchar* kProgressFiles = VX_T(" ファイル");
}  // namespace Message
