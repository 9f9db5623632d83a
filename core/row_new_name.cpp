/*
 * Works out the new name of single rows for one page without renaming anything. The constructor
 * takes a copy of the page's texts and option values and settles once whether a pass would run at
 * all; NewName then answers for one row at a time from that copy. On the operations page the copy
 * also serves as the interface of a private engine, so the engine's own transforms read the fixed
 * inputs. Row texts, the row count and file dates are not copied: they are asked of the front end
 * when needed, which must therefore outlive the object.
 */
#include "core/row_new_name.h"

#include "core/apply_replace.h"
#include "core/forwarding_interface.h"
#include "core/identifiers.h"
#include "core/option_values.h"
#include "core/regex_rename.h"
#include "core/rename_engine.h"

namespace {

// Every other page number takes the operations branch. The constructor and NewName must split the
// pages alike, because regex_ exists only for the regex page.
constexpr int32_t kReplacePage = 0;
constexpr int32_t kRegexPage = 2;

struct RegexRowOutcome {
    RegexResult result;
    CRowNewNames::Outcome outcome;
};

constexpr RegexRowOutcome kRegexRowOutcomes[] = {
    {RegexResult::kNoMatch, CRowNewNames::Outcome::kLeftAlone},
    {RegexResult::kReplaced, CRowNewNames::Outcome::kHandedOn},
    {RegexResult::kTooLong, CRowNewNames::Outcome::kTooLong},
    {RegexResult::kNoModifiedDate, CRowNewNames::Outcome::kNoModifiedDate},
    {RegexResult::kNoCreatedDate, CRowNewNames::Outcome::kNoCreatedDate},
    {RegexResult::kNoExifDate, CRowNewNames::Outcome::kNoExifDate},
    {RegexResult::kTooComplex, CRowNewNames::Outcome::kTooComplex},
};

// A result without an entry in the table counts as left alone, so a new RegexResult that should
// count as failed needs its own entry.
CRowNewNames::Outcome RowOutcomeOf(RegexResult result) {
    for (const RegexRowOutcome& entry : kRegexRowOutcomes) {
        if (entry.result == result) return entry.outcome;
    }
    return CRowNewNames::Outcome::kLeftAlone;
}

// The texts the transforms read, by text identifier.
constexpr int32_t kCopiedTexts[] = {TextId::kFindText,     TextId::kReplacement,
                                    TextId::kAddText,      TextId::kSeparator,
                                    TextId::kRegexPattern, TextId::kRegexReplacement};
// Sizes texts_, in which entry i holds the text of kCopiedTexts[i].
constexpr std::size_t kCopiedTextCount = sizeof(kCopiedTexts) / sizeof(kCopiedTexts[0]);

}  // namespace

// The front end as the transforms see it, with the inputs fixed at the time
// of the copy; messages go nowhere.
class CRowNewNames::CInputCopy : public CForwardingInterface {
  public:
    // The engine gets a pointer to an object still being built, so it may call back only once the
    // options and texts are filled in.
    explicit CInputCopy(CEngineInterface& ui) : CForwardingInterface(ui), engine_(this) {
        ui.ReadOptionControls();
        options_.replaceWord = static_cast<uint32_t>(ui.GetOptionFlags(OptionGroup::kReplaceWord));
        options_.operationWord =
            static_cast<uint32_t>(ui.GetOptionFlags(OptionGroup::kOperationWord));
        options_.startNumber = ui.GetOptionFlags(OptionGroup::kStartNumber);
        options_.digitCount = ui.GetOptionFlags(OptionGroup::kDigitCount);
        options_.regexWord = static_cast<uint32_t>(ui.GetOptionFlags(OptionGroup::kRegexWord));
        for (std::size_t i = 0; i < kCopiedTextCount; ++i) {
            vchar text[kMaxPath] = {};
            ui.GetControlText(text, kMaxPath, kCopiedTexts[i]);
            texts_[i] = text;
        }
        // Comes last because the engine calls back into GetOptionFlags below, and so takes its
        // values from options_ and not from the controls.
        engine_.RefreshOptions();
    }

    int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override {
        if (buffer == nullptr || size <= 0) return 0;
        buffer[0] = 0;
        for (std::size_t i = 0; i < kCopiedTextCount; ++i) {
            if (kCopiedTexts[i] != textId) continue;
            CopyText(buffer, static_cast<std::size_t>(size), texts_[i].c_str());
            return static_cast<int32_t>(TextLength(buffer));
        }
        // A text outside the table is read live and may change between two rows.
        return Inner().GetControlText(buffer, size, textId);
    }
    void ShowMessage(const vchar*, const vchar*) override {}
    int32_t GetOptionFlags(int32_t group) override { return options_.Group(group); }
    bool TestOptionFlag(int32_t group, uint32_t mask) override {
        return options_.Test(group, mask);
    }
    void ReadOptionControls() override {}

