/*
 * Appends each row to the caller's string, so several rows can gather in one buffer.
 */
#include "cli/field_output.h"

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
        --left;
        // Of two fields, the first leaves 1 (tab) and the second 0 (line feed).
        output += nulEnds ? kNul : (left > 0 ? kTab : kLineFeed);
    }
}
