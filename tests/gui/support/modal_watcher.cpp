#include "tests/gui/support/modal_watcher.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace vexal_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr wchar_t kDialogClass[] = L"#32770";
// Control identifiers of the system's dialogs.
constexpr int kMessageTextId = 0xFFFF;   // the static that holds a message box's text
constexpr int kFileNameComboId = 0x47C;  // cmb13, the file-name box of an open/save dialog
constexpr int kFileNameEditId = 0x480;   // edt1, the same box in the old-style dialog
// How long one message to the watched thread may take before the watcher
// gives up on it (that thread is then busy, not pumping messages).
constexpr UINT kSendTimeoutMs = 1000;
// A dialog that was answered but is still open (a file dialog that refused a
// name, for instance) may take a further step only after this pause, so
// that a dialog busy closing is not answered twice.
constexpr auto kSettleTime = std::chrono::milliseconds(300);
// Between two escalations of a cancel that did not close the dialog.
constexpr auto kCancelRetry = std::chrono::seconds(1);
constexpr DWORD kPollIntervalMs = 10;

bool SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     DWORD_PTR* result = nullptr) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                               kSendTimeoutMs, result ? result : &ignored) != 0;
}

std::wstring WindowText(HWND window) {
    if (!window) return L"";
    DWORD_PTR length = 0;
    if (!SendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0, &length)) return L"<no answer>";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendWithTimeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                         &copied)) {
        return L"<no answer>";
    }
    text.resize(std::min<size_t>(copied, length));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

bool IsDialog(HWND window) { return ClassOf(window) == kDialogClass; }

// The first descendant of `parent` that satisfies `accept`.
template <typename Accept>
HWND FindDescendant(HWND parent, Accept accept) {
    struct Search {
        Accept* accept;
        HWND found;
    } search{&accept, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if ((*s->accept)(child)) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindById(HWND dialog, int id) {
    return FindDescendant(dialog, [id](HWND child) { return GetDlgCtrlID(child) == id; });
}

HWND FindByClass(HWND dialog, const wchar_t* className) {
    return FindDescendant(dialog, [className](HWND child) { return ClassOf(child) == className; });
}

HWND FileNameBox(HWND dialog) {
    HWND box = FindById(dialog, kFileNameComboId);
    return box ? box : FindById(dialog, kFileNameEditId);
}

bool IsFolderBrowser(HWND dialog) { return FindByClass(dialog, WC_TREEVIEWW) != nullptr; }
bool IsFileDialog(HWND dialog) { return FileNameBox(dialog) != nullptr; }

std::wstring KindOf(HWND dialog) {
    if (IsFolderBrowser(dialog)) return L"folder";
    if (IsFileDialog(dialog)) return L"file";
    if (GetDlgItem(dialog, kMessageTextId)) return L"message";
    return L"dialog";
}

// The folder an open or save dialog shows.
std::wstring FileDialogFolder(HWND dialog) {
    wchar_t folder[MAX_PATH] = L"";
    if (!SendWithTimeout(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder))) {
        return L"<no answer>";
    }
    return folder;
}

// The edit control inside the file-name box, whatever form the box takes.
HWND FileNameEdit(HWND box) {
    const std::wstring boxClass = ClassOf(box);
    if (boxClass == WC_COMBOBOXEXW) {
        DWORD_PTR edit = 0;
        if (SendWithTimeout(box, CBEM_GETEDITCONTROL, 0, 0, &edit) && edit) {
            return reinterpret_cast<HWND>(edit);
        }
        return nullptr;
    }
    if (boxClass == WC_COMBOBOXW) {
        HWND edit = FindWindowExW(box, nullptr, WC_EDITW, nullptr);
        return edit ? edit : box;
    }
    return box;
}

// Presses a button the way a click does: the dialog receives the button's
// BN_CLICKED command. Posted, so that whatever the press opens (a nested
// prompt) does not block the watcher.
void Press(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool CaptionMatches(const ModalStep& step, HWND dialog) {
    return step.caption.empty() || DialogCaption(dialog) == step.caption;
}

bool TextMatches(const ModalStep& step, const std::wstring& text) {
    return step.exactText ? text == step.text : text.find(step.text) != std::wstring::npos;
}

// What each kind of step accepts, when the dialog is ready for it, and how it
// answers. Indexed by ModalStep::Kind.
struct Outcome {
    std::wstring action;  // what was done, for the record
    bool ok;              // false: the step could not be carried out
};

struct StepRules {
    const wchar_t* name;
    bool (*matches)(const ModalStep&, HWND);
    bool (*ready)(const ModalStep&, HWND);
    Outcome (*act)(const ModalStep&, HWND);
};

bool MessageMatches(const ModalStep& s, HWND d) {
    return KindOf(d) == L"message" && CaptionMatches(s, d) && TextMatches(s, DialogMessageText(d));
}
bool FileMatches(const ModalStep& s, HWND d) { return IsFileDialog(d) && CaptionMatches(s, d); }
bool FolderMatches(const ModalStep& s, HWND d) {
    return IsFolderBrowser(d) && CaptionMatches(s, d);
}
bool AnyMatches(const ModalStep& s, HWND d) { return CaptionMatches(s, d); }

bool ButtonReady(const ModalStep& s, HWND d) { return GetDlgItem(d, s.button) != nullptr; }
bool FileReady(const ModalStep&, HWND d) {
    HWND box = FileNameBox(d);
    return box && FileNameEdit(box) && GetDlgItem(d, IDOK);
}
bool FolderReady(const ModalStep&, HWND d) {
    return FindByClass(d, WC_TREEVIEWW) && GetDlgItem(d, IDOK);
}
bool AlwaysReady(const ModalStep&, HWND) { return true; }

Outcome PressStepButton(const ModalStep& s, HWND d) {
    Press(d, s.button);
    return {L"pressed " + std::to_wstring(s.button), true};
}

Outcome TypeAndConfirm(const ModalStep& s, HWND d) {
    HWND edit = FileNameEdit(FileNameBox(d));
    if (!SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()))) {
        Press(d, IDCANCEL);
        return {L"could not type " + s.text + L", pressed Cancel", false};
    }
    Press(d, IDOK);
    return {L"typed " + s.text + L", pressed OK", true};
}

