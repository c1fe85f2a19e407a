// The progress and splash boxes on real windows: the text line, the bar's pixels at several
// percentages, when the bar is drawn again, the one box both kinds of functions share, the
// splash box's picture and identification, and a box that cannot be made.
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/utilities/utl_system.h"
#include "support/slot_index.h"
#include "support/window_probe.h"
#include "tests/window/win_fixture.h"
#include "window/progress/progress_box.h"
#include "window/progress/utl_progress.h"
#include "window/progress/utl_progress_p.h"

namespace {

enum : short { ProgressText = 2, SplashText = 1, SplashPicture = 3, SplashIdentification = 4 };

const QRgb Red = qRgb(255, 0, 0);

class Progress : public ::testing::Test {
protected:
    void TearDown() override {
        UtlProgressClose();
        WinDelayedDeleteSweep();
    }

    static ProgressBox* box() { return UtlProgressBoxGet(); }
    static QImage image() { return WindowProbe(box()->WinXvtGet()).pixels(); }
    static std::string title(short control) {
        char buffer[1025] = "";
        return box()->CtlTitleGet(control, buffer, 1024);
    }
    // A logical rectangle of the box in pixels (the box draws at 1:1, 14 units a pixel).
    static QRect pixels(const LRCT& r) {
        return QRect(QPoint(r.left / 14, r.top / 14),
                     QPoint((r.right - 14) / 14, (r.bottom - 14) / 14));
    }
    static QRect bar() { return pixels(box()->ProgressBarAreaGet()); }
    static QRect control(short id) {
        LRCT r;
        box()->CtlRectOuterGet(id, &r);
        return pixels(r);
    }
    // The colour inside the bar at a fraction of its width, on its top row of the inside, away
    // from the percentage text.
    static QRgb barAt(double fraction) {
        const QRect r = bar();
        return image().pixel(r.left() + 1 + static_cast<int>((r.width() - 2) * fraction),
                             r.top() + 1);
    }
    // The system background the box is cleared with, as its top-left corner shows it.
    static QRgb background() { return image().pixel(0, 0); }
    // The window's place in the toolkit's stacking order, 0 the top.
    static int stackIndex(WinWindow* window) {
        HWND order[256];
        const int32_t count = std::min<int32_t>(xvt_native_z_order(order, 256), 256);
        for (int32_t i = 0; i < count; ++i)
            if (order[i] == xvt_native_handle(window->WinXvtGet()))
                return i;
        return -1;
    }
    static int redCount() {
        const QImage pixelsNow = image();
        int count = 0;
        for (int y = 0; y < pixelsNow.height(); ++y)
            for (int x = 0; x < pixelsNow.width(); ++x)
                count += pixelsNow.pixel(x, y) == Red;
        return count;
    }
};

TEST_F(Progress, TheBoxShowsItsTextAndTheBarAtEachPercentage) {
    ASSERT_EQ(UtlProgressOpen("%d files", 3), 1);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->ProgressKindGet(), eProgressKindProgress);
    EXPECT_EQ(box()->WinLayerGet(), eWinLayerModal);
    EXPECT_EQ(box()->WinIsVisible(), 1);
    EXPECT_EQ(title(ProgressText), "3 files");

    // Centred on the screen.
    LRCT outer;
    box()->WinRectOuterGet(&outer);
    const int32_t screenWidth = static_cast<int32_t>(UtlAttrGet(eUtlAttrScreenWidth));
    const int32_t screenHeight = static_cast<int32_t>(UtlAttrGet(eUtlAttrScreenHeight));
    EXPECT_NEAR(outer.left + outer.right, screenWidth, 2 * 14 + 1);
    EXPECT_NEAR(outer.top + outer.bottom, screenHeight, 2 * 14 + 1);

    // Before the first percentage the bar area is blank.
    const QRect area = bar();
    ASSERT_GT(area.width(), 40);
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            ASSERT_EQ(image().pixel(x, y), background()) << x << "," << y;

