/*
 * Holds the table of renaming commands and runs the one the user named. RunVexalCli sends undo to
 * its own function and parses every other line, then calls the handler of the matching row.
 * RunEngineCommand, the handler of replace, regex and ops, fills the controls and the list, lets
 * the row check its texts, and either plans the pass or runs it under the journal, then turns what
 * happened into an exit status. The help text is built from the same rows, so commands and options
 * appear in it without further work.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "cli/apply_command.h"
#include "cli/command_steps.h"
#include "cli/console_interface.h"
#include "cli/exclusive_rename.h"
#include "cli/exit_status.h"
#include "cli/file_calls.h"
#include "cli/journaled_run.h"
#include "cli/messages_table.h"
#include "cli/path_rows.h"
#include "cli/path_system.h"
#include "cli/rename_check.h"
#include "cli/rename_teller.h"
#include "cli/system_journal_files.h"
#include "cli/text_conversion.h"
#include "cli/undo_command.h"
#include "cli/usage_synopsis.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/regex_rename.h"
#include "core/rename_engine.h"
#include "vexal_version.h"

namespace {

// The parts are joined at compile time, so VEXAL_VERSION has to be a string literal.
constexpr const char* kVersionLine = "vexal-cli " VEXAL_VERSION "\n";

// --- replace ---------------------------------------------------------------

constexpr const char* kReplaceOperands[] = {"FIND", "REPLACEMENT"};
// Runs parallel to kReplaceOperands: operand i is put into field i by TextSources, so both arrays
// need the same length and order.
constexpr int32_t kReplaceOperandFields[] = {TextId::kFindText, TextId::kReplacement};

// Why the engine refuses `text` as part of a file name, in the user's
// language; empty when it takes it. "*" and "*.*" are refused whole, any
// other text for its first forbidden character.
std::string RefusalOf(const char* what, const vstring& text, uint8_t wildcards) {
    if (!CRenameEngine::IsRefusedText(text.c_str(), wildcards)) return std::string();
    const std::string shown = EscapeForMessage(Utf16ToDisplayUtf8(text));
    // Tests each UTF-16 unit as a text of its own to find the one to blame. For "a?b" without
    // wildcards the "?" at index 1 is reported as position 2. When every unit passes alone, it is
    // the text as a whole that is refused, which the line after the loop reports.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The zero ends the one-character text that CheckNameText reads.
        const vchar one[] = {text[i], 0};
        if (CRenameEngine::CheckNameText(one, wildcards) == 0) continue;
        const std::string character = EscapeForMessage(Utf16ToDisplayUtf8(vstring(1, text[i])));
        return Text(Say::kCharacterRefused, {what, shown, character, std::to_string(i + 1)});
    }
    return Text(Say::kWholeTextRefused, {what, shown});
}

// The pair the engine refuses with "文字列エラー"; the console is told why,
// to say it with the engine's message. An empty find text is not checked:
// the run then does nothing at all, and so does nothing here.
bool ReplaceTextsRefused(CConsoleInterface& ui, const CliRequest& request, std::FILE*) {
    const vstring find = ui.Field(TextId::kFindText);
    if (find.empty()) return false;
    // Must agree with the mode the engine runs in, or "*" would be blamed in a wildcard search
    // that accepts it.
    const uint8_t wildcards = (request.replaceWord & ReplaceBit::kWildcards) != 0
                                  ? Wildcards::kAllowed
                                  : Wildcards::kNotAllowed;
    std::string why = RefusalOf(kReplaceOperands[0], find, wildcards);
    // REPLACEMENT is looked at only when FIND passed, so the first text at fault is the one
    // reported.
    if (why.empty())
        why = RefusalOf(kReplaceOperands[1], ui.Field(TextId::kReplacement), wildcards);
    // Called with an empty reason too, when both texts passed.
    ui.SetRefusalReason(why);
    return !why.empty();
}

// --- regex -------------------------------------------------------------------

constexpr const char* kRegexHelp =
    "\nregex: PATTERN is a PCRE2 regular expression (Unicode: \\w, \\d, \\b and case\n"
    "follow every script); REPLACEMENT takes $0, $1, ${name}, $$ and \\U \\L \\u \\l \\E,\n"
    "and tokens each file fills in, taken literally: {n}, {n:WIDTH:START:STEP} a counter\n"
    "by list place, {nd...} the same within the file's folder, {name} {ext} {folder},\n"
    "{mtime:F} {ctime:F} {exif:F} {now:F} dates in local time (F of YYYY YY MM DD hh mm\n"
    "ss, YYYYMMDD when left out), {{ and }} braces. A file without the date it asks for\n"
    "is left alone and named on stderr.\n";

constexpr const char* kRegexOperands[] = {"PATTERN", "REPLACEMENT"};
// In the order of kRegexOperands, as TextSources pairs them by index.
constexpr int32_t kRegexOperandFields[] = {TextId::kRegexPattern, TextId::kRegexReplacement};

// Ties an error in the replacement template to its message. An error without a row falls through
// to the words of the regex library, so a new TemplateError needs a row here to be explained.
struct TemplateReasonText {
    TemplateError error;
    Say reason;
};

constexpr TemplateReasonText kTemplateReasonTexts[] = {
    {TemplateError::kUnknownToken, Say::kTemplateUnknownToken},
    {TemplateError::kUnclosedToken, Say::kTemplateUnclosedToken},
    {TemplateError::kLoneClosingBrace, Say::kTemplateLoneBrace},
    {TemplateError::kBadCounter, Say::kTemplateBadCounter},
};

// The reason of an error in the user's language; the library's reasons are
// its own English words.
std::string RegexReasonOf(const RegexInputError& error) {
    // A template error has a translated reason; for an error in the pattern no row matches, and
    // the library's text is used.
    for (const TemplateReasonText& entry : kTemplateReasonTexts) {
        if (entry.error == error.templateError) return Text(entry.reason);
    }
    return Utf16ToDisplayUtf8(error.libraryReason);
}

// The pattern or template that the engine shows as "正規表現の誤り"; the
// console is told which, where and why, to say it with that message. An
// empty pattern is no error: the run does nothing at all.
bool RegexTextsRefused(CConsoleInterface& ui, const CliRequest& request, std::FILE*) {
    const vstring pattern = ui.Field(TextId::kRegexPattern);
    const vstring replacement = ui.Field(TextId::kRegexReplacement);
    // Built only to learn whether the two texts compile, from the same fields and option word as
    // the run. It is gone when this function returns, and it renames nothing.
    const CRegexRename regex(pattern, replacement, request.regexWord);
    if (!regex.Error()) return false;
    const RegexInputError& error = *regex.Error();
    const bool inPattern = error.input == RegexInput::kPattern;
    // The error's character position counts within this text, so both must come from the same
    // input.
    const vstring& text = inPattern ? pattern : replacement;
    ui.SetRefusalReason(
        Text(Say::kRegexErrorAt, {inPattern ? kRegexOperands[0] : kRegexOperands[1],
                                  EscapeForMessage(Utf16ToDisplayUtf8(text)),
                                  std::to_string(error.character), RegexReasonOf(error)}));
    return true;
}

// --- ops -------------------------------------------------------------------

// The texts that the add and numbering steps check and skip silently when
// refused; the console says so, since nothing else would show it.
struct SkippedStepText {
    // The warning depends on this bit: a bad --sep without --number is not mentioned, because the
    // step that would use it is off.
    uint32_t enablingBit;
    int32_t textId;
    Say what;
};

constexpr SkippedStepText kSkippedStepTexts[] = {
    {OperationBit::kAdd, TextId::kAddText, Say::kAddTextSkipped},
    {OperationBit::kNumber, TextId::kSeparator, Say::kSeparatorSkipped},
};

bool WarnOfSkippedStepTexts(CConsoleInterface& ui, const CliRequest& request,
                            std::FILE* diagnostics) {
    // Each step is judged by itself, so one run can print both warnings. Wildcard characters are
    // not allowed here, as these texts go straight into names.
    for (const SkippedStepText& step : kSkippedStepTexts) {
        if ((request.operationWord & step.enablingBit) == 0) continue;
        const vstring text = ui.Field(step.textId);
        if (!CRenameEngine::IsRefusedText(text.c_str(), Wildcards::kNotAllowed)) continue;
        const std::string warning = Text(Say::kSkippedStepText, {Text(step.what)}) + "\n";
        std::fputs(warning.c_str(), diagnostics);
    }
    return false;  // the other steps still apply, as in the window
}

// --- The table ---------------------------------------------------------------

int RunEngineCommand(const CommandEntry& command, const CliRequest& request, std::FILE* out,
                     std::FILE* err);

constexpr const char* kApplyOperands[] = {"NAMES_FILE"};

// The order of the rows is the order of the usage text. RunEngineCommand calls `run` and
// `textsRefused` without a test, so a row that uses it must have both; apply can leave them null
// because its handler is another. A row with leading operands for the engine also needs as many
// fields. The rows must stay in place, as the parser returns pointers to their syntax.
const CommandEntry kCommandRows[] = {
    {{"replace", &kReplaceOptions, kReplaceOperands, std::size(kReplaceOperands)},
     kReplaceOperandFields,
     &CRenameEngine::RunReplace,
     ReplaceTextsRefused,
     RunEngineCommand},
    {{"regex", &kRegexOptions, kRegexOperands, std::size(kRegexOperands)},
     kRegexOperandFields,
     &CRenameEngine::RunRegex,
     RegexTextsRefused,
     RunEngineCommand},
    {{"ops", &kOperationOptions, nullptr, 0},
     nullptr,
     &CRenameEngine::RunOperations,
     WarnOfSkippedStepTexts,
     RunEngineCommand},
    // The names-file pass is the core's own (core/apply_names.h), not one of
    // the engine's: apply fills no text field and has a handler of its own.
    {{"apply", &kApplyOptions, kApplyOperands, std::size(kApplyOperands)},
     nullptr,
     nullptr,
     nullptr,
     RunApplyCommand},
};

// The row of the table whose syntax the parser matched.
const CommandEntry& EntryOf(const CommandSyntax& syntax) {
    // Compares addresses, not names, and uses the result without a check. That holds because the
    // syntax comes from CommandSyntaxesOf(Commands()), whose pointers lead into this very table; a
    // copied CommandSyntax would not be found.
    return *std::find_if(std::begin(kCommandRows), std::end(kCommandRows),
                         [&](const CommandEntry& entry) { return &entry.syntax == &syntax; });
}

// --- Help --------------------------------------------------------------------

void AppendOptionLines(const OptionTable& table, std::string& text) {
    for (std::size_t i = 0; i < table.count; ++i) {
        const OptionEntry& option = table.rows[i];
        std::string left = "  ";
        // An option without a letter gets four spaces, the width of "-n, ", so that the long names
        // line up.
        left += option.shortName != 0 ? std::string("-") + option.shortName + ", " : "    ";
        left += std::string("--") + option.longName;
        if (option.valueName != nullptr) left += std::string(" ") + option.valueName;
        constexpr std::size_t kHelpColumn = 24;
        // Pads to column 24, or by a single space when the left part is too long. "  -n,
        // --dry-run" has 15 characters and gets 9 spaces; one of 25 would grow to 26, so name and
        // help never touch.
        left.resize(std::max(left.size() + 1, kHelpColumn), ' ');
        text += left + option.help + "\n";
    }
}

// Every line of text, indented by two spaces.
std::string Indented(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    // Each round copies one line with its line feed. A last line without one is taken up to the
    // end of the text, and an empty text gives an empty result.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        out += "  " + text.substr(start, next - start);
        start = next;
    }
    return out;
}

// The synopsis and the option lists come from the tables; the prose below them is fixed text and
// has to be changed by hand when the behaviour or an exit status changes.
std::string UsageText() {
    std::string text = "Usage:\n" + Indented(UsageSynopsis());
    for (const CommandEntry& command : kCommandRows) {
        text += std::string("\nOptions of ") + command.syntax.name + ":\n";
        AppendOptionLines(*command.syntax.options, text);
    }
    text += "\nCommon options:\n";
    AppendOptionLines(kCommonOptions, text);
    text += kRegexHelp;
    text += kApplyHelp;
    text += "\n" + std::string(kSystemTextsHelp) + "Nothing is ever overwritten.\n" +
            "Output: --dry-run prints a row BEFORE<TAB>AFTER<LF> for each file, --list a row\n"
            "PATH<LF>; with -z every field ends with NUL instead (BEFORE<NUL>AFTER<NUL>,\n"
            "PATH<NUL>), for names that hold a tab or a line feed (xargs -0 reads it).\n"
            "AFTER is the name the run would leave the file with: the old one where the run\n"
            "leaves the file alone or its rename would fail. What would go wrong goes to\n"
            "stderr, and a refused FIND or REPLACEMENT prints no row.\n"
            "A PATH of - reads the paths from standard input, one a line (a CR before the LF\n"
            "is dropped), or each ended by NUL with -z (find -print0 writes them so); give a\n"
            "file named - as ./-. An unreadable standard input renames nothing (status 2).\n"
            "--dir takes a folder's files in the order the system lists them, which is not\n"
            "sorted: numbering and apply follow the list, so give the files as PATHs (a shell\n"
            "glob sorts them) or use --sort natural where their order matters.\n"
            "--check plans the run and renames nothing; it prints each row whose rename would\n"
            "fail, PATH<TAB>NEW NAME<TAB>REASON, with REASON one of duplicate (an earlier row\n"
            "takes the same path), exists (a file of that name is there and the run does not\n"
            "move it away first), invalid (no file name), too-long (the path would reach 260\n"
            "characters, the name is longer than the folder's file system takes, or the new\n"
            "name cannot be made in full), missing (the file is not there), no-date (regex: the\n"
            "file lacks a date its new name asks for) or too-complex (regex: the match took too\n"
            "many steps); with -z PATH<NUL>NEW NAME<NUL>REASON<NUL>. --check and --dry-run exit\n"
            "with 0 when no row would fail, 1 otherwise, as the run would.\n"
            "Exit status: 0 every rename succeeded (or nothing was to do); 1 a rename failed, a\n"
            "new name would reach 260 characters (each such file is named on stderr; ops still\n"
            "renames it with its other steps), a file could not be listed, regex left a file\n"
            "alone for a missing date or a match of too many steps, or apply stopped at a\n"
            "refused or too long line; 2 a usage error, a refused FIND or REPLACEMENT, a regex\n"
            "PATTERN or REPLACEMENT in error, a refused apply --sep, or an unreadable names\n"
            "file (nothing renamed). A refused ops --add or\n"
            "--sep text is skipped with a warning, as the window skips it, and the other steps\n"
            "still apply.\n"
            "\nEvery run that renames (not --dry-run) is journaled in\n" +
            std::string(kJournalPlaceHelp) +
            " (VEXAL_JOURNAL=PATH names another\n"
            "file); a run whose journal cannot be written renames nothing (exit status 2).\n"
            "undo takes the last run back, last rename first, and undo again the one before.\n"
            "Only renames that happened go back, and a file only when it is still the file\n"
            "the run renamed and its old name is free; otherwise it is left alone and\n"
            "reported. When no file of the run can go back the run stays the one to undo;\n"
            "undo --skip passes over it without renaming anything. undo -n prints NEW<TAB>OLD\n"
            "for each file it would put back, undo -v restored 'NEW' -> 'OLD' for each file it\n"
            "put back; -z ends each of their fields with NUL. undo --list renames nothing and\n"
            "prints the runs, oldest first: ID<TAB>TIME<TAB>KIND<TAB>FILES<TAB>undone or\n"
            "not-undone. -v prints renamed 'OLD' -> 'NEW' for each rename of a run as it\n"
            "happens (with -z: renamed<NUL>OLD<NUL>NEW<NUL>). A damaged journal is told, kept "
            "beside it as JOURNAL.damaged-N and cut\n"
            "back. undo exits with 0 when every file went back, 1 when some could not or the\n"
            "damage cut the run short, 2 for a usage error or when there is nothing to undo.\n";
    return text;
}

}  // namespace

// Stands outside the unnamed namespace because other sources can call it, which is why that
// namespace is closed above and opened again below. undo has no row in the table, so its line is
// added separately.
std::string UsageSynopsis() {
    std::string text;
    for (const CommandEntry& command : kCommandRows) {
        text += CommandSynopsis(kProgramName, command.syntax);
    }
    text += std::string(kProgramName) + " " + kUndoSynopsis + "\n";
    return text + CommonOptionsSynopsis(kCommonOptions);
}

namespace {

// --- Running a command ---------------------------------------------------------

struct TextSource {
    // One field of the console and the text for it. `text` points into the request, which must
    // outlive this object; `what` is how an error message names the argument.
    int32_t textId;
    const std::string* text;
    std::string what;
};

std::vector<TextSource> TextSources(const CommandEntry& command, const CliRequest& request) {
    std::vector<TextSource> sources;
    // The parser has already made sure that at least this many operands are there. For ops the
    // count is 0, so its null field array is not touched.
    for (std::size_t i = 0; i < command.syntax.leadingOperandCount; ++i) {
        sources.push_back({command.leadingOperandFields[i], &request.operands[i],
                           command.syntax.leadingOperands[i]});
    }
    // These four are listed for each command, whether or not it has the options. Where they were
    // not given, the defaults of the request go in.
    sources.push_back({TextId::kAddText, &request.addText, "the add text (--add)"});
    sources.push_back({TextId::kSeparator, &request.separator, "the separator (--sep)"});
    sources.push_back({TextId::kStartNumber, &request.startText, "--start"});
    sources.push_back({TextId::kDigitCount, &request.digitText, "--digits"});
    return sources;
}

// Sets the controls the way a user would have set them in the window.
bool FillControls(const CommandEntry& command, const CliRequest& request, CConsoleInterface& ui,
                  std::string& error) {
    for (const TextSource& source : TextSources(command, request)) {
        vstring text;
        // Stops at the first text that cannot be used. Fields set before it keep their new text,
        // which does no harm because the caller ends with a usage error before any row is listed.
        if (!ConvertTextArgument(*source.text, source.what, text, error)) return false;
        ui.SetField(source.textId, text);
    }
    ui.SetReplaceControls(request.replaceWord);
    ui.SetRegexControls(request.regexWord);
    ui.SetOperationControls(request.operationWord);
    // The number fields have now been given twice: as typed in the loop above, and as parsed
    // numbers here.
    ui.SetStartNumberControl(request.startNumber);
    ui.SetDigitCountControl(request.digitCount);
    return true;
}

// Ties a pass of the engine to its name in the journal.
struct RunKind {
    void (CRenameEngine::*run)();
    PassKind kind;
};

const RunKind kRunKinds[] = {
    {&CRenameEngine::RunReplace, PassKind::kReplace},
    {&CRenameEngine::RunRegex, PassKind::kRegex},
    {&CRenameEngine::RunOperations, PassKind::kOperations},
};

// How the journal names the pass of an engine command.
PassKind PassKindOf(const CommandEntry& command) {
    // Pointers to member functions can be compared for equality, so the row's own `run` serves as
    // the key. Each row handled by RunEngineCommand has an entry; a new pass needs one too, or it
    // would be journaled as a replace.
    for (const RunKind& entry : kRunKinds) {
        if (entry.run == command.run) return entry.kind;
    }
    return PassKind::kReplace;
}

// A command that sets the engine's controls and runs one of its passes.
int RunEngineCommand(const CommandEntry& command, const CliRequest& request, std::FILE* out,
                     std::FILE* err) {
    // The order of these locals matters: `ui` is given the renamer, and the engine, the rows and
    // the probe are given objects declared above them. Destruction runs the other way, so nothing
    // they refer to goes first.
    CSystemFileCalls calls;
    CExclusiveRenamer renamer;
    CConsoleInterface ui(renamer, err);
    if (std::string error; !FillControls(command, request, ui, error)) {
        return UsageError(error, err);
    }
    CRenameEngine engine(&ui);
    engine.SetPassObserver(&ui);
    CRowCollector rows(ui, err);
    CSystemRenameProbe probe(calls, ConflictRules{FileNamesIgnoreCase()});
    // A list that could not be read in full ends the run here, before the texts are checked or
    // anything is renamed.
    if (!ListRows(command, request, ui, rows, probe, err)) return ExitStatus::kUsage;
    const bool planned = request.check || request.dryRun;
    // Done before the pass, so that the console already knows the reason when the engine reports
    // the refusal. For ops this prints warnings and returns false.
    const bool refused = command.textsRefused(ui, request, err);

    std::string output;
    int32_t predictedFailures = 0;
    JournaledRunResult journal = JournaledRunResult::kRan;
    bool tellingFailed = false;
    if (planned) {
        // The pass itself goes over the list, with its renames planned.
        CRenamePlan plan;
        plan.Reserve(static_cast<std::size_t>(ui.GetItemCount()));
        plan.UseListNames(ui.List());
        // From here to the reset below the pass records its renames in `plan`. The reset is needed
        // because `plan` ends with this block, and `ui` would be left with a dangling pointer.
        ui.PlanInstead(&plan);
        (engine.*command.run)();
        ui.PlanInstead(nullptr);
        // Comes after the pass, when all planned renames are known, and before Failures() and the
        // two Append calls, which report its findings.
        plan.Predict(probe, ConflictRules{FileNamesIgnoreCase()});
        predictedFailures = plan.Failures();
        // A refused text renames nothing: there is no row to show.
        if (request.check) {
            // With both --check and --dry-run given, the check's rows are the ones printed.
            plan.AppendFailures(request.fieldEnds, output);
        } else if (!refused) {
            plan.AppendDryRun(ui.List(), ui.GetItemCount(), request.fieldEnds, output, err);
        }
        ui.ShowHeldMessages();
    } else {
        // The journaled interface has to stand between engine and console, so the lambda builds a
        // second engine on it; the one above talks to `ui` directly and serves the planned run.
        // With --verbose the teller is put in front as one more layer. Its failure is copied to a
        // variable outside, since the teller ends with the lambda.
        journal = RunJournaled(ui, PassKindOf(command), err, [&](CEngineInterface& journaled) {
            CRenameTeller teller(journaled, out, request.fieldEnds);
            CRenameEngine journaledEngine(request.verbose ? &teller : &journaled);
            // The console hears of each row: a name too long is a failed rename.
            journaledEngine.SetPassObserver(&ui);
            (journaledEngine.*command.run)();
            tellingFailed = teller.Failed();
        });
    }
    // Appended after the pass, so the list shows the names as the run left them.
    if (request.list) AppendList(ui, request.fieldEnds, output);
    // The write comes before the status is chosen, so a failed write can count. It has no say when
    // the run was refused, as that is tested first.
    const bool written = WriteAll(output, out, err);

    if (refused || journal == JournaledRunResult::kRefused) return ExitStatus::kUsage;
    // Any one of these gives status 1, even when the other files were renamed: a failed or
    // predicted failure, a path that could not be listed, output that could not be written, or a
    // journal that stopped the run.
    if (ui.FailedRenames() > 0 || predictedFailures > 0 || rows.Problems() > 0 || !written ||
        tellingFailed || journal == JournaledRunResult::kStopped) {
        return ExitStatus::kRenameFailed;
    }
    return ExitStatus::kSuccess;
}

}  // namespace

CommandTable Commands() { return {kCommandRows, std::size(kCommandRows)}; }

CommandSyntaxes CommandSyntaxesOf(CommandTable commands) {
    CommandSyntaxes syntaxes;
    // Takes the address of the row's own member. `commands` is a copy, but its `rows` still points
    // at the static table, so the pointers stay valid after the return.
    for (std::size_t i = 0; i < commands.count; ++i) syntaxes.push_back(&commands.rows[i].syntax);
    return syntaxes;
}

int RunVexalCli(int argc, const char* const argv[], std::FILE* out, std::FILE* err) {
    // undo takes none of the options and operands of the renaming commands.
    if (argc > 1 && std::strcmp(argv[1], kUndoCommandName) == 0) {
        // Decided before parsing, because the parser knows only the commands of the table and
        // would call undo unknown. The usage text is passed along for its help.
        return RunUndoCommand(argc, argv, out, err, UsageText());
    }
    // The vector of syntaxes is a temporary that ends with this statement. parsed.command stays
    // valid because it points into the static table, not into the vector.
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv, CommandSyntaxesOf(Commands()));
    switch (parsed.outcome) {
        case ParsedCommandLine::Outcome::kHelp:
            // Help that cannot be written, for instance to a full disk, gives the status of a
            // failed run, not that of a usage error.
            return WriteAll(UsageText(), out, err) ? ExitStatus::kSuccess
                                                   : ExitStatus::kRenameFailed;
        case ParsedCommandLine::Outcome::kVersion:
            return WriteAll(kVersionLine, out, err) ? ExitStatus::kSuccess
                                                    : ExitStatus::kRenameFailed;
        case ParsedCommandLine::Outcome::kUsageError:
            return UsageError(parsed.error, err);
        case ParsedCommandLine::Outcome::kRun:
            // The only outcome that leaves the switch. The parser turns a run without a command
            // into a usage error, so parsed.command is not null below.
            break;
    }
    const CommandEntry& command = EntryOf(*parsed.command);
    return command.handler(command, parsed.request, out, err);
}
