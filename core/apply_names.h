// The apply-names pass: renames the listed files after the lines of a names
// file (core/names_file.h), line 1 for row 0, line 2 for row 1, and so on.
//
// Each line either replaces the name (overwrite mode) or is joined to it with
// a separator, in front or behind (add mode). The pass reaches the list, the
// disk and the user only through CEngineInterface, so that the Windows dialog
// and vexal-cli share it.
//
// Where the pass stops: at the end of the list; quietly at the first row
// without a line (end of the file, or an empty line); with a message at the
// first row whose line is too long or holds a character names cannot hold.
// The rows from the stop on stay untouched. Surplus lines are not read: the
// file is read no further than the last row's line. A names file that fails
// to read before the last line the pass needs changes nothing, like one that
// cannot be opened.
//
// After the pass the list holds the rows that were not renamed, in their old
// order (rows from the stop on, and rows whose rename failed, which keep their
// place), followed by the renamed files in the order of their lines.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/engine_interface.h"
#include "core/names_file.h"
#include "core/pass_observer.h"
#include "core/text.h"

enum class ApplyNamesMode {
    kOverwrite,  // the line becomes the name
    kAdd,        // the line is joined to the name with the separator
};

struct ApplyNamesOptions {
    ApplyNamesMode mode = ApplyNamesMode::kOverwrite;
    // Add mode: the line goes in front of the name; otherwise behind it.
    bool front = true;
    // The include-extension box of the mode in use. Overwrite mode: the line
    // is the whole new name (otherwise the old extension is kept). Add mode,
    // behind: the line goes after the extension (otherwise before it).
    bool includeExtension = false;
    // Add mode only: put between line and name; may be empty.
    vstring separator;
};

// Why a pass ended, and the message it shows for that (caption "Error").
enum class ApplyNamesStop {
    kListEnd,           // every row had its line
    kEndOfLines,        // the file ended before the row's line
    kEmptyLine,         // the row's line is empty
    kTooLong,           // the line, or directory and new name, reach kMaxPath
    kRefusedLine,       // the line holds a forbidden character or is "." or ".."
    kRefusedSeparator,  // add mode: the separator holds a forbidden character
    kUnreadableFile,    // the names file could not be opened, or failed to read
};

// The message for a stop, or nullptr for a quiet one.
const vchar* ApplyNamesStopMessage(ApplyNamesStop stop);

// True when a line cannot serve as (part of) a name: it holds one of the nine
// characters \ / : * ? " < > | or a NUL, or it is "." or "..".
bool IsRefusedNameLine(const vstring& line);

// The new name of one row, from its old name and its line:
//   overwrite, extension included:     line
//   overwrite, extension not included: line + old extension (if any)
//   add, front:                        line + separator + old name
//   add, behind, extension included or no dot:  old name + separator + line
//   add, behind, otherwise:            old stem + separator + line + old extension
// The extension runs from the last dot to the end, the dot included.
vstring BuildAppliedName(const vstring& oldName, const vstring& line,
                         const ApplyNamesOptions& options);

// One row the pass would process.
struct PlannedRename {
    int32_t index;
    vstring oldName;
    vstring newName;
    vstring directory;
};

struct ApplyNamesPlan {
    // Rows 0, 1, ... in order, one for each row the pass would process.
    std::vector<PlannedRename> renames;
    ApplyNamesStop stop = ApplyNamesStop::kListEnd;
    // The row where the pass stops: renames.size() (the row count for kListEnd).
    int32_t stopIndex = 0;
};

// Walks the list and the lines without changing anything: what the pass would
// rename, and where and why it would stop. Reads at most one line a row.
ApplyNamesPlan PlanApplyNames(CEngineInterface& ui, NamesLineReader lines,
                              const ApplyNamesOptions& options);

struct ApplyNamesOutcome {
    ApplyNamesStop stop = ApplyNamesStop::kListEnd;
    int32_t processed = 0;  // rows whose rename was tried
    int32_t renamed = 0;    // of those, the ones RenameFile reported renamed
    bool stopped = false;   // the observer ended the pass before its planned end
};

// The pass: renames each planned row with RenameFile and appends each renamed
// file at the end of the list, deletes the renamed rows from the highest
// index down, then shows the stop's message if it has one. A refused
// separator or a names file that failed to read is reported before anything
// else and changes nothing. List drawing is off during the pass. The
// observer, if any, hears of every planned row and may end the pass early
// (the rows not reached keep their names and places).
ApplyNamesOutcome RunApplyNames(CEngineInterface& ui, NamesLineReader lines,
                                const ApplyNamesOptions& options,
                                CPassObserver* observer = nullptr);

// Shows "ファイルのオープンに失敗しました。" for a names file that could not
// be opened or read; changes nothing.
void ReportNamesFileUnreadable(CEngineInterface& ui);

// What a front end calls with the names file it opened, as a source of its
// bytes, or nullptr when it could not be opened (then the message of
// ReportNamesFileUnreadable and nothing else).
ApplyNamesOutcome RunApplyNamesFile(CEngineInterface& ui, CByteSource* file,
                                    const FallbackDecoder& fallback,
                                    const ApplyNamesOptions& options,
                                    CPassObserver* observer = nullptr);