bool ControlReady(const ModalStep& s, HWND d) {
    return GetDlgItem(d, s.control) && GetDlgItem(d, IDOK);
}

Outcome TypeIntoControl(const ModalStep& s, HWND d) {
    if (!SendWithTimeout(GetDlgItem(d, s.control), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(s.text.c_str()))) {
        Press(d, IDCANCEL);
        return {L"could not type " + s.text + L", pressed Cancel", false};
    }
    Press(d, IDOK);
    return {L"typed " + s.text + L" into " + std::to_wstring(s.control) + L", pressed OK", true};
}

// The text of the tree item that holds the browser's selection.
std::wstring SelectedFolderText(HWND tree) {
    DWORD_PTR item = 0;
    if (!SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_CARET, 0, &item) || !item) return L"";
    wchar_t text[MAX_PATH] = L"";
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = reinterpret_cast<HTREEITEM>(item);
    tv.pszText = text;
    tv.cchTextMax = static_cast<int>(std::size(text));
    SendWithTimeout(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
}

// Whether the tree item text names the folder `path`: its last component,
// or for a drive root ("C:\") an item whose text shows the drive.
bool NamesFolder(const std::wstring& itemText, std::wstring path) {
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    const std::wstring last = path.substr(path.find_last_of(L'\\') + 1);
    if (!last.empty() && last.back() == L':') return itemText.find(last) != std::wstring::npos;
    return lstrcmpiW(itemText.c_str(), last.c_str()) == 0;
}

Outcome SelectAndConfirm(const ModalStep& s, HWND d) {
    // Wine's browser takes the new selection some time after the message
    // (it expands the tree level by level), and may drop it while it is
    // still filling the tree: wait until the tree shows the folder, asking
    // again now and then, and only then confirm.
    constexpr auto kSelectTimeout = std::chrono::seconds(3);
    constexpr auto kAskAgain = std::chrono::milliseconds(500);
    HWND tree = FindByClass(d, WC_TREEVIEWW);
    const auto start = Clock::now();
    auto asked = start - kAskAgain;
    while (Clock::now() - start < kSelectTimeout) {
        if (Clock::now() - asked >= kAskAgain) {
            SendWithTimeout(d, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(s.text.c_str()));
            asked = Clock::now();
        }
        if (NamesFolder(SelectedFolderText(tree), s.text)) {
            Press(d, IDOK);
            return {L"selected " + s.text + L", pressed OK", true};
        }
        Sleep(kPollIntervalMs);
    }
    Press(d, IDCANCEL);
    return {L"could not select " + s.text + L" (the tree shows \"" + SelectedFolderText(tree) +
                L"\"), pressed Cancel",
            false};
}

