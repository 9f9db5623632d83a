// Which renames of a pass would fail, and why: worked out before anything
// moves, from the pass's plan and what is on disk.
//
// The plan is the pass's renames in the order it makes them: for each row its
// directory, its name and the new name. The rows are replayed in that order
// over what is on disk, with the renames that would succeed applied as they
// go, so that "already there" means there at the row's turn: a file that an
// earlier row moves away frees its name, and a name that an earlier row takes
// is taken. Each row gets the first reason that holds, in this order:
//   kInvalid    the front end would refuse the new name (no file name at all:
//               empty, "." or "..", or refused by the front end's own rules);
//   kTooLong    directory and new name reach kMaxPath units, or the new name
//               is longer than the directory's file system takes;
//   kMissing    the row's file is not there at its turn;
//   kDuplicate  an earlier row has put a file under the same path;
//   kExists     a file or folder that the pass did not put there has the name.
// A new name equal to the old one moves nothing and fails only when the file
// is missing. Under case-insensitive comparison a new name that differs from
// the old one only in case is the file itself, not a clash, unless another
// file has that name (a case-sensitive folder holds readme.txt and README.txt
// side by side).
//
// A row whose new name lacks a step that would have made it too long (the
// operations pass leaves such a step out and renames with the others) is
// replayed as the rename it is, and always counts as failed: kMadeInPart when
// its file moves, kTooLong when that rename fails too.
//
// Distinct rows name distinct files: under case-insensitive comparison a
// directory may hold several files whose names compare equal (readme.txt,
// ReadMe.txt), and one of them leaving frees the name only once none is left.
//
// Paths are told apart exactly, or without regard to case (core/case_fold.h)
// for a file system that folds case. The cost is linear in the rows (hash
// sets), plus one or two questions to the file system per row.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/text.h"

enum class RenameConflict : uint8_t {
    kNone,
    kDuplicate,
    kExists,
    kInvalid,
    kTooLong,
    kMissing,
    // Not all of the new name could be made, but the file moves to the
    // name made without the step that was too long.
    kMadeInPart,
    // Left alone by the regex page: a date its template asks for is
    // missing ("no-date"), or the match reached the step limits
    // ("too-complex").
    kNoDate,
    kTooComplex,
};

// True when the row's file leaves its name: it succeeds, or moves to a name
// made in part.
inline bool RenameConflictMoves(RenameConflict conflict) {
    return conflict == RenameConflict::kNone || conflict == RenameConflict::kMadeInPart;
}

// The word vexal-cli prints for a reason ("duplicate", "exists", ...); empty
// for kNone.
const char* RenameConflictWord(RenameConflict conflict);

struct PlannedRow {
    std::basic_string_view<vchar> directory;  // ends with the separator
    std::basic_string_view<vchar> oldName;
    std::basic_string_view<vchar> newName;
    // The new name lacks a step whose result would have been too long.
    bool madeInPart = false;
};

// What only the front end knows: what is on disk and which names it refuses.
class CRenameProbe {
  public:
    // True when directory + name names a file or folder (a dangling symbolic
    // link too: its name is taken).
    virtual bool Exists(std::basic_string_view<vchar> directory,
                        std::basic_string_view<vchar> name) = 0;
    // Asked instead of Exists when names are compared without regard to
    // case: how many files or folders of `directory` have a name equal to
    // `name` but for case. A file system that folds case holds one at most;
    // a case-sensitive folder may hold several.
    virtual uint32_t CountAlike(std::basic_string_view<vchar> directory,
                                std::basic_string_view<vchar> name) {
        return Exists(directory, name) ? 1 : 0;
    }
    // A hint that Exists may soon be asked about this entry, a few rows
    // ahead of the question, so that a probe can fetch what it will read.
    // It must change nothing that an answer depends on.
    virtual void Anticipate(std::basic_string_view<vchar> directory,
                            std::basic_string_view<vchar> name) {
        static_cast<void>(directory);
        static_cast<void>(name);
    }
    // True when the front end's RenameFile would refuse this new name
    // untried, beyond the rules every front end shares.
    virtual bool RefusesName(std::basic_string_view<vchar> newName) = 0;
    // True when the file system of `directory` takes no name as long as
    // newName (its own limit for one name, such as NAME_MAX on Linux).
    virtual bool NameTooLong(std::basic_string_view<vchar> directory,
                             std::basic_string_view<vchar> newName) = 0;

  protected:
    ~CRenameProbe() = default;
};

struct ConflictRules {
    bool ignoreCase = false;
};

// One reason per row of the plan, in its order. A search run beside a
// window can be given up: once *abandon turns true the replay stops within a
// few thousand rows and the answer is empty.
std::vector<RenameConflict> PredictRenameConflicts(const std::vector<PlannedRow>& plan,
                                                   CRenameProbe& probe, ConflictRules rules,
                                                   const std::atomic<bool>* abandon = nullptr);
