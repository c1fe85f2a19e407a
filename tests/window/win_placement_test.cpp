// Rectangles, invalidation, translation, moving, rule-based placement and saved positions of
// real toolkit windows on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>

#include "foundation/config/ini.h"
#include "foundation/utilities/utl_system.h"
#include "tests/window/win_fixture.h"

namespace {

// Places a real ProbeWindow on the screen and checks where it ends up. WinPlacement starts each
// test from a client area of known place and size; clientOnScreen and frame read positions back,
// and expected values are worked out from them and the screen size. An LRCT holds top, left,
// bottom, right, normally in logical units, 14 to a pixel at scale 1:1, and is compared as text.
// WinSavedPosition adds saving and restoring through the state file, where the rectangle is in
// pixels although it travels in an LRCT.
std::string text(const LRCT& r) {
    return ProbeWindow::rect(r);
}

// The cell of one pixel at scale 1:1, counted from 0: pixel(99, 199) is {1386, 2786, 1400, 2800},
// the last cell of the fixture's client area.
LRCT pixel(int32_t row, int32_t column) {
    return LRCT{row * 14, column * 14, row * 14 + 14, column * 14 + 14};
}

// In pixels, to match RCT and the saved rectangles. The placement rules are checked against
// UtlAttrGet's screen size instead, which is used as logical units.
int32_t screenWidth() {
    return static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH));
}
int32_t screenHeight() {
    return static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT));
}

class WinPlacement : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ProbeWindow>();
        ASSERT_EQ(eWinWindowCreated, window->WinCreateRes(resSentinel));
        // A known client area: 200 by 100 pixels at (50, 100) on the screen.
        LRCT place{100 * 14, 50 * 14, 200 * 14, 250 * 14};
        // WinMove sets the client area and not the outer rectangle: these values, {1400, 700,
        // 2800, 3500}, come back unchanged from clientOnScreen.
        window->WinMove(&place);
    }

    // The client area on the screen, in screen logical units.
    LRCT clientOnScreen() {
        LRCT client;
        LRCT onScreen{};
        window->WinRectClientGet(&client);
        // A null target stands for the screen. EXPECT is used because ASSERT macros need a
        // function that returns void.
        EXPECT_EQ(1, window->WinTranslateRect(nullptr, &onScreen, client));
        return onScreen;
    }
    // The frame around the client area, in logical units: top, left, bottom, right.
    LRCT frame() {
        // Valid for a top-level window only: its outer rectangle is in screen units, as
        // clientOnScreen is, so the two can be subtracted.
        LRCT outer;
        window->WinRectOuterGet(&outer);
        const LRCT client = clientOnScreen();
        return LRCT{client.top - outer.top, client.left - outer.left, outer.bottom - client.bottom,
                    outer.right - client.right};
    }

    std::unique_ptr<ProbeWindow> window;
};

TEST_F(WinPlacement, RectanglesFollowTheEdgeRule) {
    LRCT client;
    EXPECT_EQ("0,0,1400,2800", text(*window->WinRectClientGet(&client)));
    EXPECT_EQ("1400,700,2800,3500", text(clientOnScreen()));
    // The horizontal offset comes first. With the scale set below, the last row gives 1400 + 99 *
    // 7 + 14 = 2107, and the last column 700 + 199 * 7 + 14 = 2107.
    window->WinOffsetSet(700, 1400);
    window->WinScaleSet(2, 1);
    // At 2:1 a pixel is 7 units; the last one still reaches 14 units on.
    EXPECT_EQ("1400,700,2107,2107", text(*window->WinRectClientGet(&client)));
    window->WinScaleSet(1, 1);
    window->WinOffsetSet(0, 0);
    // Top-level outer rectangles are in screen logical units.
    LRCT outer;
    window->WinRectOuterGet(&outer);
    // The frame's thickness is left to the platform, so the test asks only that the outer
    // rectangle encloses the client area.
    EXPECT_LE(outer.top, 1400);
    EXPECT_LE(outer.left, 700);
    EXPECT_GE(outer.bottom, 2800);
    EXPECT_GE(outer.right, 3500);
    EXPECT_EQ(0, outer.top % 14);
}