Outcome CancelIt(const ModalStep&, HWND d) {
    Press(d, IDCANCEL);
    return {L"pressed Cancel", true};
}

// The window of the dialog that has the keyboard focus of the dialog's
// thread: the dialog itself or one of its descendants; null otherwise.
HWND FocusIn(HWND dialog) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) return nullptr;
    HWND focus = info.hwndFocus;
    return focus && (focus == dialog || IsChild(dialog, focus)) ? focus : nullptr;
}

bool FocusReady(const ModalStep&, HWND d) { return FocusIn(d) != nullptr; }

// Posted, like a key the user presses: the dialog's modal loop takes it from
// the queue and gives it to IsDialogMessage before any window sees it.
Outcome PressKeyInFocus(HWND d, UINT key, const wchar_t* name) {
    HWND focus = FocusIn(d);
    if (!focus) return {L"found no focused control to press " + std::wstring(name) + L" in", false};
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(focus, WM_KEYDOWN, key, scanCode | 1);
    PostMessageW(focus, WM_KEYUP, key, scanCode | 1 | (LPARAM{3} << 30));
    return {L"pressed " + std::wstring(name) + L" in " + ClassOf(focus) + L" id=" +
                std::to_wstring(GetDlgCtrlID(focus)),
            true};
}

Outcome PressEscapeKey(const ModalStep&, HWND d) {
    return PressKeyInFocus(d, VK_ESCAPE, L"Escape");
}
Outcome PressEnterKey(const ModalStep&, HWND d) { return PressKeyInFocus(d, VK_RETURN, L"Enter"); }

// A close box is drawn for a captioned window with a system menu whose
// class does not switch it off.
bool HasCloseBox(HWND d) {
    const LONG_PTR style = GetWindowLongPtrW(d, GWL_STYLE);
    return (style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) &&
           !(GetClassLongPtrW(d, GCL_STYLE) & CS_NOCLOSE);
}

// What a click on the close box makes the window's frame send.
Outcome ClickCloseBox(const ModalStep&, HWND d) {
    if (!HasCloseBox(d)) return {L"found no close box to click", false};
    PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0);
    return {L"clicked the close box (SC_CLOSE)", true};
}

const StepRules kRules[] = {
    {L"message", MessageMatches, ButtonReady, PressStepButton},
    {L"file name", FileMatches, FileReady, TypeAndConfirm},
    {L"folder", FolderMatches, FolderReady, SelectAndConfirm},
    {L"cancel", AnyMatches, AlwaysReady, CancelIt},
    {L"press", AnyMatches, ButtonReady, PressStepButton},
    {L"escape", AnyMatches, FocusReady, PressEscapeKey},
    {L"close box", AnyMatches, AlwaysReady, ClickCloseBox},
    {L"message by Enter", MessageMatches, FocusReady, PressEnterKey},
    {L"type text", AnyMatches, ControlReady, TypeIntoControl},
};

static_assert(std::size(kRules) == static_cast<size_t>(ModalStep::Kind::kTypeText) + 1,
              "one rule for each kind of step, in the order of the kinds");

const StepRules& RulesOf(const ModalStep& step) { return kRules[static_cast<int>(step.kind)]; }

std::wstring DescribeStep(const ModalStep& step) {
    std::wstring d = RulesOf(step).name;
    if (!step.caption.empty()) d += L" caption=\"" + step.caption + L"\"";
    if (!step.text.empty())
        d += (step.exactText ? L" text=\"" : L" text contains \"") + step.text + L"\"";
    d += L" button=" + std::to_wstring(step.button);
    return d;
}

