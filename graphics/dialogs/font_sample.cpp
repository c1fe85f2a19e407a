#include "graphics/dialogs/font_sample.h"

namespace {

enum : short { sampleResource = 1801, sampleGroup = 9 };

const char* const sampleText = "Sample Text";

// The sample lies this far inside the group box, in logical units: below its title, and clear
// of its frame on the other sides.
constexpr int32_t insetTop = 275;
constexpr int32_t insetSide = 50;
constexpr int32_t insetBottom = 75;
// The text never starts closer to the left edge than this.
constexpr int32_t leftMost = 100;

} // namespace

FontSample::FontSample(eWinWindow& result, WinWindow* parent)
    : WinWindow(nullptr, parent, eWinLayerModal, eWinStyleHintNormal, eWinNavigateOff) {
    result = WinCreateRes(sampleResource);
}

FontSample::~FontSample() = default;

void FontSample::WinCreateDone() {
    LRCT area{0, 0, 0, 0};
    if (WinWindow* dialog = WinParent())
        dialog->CtlRectOuterGet(sampleGroup, &area);
    area.top += insetTop;
    area.left += insetSide;
    area.bottom -= insetBottom;
    area.right -= insetSide;
    WinMove(&area);
    WinFront();
    WinShow();
}

void FontSample::WinUpdate(LRCT* rect) {
    LRCT client{0, 0, 0, 0};
    WinRectClientGet(&client);
    int32_t height = 0;
    int32_t descent = 0;
    WinFontApply();
    WinFontMetrics(&height, nullptr, nullptr, &descent);
    const int32_t width = WinTextWidth(sampleText, -1);
    int32_t h = (client.right - width) / 2;
    if (h < leftMost)
        h = leftMost;
    int32_t v = (client.bottom + height) / 2 - descent;
    if (v > client.bottom - descent)
        v = client.bottom - descent;
    WinRectClear(rect, WinColorSystemBack);
    WinDrawText(LPNT{v, h}, sampleText, -1);
}
