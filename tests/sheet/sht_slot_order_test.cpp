// The sheet's slot table: its own operations follow WinWindow's last slot (213), then the
// callbacks a module overrides; a module's sheet class adds its operations after those.
#include "sheet/sht_sheet.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"

namespace {

// Covers slots 214 to 282, which start right after WinWindow's last one. Built modules call these
// operations by slot number, so swapping two declarations or inserting a virtual would send them
// to the wrong function. A virtual inserted between ShtSheetPaste (250) and ShtRowAdd (251), for
// example, moves ShtRowAdd to 252 and fails that row and each one after it.
TEST(ShtSlotOrder, TheSheetsOperationsFollowTheWindowsInTheirOrder) {
    // SLOT_ROW reads the slot from the member pointer, so no sheet is created. With 8-byte
    // pointers, slot 214 is stored as 214 * 8 + 1 = 1713, and (1713 - 1) / 8 gives 214 back.
    ExpectSlots({
        SLOT_ROW(214, ShtSheet, ShtInited),
        SLOT_ROW(215, ShtSheet, ShtMove),
        SLOT_ROW(216, ShtSheet, ShtShow),
        SLOT_ROW(217, ShtSheet, ShtHide),
        SLOT_ROW(218, ShtSheet, ShtSheetVirtGet),
        SLOT_ROW(219, ShtSheet, ShtSheetVirtSet),
        SLOT_ROW(220, ShtSheet, ShtSheetGridLinesGet),
        SLOT_ROW(221, ShtSheet, ShtSheetGridLinesSet),
        SLOT_ROW(222, ShtSheet, ShtSheetAxisSwapGet),
        SLOT_ROW(223, ShtSheet, ShtSheetAxisSwapSet),
        SLOT_ROW(224, ShtSheet, ShtSheetFontGet),
        SLOT_ROW(225, ShtSheet, ShtSheetFontSet),
        SLOT_ROW(226, ShtSheet, ShtSheetUserMoveOkayGet),
        SLOT_ROW(227, ShtSheet, ShtSheetUserMoveOkaySet),
        SLOT_ROW(228, ShtSheet, ShtSheetUserSizeOkayGet),
        SLOT_ROW(229, ShtSheet, ShtSheetUserSizeOkaySet),
        SLOT_ROW(230, ShtSheet, ShtSheetSizeGet),
        SLOT_ROW(231, ShtSheet, ShtSheetSizeUsedGet),
        SLOT_ROW(232, ShtSheet, ShtSheetDelete),
        SLOT_ROW(233, ShtSheet, ShtSheetClear),
        SLOT_ROW(234, ShtSheet, ShtSheetFillDown),
        SLOT_ROW(235, ShtSheet, ShtSheetFillRight),
        SLOT_ROW(236, ShtSheet, ShtSheetSort),
        SLOT_ROW(237, ShtSheet, ShtSheetAutoSize),
        SLOT_ROW(238, ShtSheet, ShtSheetDirtyGet),
        SLOT_ROW(239, ShtSheet, ShtSheetDirtySet),
        SLOT_ROW(240, ShtSheet, ShtSheetProtectGet),
        SLOT_ROW(241, ShtSheet, ShtSheetProtectSet),
        SLOT_ROW(242, ShtSheet, ShtSheetUpdateNow),
        SLOT_ROW(243, ShtSheet, ShtSheetSelectGet),
        SLOT_ROW(244, ShtSheet, ShtSheetSelectSet),
        SLOT_ROW(245, ShtSheet, ShtSheetSelectNext),
        SLOT_ROW(246, ShtSheet, ShtSheetToBuffer),
        SLOT_ROW(247, ShtSheet, ShtSheetFromBuffer),
        SLOT_ROW(248, ShtSheet, ShtSheetCut),
        SLOT_ROW(249, ShtSheet, ShtSheetCopy),
        SLOT_ROW(250, ShtSheet, ShtSheetPaste),
        SLOT_ROW(251, ShtSheet, ShtRowAdd),
        SLOT_ROW(252, ShtSheet, ShtRowDel),
        SLOT_ROW(253, ShtSheet, ShtRowClear),
        SLOT_ROW(254, ShtSheet, ShtRowMove),
        SLOT_ROW(255, ShtSheet, ShtRowHeadingGet),
        SLOT_ROW(256, ShtSheet, ShtRowHeadingSet),
        SLOT_ROW(257, ShtSheet, ShtRowFlagsGet),
        SLOT_ROW(258, ShtSheet, ShtRowFlagsSet),
        SLOT_ROW(259, ShtSheet, ShtColAdd),
        SLOT_ROW(260, ShtSheet, ShtColDel),
        SLOT_ROW(261, ShtSheet, ShtColClear),
        SLOT_ROW(262, ShtSheet, ShtColMove),
        SLOT_ROW(263, ShtSheet, ShtColHeadingGet),
        SLOT_ROW(264, ShtSheet, ShtColHeadingSet),
        SLOT_ROW(265, ShtSheet, ShtColFlagsGet),
        SLOT_ROW(266, ShtSheet, ShtColFlagsSet),
        SLOT_ROW(267, ShtSheet, ShtCellGet),
        SLOT_ROW(268, ShtSheet, ShtCellSet),
        SLOT_ROW(269, ShtSheet, ShtCellShow),
        SLOT_ROW(270, ShtSheet, ShtCellMarkGet),
        SLOT_ROW(271, ShtSheet, ShtCellMarkSet),
        SLOT_ROW(272, ShtSheet, ShtCellMarkClear),
        SLOT_ROW(273, ShtSheet, ShtCellDirtyGet),
        SLOT_ROW(274, ShtSheet, ShtCellDirtySet),
        SLOT_ROW(275, ShtSheet, ShtCellMultiLineGet),
        SLOT_ROW(276, ShtSheet, ShtCellMultiLineSet),
        SLOT_ROW(277, ShtSheet, ShtCellProtectGet),
        SLOT_ROW(278, ShtSheet, ShtCellProtectSet),
        SLOT_ROW(279, ShtSheet, ShtCellAlignGet),
        SLOT_ROW(280, ShtSheet, ShtCellAlignSet),
        SLOT_ROW(281, ShtSheet, ShtCellFlagsGet),
        SLOT_ROW(282, ShtSheet, ShtCellFlagsSet),
    });
}

// Carries on from 282, the end of the previous table. ExpectSlots looks for gaps only within one
// list, so the step from 282 to 283 rests on the numbers written here.
TEST(ShtSlotOrder, TheCallbacksComeLast) {
    ExpectSlots({
        SLOT_ROW(283, ShtSheet, ShtUserSelect),
        SLOT_ROW(284, ShtSheet, ShtUserCellChange),
        SLOT_ROW(285, ShtSheet, ShtUserRightMouseDown),
        SLOT_ROW(286, ShtSheet, ShtUserRightMouseUp),
        SLOT_ROW(287, ShtSheet, ShtUserRowMove),
        SLOT_ROW(288, ShtSheet, ShtUserRowMoveDone),
        SLOT_ROW(289, ShtSheet, ShtUserColMove),
        SLOT_ROW(290, ShtSheet, ShtUserColMoveDone),
        SLOT_ROW(291, ShtSheet, ShtProgCellChange),
        SLOT_ROW(292, ShtSheet, ShtProgCellChangeDone),
    });
}

// Plays a module's sheet class, to show which slot the first virtual added by a derived class
// gets. The tests take the address of its operation and never create an object.
class ModuleSheet : public ShtSheet {
public:
    ModuleSheet() : ShtSheet(nullptr, nullptr, 0) {}
    // Must be virtual and must not match a base virtual's name and parameters, or it would
    // override that function and take its slot instead of a new one.
    virtual void ModuleOperation() {}
};

// Expects the slot after the last callback, 292 + 1. A virtual appended to ShtSheet after
// ShtProgCellChangeDone leaves both tables above passing but pushes this operation to 294.
TEST(ShtSlotOrder, AModulesOwnOperationsComeAfterTheCallbacks) {
    EXPECT_EQ(293, SlotIndex(&ModuleSheet::ModuleOperation));
}

// An override shares the slot of the function it overrides, so both classes must give the same
// number. A virtual handler declared in ShtSheet with other parameters would be a new function
// with a slot beyond 213.
TEST(ShtSlotOrder, TheWindowHandlersKeepTheirSlots) {
    EXPECT_EQ(SlotIndex(&WinWindow::WinUpdate), SlotIndex(&ShtSheet::WinUpdate));
    EXPECT_EQ(SlotIndex(&WinWindow::WinMouseDown), SlotIndex(&ShtSheet::WinMouseDown));
    EXPECT_EQ(SlotIndex(&WinWindow::WinKey), SlotIndex(&ShtSheet::WinKey));
}

} // namespace
