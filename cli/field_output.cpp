/*
 * Appends rows to the caller's string and prints nothing itself; a rename with NUL ends is an
 * ordinary three-field row, otherwise a quoted sentence.
 */
#include "cli/field_output.h"

#include "cli/text_conversion.h"

namespace {

constexpr char kTab = '\t';
constexpr char kLineFeed = '\n';
constexpr char kNul = '\0';

}  // namespace

void AppendRow(std::initializer_list<std::string_view> fields, FieldEnds ends,
               std::string& output) {
    const bool nulEnds = ends == FieldEnds::kNul;
    std::size_t left = fields.size();
    for (const std::string_view field : fields) {
        output += field;
        // Lowered before the test below, so three fields see 2, 1, 0: tab, tab, line feed. An
        // empty list appends nothing.
        --left;
        output += nulEnds ? kNul : (left > 0 ? kTab : kLineFeed);
    }
}

void AppendRenameRow(std::string_view verb, std::string_view from, std::string_view to,
                     FieldEnds ends, std::string& output) {
    if (ends == FieldEnds::kNul) {
        AppendRow({verb, from, to}, ends, output);
        return;
    }
    output += verb;
    // Only the paths are escaped, not the verb.
    output += " '" + EscapeForMessage(from) + "' -> '" + EscapeForMessage(to) + "'";
    output += kLineFeed;
}