TEST_F(WinPlacement, InvalidationCoversWholePixelsOnly) {
    // Clears the painting still pending from SetUp; otherwise the answers below could be 1
    // whatever was invalidated.
    window->WinUpdateDoNow();
    EXPECT_EQ(0, window->WinUpdateRequired(nullptr));
    // Covers row 0, columns 0 and 1. Bottom and right are exclusive, so column 2 and row 1 must
    // stay clean.
    LRCT cells{0, 0, 14, 28};
    window->WinRectInvalidate(&cells);
    struct Case {
        int32_t row, column;
        short needed;
    };
    for (const Case& c :
         {Case{0, 0, 1}, Case{0, 1, 1}, Case{0, 2, 0}, Case{1, 0, 0}, Case{1, 1, 0}}) {
        LRCT one = pixel(c.row, c.column);
        EXPECT_EQ(c.needed, window->WinUpdateRequired(&one)) << c.row << "," << c.column;
    }
    window->WinUpdateDoNow();
    EXPECT_EQ(0, window->WinUpdateRequired(&cells));
    window->WinRectInvalidate(nullptr);
    // The far corner shows that a null rectangle invalidates the whole client area, down to its
    // last pixel.
    LRCT corner = pixel(99, 199);
    EXPECT_EQ(1, window->WinUpdateRequired(&corner));
}

TEST_F(WinPlacement, PointsAndRectanglesTranslateBetweenWindows) {
    ProbeWindow child(window.get());
    ASSERT_EQ(eWinWindowCreated, child.WinCreateRes(resSentinel));
    // For a child the rectangle is in the parent's client units, so the child's own (0, 0) lies at
    // v 140, h 280 in the parent.
    LRCT place{10 * 14, 20 * 14, 40 * 14, 80 * 14};
    child.WinMove(&place);
    LRCT outer;
    child.WinRectOuterGet(&outer);
    LPNT out{};
    ASSERT_EQ(1, child.WinTranslatePnt(window.get(), &out, LPNT{0, 0}));
    EXPECT_EQ(140, out.v);
    EXPECT_EQ(280, out.h);
    EXPECT_LE(outer.top, 140);
    EXPECT_LE(outer.left, 280);
    // The pixels of parent, child and point add up: row 100 + 10 + 1 = 111 gives 1554 units,
    // column 50 + 20 + 2 = 72 gives 1008.
    ASSERT_EQ(1, child.WinTranslatePnt(nullptr, &out, LPNT{14, 28}));
    EXPECT_EQ((100 + 10 + 1) * 14, out.v);
    EXPECT_EQ((50 + 20 + 2) * 14, out.h);

    // Corners that come out swapped are put in order.
    LRCT translated{};
    // The first corner, (280, 280), lands on (420, 560) and the second, (0, 0), on (140, 280); the
    // result starts with the smaller one.
    ASSERT_EQ(1, child.WinTranslateRect(window.get(), &translated, LRCT{280, 280, 0, 0}));
    EXPECT_EQ("140,280,420,560", text(translated));
    // A scaled child converts with its own frame, the parent with its own.
    child.WinScaleSet(2, 1);
    // At 2:1 a child pixel is 7 units, so 140 units are 20 pixels, and these are 280 units in the
    // unscaled parent.
    ASSERT_EQ(1, child.WinTranslatePnt(window.get(), &out, LPNT{140, 140}));
    EXPECT_EQ(140 + 140 * 2, out.v);
    EXPECT_EQ(280 + 140 * 2, out.h);

    // Translation returns 0 when either side has no toolkit window, be it the target or the
    // source.
    ProbeWindow bare;
    EXPECT_EQ(0, child.WinTranslatePnt(&bare, &out, LPNT{0, 0}));
    EXPECT_EQ(0, bare.WinTranslatePnt(nullptr, &out, LPNT{0, 0}));
    EXPECT_EQ(0, bare.WinTranslateRect(nullptr, &translated, LRCT{0, 0, 14, 14}));
}

