/*
 * Shows a box with a text line and a percentage bar, in a plain form and a splash form that adds a
 * picture and product texts. WinCreateDone takes the drawing areas from the resource's controls,
 * loads what the splash form needs and only then shows the box, since the first drawing uses all
 * of it. The setters change the text or percentage and repaint at once through WinUpdateDoNow.
 * WinUpdate redraws just the parts that the update rectangle touches.
 */
#include "window/progress/progress_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/utilities/utl_geometry.h"
#include "picture/bit_bitmap.h"
#include "task/utl_product.h"
#include "window/toolkit/xvt.h"

namespace {

enum : short {
    ProgressResource = 1701,
    SplashResource = 1706,
    SplashBitmap = 1000,
    // Controls of the progress box.
    ProgressBarControl = 1,
    // The two resources number their controls differently: 1 is the bar in one and the text line
    // in the other. That is why the text control's number is kept in progressTextControl.
    ProgressTextControl = 2,
    // Controls of the splash box.
    SplashTextControl = 1,
    SplashBarControl = 2,
    SplashPictureControl = 3,
    SplashIdentificationControl = 4,
};

constexpr uint32_t BarColor = 0x01FF0000u; // red
constexpr int32_t NameMargin = 200;        // logical units the name leaves free on the right
constexpr short NameSizeLargest = 36;
constexpr short NameSizeSmallest = 13;
constexpr short LineSize = 12;
constexpr short PercentSize = 10;

bool meets(const LRCT& a, const LRCT& b) {
    LRCT common;
    return UtlRectIntersect(&common, &a, &b) != 0;
}

WinFont fontOf(const char* face, short size, short style) {
    WinFont font{};
    snprintf(font.face, sizeof font.face, "%s", face);
    font.size = size;
    font.style = style;
    font.foreColor = WinColorSystemFore;
    font.backColor = WinColorSystemBack;
    return font;
}

} // namespace

ProgressBox::ProgressBox(short kind)
    : WinWindow(nullptr, nullptr, eWinLayerModal, eWinStyleHintNormal, eWinNavigateOff),
      progressKind(kind), progressTextControl(0), progressSplashArea{},
      progressPercent(-1), progressBarArea{}, progressPicture(nullptr), progressName(nullptr),
      progressEdition(nullptr), progressVersion(nullptr), progressYears(nullptr),
      progressMaker(nullptr), progressFirstSign(nullptr), progressSecondSign(nullptr) {
    // Runs after the members are initialised, as WinCreateDone and WinUpdate read them. Virtual
    // calls made while this constructor runs reach ProgressBox's overrides, not those of a class
    // derived from it.
    WinCreateRes(kind == eProgressKindSplash ? SplashResource : ProgressResource);
}

ProgressBox::~ProgressBox() {
    UtlProductIDFree(progressName, progressEdition, progressVersion, progressYears, progressMaker,
                     progressFirstSign, progressSecondSign, nullptr);
    delete progressPicture;
}

void ProgressBox::WinCreateDone() {
    if (progressKind == eProgressKindSplash) {
        progressTextControl = SplashTextControl;
        CtlRectOuterGet(SplashBarControl, &progressBarArea);
        CtlRectOuterGet(SplashTextControl, &progressSplashArea);
        // Stretches the text line's rectangle up to the top and across the box: a text line ending
        // at 3300 gives an area from 0 to 3300, 10000 wide.
        progressSplashArea.top = 0;
        progressSplashArea.left = 0;
        progressSplashArea.right = 10000;
        progressPicture = new BitBitmap(nullptr);
        // A picture that does not load is dropped; the null pointer makes WinUpdate skip it and
        // draw the texts alone.
        if (!progressPicture->BitCreateRes(SplashBitmap)) {
            delete progressPicture;
            progressPicture = nullptr;
        }
        UtlProductIDGet(&progressName, &progressEdition, &progressVersion, &progressYears,
                        &progressMaker, &progressFirstSign, &progressSecondSign, nullptr);
    } else {
        progressTextControl = ProgressTextControl;
        CtlRectOuterGet(ProgressBarControl, &progressBarArea);
    }
    CtlTitleSet(progressTextControl, "");
    WinPosition(eWinPosContainScreen, 0, eWinPosCenter, 0, eWinPosCenter, 0, eWinPosCenter, 0,
                eWinPosCenter, 0);
    WinFront();
    WinShow();
    WinUpdateDoNow();
    xvt_dwin_flush(WinXvtGet());
}

void ProgressBox::ProgressTextSet(const char* text) {
    // The title is a format, so the text goes in as an argument; a percent sign in it would
    // otherwise be read as a conversion.
    CtlTitleSet(progressTextControl, "%s", text ? text : "");
    WinFront();
    WinUpdateDoNow();
}

void ProgressBox::ProgressPercentSet(int32_t percent) {
    // An unchanged percentage marks nothing for redrawing, but the box still comes to the front.
    if (percent != progressPercent) {
        progressPercent = percent;
        WinRectInvalidate(&progressBarArea);
    }
    WinFront();
    WinUpdateDoNow();
}

