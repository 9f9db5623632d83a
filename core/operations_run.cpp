// The string-operations page: the transform chain, the run over the list and
// the preview of one row.
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/rename_engine.h"

namespace {

using StepResult = CRenameEngine::StepResult;

// One transform of the chain: it runs when its bit is ticked, unless the bit
// of the transform it yields to is ticked too.
struct OperationStep {
    uint32_t bit;
    uint32_t yieldsTo;  // 0: to none
    StepResult (*apply)(CRenameEngine& engine, vchar* name, int32_t index);
};

// In the order of the chain. Lower to upper wins when both case boxes are
// ticked, half to full when both width boxes are.
constexpr OperationStep kOperationSteps[] = {
    {OperationBit::kAdd, 0,
     [](CRenameEngine& e, vchar* name, int32_t) { return e.ApplyAdd(name); }},
    {OperationBit::kNumber, 0,
     [](CRenameEngine& e, vchar* name, int32_t index) { return e.ApplyNumber(name, index); }},
    {OperationBit::kStoB, 0,
     [](CRenameEngine& e, vchar* name, int32_t) {
         e.ApplyStoB(name);
         return StepResult::kApplied;
     }},
    {OperationBit::kBtoS, OperationBit::kStoB,
     [](CRenameEngine& e, vchar* name, int32_t) {
         e.ApplyBtoS(name);
         return StepResult::kApplied;
     }},
    {OperationBit::kHtoF, 0,
     [](CRenameEngine& e, vchar* name, int32_t) {
         e.ApplyHtoF(name);
         return StepResult::kApplied;
     }},
    {OperationBit::kFtoH, OperationBit::kHtoF,
     [](CRenameEngine& e, vchar* name, int32_t) {
         e.ApplyFtoH(name);
         return StepResult::kApplied;
     }},
};

}  // namespace

// Each step works on the result of the one before; a step that fails leaves
// the name as it was and the chain goes on.
bool CRenameEngine::ApplyOperationChain(vchar* name, int32_t index) {
    bool fits = true;
    for (const OperationStep& step : kOperationSteps) {
        if (!TestFlag(OptionGroup::kOperationWord, step.bit)) continue;
        if (step.yieldsTo != 0 && TestFlag(OptionGroup::kOperationWord, step.yieldsTo)) continue;
        fits = step.apply(*this, name, index) != StepResult::kTooLong && fits;
    }
    return fits;
}

// Every row is handed to RenameFile, also one whose name no step changed, and
// the renamed rows always stay in the list: the remove-from-list box belongs
// to the replace page.
void CRenameEngine::RunOperations() {
    RefreshOptions();
    if (!TestFlag(OptionGroup::kOperationWord, OperationBit::kEnablingMask)) return;
    RunRenamePass(
        [this](int32_t index, const vchar* name, vchar* newName) {
            CopyText(newName, kMaxPath, name);
            return ApplyOperationChain(newName, index) ? NewName::kMade : NewName::kMadeInPart;
        },
        true);
}

void CRenameEngine::PreviewOperations(int32_t index) {
    vchar name[kMaxPath] = {};
    if (!StartPreview(index, name)) return;
    if (!TestFlag(OptionGroup::kOperationWord, OperationBit::kEnablingMask)) return;
    vchar newName[kMaxPath] = {};
    CopyText(newName, kMaxPath, name);
    // A preview never opens a box: a step whose result would be too long
    // shows the message in place of the name.
    const bool fits = ApplyOperationChain(newName, index);
    previewTooLong_ = !fits;
    ui_->SetControlText(fits ? newName : Message::kNameTooLong, TextId::kAfterPreview);
}
