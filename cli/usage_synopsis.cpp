/*
 * Builds usage lines from option tables. Each option becomes one item of text, and both public
 * functions pass their items to one wrapping routine that breaks lines between items, not inside
 * them.
 */
#include "cli/usage_synopsis.h"

#include <vector>

namespace {

constexpr const char* kCommonPlaceholder = "[COMMON]";
constexpr const char* kPathsOperand = "PATH...";
constexpr const char* kCommonHead = "COMMON: ";
constexpr const char* kCommonGap = "   ";

// "-c|--case", "--add TEXT".
std::string Spelling(const OptionEntry& option) {
    std::string text;
    // An option with no short letter has 0 here and starts at its long name.
    if (option.shortName != 0) text += std::string("-") + option.shortName + "|";
    text += std::string("--") + option.longName;
    if (option.valueName != nullptr) text += std::string(" ") + option.valueName;
    return text;
}

// The items after head, separated by gap; an item that would pass the width
// starts a new line indented as far as head.
std::string Wrapped(const std::string& head, const std::vector<std::string>& items,
                    const std::string& gap) {
    const std::string indent(head.size(), ' ');
    std::string text = head;
    std::size_t lineStart = 0;
    bool lineEmpty = true;
    for (const std::string& item : items) {
        // On a line of 85 characters with a gap of 1, an item of 4 gives 90 and stays; one of 5
        // gives 91 and moves down.
        const std::size_t widthWith =
            text.size() - lineStart + (lineEmpty ? 0 : gap.size()) + item.size();
        // The empty-line test lets an item wider than the limit follow the head or indent directly
        // instead of leaving that line bare.
        if (!lineEmpty && widthWith > kSynopsisWidth) {
            text += "\n";
            // Taken before the indent is added, so the indent counts towards the width.
            lineStart = text.size();
            text += indent;
            lineEmpty = true;
        }
        if (!lineEmpty) text += gap;
        text += item;
        lineEmpty = false;
    }
    return text + "\n";
}

}  // namespace

std::string CommandSynopsis(const char* program, const CommandSyntax& command) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < command.options->count; ++i) {
        items.push_back("[" + Spelling(command.options->rows[i]) + "]");
    }
    items.push_back(kCommonPlaceholder);
    std::string operands;
    for (std::size_t i = 0; i < command.leadingOperandCount; ++i) {
        operands += std::string(command.leadingOperands[i]) + " ";
    }
    items.push_back(operands + kPathsOperand);
    return Wrapped(std::string(program) + " " + command.name + " ", items, " ");
}

std::string CommonOptionsSynopsis(const OptionTable& common) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < common.count; ++i) items.push_back(Spelling(common.rows[i]));
    return Wrapped(kCommonHead, items, kCommonGap);
}
