// The drawing settings of section "System", read once per process: printer colours turned to
// black, and text below a device size drawn as a line.
#include "tests/graphics/draw/draw_fixture.h"

#include <cstdio>

namespace {

// Draws under a settings text that blackens printer colours and sets a device size limit of 8 for
// text, then reads back mapped colours and pixels. Tests that need the printer call printing()
// before they set a tool or font; the others stay on the screen frame, where colours are kept and
// text below the limit becomes a line. small() supplies a font below that limit.
class DrawSettingsTest : public DrawTest {
protected:
    std::string settings() const override {
        return "[System]\n"
               "PrinterColors = tobLACK\n"
               "WindowTextClipUnder = 8\n";
    }

    // Gives the printer frame the hidden window as target, so printed output lands in image(). The
    // stale calls make tool and font go out again under the printer's colour rule.
    void printing() {
        window->WinFrameSelect(eWinFramePrinter);
        window->WinFrameTargetSet(win);
        window->WinToolsStaleSet();
        window->WinFontStaleSet();
    }

    // At 1:1 on a 96 dots-per-inch screen an 8-point font has the device size 6.
    WinFont small() {
        WinFont font;
        WinFontSystemGet(&font);
        snprintf(font.face, sizeof font.face, "%s", "DejaVu Sans");
        font.size = 8;
        font.foreColor = red;
        return font;
    }
};

TEST_F(DrawSettingsTest, PrinterTurnsEveryColourButWhiteToBlack) {
    printing();
    EXPECT_EQ(0x07000000u, window->WinColorMap(red));
    // One step away from white already counts as a colour: there is no tolerance.
    EXPECT_EQ(0x07000000u, window->WinColorMap(0x00FFFFFEu));
    EXPECT_EQ(0x0BFFFFFFu, window->WinColorMap(white));
    EXPECT_EQ(0x0BFFFFFFu, window->WinColorMap(WinColorSystemBack));
    EXPECT_EQ(0x07000000u, window->WinColorMap(WinColorSystemFore));

    // On a white image a missing white fill would go unnoticed, so the ground is green.
    image().fill(Qt::green);
    WinTool tool = solidTool(red);
    window->WinToolSet(&tool);
    window->WinMoveTo(at(5, 0));
    window->WinDrawLine(at(5, 10));
    EXPECT_EQ(0x000000u, pixel(3, 5)) << "a red line prints black";
    tool = solidTool(white);
    window->WinToolSet(&tool);
    LRCT r = cells(10, 0, 20, 10);
    window->WinDrawRect(&r);
    EXPECT_EQ(0xFFFFFFu, pixel(5, 15)) << "a white fill stays white";
}

TEST_F(DrawSettingsTest, ScreenKeepsItsColours) {
    EXPECT_EQ(red, window->WinColorMap(red));
}

TEST_F(DrawSettingsTest, SmallTextIsALineAsLongAsTheText) {
    WinFont font = small();
    window->WinFontSet(&font);
    ASSERT_EQ(6, window->winFontSizeDevice);
    WinTool tool = solidTool(blue);
    tool.penWidth = 3;
    window->WinToolSet(&tool);
    const int32_t width = window->WinTextWidth("Small text", -1);
    // More than 70 units means at least columns 20 to 25, so the pixel read below at column 25
    // lies on the line.
    ASSERT_GT(width, 14 * 5);

    window->WinDrawText(at(50, 20), "Small text", -1);
    const QRect box = inked();
    EXPECT_EQ(QRect(20, 50, width / 14 + 1, 1), box);
    EXPECT_EQ(0xFF0000u, pixel(25, 50)) << "in the font's colour";

    WinTool now;
    window->WinToolGet(&now);
    EXPECT_EQ(blue, now.foreColor);
    EXPECT_EQ(3, now.penWidth);
}

TEST_F(DrawSettingsTest, SmallTextIsPrintedAsGlyphs) {
    printing();
    WinFont font = small();
    window->WinFontSet(&font);
    window->WinDrawText(at(50, 20), "Small text", -1);
    EXPECT_GT(inked().height(), 3);
}

TEST_F(DrawSettingsTest, LargerTextIsDrawnAsGlyphs) {
    WinFont font = small();
    // The limit is exclusive: (11 x 72 + 48) / 96 is 8 in whole numbers, which is not under 8.
    font.size = 11; // device size 8
    window->WinFontSet(&font);
    window->WinDrawText(at(50, 20), "Large text", -1);
    EXPECT_GT(inked().height(), 3);
}

} // namespace
