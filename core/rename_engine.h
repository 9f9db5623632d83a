// CRenameEngine: turns the user's settings into new file names and has them
// renamed, through CEngineInterface alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/engine_interface.h"
#include "core/option_values.h"
#include "core/pass_observer.h"
#include "core/text.h"

class CRegexRenameCache;

class CRenameEngine {
  public:
    // The pointer is bound once, at construction, and never changes. The
    // interface object must outlive the engine.
    explicit CRenameEngine(CEngineInterface* ui);
    ~CRenameEngine();

    CRenameEngine(const CRenameEngine&) = delete;
    CRenameEngine& operator=(const CRenameEngine&) = delete;

    // The observer of the passes that follow, or nullptr for none. The caller
    // keeps it alive while it is set.
    void SetPassObserver(CPassObserver* observer) { observer_ = observer; }

    // Find-and-replace page.
    void RunReplace();
    void PreviewReplace(int32_t index);

    // Regular-expression page: the pattern (TextId::kRegexPattern) replaced
    // in each name by the template (TextId::kRegexReplacement), by the regex
    // word's bits (core/regex_rename.h). An empty pattern does nothing; a
    // pattern or template in error is shown in a box and renames nothing.
    void RunRegex();
    // The preview of one row; the compiled pattern is kept while the
    // pattern, the template and the regex word stay the same, so that a
    // preview costs one match.
    void PreviewRegex(int32_t index);

    // String-operations page.
    void RunOperations();
    void PreviewOperations(int32_t index);
    // True when the last preview showed that its row's new name would be too
    // long (the after field then says so).
    bool LastPreviewTooLong() const { return previewTooLong_; }

    // Copies the five option values from the front end.
    void RefreshOptions();
    // Group 0 tests the replace word, group 4 the regex word, any other
    // group the operation word.
    bool TestFlag(int32_t group, uint32_t mask) const;
    // 0 passes, 1 the text is exactly "*.*", 2 it holds a forbidden character.
    // Wildcards count as allowed only when wildcardsAllowed is exactly 1.
    static int32_t CheckNameText(const vchar* text, uint8_t wildcardsAllowed);
    // True when a user text may not become part of a file name: it is exactly
    // "*", or CheckNameText finds fault with it.
    static bool IsRefusedText(const vchar* text, uint8_t wildcardsAllowed);
    // The check of the find and replacement texts before a replace run or
    // preview: true when either of them is refused.
    static bool IsRefusedReplaceInput(const vchar* findText, const vchar* replacement,
                                      uint8_t wildcardsAllowed);

    // What the add and numbering transforms did. They show nothing: a run
    // counts the rows whose name would be too long, a preview shows it.
    enum class StepResult : uint8_t {
        kApplied,
        kSkipped,  // a refused add text or separator: the name is unchanged
        kTooLong,  // the result would reach kMaxPath units: the name is unchanged
    };

    // The six string-operation transforms, each in place on a kMaxPath buffer
    // (BtoS big to small letters, StoB small to big, FtoH full width to half,
    // HtoF half width to full).
    StepResult ApplyAdd(vchar* name);
    StepResult ApplyNumber(vchar* name, int32_t index);
    void ApplyBtoS(vchar* name);
    void ApplyStoB(vchar* name);
    void ApplyFtoH(vchar* name);
    void ApplyHtoF(vchar* name);
    // The ticked transforms of the operation word, in their fixed order, on
    // the name of the row at index. False when a step was left out because
    // its result would reach kMaxPath units (the other steps still apply).
    bool ApplyOperationChain(vchar* name, int32_t index);

    // What a pass's new-name function made of one row.
    enum class NewName : uint8_t {
        kNone,        // no new name (nothing found): the row is left alone
        kMade,        // newName is handed to RenameFile
        kTooLong,     // the new name would reach kMaxPath units: left alone
        kMadeInPart,  // handed on, without a step whose result was too long
        // Left alone and counted as failed (the regex page).
        kNoModifiedDate,  // the template asks for a last write time there is none of
        kNoCreatedDate,   // ... a creation time
        kNoExifDate,      // ... an EXIF date
        kTooComplex,      // the match reached the library's step limits
    };
    // Writes the new name of the row at index (name is its current name) into
    // newName (kMaxPath units).
    using NewNameFunction =
        std::function<NewName(int32_t index, const vchar* name, vchar* newName)>;
    // One pass over the rows that exist when it starts: every row for which
    // newName yields a name is renamed on disk; each renamed row is appended
    // at the end with its new name (unless keepRenamedRows is false) and its
    // old row is deleted after the loop, from the highest index down. List
    // drawing is off for the whole pass. The observer hears of every row and
    // may end the pass early. Afterwards one message tells how many rows
    // could not get their whole new name because it would be too long.
    void RunRenamePass(const NewNameFunction& newName, bool keepRenamedRows);

    // The start every page's preview shares: with no row at index both fields
    // are emptied and false returned; otherwise the options are read again,
    // the row's name (kMaxPath units) is read into `name` and shown in both.
    bool StartPreview(int32_t index, vchar* name);

  private:
    void ShowNameTooLongCount(int32_t rows);
    CPassObserver& Observer();

    // Copies of the front end's option values, written only by RefreshOptions.
    OptionValues options_;
    CEngineInterface* const ui_;
    CPassObserver* observer_ = nullptr;
    bool previewTooLong_ = false;
    // The regex preview's compiled pattern and what it was compiled from.
    std::unique_ptr<CRegexRenameCache> regexCache_;
};
