// Writes the OPTIONS section of the vexal-cli(1) manual page in roff, from
// the very tables that parse the command line, so that the page cannot
// leave an option out or describe one that is gone.
//
//   vexal_man_options > options.roff
#include <cstdio>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"

namespace {

// Text for roff: "-" as "\-" (a minus, as options are spelled), "\" as "\e".
std::string Roff(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '-') {
            out += "\\-";
        } else if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    return out;
}

void WriteTable(const char* title, const OptionTable& table) {
    std::printf(".SS %s\n", title);
    for (std::size_t i = 0; i < table.count; ++i) {
        const OptionEntry& option = table.rows[i];
        std::string spelled;
        if (option.shortName != 0) spelled += std::string("\\fB\\-") + option.shortName + "\\fR, ";
        spelled += "\\fB" + Roff(std::string("--") + option.longName) + "\\fR";
        if (option.valueName != nullptr)
            spelled += std::string(" \\fI") + option.valueName + "\\fR";
        // "\&" keeps a text that starts with "." or "'" from being a request.
        std::printf(".TP\n%s\n\\&%s\n", spelled.c_str(), Roff(option.help).c_str());
    }
}

}  // namespace

int main() {
    const CommandTable commands = Commands();
    for (std::size_t i = 0; i < commands.count; ++i) {
        const CommandEntry& command = commands.rows[i];
        WriteTable((std::string("Options of ") + command.syntax.name).c_str(),
                   *command.syntax.options);
    }
    WriteTable("Options of every command (COMMON)", kCommonOptions);
    return 0;
}
