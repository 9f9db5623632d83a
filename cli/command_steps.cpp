#include "cli/command_steps.h"

#include <cerrno>
#include <cstring>

#include "cli/console_interface.h"
#include "cli/exit_status.h"
#include "cli/path_rows.h"
#include "cli/text_conversion.h"
#include "core/name_sort.h"

int UsageError(const std::string& error, std::FILE* err) {
    std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", kProgramName,
                 error.c_str(), kProgramName);
    return ExitStatus::kUsage;
}

bool ConvertTextArgument(const std::string& text, const std::string& what, vstring& converted,
                         std::string& error) {
    if (!Utf8ToUtf16(text, converted)) {
        error = what + " is not valid UTF-8";
        return false;
    }
    if (converted.size() >= static_cast<std::size_t>(kMaxPath)) {
        error = what + " is longer than the 259 characters a text field holds";
        return false;
    }
    return true;
}

void FillList(const CommandEntry& command, const CliRequest& request, CRowCollector& rows) {
    for (std::size_t i = command.syntax.leadingOperandCount; i < request.operands.size(); ++i) {
        rows.AddPathOperand(request.operands[i]);
    }
    for (const std::string& directory : request.directories) rows.AddDirectoryFiles(directory);
}

void SortRows(CConsoleInterface& ui, RowOrder order) {
    if (order == RowOrder::kNone) return;
    CMemoryList& list = ui.List();
    const NameOrder byName =
        order == RowOrder::kNatural ? NameOrder::kNatural : NameOrder::kCodePoints;
    list.Reorder(SortedNameOrder(
        list.Count(), [&list](int32_t index) { return list.Row(index).name; }, byName));
}

void AppendList(const CConsoleInterface& ui, FieldEnds ends, std::string& output) {
    const CMemoryList& list = ui.List();
    const int32_t count = list.Count();
    for (int32_t index = 0; index < count; ++index) {
        const ListRowView row = list.Row(index);
        const std::string path = Utf16ToDisplayUtf8(row.directory) + Utf16ToDisplayUtf8(row.name);
        AppendRow({path}, ends, output);
    }
}

void TellOutputFailure(int error, std::FILE* err) {
    std::fprintf(err, "%s: cannot write the output: %s\n", kProgramName, std::strerror(error));
}

bool WriteAll(const std::string& output, std::FILE* out, std::FILE* err) {
    const bool written =
        std::fwrite(output.data(), 1, output.size(), out) == output.size() && std::fflush(out) == 0;
    if (!written) TellOutputFailure(errno, err);
    return written;
}
