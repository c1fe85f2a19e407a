// The layer lists, the walk, the sentinels and the z-order bands they keep, the enabling pass,
// bringing to the front, showing, hiding and the show states, on real toolkit windows.
#include <QTest>

#include <algorithm>

#include "support/trace_recorder.h"
#include "support/window_probe.h"
#include "tests/window/layers/layer_fixture.h"

namespace {

using Layers = LayerTest;

// Position of the native window in the toolkit's stacking order (0 the top), -1 when absent.
int stackIndex(HWND native) {
    // At most 256 handles fit here. A larger count from the toolkit is cut to 256, so the loop
    // never reads past the array; a window further down counts as absent.
    HWND order[256];
    const int32_t count = std::min<int32_t>(xvt_native_z_order(order, 256), 256);
    for (int32_t i = 0; i < count; ++i)
        if (order[i] == native)
            return i;
    return -1;
}

// The fixture has made no ordinary window when this runs, so whatever exists in the layers here
// comes from WinLayeringStart alone.
TEST_F(Layers, SentinelsAreInvisibleUnlistedAndStackedZeroHighest) {
    char title[32];
    for (short i = 0; i < WinSentinelCount; ++i) {
        WinWindow* sentinel = WinLayerSentinel(i);
        ASSERT_NE(sentinel, nullptr);
        EXPECT_EQ(std::string(sentinel->WinTitleGet(title, sizeof title)),
                  "Sentinel " + std::to_string(i));
        EXPECT_EQ(sentinel->WinIsVisible(), 0);
        EXPECT_EQ(sentinel->WinLayerGet(), eWinLayerDocument);
    }
    // The sentinels call themselves document windows, yet the walk must not return them. Code that
    // goes by WinLayerGet alone would mistake them for documents.
    EXPECT_TRUE(walk().empty());
    // Index 0 is the top of the stacking order, so each sentinel must have a smaller position than
    // the next one. The bound i + 1 keeps the last comparison inside the sentinels.
    for (short i = 0; i + 1 < WinSentinelCount; ++i)
        EXPECT_LT(stackIndex(native(WinLayerSentinel(i))),
                  stackIndex(native(WinLayerSentinel(i + 1))))
            << "sentinel " << i;
}

// The walk goes from modal through palette to document. The enabling is checked without calling
// WinLayerEnable, because making, hiding and showing windows must bring it up to date themselves.
TEST_F(Layers, ModalWindowBlocksEverythingBelowUntilItHides) {
    ProbeWindow* first = make(eWinLayerDocument);
    ProbeWindow* second = make(eWinLayerDocument);
    ProbeWindow* palette = make(eWinLayerPalette);
    ProbeWindow* alert = make(eWinLayerModal);

    // The most recently raised document comes first in its layer.
    EXPECT_EQ(walk(), (std::vector<WinWindow*>{alert, palette, second, first}));
    // Raising reorders the window only among its own layer: first moves from fourth place to
    // third, still behind the alert and the palette.
    first->WinFront();
    EXPECT_EQ(walk(), (std::vector<WinWindow*>{alert, palette, first, second}));

    EXPECT_EQ(enabled(alert), 1);
    EXPECT_EQ(enabled(palette), 0);
    EXPECT_EQ(enabled(first), 0);
    EXPECT_EQ(enabled(second), 0);

    // Hiding is enough to lift the block; the alert is not destroyed and is shown again further
    // down.
    alert->WinHide();
    EXPECT_EQ(alert->WinIsVisible(), 0);
    EXPECT_EQ(enabled(palette), 1);
    EXPECT_EQ(enabled(first), 1);
    EXPECT_EQ(enabled(second), 1);
    // The top document took the focus when the modal window went away.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return xvt_scr_get_focus_vobj() == first->WinXvtGet(); }, 500));

    // Showing it again blocks the others again; a common dialog blocks even the modal window.
    alert->WinShow();
    EXPECT_EQ(enabled(first), 0);
    // Setting the dialog is followed by an explicit enabling pass, both here and when it is
    // cleared, so the enabled states are worked out from the new value.
    WinCommonDialogSet(0x7777);
    WinLayerEnable();
    EXPECT_EQ(enabled(alert), 0);
    WinCommonDialogSet(0);
    WinLayerEnable();
    EXPECT_EQ(enabled(alert), 1);
}

// The sentinels act as fences: modal windows lie between 0 and 1, palettes between 1 and 2,
// documents between 2 and 3.
TEST_F(Layers, NativeStackingStaysInsideTheLayerBands) {
    ProbeWindow* document = make(eWinLayerDocument);
    ProbeWindow* palette = make(eWinLayerPalette);
    ProbeWindow* alert = make(eWinLayerModal);
    // Raising the document natively cannot lift it out of its band.
    document->WinFront();
    palette->WinFront();

    // All positions are taken after the last raise, since any later change of the stacking would
    // make them stale. Smaller means nearer to the top.
    const int s0 = stackIndex(native(WinLayerSentinel(0)));
    const int s1 = stackIndex(native(WinLayerSentinel(1)));
    const int s2 = stackIndex(native(WinLayerSentinel(2)));
    const int s3 = stackIndex(native(WinLayerSentinel(3)));
    const int a = stackIndex(native(alert));
    const int p = stackIndex(native(palette));
    const int d = stackIndex(native(document));
    EXPECT_LT(s0, a);
    EXPECT_LT(a, s1);
    EXPECT_LT(s1, p);
    EXPECT_LT(p, s2);
    EXPECT_LT(s2, d);
    EXPECT_LT(d, s3);
}

// Each new window enters at the top of its layer, so the order of creation lower, hidden, upper
// reads upper, hidden, lower from the top.
TEST_F(Layers, InsertAfterIsTheVisibleWindowAboveInTheLayerOrItsSentinel) {
    ProbeWindow* lower = make(eWinLayerDocument);
    ProbeWindow* hidden = make(eWinLayerDocument, nullptr, false);
    ProbeWindow* upper = make(eWinLayerDocument);
    ProbeWindow* palette = make(eWinLayerPalette);
    // Layer 2 from the top: upper, hidden, lower.
    EXPECT_EQ(WinLayerInsertAfter(upper), WinLayerSentinel(2));
    EXPECT_EQ(WinLayerInsertAfter(hidden), upper);
    // The hidden window is directly above lower in the list but is passed over, because a native
    // window is placed behind a visible one.
    EXPECT_EQ(WinLayerInsertAfter(lower), upper);
    EXPECT_EQ(WinLayerInsertAfter(palette), WinLayerSentinel(1));
    // A window the layers do not list has no place.
    EXPECT_EQ(WinLayerInsertAfter(WinLayerSentinel(0)), nullptr);

    // Moving lower to the top turns upper, hidden, lower into lower, upper, hidden. The walk
    // returns the hidden window as well; visibility matters to the insert position, not to the
    // listing.
    WinLayerToTop(lower);
    EXPECT_EQ(walk(), (std::vector<WinWindow*>{palette, lower, upper, hidden}));
}

TEST_F(Layers, PendingDeletionIsSkippedByTheWalkAndTheEnabling) {
    ProbeWindow* document = make(eWinLayerDocument);
    bool deleted = false;
    ProbeWindow* doomed = make(eWinLayerDocument, nullptr, true, &deleted);
    // The sweep deletes this window, so the fixture must give it up first or TearDown would delete
    // it a second time.
    release(doomed);
    doomed->WinDelayedDelete();
    EXPECT_EQ(walk(), (std::vector<WinWindow*>{document}));
    // Making a modal window while the deletion is pending runs the enabling with the doomed window
    // still in existence.
    ProbeWindow* alert = make(eWinLayerModal);
    EXPECT_EQ(walk(), (std::vector<WinWindow*>{alert, document}));
    EXPECT_EQ(enabled(document), 0);
    // WinDelayedDelete only marks the window. Its destructor, which sets this flag, runs in the
    // sweep.
    EXPECT_FALSE(deleted);
    WinDelayedDeleteSweep();
    EXPECT_TRUE(deleted);
}

TEST_F(Layers, ChildWindowsAreLinkedToTheirParentNotWalked) {
    ProbeWindow* parent = make(eWinLayerDocument);
    ProbeWindow* child = make(eWinLayerDocument, parent);
    ProbeWindow* other = make(eWinLayerDocument);
    EXPECT_EQ(child->WinParent(), parent);
    // The parent counts its child, while the walk below returns only the two top-level windows,
    // the newer one first.
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(walk(), (std::vector<WinWindow*>{other, parent}));

    // A window whose parent is disabled comes up without the focus.
    xvt_vobj_set_enabled(parent->WinXvtGet(), 0);
    other->WinFront();
    EXPECT_EQ(child->WinFront(), 0);
    // Focus changes arrive through the event loop. Without this wait the check could pass merely
    // because a wrong change had not come through yet.
    QTest::qWait(20);
    EXPECT_NE(xvt_scr_get_focus_vobj(), child->WinXvtGet());
    xvt_vobj_set_enabled(parent->WinXvtGet(), 1);
    EXPECT_EQ(child->WinFront(), 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return xvt_scr_get_focus_vobj() == child->WinXvtGet(); }, 500));

    // Released first so that TearDown does not delete it again. Its destructor has to unlink it
    // from the parent, which lives on.
    release(child);
    delete child;
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(Layers, ShowStates) {
    // Never shown, the window is invisible but still counts as normal: visibility and show state
    // are separate answers.
    ProbeWindow* window = make(eWinLayerDocument, nullptr, false);
    EXPECT_EQ(window->WinIsVisible(), 0);
    EXPECT_EQ(window->WinIsNormal(), 1);

    // An unknown state brings the window up and leaves its native state alone.
    window->WinShowState(static_cast<eWinShow>(3));
    EXPECT_EQ(window->WinIsVisible(), 1);
    EXPECT_EQ(window->WinIsNormal(), 1);
    EXPECT_EQ(walk().front(), window);

    window->WinShowState(eWinShowMaximized);
    EXPECT_EQ(window->WinIsMaximized(), 1);
    EXPECT_EQ(window->WinIsNormal(), 0);
    // This goes straight from maximized to minimized, and the normal state afterwards has to clear
    // both.
    window->WinShowState(eWinShowMinimized);
    EXPECT_EQ(window->WinIsMinimized(), 1);
    window->WinShowState(eWinShowNormal);
    EXPECT_EQ(window->WinIsNormal(), 1);
    EXPECT_EQ(window->WinIsMinimized(), 0);
    EXPECT_EQ(window->WinIsMaximized(), 0);

    // Without a toolkit window: nothing is shown, the window counts as normal.
    window->WinDestroy();
    window->WinShowState(eWinShowMaximized);
    EXPECT_EQ(window->WinIsVisible(), 0);
    EXPECT_EQ(window->WinIsNormal(), 1);
    EXPECT_EQ(window->WinIsMaximized(), 0);
    EXPECT_EQ(window->WinFront(), 0);
}