    // An identifier outside the table yields the find text, since a reference has to name
    // something; the callers here pass only listed ones.
    const vstring& Text(int32_t textId) const {
        for (std::size_t i = 0; i < kCopiedTextCount; ++i) {
            if (kCopiedTexts[i] == textId) return texts_[i];
        }
        return texts_[0];
    }
    const OptionValues& Options() const { return options_; }
    CRenameEngine& Engine() { return engine_; }

  private:
    OptionValues options_;
    vstring texts_[kCopiedTextCount];
    CRenameEngine engine_;
};

CRowNewNames::CRowNewNames(CEngineInterface& ui, int32_t page)
    : inputs_(std::make_unique<CInputCopy>(ui)), page_(page) {
    const OptionValues& options = inputs_->Options();
    if (page_ == kReplacePage) {
        const vstring& findText = inputs_->Text(TextId::kFindText);
        // The check takes wildcards as allowed only when this is exactly 1, so it must hold 0 or 1
        // and not the flag's mask.
        const uint8_t wildcards = options.Test(OptionGroup::kReplaceWord, ReplaceBit::kWildcards);
        // An empty find text stops the pass, while an empty replacement passes the check and
        // deletes what is found. A find text of "*" alone is refused even with wildcards allowed.
        passRuns_ = !findText.empty() &&
                    !CRenameEngine::IsRefusedReplaceInput(
                        findText.c_str(), inputs_->Text(TextId::kReplacement).c_str(), wildcards);
    } else if (page_ == kRegexPage) {
        // Compiled once for every row asked about.
        regex_ = std::make_unique<CRegexRename>(inputs_->Text(TextId::kRegexPattern),
                                                inputs_->Text(TextId::kRegexReplacement),
                                                options.regexWord);
        passRuns_ = regex_->Runs();
    } else {
        passRuns_ = options.Test(OptionGroup::kOperationWord, OperationBit::kEnablingMask);
    }
}

CRowNewNames::~CRowNewNames() = default;

// The same steps as the three passes' new-name functions.
CRowNewNames::Outcome CRowNewNames::NewName(int32_t index, const vchar* name, vchar* newName) {
    if (!passRuns_ || name == nullptr || newName == nullptr) return Outcome::kLeftAlone;
    if (page_ == kReplacePage) {
        switch (ReplaceName(newName, name, inputs_->Text(TextId::kFindText).c_str(),
                            inputs_->Options().replaceWord,
                            inputs_->Text(TextId::kReplacement).c_str())) {
            case ReplaceResult::kReplaced:
                return Outcome::kHandedOn;
            case ReplaceResult::kTooLong:
                return Outcome::kTooLong;
            case ReplaceResult::kNoMatch:
                break;
        }
        return Outcome::kLeftAlone;
    }
    if (page_ == kRegexPage) return RegexNewName(index, name, newName);
    // A step whose result would be too long is left out and the rest still
    // applies: the row is handed on all the same.
    CopyText(newName, kMaxPath, name);
    // The chain works in place on the copied name. A name that no step changes is still handed on,
    // unlike a replace without a match.
    return inputs_->Engine().ApplyOperationChain(newName, index) ? Outcome::kHandedOn
                                                                 : Outcome::kMadeInPart;
}

CRowNewNames::Outcome CRowNewNames::RegexNewName(int32_t index, const vchar* name, vchar* newName) {
    RegexRow row{index, 0, name, nullptr, inputs_->FileDates()};
    vchar directory[kMaxPath] = {};
    // The directory is fetched only for a regex that needs it, which spares the other rows a call.
    // The buffer is declared outside this block because row keeps a pointer into it until NewName
    // returns.
    if (regex_->NeedsDirectory()) {
        inputs_->GetItemText(index, ListColumn::kDirectory, directory, kMaxPath);
        row.directory = directory;
    }
    // Asked only when needed, as the first question walks the whole list.
    if (regex_->CountsPerFolder()) row.folderPosition = FolderPosition(index);
    return RowOutcomeOf(regex_->NewName(row, newName));
}

// The places within their folders of every row, counted once for all.
int32_t CRowNewNames::FolderPosition(int32_t index) {
    // Empty means not counted yet. Once filled, the places stay as they were at that moment, so
    // rows added, removed or moved later are not reflected in this object.
    if (folderPositions_.empty()) {
        const int32_t count = inputs_->GetItemCount();
        folderPositions_.reserve(static_cast<std::size_t>(count));
        CFolderPositions folders;
        vchar directory[kMaxPath] = {};
        for (int32_t i = 0; i < count; ++i) {
            inputs_->GetItemText(i, ListColumn::kDirectory, directory, kMaxPath);
            folderPositions_.push_back(folders.Next(directory));
        }
    }
    // With three rows counted, index 3 or -1 gives 0.
    if (index < 0 || static_cast<std::size_t>(index) >= folderPositions_.size()) return 0;
    return folderPositions_[static_cast<std::size_t>(index)];
}