TEST_F(WinPlacement, PositionCentresKeepsSizesAndAppliesTheEdgeRules) {
    const LRCT f = frame();
    const LRCT before = clientOnScreen();
    const int32_t width = before.right - before.left;
    const int32_t height = before.bottom - before.top;
    const int32_t screenH = static_cast<int32_t>(UtlAttrGet(eUtlAttrScreenHeight));
    const int32_t screenW = static_cast<int32_t>(UtlAttrGet(eUtlAttrScreenWidth));
    // The container: the screen less the frame.
    const LRCT c{f.top, f.left, screenH - f.bottom, screenW - f.right};
    const int32_t ew = c.right - c.left;
    const int32_t eh = c.bottom - c.top;

    // After the container and the cascade count come pairs of rule and percentage for left, top,
    // right and bottom. Centring the near edges while the far edges keep the size splits the free
    // space evenly; the checks allow one pixel, 14 units, for rounding.
    window->WinPosition(eWinPosContainScreen, 0, eWinPosCenter, 0, eWinPosCenter, 0, eWinPosKeep, 0,
                        eWinPosKeep, 0);
    LRCT centred = clientOnScreen();
    EXPECT_EQ(width, centred.right - centred.left);
    EXPECT_EQ(height, centred.bottom - centred.top);
    EXPECT_NEAR(centred.left - c.left, c.right - centred.right, 14);
    EXPECT_NEAR(centred.top - c.top, c.bottom - centred.bottom, 14);

    struct Case {
        const char* what;
        LRCT start;
        // In the order left, top, right, bottom, unlike LRCT, which starts with the top.
        eWinPos rules[4];
        short percents[4];
        short cascade;
        LRCT expected;
    };
    // Both rectangles are 2800 wide and 1400 high. The first lies 1400 units in from the
    // container's top-left corner; the second straddles the right edge, with 1400 units on each
    // side.
    const LRCT inside{c.top + 1400, c.left + 1400, c.top + 2800, c.left + 4200};
    const LRCT farRight{c.top + 1400, c.right - 1400, c.top + 2800, c.right + 1400};
    // Percentages are taken of the container's width or height and count inwards from each edge.
    // In the third case the right edge is outside, so it goes 25 percent in, which is the left
    // edge's figure and not its own 5, and the left edge follows 2800 units behind. In the last
    // case two cascade steps shift the container's top-left corner, and 0 percent puts the window
    // exactly there.
    const std::vector<Case> cases = {
        {"percentages from every edge",
         inside,
         {eWinPosSet, eWinPosSet, eWinPosSet, eWinPosSet},
         {10, 20, 30, 40},
         0,
         LRCT{c.top + eh * 20 / 100, c.left + ew * 10 / 100, c.bottom - eh * 40 / 100,
              c.right - ew * 30 / 100}},
        {"rule 4 leaves an edge inside",
         inside,
         {eWinPosOutside, eWinPosOutside, eWinPosOutside, eWinPosOutside},
         {10, 10, 10, 10},
         0,
         inside},
        {"rule 4 moves the far edge by the near percentage",
         farRight,
         {eWinPosKeep, eWinPosLeave, eWinPosOutside, eWinPosLeave},
         {25, 0, 5, 0},
         0,
         LRCT{farRight.top, c.right - ew * 25 / 100 - 2800, farRight.bottom,
              c.right - ew * 25 / 100}},
        {"rule 5 clamps and rule 2 keeps the width",
         farRight,
         {eWinPosKeep, eWinPosLeave, eWinPosClamp, eWinPosLeave},
         {0, 0, 0, 0},
         0,
         LRCT{farRight.top, c.right - 2800, farRight.bottom, c.right}},
        {"cascade steps move the container",
         inside,
         {eWinPosSet, eWinPosSet, eWinPosKeep, eWinPosKeep},
         {0, 0, 0, 0},
         2,
         LRCT{c.top + 2 * static_cast<int32_t>(UtlAttrGet(eUtlAttrCascade409)),
              c.left + 2 * static_cast<int32_t>(UtlAttrGet(eUtlAttrCascade408)),
              c.top + 2 * static_cast<int32_t>(UtlAttrGet(eUtlAttrCascade409)) + 1400,
              c.left + 2 * static_cast<int32_t>(UtlAttrGet(eUtlAttrCascade408)) + 2800}},
    };
    for (const Case& k : cases) {
        LRCT start = k.start;
        window->WinMove(&start);
        // Checked before the rules run, so that a wrong start is not mistaken for a wrong rule.
        ASSERT_EQ(text(k.start), text(clientOnScreen())) << k.what;
        window->WinPosition(eWinPosContainScreen, k.cascade, k.rules[0], k.percents[0], k.rules[1],
                            k.percents[1], k.rules[2], k.percents[2], k.rules[3], k.percents[3]);
        // Positions are whole pixels.
        LRCT expected = k.expected;
        // Rounds to the nearest pixel edge: 1000 gives 1007 / 14 = 71 and so 994, while 1001 gives
        // 72 and so 1008.
        for (int32_t* edge : {&expected.top, &expected.left, &expected.bottom, &expected.right})
            *edge = (*edge + 7) / 14 * 14;
        EXPECT_EQ(text(expected), text(clientOnScreen())) << k.what;
    }
}

