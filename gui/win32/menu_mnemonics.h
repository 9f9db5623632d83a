// The access keys of a menu's items: the letter after a single '&' of an
// item's text ("&&" stands for an ampersand and marks no key).
#pragma once

#include <windows.h>

// The access key of an item text, or 0 when it has none.
wchar_t MnemonicOf(const wchar_t* text);

// True when an item of `menu` (its own items, not those of its submenus) has
// `key` as its access key; letters compare regardless of case.
bool MenuHasMnemonic(HMENU menu, wchar_t key);
