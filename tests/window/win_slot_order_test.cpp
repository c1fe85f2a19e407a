// Module libraries are built against WinWindow's virtual table: a slot that moves breaks every
// module. Under the Itanium C++ ABI a pointer to a virtual member function holds one plus the
// byte offset of its slot in the virtual table. The virtual destructor takes the first two
// slots (complete and deleting), the five timer operations the next five; WinWindow's own
// operations follow from slot 7 in the frozen order.
#include "window/win_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

template <typename Member> long slotOf(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(uintptr_t), "Itanium member function pointer");
    uintptr_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    if ((raw[0] & 1) == 0)
        return -1; // not virtual
    if (raw[1] != 0)
        return -2; // not in the primary table
    return (long)((raw[0] - 1) / sizeof(void*));
}

struct Slot {
    const char* name;
    long slot;
};

#define SLOT(member)                                                                               \
    Slot {                                                                                         \
#member, slotOf(&WinWindow::member)                                                        \
    }

TEST(WinSlotOrder, TimerOperationsComeFirstAndTheExpiryIsOverridden) {
    EXPECT_EQ(2, slotOf(&WinWindow::TmrStart));
    EXPECT_EQ(3, slotOf(&WinWindow::TmrStop));
    EXPECT_EQ(4, slotOf(&WinWindow::TmrIntervalSet));
    EXPECT_EQ(5, slotOf(&WinWindow::TmrIntervalGet));
    EXPECT_EQ(6, slotOf(&WinWindow::TmrExpiry));
    EXPECT_EQ(slotOf(&TmrTimer::TmrExpiry), slotOf(&WinWindow::TmrExpiry));
}

