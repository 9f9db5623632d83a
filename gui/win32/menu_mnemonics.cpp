#include "gui/win32/menu_mnemonics.h"

#include <cwctype>

namespace {

// Menu item texts are short; a longer one is cut, which only loses a key
// written after its end.
constexpr int kItemTextCapacity = 128;

}  // namespace

wchar_t MnemonicOf(const wchar_t* text) {
    for (const wchar_t* at = text; *at; ++at) {
        if (*at != L'&') continue;
        ++at;
        if (*at != L'&') return *at;
    }
    return 0;
}

bool MenuHasMnemonic(HMENU menu, wchar_t key) {
    if (!menu || key == 0) return false;
    const int count = GetMenuItemCount(menu);
    for (int item = 0; item < count; ++item) {
        wchar_t text[kItemTextCapacity] = L"";
        if (GetMenuStringW(menu, item, text, kItemTextCapacity, MF_BYPOSITION) <= 0) continue;
        const wchar_t mnemonic = MnemonicOf(text);
        if (mnemonic != 0 && std::towupper(mnemonic) == std::towupper(key)) return true;
    }
    return false;
}