// Ways to close a dialog that nobody answered, tried one after the other.
struct CancelMessage {
    UINT message;
    WPARAM wParam;
};
constexpr CancelMessage kCancelLadder[] = {
    {WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)},
    {WM_CLOSE, 0},
    {WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)},
    {WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED)},
};

}  // namespace

const std::string ModalWatcher::kAllStepsDone = "all steps done";

ModalStep ExpectMessage(std::wstring caption, std::wstring text, int button) {
    return {ModalStep::Kind::kMessage, std::move(caption), std::move(text), true, button};
}
ModalStep ExpectMessageAnsweredByEnter(std::wstring caption, std::wstring text) {
    return {ModalStep::Kind::kEnter, std::move(caption), std::move(text), true, IDOK};
}
ModalStep ExpectMessageContaining(std::wstring caption, std::wstring part, int button) {
    return {ModalStep::Kind::kMessage, std::move(caption), std::move(part), false, button};
}
ModalStep AnswerAnyMessage(int button) {
    return {ModalStep::Kind::kMessage, L"", L"", false, button};
}
ModalStep TypeFileName(std::wstring name, std::wstring caption) {
    return {ModalStep::Kind::kFileName, std::move(caption), std::move(name), true, IDOK};
}
ModalStep TypeIntoDialog(int control, std::wstring text, std::wstring caption) {
    return {ModalStep::Kind::kTypeText, std::move(caption), std::move(text), true, IDOK, control};
}
ModalStep ChooseFolder(std::wstring folder, std::wstring caption) {
    return {ModalStep::Kind::kFolder, std::move(caption), std::move(folder), true, IDOK};
}
ModalStep CancelDialog(std::wstring caption) {
    return {ModalStep::Kind::kCancel, std::move(caption), L"", true, IDCANCEL};
}
ModalStep PressButton(int id, std::wstring caption) {
    return {ModalStep::Kind::kPress, std::move(caption), L"", true, id};
}
ModalStep PressEscape(std::wstring caption) {
    return {ModalStep::Kind::kEscape, std::move(caption), L"", true, IDCANCEL};
}
ModalStep PressCloseBox(std::wstring caption) {
    return {ModalStep::Kind::kCloseBox, std::move(caption), L"", true, IDCANCEL};
}

std::wstring DialogCaption(HWND dialog) { return WindowText(dialog); }

std::wstring DialogMessageText(HWND dialog) {
    return WindowText(GetDlgItem(dialog, kMessageTextId));
}

std::wstring DescribeDialog(HWND dialog) {
    std::wstring d = L"dialog \"" + DialogCaption(dialog) + L"\" (" + KindOf(dialog) + L")";
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM param) -> BOOL {
            auto* out = reinterpret_cast<std::wstring*>(param);
            *out += L"\n    " + ClassOf(child) + L" id=" + std::to_wstring(GetDlgCtrlID(child)) +
                    (IsWindowVisible(child) ? L"" : L" hidden") + L" \"" + WindowText(child) +
                    L"\"";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&d));
    return d;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

ModalWatcher::ModalWatcher(std::vector<ModalStep> script, std::chrono::milliseconds timeout,
                           DWORD thread)
    : script_(std::move(script)), timeout_(timeout), thread_(thread) {
    worker_ = std::thread([this] { Run(); });
}

ModalWatcher::~ModalWatcher() { Stop(); }

void ModalWatcher::Stop() {
    if (!worker_.joinable()) return;
    stop_ = true;
    worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = next_; i < script_.size(); ++i) {
        failures_.push_back("step " + std::to_string(i + 1) + " (" +
                            Utf8(DescribeStep(script_[i])) + "): its dialog never came");
    }
}

std::vector<DialogRecord> ModalWatcher::Seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

size_t ModalWatcher::StepsDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return next_;
}

std::vector<std::string> ModalWatcher::Failures() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

std::string ModalWatcher::Report() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failures_.empty() && next_ == script_.size()) return kAllStepsDone;
    std::string r = "script:";
    for (size_t i = 0; i < script_.size(); ++i) {
        r += "\n  " + std::to_string(i + 1) + ". " + Utf8(DescribeStep(script_[i])) +
             (i < next_ ? " [done]" : " [not done]");
    }
    r += "\nseen:";
    for (const DialogRecord& d : seen_) {
        r += "\n  " + Utf8(d.kind) + " \"" + Utf8(d.caption) + "\" \"" + Utf8(d.text) +
             "\": " + Utf8(d.action);
    }
    r += "\nfailures:";
    for (const std::string& f : failures_) r += "\n  " + f;
    return r;
}

