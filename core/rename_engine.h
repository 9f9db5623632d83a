// CRenameEngine: turns the user's settings into new file names and has them
// renamed, through CInterfaceVexal alone.
#pragma once

#include <cstdint>
#include <functional>

#include "core/interface_vexal.h"
#include "core/option_values.h"
#include "core/text.h"

class CRenameEngine {
  public:
    // The pointer is bound once, at construction, and never changes. The
    // interface object must outlive the engine.
    explicit CRenameEngine(CInterfaceVexal* ui) : ui_(ui) {}

    CRenameEngine(const CRenameEngine&) = delete;
    CRenameEngine& operator=(const CRenameEngine&) = delete;

    CInterfaceVexal* Interface() const { return ui_; }

    // Find-and-replace page.
    void RunReplace();
    void PreviewReplace(int32_t index);

    // String-operations page.
    void RunOperations();
    void PreviewOperations(int32_t index);

    // Copies the four option values from the front end.
    void RefreshOptions();
    // Group 0 tests the replace word, any other group the operation word.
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

    // The six string-operation transforms, each in place on a kMaxPath buffer.
    void ApplyAdd(vchar* name);
    void ApplyNumber(vchar* name, int32_t index);
    void ApplyBtoS(vchar* name);
    void ApplyStoB(vchar* name);
    void ApplyFtoH(vchar* name);
    void ApplyHtoF(vchar* name);
    // The ticked transforms of the operation word, in their fixed order, on
    // the name of the row at index.
    void ApplyOperationChain(vchar* name, int32_t index);

    // Writes the new name of the row at index (name is its current name) into
    // newName (kMaxPath units); false leaves the row alone.
    using NewNameFunction = std::function<bool(int32_t index, const vchar* name, vchar* newName)>;
    // One pass over the rows that exist when it starts: every row for which
    // newName yields a usable name is renamed on disk; each renamed row is
    // appended at the end with its new name (unless keepRenamedRows is false)
    // and its old row is deleted after the loop, from the highest index down.
    // List drawing is off for the whole pass.
    void RunRenamePass(const NewNameFunction& newName, bool keepRenamedRows);

  private:
    void ShowNameTooLong();

    // Copies of the front end's option values, written only by RefreshOptions.
    OptionValues options_;
    CInterfaceVexal* const ui_;
};
