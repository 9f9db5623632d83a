// What pressing the execute button on one page would make of single rows,
// worked out without running the pass: the list's new-name column and its
// conflict marks ask this for the rows they show.
//
// The inputs (the page's texts and the option values) are read from the
// front end once, when the object is made, so that a million rows cost no
// control read each. The names come from the engine's own transforms, run on
// that copy of the inputs, so a row's new name here and the one the pass
// hands to RenameFile cannot differ. Nothing is shown: a transform's message
// box belongs to the pass.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/engine_interface.h"
#include "core/text.h"

class CRegexRename;

class CRowNewNames {
  public:
    // page 0 is the find-and-replace page, 2 the regular-expression page,
    // any other the operations page.
    CRowNewNames(CEngineInterface& ui, int32_t page);
    ~CRowNewNames();
    CRowNewNames(const CRowNewNames&) = delete;
    CRowNewNames& operator=(const CRowNewNames&) = delete;

    // False when the pass would do nothing at all: an empty or refused find
    // text, an empty pattern or a pattern or template in error, or no
    // ticked operation.
    bool PassRuns() const { return passRuns_; }
    // What the pass would do with one row.
    enum class Outcome : uint8_t {
        kLeftAlone,  // not handed to RenameFile
        kHandedOn,   // handed to RenameFile with newName
        kTooLong,    // left alone: its new name would reach kMaxPath units
        // Handed on with newName made without a step whose result would
        // reach kMaxPath units (the operations page): the file is renamed
        // with the other steps, and the row counts as failed.
        kMadeInPart,
        // Left alone, and counted as failed (the regex page): a date that
        // the template asks for is missing (状態 情報なし), or the match
        // reached the step limits.
        kNoModifiedDate,
        kNoCreatedDate,
        kNoExifDate,
        kTooComplex,
    };
    // What the pass would do with the row at index (named name); newName
    // (kMaxPath units) holds the name it would hand on.
    Outcome NewName(int32_t index, const vchar* name, vchar* newName);

  private:
    class CInputCopy;
    Outcome RegexNewName(int32_t index, const vchar* name, vchar* newName);
    int32_t FolderPosition(int32_t index);

    std::unique_ptr<CInputCopy> inputs_;
    int32_t page_ = 0;
    bool passRuns_ = false;
    std::unique_ptr<CRegexRename> regex_;
    // Each row's place among the rows of its folder, once one is asked for.
    std::vector<int32_t> folderPositions_;
};
