// Whether a window's labels fit their boxes: each check box's, radio's, push
// button's and label's text, measured with the font the control draws with,
// against the control's rectangle less the room the control takes beside
// its text (a check box's square, a button's margins, a label's edges),
// scaled to the window's DPI.
//
// Usable from another thread than the window's (the modal-dialog watcher
// reads a dialog while its modal loop runs).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vexal_test {

// Room a control takes beside its text at `dpi`; -1 for a control that has
// no label to fit (edits, lists, group boxes).
int RoomBesideText(HWND control, int dpi);

// The text's size as the control draws it on one line, its access key's &
// taken out.
SIZE DrawnTextSize(HWND control);

struct LabelFit {
    int measured = 0;                // labels with a text, measured
    std::vector<std::string> unfit;  // UTF-8: "text: drawn WxH + room in a box of WxH at N DPI"
};

// Every direct child of `parent` with a label.
LabelFit FitOfLabels(HWND parent);

}  // namespace vexal_test
