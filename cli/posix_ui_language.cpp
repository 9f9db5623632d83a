#include "cli/message_language.h"

// Without a locale variable a POSIX program is in the C locale: English.
Language SystemLanguage() { return Language::kEnglish; }