TEST(WinSlotOrder, WindowOperationsFollowInTheirFrozenOrder) {
    const std::vector<Slot> slots = {
        // Life cycle.
        SLOT(WinCreateRes), SLOT(WinDestroy), SLOT(WinDelayedDelete), SLOT(WinDelayedDeletePending),
        SLOT(WinWhatAmI), SLOT(WinHandleGet), SLOT(WinHandleSet),
        // Accessors.
        SLOT(WinResolutionHeightGet), SLOT(WinResolutionWidthGet), SLOT(WinLayerGet),
        SLOT(WinAppDataGet), SLOT(WinAppDataSet), SLOT(WinModule), SLOT(WinParent),
        SLOT(WinTitleGet), SLOT(WinTitleSet),
        // Modal wait.
        SLOT(WinModalWait), SLOT(WinModalWaiting), SLOT(WinModalExit),
        // Offset and scale.
        SLOT(WinOffsetGet), SLOT(WinOffsetSet), SLOT(WinScaleGet), SLOT(WinScaleSet),
        SLOT(WinSnapWidth), SLOT(WinSnapHeight), SLOT(WinPixelAdjustPnt), SLOT(WinPixelAdjustRect),
        // Front, visibility, show states.
        SLOT(WinFront), SLOT(WinShow), SLOT(WinHide), SLOT(WinIsVisible), SLOT(WinShowState),
        SLOT(WinIsNormal), SLOT(WinIsMaximized), SLOT(WinIsMinimized),
        // Geometry and placement.
        SLOT(WinRectClientGet), SLOT(WinRectOuterGet), SLOT(WinRectInvalidate),
        SLOT(WinUpdateRequired), SLOT(WinUpdateDoNow), SLOT(WinTranslatePnt),
        SLOT(WinTranslateRect), SLOT(WinMove), SLOT(WinMoveWithScrollBars), SLOT(WinPositionIniGet),
        SLOT(WinPositionIniSet), SLOT(WinPosition),
        // Menu.
        SLOT(WinMenuAttach), SLOT(WinMenuDetach),
        // Idle timer.
        SLOT(WinIdleStart), SLOT(WinIdleStop),
        // Mouse.
        SLOT(WinMouseInClient), SLOT(WinMouseMoveOn), SLOT(WinMouseMoveOff), SLOT(WinMouseTrapOn),
        SLOT(WinMouseTrapOff),
        // Caret and cursor.
        SLOT(WinCaretOn), SLOT(WinCaretOff), SLOT(WinCaretDimensionSet), SLOT(WinCursorGet),
        SLOT(WinCursorSet), SLOT(WinCursorSpinSet), SLOT(WinCursorSpin),
        // Font, tool, clip.
        SLOT(WinFontGet), SLOT(WinFontSet), SLOT(WinFontMetrics), SLOT(WinTextWidth),
        SLOT(WinToolGet), SLOT(WinToolSet), SLOT(WinClipGet), SLOT(WinClipSet),
        // Drawing.
        SLOT(WinDrawArc), SLOT(WinDrawLine), SLOT(WinDrawOval), SLOT(WinDrawPolygon),
        SLOT(WinDrawRect), SLOT(WinDrawRoundrect), SLOT(WinDrawText), SLOT(WinDrawIcon),
        SLOT(WinMoveTo), SLOT(WinRectClear), SLOT(WinRectInvert),
        // Scrolling.
        SLOT(WinRectScroll), SLOT(WinScrollPosGet), SLOT(WinScrollPosSet), SLOT(WinScrollRangeGet),
        SLOT(WinScrollRangeSet),
        // Event handlers.
        SLOT(WinBefore), SLOT(WinAfter), SLOT(WinCreateDone), SLOT(WinFocusGiven),
        SLOT(WinFocusTaken), SLOT(WinClose), SLOT(WinSize), SLOT(WinUpdate), SLOT(WinMouseUp),
        SLOT(WinMouseDown), SLOT(WinMouseDbl), SLOT(WinMouseMove), SLOT(WinKey), SLOT(WinVScroll),
        SLOT(WinHScroll), SLOT(WinMenuBefore), SLOT(WinMenuHit), SLOT(WinControl),
        SLOT(WinIdleExpiry), SLOT(WinColorChange), SLOT(WinModalWaitDone),
        // Controls.
        SLOT(CtlCreate), SLOT(CtlDestroy), SLOT(CtlCountGet), SLOT(CtlExists), SLOT(CtlType),
        SLOT(CtlFrontGet), SLOT(CtlFrontSet), SLOT(CtlMove), SLOT(CtlRectClientGet),
        SLOT(CtlRectOuterGet), SLOT(CtlEnable), SLOT(CtlDisable), SLOT(CtlIsEnabled), SLOT(CtlShow),
        SLOT(CtlHide), SLOT(CtlIsVisible), SLOT(CtlTitleGet), SLOT(CtlTitleSet),
        SLOT(CtlCheckBoxSet), SLOT(CtlCheckBoxClear), SLOT(CtlCheckBoxToggle),
        SLOT(CtlCheckBoxState), SLOT(CtlRadioSet), SLOT(CtlRadioState), SLOT(CtlRadioGroup),
        SLOT(CtlEditTextSelect), SLOT(CtlListSuspend), SLOT(CtlListResume), SLOT(CtlListAdd),
        SLOT(CtlListClear), SLOT(CtlListCount), SLOT(CtlListGet), SLOT(CtlListItemAdd),
        SLOT(CtlListItemDelete), SLOT(CtlListItemGet), SLOT(CtlListItemSelectedSet),
        SLOT(CtlListItemSelectedClear), SLOT(CtlListItemIsSelected), SLOT(CtlListSelectedCount),
        SLOT(CtlListSelectedGet), SLOT(CtlListSelectedFirst), SLOT(CtlListSelectedFirstIndex),
        SLOT(CtlScrollPosGet), SLOT(CtlScrollPosSet), SLOT(CtlScrollRangeGet),
        SLOT(CtlScrollRangeSet)};
    std::vector<std::string> drifted;
    long expected = 7;
    for (const Slot& slot : slots) {
        if (slot.slot != expected)
            drifted.push_back(std::string(slot.name) + " at " + std::to_string(slot.slot) +
                              ", expected " + std::to_string(expected));
        ++expected;
    }
    EXPECT_TRUE(drifted.empty()) << ::testing::PrintToString(drifted);
}

// A module's window class puts its own virtual operations after WinWindow's last slot.
class ModuleWindow : public WinWindow {
public:
    ModuleWindow()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
    virtual void ModuleOperation() {}
};

TEST(WinSlotOrder, NoUnlistedOperationHidesBetweenTheSlots) {
    EXPECT_EQ(slotOf(&WinWindow::CtlScrollRangeSet) + 1, slotOf(&ModuleWindow::ModuleOperation));
}

} // namespace
