/*
 * Carries out the steps that come before and after a renaming pass: checking text arguments,
 * filling and ordering the list, and writing the result. ListRows ties the first part together,
 * with the paths going through CRowCollector into the list that CConsoleInterface holds. Printed
 * text is first gathered in a string and then written by WriteAll, so a write error is noticed in
 * one place.
 */
#include "cli/command_steps.h"

#include <cerrno>
#include <cstring>

#include "cli/console_interface.h"
#include "cli/exit_status.h"
#include "cli/file_byte_source.h"
#include "cli/messages_table.h"
#include "cli/path_input.h"
#include "cli/path_rows.h"
#include "cli/rename_check.h"
#include "cli/text_conversion.h"
#include "core/name_sort.h"

int UsageError(const std::string& error, std::FILE* err) {
    std::fprintf(err, "%s\n", Text(Say::kUsageError, {error}).c_str());
    return ExitStatus::kUsage;
}

bool ConvertTextArgument(const std::string& text, const std::string& what, vstring& converted,
                         std::string& error) {
    // The conversion comes first because the limit below counts UTF-16 units, not the bytes of the
    // argument.
    if (!Utf8ToUtf16(text, converted)) {
        error = Text(Say::kNotUtf8, {what});
        return false;
    }
    if (converted.size() >= static_cast<std::size_t>(kMaxPath)) {
        error = Text(Say::kLongerThanField, {what});
        return false;
    }
    return true;
}

namespace {

// -z ends the paths read as it ends the fields printed.
PathEnds PathEndsOf(FieldEnds ends) {
    return ends == FieldEnds::kNul ? PathEnds::kNul : PathEnds::kLineFeed;
}

bool AddStandardInputPaths(const CliRequest& request, CRowCollector& rows, std::FILE* err) {
    CFileByteSource input{CFileByteSource::StandardInput{}};
    // Each path is added as it is read, so rows read before an error are already in the list; the
    // false result keeps the caller from working on that partial list.
    const bool read = ReadPaths(input, PathEndsOf(request.fieldEnds),
                                [&rows](const std::string& path) { rows.AddPathOperand(path); });
    if (!read) {
        std::fprintf(err, "%s: cannot read the paths from standard input: %s\n", kProgramName,
                     std::strerror(input.Error()));
    }
    return read;
}

}  // namespace

bool FillList(const CommandEntry& command, const CliRequest& request, CRowCollector& rows,
              std::FILE* err) {
    // Starts behind operands such as FIND, so a "-" there is plain text. Paths from standard input
    // take the place of their "-" among the other PATHs.
    for (std::size_t i = command.syntax.leadingOperandCount; i < request.operands.size(); ++i) {
        const std::string& operand = request.operands[i];
        if (operand != kStandardInputOperand) {
            rows.AddPathOperand(operand);
        } else if (!AddStandardInputPaths(request, rows, err)) {
            return false;
        }
    }
    for (const std::string& directory : request.directories) rows.AddDirectoryFiles(directory);
    return true;
}

void SortRows(CConsoleInterface& ui, RowOrder order) {
    // Leaves the rows in the order they were listed.
    if (order == RowOrder::kNone) return;
    CMemoryList& list = ui.List();
    const NameOrder byName =
        order == RowOrder::kNatural ? NameOrder::kNatural : NameOrder::kCodePoints;
    list.Reorder(SortedNameOrder(
        list.Count(), [&list](int32_t index) { return list.Row(index).name; }, byName));
}

bool ListRows(const CommandEntry& command, const CliRequest& request, CConsoleInterface& ui,
              CRowCollector& rows, CSystemRenameProbe& probe, std::FILE* err) {
    // Must be set before FillList, which does the listing; set later, it would miss the rows
    // already added.
    if (request.check || request.dryRun) rows.OnListed(KnowListing(probe));
    if (!FillList(command, request, rows, err)) return false;
    SortRows(ui, request.order);
    return true;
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
    std::fprintf(err, "%s\n", Text(Say::kCannotWriteOutput, {SystemReason(error)}).c_str());
}

bool WriteAll(const std::string& output, std::FILE* out, std::FILE* err) {
    // fwrite may only fill a buffer, so a full disk can show up first at the flush. The && stops
    // at the first failure.
    const bool written =
        std::fwrite(output.data(), 1, output.size(), out) == output.size() && std::fflush(out) == 0;
    // errno is read at once, before another library call can change it.
    if (!written) TellOutputFailure(errno, err);
    return written;
}
