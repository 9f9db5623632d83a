#include "platform/windows/file_name_rules.h"

#include <algorithm>
#include <cwchar>

#include "core/file_names.h"
#include "core/identifiers.h"
#include "core/rename_engine.h"

namespace {

constexpr wchar_t kFirstPrintable = 0x20;

// The nine characters that the engine's text check forbids, and the control
// characters, which no Windows file name may hold either.
bool HasForbiddenCharacter(const vchar* name) {
    if (CRenameEngine::CheckNameText(name, Wildcards::kNotAllowed) != 0) return true;
    return std::any_of(name, name + TextLength(name), [](vchar c) { return c < kFirstPrintable; });
}

}  // namespace

bool IsValidFileName(const vchar* name) {
    const std::size_t length = TextLength(name);
    if (length == 0) return false;
    if (IsDotName(name)) return false;
    const vchar last = name[length - 1];
    if (last == L'.' || last == L' ') return false;
    return !HasForbiddenCharacter(name);
}

bool IsPlainComponent(const vchar* name) {
    return *name != 0 && !std::wcschr(name, L'\\') && !std::wcschr(name, L'/');
}
