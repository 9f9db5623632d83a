// The two fonts of the size modes: 16 pixels for medium, 14 for small, at
// 96 DPI; scaled by the window's DPI.
#include <windows.h>

#include "gui/interface_gui.h"
#include "gui/win32/dpi_scale.h"

namespace {

constexpr int kLargeFontHeight = 16;
constexpr int kSmallFontHeight = 14;
const wchar_t kFontFace[] = L"MS UI Gothic";

HFONT MakeFont(int height) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                       FIXED_PITCH | FF_MODERN, kFontFace);
}

// The height at dpi, rounded down: a font never grows faster than the boxes
// around it (at 120 DPI the 14-pixel font is 17 pixels, not 17.5 rounded up,
// which made labels outgrow their boxes).
int FontHeightAt(int height, UINT dpi) {
    return height * static_cast<int>(dpi) / static_cast<int>(kDesignDpi);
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
    largeFont_ = MakeFont(FontHeightAt(kLargeFontHeight, dpi_));
    smallFont_ = MakeFont(FontHeightAt(kSmallFontHeight, dpi_));
}

void CInterfaceGUI::DeleteFonts() {
    DeleteFontOnce(smallFont_);
    DeleteFontOnce(largeFont_);
}

HFONT CInterfaceGUI::CurrentFont() const { return sizeMode_ == 1 ? largeFont_ : smallFont_; }