TEST_F(WinPlacement, AChildWindowIsPlacedInItsParentsClientArea) {
    ProbeWindow child(window.get());
    ASSERT_EQ(eWinWindowCreated, child.WinCreateRes(resSentinel));
    LRCT place{0, 0, 20 * 14, 60 * 14};
    child.WinMove(&place);
    // The screen is named as the container, yet for a child the parent's client area takes its
    // place.
    child.WinPosition(eWinPosContainScreen, 0, eWinPosCenter, 0, eWinPosCenter, 0, eWinPosKeep, 0,
                      eWinPosKeep, 0);
    LRCT outer;
    child.WinRectOuterGet(&outer);
    // The parent's client area is 2800 by 1400 units.
    EXPECT_NEAR(outer.left, 2800 - outer.right, 14);
    // It is the outer rectangle, frame included, that is centred: the top margin is compared with
    // the bottom one, 1400 - outer.bottom.
    EXPECT_NEAR(outer.top, 1400 - outer.bottom, 14);
    LRCT client;
    child.WinRectClientGet(&client);
    EXPECT_EQ("0,0,280,840", text(client));
}

class WinSavedPosition : public WinPlacement {
protected:
    // Saving under the name "Pos" writes the two entries Pos_State and Pos_Rect. They stay in the
    // state file after a test, so they are overwritten here.
    void TearDown() override {
        IniSetString(eIniFileState, "Test", "Pos_State", "");
        IniSetString(eIniFileState, "Test", "Pos_Rect", "");
    }
    // The outer rectangle on the screen, in pixels.
    RCT outerPixels() {
        RCT outer{};
        xvt_vobj_get_outer_rect(window->WinXvtGet(), &outer);
        return outer;
    }
};

TEST_F(WinSavedPosition, AnAbsentPositionChangesNothing) {
    const RCT before = outerPixels();
    // Starts as maximized, so that finding it normal shows the call sets the state even when it
    // returns 0.
    eWinShow state = eWinShowMaximized;
    EXPECT_EQ(0, window->WinPositionIniGet(&state, 0, eIniFileState, "Test", "Absent"));
    EXPECT_EQ(eWinShowNormal, state);
    const RCT after = outerPixels();
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
}

TEST_F(WinSavedPosition, SavingAndRestoringReturnsTheWindowToItsPlace) {
    const RCT saved = outerPixels();
    ASSERT_EQ(1, window->WinPositionIniSet(eIniFileState, "Test", "Pos"));
    char value[16];
    IniGetString(eIniFileState, "Test", "Pos_State", "", value, sizeof value);
    // The state is stored as a number: 0 is normal, and the tests below use 1 for minimized and 2
    // for maximized.
    EXPECT_STREQ("0", value);
    LRCT stored{};
    const LRCT none{};
    ASSERT_EQ(1, IniGetRect(eIniFileState, "Test", "Pos_Rect", &none, &stored));
    EXPECT_EQ(saved.left, stored.left);
    EXPECT_EQ(saved.top, stored.top);
    EXPECT_EQ(saved.right, stored.right);
    EXPECT_EQ(saved.bottom, stored.bottom);

    // Differs in place and in size, 100 by 50 pixels, so both have to be restored.
    LRCT elsewhere{300 * 14, 200 * 14, 350 * 14, 300 * 14};
    window->WinMove(&elsewhere);
    eWinShow state = eWinShowMaximized;
    ASSERT_EQ(1, window->WinPositionIniGet(&state, 0, eIniFileState, "Test", "Pos"));
    EXPECT_EQ(eWinShowNormal, state);
    const RCT restored = outerPixels();
    EXPECT_EQ(saved.left, restored.left);
    EXPECT_EQ(saved.top, restored.top);
    EXPECT_EQ(saved.right, restored.right);
    EXPECT_EQ(saved.bottom, restored.bottom);
}