    const struct {
        int32_t done, total;
        int32_t percent;
        double redUpTo; // the inside is red up to this fraction of the width
    } cases[] = {
        {0, 4, 0, 0.0}, {2, 4, 50, 0.5}, {3, 4, 75, 0.75}, {100, 0, 100, 1.0}, {50, 0, 50, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
        UtlProgressPercent(c.done, c.total);
        EXPECT_EQ(box()->ProgressPercentGet(), c.percent);
        // The outline is drawn in the text colour at both ends.
        EXPECT_NE(image().pixel(area.left(), area.center().y()), background());
        EXPECT_NE(image().pixel(area.right(), area.center().y()), background());
        if (c.redUpTo > 0.05)
            EXPECT_EQ(barAt(c.redUpTo - 0.05), Red);
        if (c.redUpTo < 0.95)
            EXPECT_EQ(barAt(c.redUpTo + 0.05), background());
        EXPECT_EQ(redCount() > 0, c.percent > 0);
    }
}

TEST_F(Progress, OnlyANewPercentageDrawsTheBarAgainButEveryOneBringsTheBoxToTheFront) {
    ASSERT_EQ(UtlProgressOpen("loading"), 1);
    UtlProgressPercent(1, 2);
    ProbeWindow* other = new ProbeWindow(nullptr, eWinLayerModal);
    ASSERT_EQ(other->WinCreateRes(resSentinel), eWinWindowCreated);
    other->WinShow();
    other->WinFront();
    EXPECT_LT(stackIndex(other), stackIndex(box()));

    // Paint over the bar: the same percentage leaves the paint, another one draws the bar.
    const QRect area = bar();
    QImage& live = WindowProbe(box()->WinXvtGet()).pixels();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            live.setPixel(x, y, qRgb(0, 0, 255));
    UtlSplashPercent(50, 100);
    EXPECT_EQ(image().pixel(area.center()), qRgb(0, 0, 255));
    EXPECT_LT(stackIndex(box()), stackIndex(other));
    UtlProgressPercent(3, 5);
    EXPECT_EQ(barAt(0.3), Red);
    EXPECT_EQ(barAt(0.9), background());
    delete other;
}

TEST_F(Progress, WhileTheBoxShowsTheWindowsBelowItAreDisabled) {
    ProbeWindow document;
    ASSERT_EQ(document.WinCreateRes(resSentinel), eWinWindowCreated);
    document.WinShow();
    EXPECT_EQ(xvt_vobj_is_enabled(document.WinXvtGet()), 1);
    ASSERT_EQ(UtlSplashOpen(""), 1);
    EXPECT_EQ(xvt_vobj_is_enabled(document.WinXvtGet()), 0);
    EXPECT_EQ(xvt_vobj_is_enabled(box()->WinXvtGet()), 1);
    UtlSplashClose();
    EXPECT_EQ(xvt_vobj_is_enabled(document.WinXvtGet()), 1);
}

TEST_F(Progress, TheTextIsShownVerbatim) {
    ASSERT_EQ(UtlProgressOpen("%s", "50% of a%d.sch"), 1);
    EXPECT_EQ(title(ProgressText), "50% of a%d.sch");
    ASSERT_EQ(UtlProgressOpen("100%% done"), 1);
    EXPECT_EQ(title(ProgressText), "100% done");
    ASSERT_EQ(UtlProgressOpen(nullptr), 1);
    EXPECT_EQ(title(ProgressText), "");
}

TEST_F(Progress, BothKindsShareTheOneBoxWhicheverOpenedIt) {
    ASSERT_EQ(UtlProgressOpen("progress"), 1);
    ProgressBox* first = box();
    // The splash functions only change the open box's text and bar.
    ASSERT_EQ(UtlSplashOpen("Loading %s", "a.zkx"), 1);
    EXPECT_EQ(box(), first);
    EXPECT_EQ(box()->ProgressKindGet(), eProgressKindProgress);
    EXPECT_EQ(title(ProgressText), "Loading a.zkx");
    UtlSplashClose();
    EXPECT_EQ(box(), nullptr);

    ASSERT_EQ(UtlSplashOpen(""), 1);
    EXPECT_EQ(box()->ProgressKindGet(), eProgressKindSplash);
    ASSERT_EQ(UtlProgressOpen("Phase %d", 2), 1);
    EXPECT_EQ(box()->ProgressKindGet(), eProgressKindSplash);
    EXPECT_EQ(title(SplashText), "Phase 2");
    UtlProgressClose();
    EXPECT_EQ(box(), nullptr);

    // Without a box the percentage and close functions do nothing.
    UtlProgressPercent(1, 2);
    UtlProgressClose();
    UtlSplashClose();
    EXPECT_EQ(box(), nullptr);
}

TEST_F(Progress, TheSplashBoxShowsTheProgramsPictureAndIdentification) {
    ASSERT_EQ(UtlSplashOpen(""), 1);
    const QImage shown = image();

    // The picture area holds bitmap 1000 stretched over it.
    const QRect area = control(SplashPicture);
    ASSERT_GT(area.width(), 20);
    QImage picture(QString(ZELKOR_SOURCE_DIR) + "/resources/images/splash.png");
    ASSERT_FALSE(picture.isNull());
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const double points[][2] = {{0.05, 0.05}, {0.95, 0.05}, {0.05, 0.95}, {0.95, 0.95}, {0.5, 0.3}};
    for (const auto& p : points) {
        const QRgb want = picture.pixel(static_cast<int>(p[0] * picture.width()),
                                        static_cast<int>(p[1] * picture.height()));
        const QRgb got = shown.pixel(area.left() + static_cast<int>(p[0] * area.width()),
                                     area.top() + static_cast<int>(p[1] * area.height()));
        SCOPED_TRACE(std::to_string(p[0]) + "," + std::to_string(p[1]));
        EXPECT_NEAR(qRed(got), qRed(want), 24);
        EXPECT_NEAR(qGreen(got), qGreen(want), 24);
        EXPECT_NEAR(qBlue(got), qBlue(want), 24);
    }

    // The identification is written into its area; the bar stays blank.
    const QRect texts = control(SplashIdentification);
    int inked = 0;
    for (int y = texts.top(); y <= texts.bottom(); ++y)
        for (int x = texts.left(); x <= texts.right(); ++x)
            inked += shown.pixel(x, y) != background();
    EXPECT_GT(inked, 100);
    EXPECT_EQ(redCount(), 0);
    UtlSplashPercent(1, 1);
    EXPECT_EQ(barAt(0.9), Red);
}

// Start-up runs as one event: the box is on the screen (mapped and exposed by the window
// system) when it has opened, without the event loop having run.
TEST_F(Progress, TheBoxIsOnTheScreenAsSoonAsItOpens) {
    for (auto open : {&UtlSplashOpen, &UtlProgressOpen}) {
        ASSERT_EQ(open("%s", "Loading"), 1);
        QWidget* frame = WindowProbe(box()->WinXvtGet()).frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->windowHandle(), nullptr);
        EXPECT_TRUE(frame->windowHandle()->isExposed());
        UtlProgressClose();
    }
}