// The caller's pointer is the cursor: null starts a walk, and each call moves it to the next
// window. The inner loop therefore must not move the outer one.
TEST_F(Layers, NestedWalksDoNotDisturbEachOther) {
    ProbeWindow* a = make(eWinLayerDocument);
    ProbeWindow* b = make(eWinLayerPalette);
    ProbeWindow* c = make(eWinLayerModal);
    std::vector<std::pair<WinWindow*, WinWindow*>> pairs;
    WinWindow* outer = nullptr;
    while (WinLayerTopToBottom(&outer)) {
        WinWindow* inner = nullptr;
        while (WinLayerTopToBottom(&inner))
            pairs.push_back({outer, inner});
    }
    // Three windows walked inside three give 3 * 3 = 9 pairs. A disturbed outer walk would end
    // early or repeat.
    EXPECT_EQ(pairs.size(), 9u);
    using Pair = std::pair<WinWindow*, WinWindow*>;
    EXPECT_EQ(pairs.front(), Pair(c, c));
    EXPECT_EQ(pairs.back(), Pair(a, a));
    EXPECT_EQ(WinLayerTopToBottom(nullptr), 0);
    (void)b;
}

TEST_F(Layers, WindowsOutliveTheLayersWithoutHarm) {
    ProbeWindow* document = make(eWinLayerDocument);
    // Layering ends while a listed window still exists. From here the sentinel and list lookups
    // give null and the walk is empty, and deleting the window must work without any lists.
    WinLayeringEnd();
    EXPECT_EQ(WinLayerSentinel(0), nullptr);
    EXPECT_EQ(WinLayerList(eWinLayerDocument), nullptr);
    EXPECT_TRUE(walk().empty());
    release(document);
    delete document;
    // Layering again for the fixture's end.
    ASSERT_EQ(WinLayeringStart(), 1);
}

