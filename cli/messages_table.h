// Every message vexal-cli writes on its diagnostics that has been given both
// languages: one table, each row in English and in Japanese, chosen by the
// user's language (cli/message_language.h). A text holds {1}, {2}, ... where
// its arguments go, so that each language puts them in its own order.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/message_language.h"
#include "core/message_ids.h"

enum class Say {
    // The engine's messages (core/message_ids.h).
    kTextError,
    kTextErrorBecause,  // {1} why
    kOpenFailed,
    kNameTooLong,
    kNameTooLongForFiles,  // {1} counted files
    kJournalUnwritable,
    kJournalForeign,
    kEngineNothingToUndo,
    kRegexError,       // {1} which text, where and why (kRegexErrorAt)
    kRegexErrorPlain,  // the same without the console's reason
    // Where a PATTERN or REPLACEMENT is in error: {1} which, {2} it, {3} the
    // character (1 for the first), {4} why.
    kRegexErrorAt,
    kTemplateUnknownToken,
    kTemplateUnclosedToken,
    kTemplateLoneBrace,
    kTemplateBadCounter,
    // Why a find or replacement text is refused: {1} which text, {2} it.
    kWholeTextRefused,
    kCharacterRefused,  // {3} the character, {4} its place (1 for the first)
    // Counts.
    kOneFile,
    kFiles,  // {1}
    kOneRun,
    kRuns,  // {1}
    kOneRename,
    kRenames,  // {1}
    // A rename that failed: {1} path, {2} new name, {3} why.
    kCannotRename,
    kUnpairedSurrogate,
    kPathReaches260,
    kLeftAs,  // {1} the temporary name
    // A new name that could not be made in full: {1} path, {2} its fate.
    kUnmadeName,
    kKeepsName,
    kOtherStepsRename,  // {1} the name they make
    kOtherStepsFail,
    // A row the regex run leaves alone and counts as failed: {1} path, {2} why.
    kLeftAlone,
    kNoModifiedDate,
    kNoCreatedDate,
    kNoExifDate,
    kMatchTooComplex,
    // A rename a dry run predicts to fail: {1} path, {2} new name, {3} the
    // word of --check, {4} why.
    kWouldFail,
    kWhyDuplicate,
    kWhyExists,
    kWhyInvalid,
    kWhyTooLong,
    kWhyMissing,
    kWhyMadeInPart,
    kWhyNoDate,
    kWhyTooComplex,
    // Undo.
    kCannotUndo,  // {1} path now, {2} path before, {3} why
    kUndoReplaced,
    kUndoChanged,
    kUndoOldNameTaken,
    kUndoVanished,
    kUndoRenameFailed,
    kMoreCannotUndo,  // {1} count, {2} "file" or "files"
    kNothingToUndo,
    kRun,               // {1} id, {2} kind, {3} time, {4} counted files
    kNoFileCanGoBack,   // {1} run
    kRunRenamedNoFile,  // {1} run
    kRunCutShort,       // {1} run
    kNotAJournal,       // {1} path
    kJournalDamaged,    // {1} path, {2} byte, {3} counted runs, {4} counted renames, {5} kept
    kDamagedKeptAs,     // {1} path of the copy
    kDamagedNotKept,    // {1} first copy, {2} last copy
    kSkippedStepText,   // {1} which text and what is skipped
    kAddTextSkipped,
    kSeparatorSkipped,
    // Usage errors: {1} the error, and what each error says.
    kUsageError,
    kUnknownCommand,  // {1} the word
    kMissingCommand,
    kCommandFirst,
    kUnknownOption,            // {1} the option
    kUnknownOptionForCommand,  // {1} the option, {2} the command
    kTakesNoValue,             // {1} the option
    kNeedsValue,               // {1} the option, {2} the value's name
    kDigitsOnly,               // {1} the option, {2} the value
    kSortOrders,               // {1} the value
    kMissingOperand,           // {1} the operand
    kMissingPathOperand,
    kStandardInputTwice,
    kNotUtf8,             // {1} which text
    kLongerThanField,     // {1} which text
    kUndoTakesNoOperand,  // {1} the operand
    kSkipTakesNeitherDryRunNorList,
    kSkipTakesNoVerbose,
    kListTakesNeitherDryRunNorVerbose,
    // apply's stops: {1} names file, {2} the system's reason.
    kCannotReadNames,
    kSeparatorRefused,  // {1} the option
    kStoppedAtLine,     // {1} line, {2} names file, {3} path, {4} why
    kLineTooLong,
    kLineRefused,
    // The journal: {1} the reason.
    kNothingRenamedBecause,
    kJournalProblem,     // {1} what was done, {2} path, {3} why
    kCannotWriteOutput,  // {1} why
    kSkippedPath,        // {1} path, {2} why
    kCannotList,         // {1} folder, {2} why
    kArgumentSurrogate,  // {1} the argument's number
    // Reasons given in English where they arise (path checks, the journal's
    // files, renames): each row's English text is that reason word for word,
    // so SaidReason finds it.
    kReasonNotUtf8Name,
    kReasonNotUtf8Directory,
    kReasonNameOverList,
    kReasonDirectoryOverList,
    kReasonNamesNoFile,
    kReasonDevice,
    kReasonFifo,
    kReasonSocket,
    kReasonPipe,
    kReasonAbsentDevice,
    kReasonEmptyName,
    kReasonDotName,
    kReasonDotDotName,
    kReasonSlashInName,
    kReasonNulInName,
    kReasonOldNameNotAName,
    kReasonJournalLink,
    kReasonNoJournalFolder,
    kReasonNoJournalFolderWindows,
    kReasonWindowsJournalLink,
    // What the journal's files were being made to do: {1} in the journal
    // problem's line.
    kDoOpen,
    kDoLock,
    kDoCreate,
    kDoRead,
    kDoWrite,
    kDoSync,
    kDoRewrite,
    kDoCopy,
    kDoSetMode,
    kDoSizeUp,
    // The system's reasons for a failed call, by errno value.
    kErrorNoEntry,
    kErrorExists,
    kErrorAccess,
    kErrorPermission,
    kErrorReadOnly,
    kErrorNotDirectory,
    kErrorIsDirectory,
    kErrorInvalid,
    kErrorNameTooLong,
    kErrorCrossDevice,
    kErrorNoSpace,
    kErrorNoMemory,
    kErrorNotEmpty,
    kErrorBusy,
    kErrorLoop,
    kErrorIo,
    kErrorLinks,
    kErrorQuota,
    kErrorTextBusy,
    kErrorTooManyFiles,
};