TEST_F(Progress, NoBoxOpensWhenItsWindowCannotBeMade) {
    // Without the framework's resources there is no window resource 1701.
    TskResContextRelease(nullptr);
    EXPECT_EQ(UtlProgressOpen("text"), 0);
    EXPECT_EQ(UtlSplashOpen("text"), 0);
    EXPECT_EQ(box(), nullptr);
    TskResContextCreate(nullptr);
    EXPECT_EQ(UtlProgressOpen("text"), 1);
}

// The box adds no operation of its own: a subclass's first one takes the slot after the
// window's last, and the three overrides keep the window's slots.
class BoxWithOperations : public ProgressBox {
public:
    BoxWithOperations() : ProgressBox(0) {}
    virtual void BoxOperation() {}
};

TEST(ProgressSlots, TheOverridesKeepTheWindowsSlotsAndNothingIsAdded) {
    ExpectSlots({
        SLOT_ROW(109, ProgressBox, WinCreateDone),
        SLOT_ROW(110, WinWindow, WinFocusGiven),
        SLOT_ROW(111, WinWindow, WinFocusTaken),
        SLOT_ROW(112, WinWindow, WinClose),
        SLOT_ROW(113, WinWindow, WinSize),
        SLOT_ROW(114, ProgressBox, WinUpdate),
    });
    ExpectSlots({
        SLOT_ROW(213, ProgressBox, PrtControlGet),
        SLOT_ROW(214, BoxWithOperations, BoxOperation),
    });
}

} // namespace
