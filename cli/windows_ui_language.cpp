#include <windows.h>

#include "cli/message_language.h"

// The language of the user's Windows, as the window's menus are chosen.
Language SystemLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::kJapanese
                                                                      : Language::kEnglish;
}
