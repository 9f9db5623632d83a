/*
 * Settles the language for the whole process: LanguageOfLocale only weighs the strings it is
 * given, while UserLanguage supplies the variables and the system's answer and keeps the result.
 */
#include "cli/message_language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr const char* kJapanesePrefix = "ja";

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang,
                          Language fallback) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!IsSet(value)) continue;
        return std::strncmp(value, kJapanesePrefix, std::strlen(kJapanesePrefix)) == 0
                   ? Language::kJapanese
                   : Language::kEnglish;
    }
    return fallback;
}

Language UserLanguage() {
    // SystemLanguage() runs even when a variable decides, since it is evaluated as an argument.
    static const Language language = LanguageOfLocale(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"), SystemLanguage());
    return language;
}
