// The language vexal-cli speaks on its diagnostics: English, or Japanese
// under a Japanese locale. What it prints on standard output is the same in
// both (only the file names can hold Japanese there).
#pragma once

enum class Language {
    kEnglish,
    kJapanese,
};

// The locale's variables as POSIX weighs them: LC_ALL, then LC_MESSAGES,
// then LANG; the first one set and not empty decides, and a value starting
// with "ja" (ja_JP.UTF-8, ja) is Japanese. `fallback` when none is set.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang,
                          Language fallback);

// The user's language, read once: the locale's variables of the
// environment; where none is set, the system's own answer (on Windows the
// user's UI language, elsewhere English).
Language UserLanguage();

// The system's language where no locale variable says one (the platform's
// file: posix_ or windows_ui_language.cpp).
Language SystemLanguage();