TEST_F(WinSavedPosition, APositionOutsideASmallerScreenIsBroughtBack) {
    const RCT before = outerPixels();
    const int32_t width = before.right - before.left;
    const int32_t height = before.bottom - before.top;
    // Saved on a screen far wider than this one.
    const LRCT farRight{120, screenWidth() + 2000, 120 + 150, screenWidth() + 2000 + 300};
    IniSetRect(eIniFileState, "Test", "Pos_Rect", &farRight);
    IniSetString(eIniFileState, "Test", "Pos_State", "1");
    eWinShow state = eWinShowNormal;
    ASSERT_EQ(1, window->WinPositionIniGet(&state, 0, eIniFileState, "Test", "Pos"));
    EXPECT_EQ(eWinShowMinimized, state);
    RCT after = outerPixels();
    EXPECT_EQ(screenWidth(), after.right);
    EXPECT_EQ(300, after.right - after.left);
    EXPECT_EQ(120, after.top);
    EXPECT_EQ(150, after.bottom - after.top);

    // Keeping the size takes only the position.
    LRCT place{100 * 14, 50 * 14, 200 * 14, 250 * 14};
    window->WinMove(&place);
    // The 1 keeps the window's present size, so the right edge meets the screen's with the old
    // width and not the saved 300. A null state pointer is accepted.
    ASSERT_EQ(1, window->WinPositionIniGet(nullptr, 1, eIniFileState, "Test", "Pos"));
    after = outerPixels();
    EXPECT_EQ(screenWidth(), after.right);
    EXPECT_EQ(width, after.right - after.left);
    EXPECT_EQ(height, after.bottom - after.top);

    // Larger than the screen: the top-left corner wins.
    const LRCT huge{-50, -80, screenHeight() + 400, screenWidth() + 600};
    IniSetRect(eIniFileState, "Test", "Pos_Rect", &huge);
    ASSERT_EQ(1, window->WinPositionIniGet(nullptr, 0, eIniFileState, "Test", "Pos"));
    after = outerPixels();
    EXPECT_EQ(0, after.left);
    EXPECT_EQ(0, after.top);
}

// Whatever happened to the window before, shown or not, a saved place larger than the screen
// puts its outer top-left corner at the screen's and keeps the saved size.
TEST_F(WinSavedPosition, AWindowLargerThanTheScreenIsRestoredAtTheSamePlaceEveryTime) {
    const LRCT huge{-50, -80, screenHeight() + 400, screenWidth() + 600};
    IniSetRect(eIniFileState, "Test", "Pos_Rect", &huge);
    // A failed ASSERT_EQ leaves only the lambda and the later steps still run, so each message
    // names the step.
    const auto restore = [&](const char* before) {
        ASSERT_EQ(1, window->WinPositionIniGet(nullptr, 0, eIniFileState, "Test", "Pos"));
        // Lets Qt deliver its pending events first, so that a late change of place or size is
        // caught as well.
        QApplication::processEvents();
        const RCT after = outerPixels();
        EXPECT_EQ(0, after.left) << before;
        EXPECT_EQ(0, after.top) << before;
        // The saved edges run from -80 to the width + 600, which makes the width + 680; from -50
        // to the height + 400 makes the height + 450.
        EXPECT_EQ(screenWidth() + 680, after.right - after.left) << before;
        EXPECT_EQ(screenHeight() + 450, after.bottom - after.top) << before;
    };
    restore("hidden");
    xvt_vobj_set_visible(window->WinXvtGet(), 1);
    QApplication::processEvents();
    restore("shown");
    restore("restored once");
    LRCT place{100 * 14, 50 * 14, 200 * 14, 250 * 14};
    window->WinMove(&place);
    QApplication::processEvents();
    restore("moved");
    xvt_vobj_set_visible(window->WinXvtGet(), 0);
}

TEST_F(WinSavedPosition, AMaximisedWindowSavesItsNormalPosition) {
    // Taken before maximizing, because outerPixels reads the place the window has at that moment.
    const RCT normal = outerPixels();
    xvt_native_show(xvt_native_handle(window->WinXvtGet()), NSW_SHOWMAXIMIZED);
    ASSERT_EQ(1, window->WinIsMaximized());
    ASSERT_EQ(1, window->WinPositionIniSet(eIniFileState, "Test", "Pos"));
    char value[16];
    IniGetString(eIniFileState, "Test", "Pos_State", "", value, sizeof value);
    EXPECT_STREQ("2", value);
    // The normal place, not the maximised one (the toolkit adds the frame it has by then).
    LRCT stored{};
    const LRCT none{};
    ASSERT_EQ(1, IniGetRect(eIniFileState, "Test", "Pos_Rect", &none, &stored));
    EXPECT_NEAR(normal.left, stored.left, 2);
    EXPECT_NEAR(normal.top, stored.top, 2);
    EXPECT_NEAR(normal.right, stored.right, 2);
    EXPECT_NEAR(normal.bottom, stored.bottom, 2);
    xvt_native_show(xvt_native_handle(window->WinXvtGet()), NSW_RESTORE);
}

} // namespace