TEST_F(Layers, DrawIconPutsTheIconAtTheConvertedPoint) {
    ProbeWindow* window = make(eWinLayerDocument);
    // The reference follows later drawing, while copy() makes a separate image that keeps the
    // state before the icon.
    const QImage& image = WindowProbe(window->WinXvtGet()).pixels();
    const QImage before = image.copy();
    // QRect's bottom() and right() are the last row and column inside the area, hence the
    // inclusive loops.
    auto changed = [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != before.pixel(x, y))
                    return true;
        return false;
    };
    TraceRecorder trace;
    const short information = 1000;
    // The point is given vertical first, in units of 14 to a pixel here: 140 / 14 = 10 down and
    // 280 / 14 = 20 across, which is the corner of the rectangle checked next.
    window->WinDrawIcon(LPNT{140, 280}, information);
    EXPECT_TRUE(changed(QRect(20, 10, 16, 16)));
    EXPECT_FALSE(changed(QRect(0, 0, 20, 10)));
    EXPECT_EQ(trace.texts("Win").front(),
              "Icon Draw(" + std::to_string(window->WinNumber()) + ") ''");

    // Beyond the toolkit's range the icon goes to 32767, outside every window.
    const QImage drawn = image.copy();
    // 14 * 40000 converts to pixel 40000, above the limit of 32767.
    window->WinDrawIcon(LPNT{14 * 40000, 14 * 40000}, information);
    EXPECT_EQ(image, drawn);

    trace.clear();
    // A missing icon leaves a trace and draws nothing.
    window->WinDrawIcon(LPNT{0, 0}, 999);
    EXPECT_EQ(trace.texts("Win").back(), "... icon resource does not exist");
    EXPECT_EQ(image, drawn);
}

} // namespace
