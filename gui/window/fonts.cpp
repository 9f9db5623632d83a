// The two fonts of the size modes: 16 pixels for medium, 14 for small.
#include <windows.h>

#include "gui/interface_gui.h"

namespace {

constexpr int kLargeFontHeight = 16;
constexpr int kSmallFontHeight = 14;
const wchar_t kFontFace[] = L"MS UI Gothic";

HFONT MakeFont(int height) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                       FIXED_PITCH | FF_MODERN, kFontFace);
}

void DeleteFontOnce(HFONT& font) {
    if (font) DeleteObject(font);
    font = nullptr;
}

}  // namespace

void CInterfaceGUI::CreateFonts() {
    // A window created again in the same process gets fresh fonts; the old
    // ones (if Shutdown did not run) are released first.
    DeleteFonts();
    largeFont_ = MakeFont(kLargeFontHeight);
    smallFont_ = MakeFont(kSmallFontHeight);
}

void CInterfaceGUI::DeleteFonts() {
    DeleteFontOnce(smallFont_);
    DeleteFontOnce(largeFont_);
}

HFONT CInterfaceGUI::CurrentFont() const { return sizeMode_ == 1 ? largeFont_ : smallFont_; }