void ModalWatcher::Run() {
    while (!stop_) {
        Poll();
        Sleep(kPollIntervalMs);
    }
}

HWND ModalWatcher::FindActiveDialog() {
    // The thread's top-level windows come in z-order, the topmost first: a
    // modal dialog that was just opened, or the prompt nested in one, is the
    // first visible and enabled dialog (its owner is disabled meanwhile).
    HWND found = nullptr;
    EnumThreadWindows(
        thread_,
        [](HWND window, LPARAM param) -> BOOL {
            if (IsDialog(window) && IsWindowVisible(window) && IsWindowEnabled(window)) {
                *reinterpret_cast<HWND*>(param) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

ModalWatcher::Tracked& ModalWatcher::Track(HWND dialog) {
    // Forget dialogs that are gone, so that a reused handle starts afresh.
    tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(),
                                  [](const Tracked& t) { return !IsWindow(t.window); }),
                   tracked_.end());
    for (Tracked& t : tracked_) {
        if (t.window == dialog) return t;
    }
    tracked_.push_back({dialog, Clock::now(), false});
    return tracked_.back();
}

void ModalWatcher::Poll() {
    HWND dialog = FindActiveDialog();
    if (!dialog) return;
    const auto now = Clock::now();
    size_t next;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        next = next_;
    }
    Tracked& tracked = Track(dialog);
    const bool settled = !tracked.acted || now - tracked.since >= kSettleTime;
    if (next < script_.size() && settled) {
        const ModalStep& step = script_[next];
        const StepRules& rules = RulesOf(step);
        if (rules.matches(step, dialog) && rules.ready(step, dialog)) {
            Answer(dialog, step);
            tracked.acted = true;
            tracked.since = Clock::now();
            return;
        }
    }
    if (now - tracked.since >= timeout_) {
        CancelUnanswered(dialog);
        tracked.acted = true;
        tracked.since = Clock::now() - timeout_ + kCancelRetry;
    }
}

void ModalWatcher::Answer(HWND dialog, const ModalStep& step) {
    DialogRecord record{KindOf(dialog), DialogCaption(dialog), L"", L""};
    if (record.kind == L"message") record.text = DialogMessageText(dialog);
    GetWindowRect(dialog, &record.frame);
    record.description = DescribeDialog(dialog);
    record.labels = FitOfLabels(dialog);
    if (record.kind == L"file") record.folder = FileDialogFolder(dialog);
    const Outcome outcome = RulesOf(step).act(step, dialog);
    record.action = outcome.action;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!outcome.ok) {
        failures_.push_back("step " + std::to_string(next_ + 1) + " (" + Utf8(DescribeStep(step)) +
                            "): " + Utf8(outcome.action));
    }
    seen_.push_back(std::move(record));
    ++next_;
}

void ModalWatcher::CancelUnanswered(HWND dialog) {
    DialogRecord record{KindOf(dialog), DialogCaption(dialog), L"", L""};
    if (record.kind == L"message") record.text = DialogMessageText(dialog);
    size_t attempt = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const DialogRecord& d : seen_) {
            if (d.action.rfind(L"cancelled", 0) == 0 && d.caption == record.caption) ++attempt;
        }
    }
    const CancelMessage& how = kCancelLadder[std::min(attempt, std::size(kCancelLadder) - 1)];
    record.action =
        L"cancelled: nothing answered it within " + std::to_wstring(timeout_.count()) + L" ms";
    std::string next_step;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        next_step = next_ < script_.size() ? Utf8(DescribeStep(script_[next_])) : "none";
    }
    AddFailure("unanswered " + Utf8(DescribeDialog(dialog)) + "\n    next step: " + next_step);
    PostMessageW(dialog, how.message, how.wParam, 0);
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(std::move(record));
}

void ModalWatcher::AddFailure(std::string failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back(std::move(failure));
}

}  // namespace vexal_test
