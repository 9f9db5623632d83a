// The texts the engine shows: the caption of every message box, the message
// texts and the two preview texts of a refused find or replacement text.
#pragma once

#include "core/text.h"

namespace Message {
inline constexpr const vchar* kErrorCaption = VX_T("Error");
// The find or replacement text cannot become part of a file name.
inline constexpr const vchar* kTextError = VX_T("文字列エラー");
// A new name would reach kMaxPath units.
inline constexpr const vchar* kNameTooLong = VX_T("ファイル名が長すぎます");
// Shown in the before and after preview fields for a refused text.
inline constexpr const vchar* kPreviewError = VX_T("Error");
inline constexpr const vchar* kPreviewRefused = VX_T("使用不可文字列が存在します");
// A case-only rename whose file could take neither its new name nor its old
// one back: the file stays under the temporary name, which the text names.
inline constexpr const vchar* kStrandedFileLead = VX_T("ファイル名を元に戻せませんでした。\n");
inline constexpr const vchar* kStrandedFileMiddle = VX_T(" は一時ファイル名 ");
inline constexpr const vchar* kStrandedFileTail = VX_T(" のまま残っています。");
}  // namespace Message