// The last key, so that a test can walk them all.
constexpr Say kLastSay = Say::kErrorTooManyFiles;

// The text of `key` in `language` with its arguments in place.
std::string TextIn(Language language, Say key, std::initializer_list<std::string_view> arguments);
// The same in the user's language.
std::string Text(Say key, std::initializer_list<std::string_view> arguments = {});

// "1 file", "2 files" (Japanese: "2 個のファイル"), in `language`.
std::string CountOfIn(Language language, Say one, Say many, std::size_t count);
std::string CountOf(Say one, Say many, std::size_t count);

// The engine's message in the user's language, with `why` (the reason the
// console knows of a refused text; empty when it knows none); empty for a
// text that is none of the engine's.
std::string EngineMessageText(const IdentifiedMessage& message, const std::string& why);

// The system's reason for the errno value `error`, in the user's language
// (in English the C library's own words for the values the table knows);
// the C library's text for a value the table does not know.
std::string SystemReasonIn(Language language, int error);
std::string SystemReason(int error);

// A reason that its caller holds in English, in the user's language: the
// table's row whose English text it is; unchanged when no row is.
std::string SaidReasonIn(Language language, const std::string& english);
std::string SaidReason(const std::string& english);

// The journal problem's line without its line end, `what` being the English
// verb of the attempted step ("open", "write", ...).
std::string JournalProblemText(const char* what, const std::string& path,
                               const std::string& reason);

// How many rows the table has, and whether each key has its row with both
// texts (its test checks every key).
std::size_t MessageRowCount();
bool HasBothTexts(Say key);
