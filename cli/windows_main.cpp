// vexal-cli.exe: the command line of vexal-cli for the Windows console. The
// arguments come as UTF-16 and go to the shared code as UTF-8, as Linux
// gives them; the output goes back through the console streams.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/messages_table.h"
#include "cli/text_conversion.h"
#include "cli/windows_console_output.h"

int wmain(int argc, wchar_t* argv[]) {
    CConsoleStream out(stdout, STD_OUTPUT_HANDLE);
    CConsoleStream err(stderr, STD_ERROR_HANDLE);
    std::vector<std::string> arguments(static_cast<std::size_t>(argc));
    std::vector<const char*> pointers;
    for (int i = 0; i < argc; ++i) {
        // A Windows name may hold a lone surrogate, which no UTF-8 text can.
        if (!Utf16ToUtf8(argv[i], arguments[i])) {
            std::fprintf(err.Stream(), "%s\n",
                         Text(Say::kArgumentSurrogate, {std::to_string(i)}).c_str());
            return ExitStatus::kUsage;
        }
        pointers.push_back(arguments[i].c_str());
    }
    pointers.push_back(nullptr);
    return RunVexalCli(argc, pointers.data(), out.Stream(), err.Stream());
}
