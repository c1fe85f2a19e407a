// WinWindow's complete slot table, with the absolute slot of every operation: the virtual
// destructor takes slots 0 and 1, the five timer operations 2 to 6, WinWindow's own operations
// follow from slot 7.
#include "window/win_window.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"
#include "task/tsk_module.h"

namespace {

// Pins the order of WinWindow's virtual functions by comparing literal slot numbers with the
// positions its member function pointers carry. A virtual call goes through an index fixed when
// the caller is compiled, so a binary built against one order calls the wrong function if the
// order moves. The first test covers the slots that come from the timer base, the second the
// window's own, and the last one closes the table from behind with a derived class. The tests read
// class layout alone: they create no window, share no state and can run in any order.
TEST(WinSlotOrder, TimerOperationsComeFirstAndTheExpiryIsOverridden) {
    // A derived class's table begins with the layout of its primary base, which is why the timer
    // operations stand in front of anything WinWindow declares. The destructor's two entries, one
    // that destroys the object and one that also frees it, push the first of them to index 2. With
    // pointers of eight bytes, slot 6 lies 48 bytes into the table. A virtual function added to
    // the timer class would therefore shift the window's own slots too.
    ExpectSlots({
        SLOT_ROW(2, WinWindow, TmrStart),
        SLOT_ROW(3, WinWindow, TmrStop),
        SLOT_ROW(4, WinWindow, TmrIntervalSet),
        SLOT_ROW(5, WinWindow, TmrIntervalGet),
        SLOT_ROW(6, WinWindow, TmrExpiry),
    });
    // An override reuses the slot of the function it overrides, so both names must give the same
    // index, here 6. If the parameter list in WinWindow drifted from the one in TmrTimer, the
    // window's version would be a new virtual function with a slot of its own behind the base's,
    // and a timer calling through its own type would no longer reach it.
    EXPECT_EQ(SlotIndex(&TmrTimer::TmrExpiry), SlotIndex(&WinWindow::TmrExpiry));
}

// The rows run without a gap from 7 to 213, which makes 207 operations. Slots follow the order of
// declaration in the class, so inserting a virtual function moves whatever is declared after it:
// one placed behind WinTitleSet at 22 would push WinModalWait from 23 to 24 and the remaining rows
// up by one. Swapping two neighbouring declarations disturbs just their two rows.
TEST(WinSlotOrder, EveryWindowOperationHoldsItsSlot) {
    // The slot, not the name's prefix, decides where a row belongs: PrtDone, PrtThread and
    // PrtUpdate sit at 129 to 131, far from the other printing operations at 211 to 213. TxtAdd
    // and TxtGet are overloaded, so their bare names don't identify one function; their rows spell
    // out the member pointer type to select it. The overload with a length comes first in both
    // pairs, 200 before 201 and 202 before 203, and exchanging them would leave source code
    // compiling while old callers passed the wrong arguments.
    ExpectSlots({
        // Life cycle.
        SLOT_ROW(7, WinWindow, WinCreateRes),
        SLOT_ROW(8, WinWindow, WinDestroy),
        SLOT_ROW(9, WinWindow, WinDelayedDelete),
        SLOT_ROW(10, WinWindow, WinDelayedDeletePending),
        SLOT_ROW(11, WinWindow, WinWhatAmI),
        SLOT_ROW(12, WinWindow, WinHandleGet),
        SLOT_ROW(13, WinWindow, WinHandleSet),
        // Accessors.
        SLOT_ROW(14, WinWindow, WinResolutionHeightGet),
        SLOT_ROW(15, WinWindow, WinResolutionWidthGet),
        SLOT_ROW(16, WinWindow, WinLayerGet),
        SLOT_ROW(17, WinWindow, WinAppDataGet),
        SLOT_ROW(18, WinWindow, WinAppDataSet),
        SLOT_ROW(19, WinWindow, WinModule),
        SLOT_ROW(20, WinWindow, WinParent),
        SLOT_ROW(21, WinWindow, WinTitleGet),
        SLOT_ROW(22, WinWindow, WinTitleSet),
        // Modal wait.
        SLOT_ROW(23, WinWindow, WinModalWait),
        SLOT_ROW(24, WinWindow, WinModalWaiting),
        SLOT_ROW(25, WinWindow, WinModalExit),
        // Offset, scale and pixel adjustment.
        SLOT_ROW(26, WinWindow, WinOffsetGet),
        SLOT_ROW(27, WinWindow, WinOffsetSet),
        SLOT_ROW(28, WinWindow, WinScaleGet),
        SLOT_ROW(29, WinWindow, WinScaleSet),
        SLOT_ROW(30, WinWindow, WinSnapWidth),
        SLOT_ROW(31, WinWindow, WinSnapHeight),
        SLOT_ROW(32, WinWindow, WinPixelAdjustPnt),
        SLOT_ROW(33, WinWindow, WinPixelAdjustRect),
        // Front, visibility and show states.
        SLOT_ROW(34, WinWindow, WinFront),
        SLOT_ROW(35, WinWindow, WinShow),
        SLOT_ROW(36, WinWindow, WinHide),
        SLOT_ROW(37, WinWindow, WinIsVisible),
        SLOT_ROW(38, WinWindow, WinShowState),
        SLOT_ROW(39, WinWindow, WinIsNormal),
        SLOT_ROW(40, WinWindow, WinIsMaximized),
        SLOT_ROW(41, WinWindow, WinIsMinimized),
        // Geometry and placement.
        SLOT_ROW(42, WinWindow, WinRectClientGet),
        SLOT_ROW(43, WinWindow, WinRectOuterGet),
        SLOT_ROW(44, WinWindow, WinRectInvalidate),
        SLOT_ROW(45, WinWindow, WinUpdateRequired),
        SLOT_ROW(46, WinWindow, WinUpdateDoNow),
        SLOT_ROW(47, WinWindow, WinTranslatePnt),
        SLOT_ROW(48, WinWindow, WinTranslateRect),
        SLOT_ROW(49, WinWindow, WinMove),
        SLOT_ROW(50, WinWindow, WinMoveWithScrollBars),
        SLOT_ROW(51, WinWindow, WinPositionIniGet),
        SLOT_ROW(52, WinWindow, WinPositionIniSet),
        SLOT_ROW(53, WinWindow, WinPosition),
        // Menu.
        SLOT_ROW(54, WinWindow, WinMenuAttach),
        SLOT_ROW(55, WinWindow, WinMenuDetach),
        // Idle timer.
        SLOT_ROW(56, WinWindow, WinIdleStart),
        SLOT_ROW(57, WinWindow, WinIdleStop),
        // Mouse.
        SLOT_ROW(58, WinWindow, WinMouseInClient),
        SLOT_ROW(59, WinWindow, WinMouseMoveOn),
        SLOT_ROW(60, WinWindow, WinMouseMoveOff),
        SLOT_ROW(61, WinWindow, WinMouseTrapOn),
        SLOT_ROW(62, WinWindow, WinMouseTrapOff),
        // Bitmap and picture capture.
        SLOT_ROW(63, WinWindow, WinBitmapCaptureStart),
        SLOT_ROW(64, WinWindow, WinBitmapCaptureStop),
        SLOT_ROW(65, WinWindow, WinPictureCaptureStart),
        SLOT_ROW(66, WinWindow, WinPictureCaptureStop),
        // Caret and cursor.
        SLOT_ROW(67, WinWindow, WinCaretOn),
        SLOT_ROW(68, WinWindow, WinCaretOff),
        SLOT_ROW(69, WinWindow, WinCaretDimensionSet),
        SLOT_ROW(70, WinWindow, WinCursorGet),
        SLOT_ROW(71, WinWindow, WinCursorSet),
        SLOT_ROW(72, WinWindow, WinCursorSpinSet),
        SLOT_ROW(73, WinWindow, WinCursorSpin),
        // Font, tool and clip.
        SLOT_ROW(74, WinWindow, WinFontGet),
        SLOT_ROW(75, WinWindow, WinFontSet),
        SLOT_ROW(76, WinWindow, WinFontMetrics),
        SLOT_ROW(77, WinWindow, WinTextWidth),
        SLOT_ROW(78, WinWindow, WinToolGet),
        SLOT_ROW(79, WinWindow, WinToolSet),
        SLOT_ROW(80, WinWindow, WinClipGet),
        SLOT_ROW(81, WinWindow, WinClipSet),
        // Drawing.
        SLOT_ROW(82, WinWindow, WinDrawArc),
        SLOT_ROW(83, WinWindow, WinDrawLine),
        SLOT_ROW(84, WinWindow, WinDrawOval),
        SLOT_ROW(85, WinWindow, WinDrawPolygon),
        SLOT_ROW(86, WinWindow, WinDrawRect),
        SLOT_ROW(87, WinWindow, WinDrawRoundrect),
        SLOT_ROW(88, WinWindow, WinDrawText),
        SLOT_ROW(89, WinWindow, WinDrawBitmap),
        SLOT_ROW(90, WinWindow, WinDrawIcon),
        SLOT_ROW(91, WinWindow, WinDrawPicture),
        SLOT_ROW(92, WinWindow, WinPictureComment),
        SLOT_ROW(93, WinWindow, WinMoveTo),
        SLOT_ROW(94, WinWindow, WinRectClear),
        SLOT_ROW(95, WinWindow, WinRectInvert),
        // Text in rectangles.
        SLOT_ROW(96, WinWindow, WinCaretTextInRect),
        SLOT_ROW(97, WinWindow, WinSizeTextInRect),
        SLOT_ROW(98, WinWindow, WinDrawTextInRect),
        SLOT_ROW(99, WinWindow, WinEditTextInRectCreate),
        SLOT_ROW(100, WinWindow, WinEditTextInRectDestroy),
        SLOT_ROW(101, WinWindow, WinEditTextInRectDestroyAll),
        // Scrolling.
        SLOT_ROW(102, WinWindow, WinRectScroll),
        SLOT_ROW(103, WinWindow, WinScrollPosGet),
        SLOT_ROW(104, WinWindow, WinScrollPosSet),
        SLOT_ROW(105, WinWindow, WinScrollRangeGet),
        SLOT_ROW(106, WinWindow, WinScrollRangeSet),
        // Event handlers.
        SLOT_ROW(107, WinWindow, WinBefore),
        SLOT_ROW(108, WinWindow, WinAfter),
        SLOT_ROW(109, WinWindow, WinCreateDone),
        SLOT_ROW(110, WinWindow, WinFocusGiven),
        SLOT_ROW(111, WinWindow, WinFocusTaken),
        SLOT_ROW(112, WinWindow, WinClose),
        SLOT_ROW(113, WinWindow, WinSize),
        SLOT_ROW(114, WinWindow, WinUpdate),
        SLOT_ROW(115, WinWindow, WinMouseUp),
        SLOT_ROW(116, WinWindow, WinMouseDown),
        SLOT_ROW(117, WinWindow, WinMouseDbl),
        SLOT_ROW(118, WinWindow, WinMouseMove),
        SLOT_ROW(119, WinWindow, WinKey),
        SLOT_ROW(120, WinWindow, WinVScroll),
        SLOT_ROW(121, WinWindow, WinHScroll),
        SLOT_ROW(122, WinWindow, WinMenuBefore),
        SLOT_ROW(123, WinWindow, WinMenuHit),
        SLOT_ROW(124, WinWindow, WinControl),
        SLOT_ROW(125, WinWindow, WinIdleExpiry),
        SLOT_ROW(126, WinWindow, WinColorChange),
        SLOT_ROW(127, WinWindow, WinModalWaitDone),
        // The end of in-place editing.
        SLOT_ROW(128, WinWindow, WinEditTextInRectDone),
        // The print job's hooks.
        SLOT_ROW(129, WinWindow, PrtDone),
        SLOT_ROW(130, WinWindow, PrtThread),
        SLOT_ROW(131, WinWindow, PrtUpdate),
        // Controls.
        SLOT_ROW(132, WinWindow, CtlCreate),
        SLOT_ROW(133, WinWindow, CtlDestroy),
        SLOT_ROW(134, WinWindow, CtlCountGet),
        SLOT_ROW(135, WinWindow, CtlExists),
        SLOT_ROW(136, WinWindow, CtlType),
        SLOT_ROW(137, WinWindow, CtlFrontGet),
        SLOT_ROW(138, WinWindow, CtlFrontSet),
        SLOT_ROW(139, WinWindow, CtlMove),
        SLOT_ROW(140, WinWindow, CtlRectClientGet),
        SLOT_ROW(141, WinWindow, CtlRectOuterGet),
        SLOT_ROW(142, WinWindow, CtlEnable),
        SLOT_ROW(143, WinWindow, CtlDisable),
        SLOT_ROW(144, WinWindow, CtlIsEnabled),
        SLOT_ROW(145, WinWindow, CtlShow),
        SLOT_ROW(146, WinWindow, CtlHide),
        SLOT_ROW(147, WinWindow, CtlIsVisible),
        SLOT_ROW(148, WinWindow, CtlTitleGet),
        SLOT_ROW(149, WinWindow, CtlTitleSet),
        SLOT_ROW(150, WinWindow, CtlCheckBoxSet),
        SLOT_ROW(151, WinWindow, CtlCheckBoxClear),
        SLOT_ROW(152, WinWindow, CtlCheckBoxToggle),
        SLOT_ROW(153, WinWindow, CtlCheckBoxState),
        SLOT_ROW(154, WinWindow, CtlRadioSet),
        SLOT_ROW(155, WinWindow, CtlRadioState),
        SLOT_ROW(156, WinWindow, CtlRadioGroup),
        SLOT_ROW(157, WinWindow, CtlEditTextSelect),
        SLOT_ROW(158, WinWindow, CtlListSuspend),
        SLOT_ROW(159, WinWindow, CtlListResume),
        SLOT_ROW(160, WinWindow, CtlListAdd),
        SLOT_ROW(161, WinWindow, CtlListClear),
        SLOT_ROW(162, WinWindow, CtlListCount),
        SLOT_ROW(163, WinWindow, CtlListGet),
        SLOT_ROW(164, WinWindow, CtlListItemAdd),
        SLOT_ROW(165, WinWindow, CtlListItemDelete),
        SLOT_ROW(166, WinWindow, CtlListItemGet),
        SLOT_ROW(167, WinWindow, CtlListItemSelectedSet),
        SLOT_ROW(168, WinWindow, CtlListItemSelectedClear),
        SLOT_ROW(169, WinWindow, CtlListItemIsSelected),
        SLOT_ROW(170, WinWindow, CtlListSelectedCount),
        SLOT_ROW(171, WinWindow, CtlListSelectedGet),
        SLOT_ROW(172, WinWindow, CtlListSelectedFirst),
        SLOT_ROW(173, WinWindow, CtlListSelectedFirstIndex),
        SLOT_ROW(174, WinWindow, CtlScrollPosGet),
        SLOT_ROW(175, WinWindow, CtlScrollPosSet),
        SLOT_ROW(176, WinWindow, CtlScrollRangeGet),
        SLOT_ROW(177, WinWindow, CtlScrollRangeSet),
        // Native text edits.
        SLOT_ROW(178, WinWindow, TxtCreate),
        SLOT_ROW(179, WinWindow, TxtDestroy),
        SLOT_ROW(180, WinWindow, TxtCountGet),
        SLOT_ROW(181, WinWindow, TxtExists),
        SLOT_ROW(182, WinWindow, TxtFrontGet),
        SLOT_ROW(183, WinWindow, TxtFrontSet),
        SLOT_ROW(184, WinWindow, TxtMoveClient),
        SLOT_ROW(185, WinWindow, TxtMoveOuter),
        SLOT_ROW(186, WinWindow, TxtRectClientGet),
        SLOT_ROW(187, WinWindow, TxtRectOuterGet),
        SLOT_ROW(188, WinWindow, TxtCRTypeGet),
        SLOT_ROW(189, WinWindow, TxtCRTypeSet),
        SLOT_ROW(190, WinWindow, TxtFontGet),
        SLOT_ROW(191, WinWindow, TxtFontSet),
        SLOT_ROW(192, WinWindow, TxtLimitGet),
        SLOT_ROW(193, WinWindow, TxtLimitSet),
        SLOT_ROW(194, WinWindow, TxtReadOnlyGet),
        SLOT_ROW(195, WinWindow, TxtReadOnlySet),
        SLOT_ROW(196, WinWindow, TxtVScrollBarGet),
        SLOT_ROW(197, WinWindow, TxtVScrollBarSet),
        SLOT_ROW(198, WinWindow, TxtClear),
        SLOT_ROW(199, WinWindow, TxtCharCount),
        SLOT_ROW_OF(200, WinWindow, TxtAdd, short(WinWindow::*)(short, const char*, short)),
        SLOT_ROW_OF(201, WinWindow, TxtAdd, short(WinWindow::*)(short, const char*)),
        SLOT_ROW_OF(202, WinWindow, TxtGet, short(WinWindow::*)(short, char*, short)),
        SLOT_ROW_OF(203, WinWindow, TxtGet, short(WinWindow::*)(short, char*)),
        SLOT_ROW(204, WinWindow, TxtSelectionSet),
        SLOT_ROW(205, WinWindow, TxtSelectionGet),
        SLOT_ROW(206, WinWindow, TxtCharBefore),
        SLOT_ROW(207, WinWindow, TxtCharAfter),
        SLOT_ROW(208, WinWindow, TxtClipboardAfter),
        SLOT_ROW(209, WinWindow, TxtFocusGiven),
        SLOT_ROW(210, WinWindow, TxtFocusTaken),
        // Printing.
        SLOT_ROW(211, WinWindow, PrtStart),
        SLOT_ROW(212, WinWindow, PrtPage),
        SLOT_ROW(213, WinWindow, PrtControlGet),
    });
}

// A module's window class puts its own virtual operations after WinWindow's last slot.
class ModuleWindow : public WinWindow {
public:
    // The test takes the address of a member and builds no object, so these arguments have no
    // influence on the slot that is measured. They make the class complete and usable like a real
    // module window: a document window with navigation off, and a module that may be left out.
    explicit ModuleWindow(TskVezoModule* module = nullptr)
        : WinWindow(module, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
    // It has to be virtual, since a pointer to an ordinary member function holds a code address
    // instead of a table position. Its name and parameters must also match no virtual function of
    // WinWindow, because a match would be an override and would report that function's old slot
    // rather than the first free one. The body is empty because it isn't called.
    virtual void ModuleOperation() {}
};

// Measures the length of the table from outside. Two destructor entries, five timer operations and
// 207 window operations fill the indexes 0 to 213, so the first function that a derived class adds
// gets 214. The derived class's own destructor overrides the inherited one and takes no further
// entry.
TEST(WinSlotOrder, TheTableEndsWithTheLastPrintingOperation) {
    // This is the check that notices a virtual function appended to the end of WinWindow. The rows
    // of the other tests would still match then, but the derived operation would move to 215, and
    // modules built earlier would find their first own operation where the window's new one is
    // expected. Raising the number is right only together with rebuilding those modules.
    EXPECT_EQ(214, SlotIndex(&ModuleWindow::ModuleOperation));
}

} // namespace