void ProgressBox::WinUpdate(LRCT* rect) {
    if (!rect)
        return;
    WinRectClear(rect, WinColorSystemBack);
    if (progressKind == eProgressKindSplash && meets(*rect, progressSplashArea)) {
        if (progressPicture) {
            LRCT area;
            CtlRectOuterGet(SplashPictureControl, &area);
            WinDrawBitmap(&area, progressPicture);
        }
        identificationDraw();
    }
    if (meets(*rect, progressBarArea))
        barDraw();
}

// The product's name as large as fits, its signs, edition, version, years and maker below it.
void ProgressBox::identificationDraw() {
    LRCT area;
    CtlRectOuterGet(SplashIdentificationControl, &area);
    const char* name = progressName ? progressName : "";

    WinFont large = fontOf("Arial", NameSizeLargest, eWinFontStyleBold);
    int32_t nameWidth = 0;
    // Tries sizes from 36 downwards until the name leaves more than 200 units free: in an area
    // 3000 wide it must be narrower than 2800. If none fits, size 13 stays. The font last set
    // remains active, so the metrics below belong to the chosen size.
    for (short size = NameSizeLargest; size >= NameSizeSmallest; --size) {
        large.size = size;
        WinFontSet(&large);
        nameWidth = WinTextWidth(name, -1);
        if (nameWidth < area.right - area.left - NameMargin)
            break;
    }
    int32_t largeHeight = 0;
    WinFontMetrics(&largeHeight, nullptr, nullptr, nullptr);
    const int32_t nameLine = area.top + largeHeight;
    WinDrawText(LPNT{nameLine, area.left}, name, -1);

    WinFont small = fontOf("Arial", LineSize, eWinFontStyleBold);
    WinFontSet(&small);
    int32_t height = 0;
    WinFontMetrics(&height, nullptr, nullptr, nullptr);
    const auto line = [&](int32_t v, int32_t h, const char* text) {
        if (text)
            WinDrawText(LPNT{v, h}, text, -1);
    };
    // Starts where the name ends and sits half a name height higher, like a superscript.
    line(nameLine - largeHeight / 2, area.left + nameWidth, progressFirstSign);
    const int32_t editionLine = nameLine + height;
    line(editionLine, area.left, progressEdition);
    const int32_t versionLine = editionLine + 2 * height;
    if (progressVersion) {
        char version[1024];
        snprintf(version, sizeof version, "Version %s", progressVersion);
        line(versionLine, area.left, version);
    }
    // Multiplying first keeps the fraction, as 5 / 4 alone would be 1. With the name at 1000 and a
    // height of 160, the lines fall at 1160, 1480, 1680 and 1880; a missing text leaves its place
    // empty.
    const int32_t yearsLine = versionLine + height * 5 / 4;
    if (progressSecondSign || progressYears) {
        char years[1024];
        snprintf(years, sizeof years, "%s%s", progressSecondSign ? progressSecondSign : "",
                 progressYears ? progressYears : "");
        line(yearsLine, area.left, years);
    }
    line(yearsLine + height * 5 / 4, area.left, progressMaker);
}

// The bar's outline and fill, the done part in red over it, and the percentage in its middle.
void ProgressBox::barDraw() {
    LRCT bar = progressBarArea;
    // Negative means that no percentage has arrived yet, so the bar's place is left blank.
    if (progressPercent < 0) {
        WinRectClear(&bar, WinColorSystemBack);
        return;
    }
    WinDrawRect(&bar);
    WinTool kept;
    WinToolGet(&kept);
    WinTool red = kept;
    red.brushType = eWinBrushBack;
    red.backColor = BarColor;
    WinToolSet(&red);
    const int64_t width = bar.right - bar.left;
    // The product is formed in 64 bits, and the result is brought back into the 32-bit range. A
    // bar from 100 to 2100 at 25 percent is filled up to 600.
    const int64_t done = width * progressPercent / 100;
    LRCT part = bar;
    part.right = static_cast<int32_t>(std::clamp<int64_t>(bar.left + done, INT32_MIN, INT32_MAX));
    WinDrawRect(&part);
    // Puts back the tool read above, so the red brush does not carry over into later drawing.
    WinToolSet(&kept);

    WinFont font = fontOf("", PercentSize, 0);
    WinFontSet(&font);
    int32_t height = 0, descent = 0;
    WinFontMetrics(&height, nullptr, nullptr, &descent);
    // Holds the longest case: ten digits, a space, the percent sign and the terminator take 13
    // bytes.
    char text[16];
    snprintf(text, sizeof text, "%d %%", static_cast<int>(progressPercent));
    // Starts one "X" width left of the middle, whatever the number of digits, so the text does not
    // shift as the number grows.
    const int32_t h = bar.left + (bar.right - bar.left) / 2 - WinTextWidth("X", -1);
    // Centres the line's height in the bar, then goes up by the descent to the baseline: a bar
    // from 400 to 600, height 160 and descent 30 give 600 - 20 - 30 = 550.
    const int32_t v = bar.bottom - (bar.bottom - bar.top - height) / 2 - descent;
    WinDrawText(LPNT{v, h}, text, -1);
}
