// CRenameEngine: turns the user's settings into new file names and has them
// renamed, through CInterfaceVexal alone.
#pragma once

#include <cstdint>

#include "core/interface_vexal.h"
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

    // The six string-operation transforms, each in place on a kMaxPath buffer.
    void ApplyAdd(vchar* name);
    void ApplyNumber(vchar* name, int32_t index);
    void ApplyBtoS(vchar* name);
    void ApplyStoB(vchar* name);
    void ApplyFtoH(vchar* name);
    void ApplyHtoF(vchar* name);

private:
    uint32_t replaceWord_ = 0;
    uint32_t operationWord_ = 0;
    int32_t digitCount_ = 0;
    int32_t startNumber_ = 0;
    CInterfaceVexal* const ui_;
};
