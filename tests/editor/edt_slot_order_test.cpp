// Module libraries are built against the editor's virtual table: its own operations follow
// WinWindow's, whose last slot is 213, in their frozen order.
#include "editor/edt_editor.h"

#include <gtest/gtest.h>

#include "tests/support/slot_index.h"

// Ties the editor's virtual operations to fixed numbers in the virtual table, from 214 to 254
// without a gap. The window's last operation is checked first, since the editor's numbers continue
// from it; then each row pairs a number with a member. A virtual function added, removed or moved
// in between shifts the operations behind it, and a library built earlier would then call the
// wrong one.
TEST(EdtSlotOrder, TheEditorsOperationsFollowTheWindowsInTheirFrozenOrder) {
    // One more virtual function in the window would make this 214 and move EdtInited to 215, so a
    // failure here explains failing rows below without any change in the editor.
    EXPECT_EQ(213, SlotIndex(&WinWindow::PrtControlGet));
    // EdtGet and EdtSet are overloaded, so their rows spell out the member type to pick one; in
    // both pairs the longer parameter list comes first.
    ExpectSlots({
        SLOT_ROW(214, EdtEditor, EdtInited),
        SLOT_ROW(215, EdtEditor, EdtRectDrawGet),
        SLOT_ROW(216, EdtEditor, EdtRectClientGet),
        SLOT_ROW(217, EdtEditor, EdtRectOuterGet),
        SLOT_ROW(218, EdtEditor, EdtMoveClient),
        SLOT_ROW(219, EdtEditor, EdtMoveOuter),
        SLOT_ROW(220, EdtEditor, EdtShow),
        SLOT_ROW(221, EdtEditor, EdtHide),
        SLOT_ROW(222, EdtEditor, EdtFront),
        SLOT_ROW(223, EdtEditor, EdtCRTypeGet),
        SLOT_ROW(224, EdtEditor, EdtCRTypeSet),
        SLOT_ROW(225, EdtEditor, EdtFontGet),
        SLOT_ROW(226, EdtEditor, EdtFontSet),
        SLOT_ROW(227, EdtEditor, EdtLimitGet),
        SLOT_ROW(228, EdtEditor, EdtLimitSet),
        SLOT_ROW(229, EdtEditor, EdtReadOnlyGet),
        SLOT_ROW(230, EdtEditor, EdtReadOnlySet),
        SLOT_ROW(231, EdtEditor, EdtVScrollBarGet),
        SLOT_ROW(232, EdtEditor, EdtVScrollBarSet),
        SLOT_ROW(233, EdtEditor, EdtWrapGet),
        SLOT_ROW(234, EdtEditor, EdtWrapSet),
        SLOT_ROW(235, EdtEditor, EdtScrollGet),
        SLOT_ROW(236, EdtEditor, EdtScrollSet),
        SLOT_ROW(237, EdtEditor, EdtMarginGet),
        SLOT_ROW(238, EdtEditor, EdtMarginSet),
        SLOT_ROW(239, EdtEditor, EdtClipCut),
        SLOT_ROW(240, EdtEditor, EdtClipCopy),
        SLOT_ROW(241, EdtEditor, EdtClipPaste),
        SLOT_ROW(242, EdtEditor, EdtClear),
        SLOT_ROW(243, EdtEditor, EdtCharCount),
        SLOT_ROW_OF(244, EdtEditor, EdtGet, char* (EdtEditor::*)(char*, short)),
        SLOT_ROW_OF(245, EdtEditor, EdtGet, char* (EdtEditor::*)(char*)),
        SLOT_ROW_OF(246, EdtEditor, EdtSet, short(EdtEditor::*)(const char*, short)),
        SLOT_ROW_OF(247, EdtEditor, EdtSet, short(EdtEditor::*)(const char*)),
        SLOT_ROW(248, EdtEditor, EdtSelectionGet),
        SLOT_ROW(249, EdtEditor, EdtSelectionSet),
        SLOT_ROW(250, EdtEditor, EdtCharBefore),
        SLOT_ROW(251, EdtEditor, EdtCharAfter),
        SLOT_ROW(252, EdtEditor, EdtClipboardAfter),
        SLOT_ROW(253, EdtEditor, EdtFocusGiven),
        SLOT_ROW(254, EdtEditor, EdtFocusTaken),
    });
}
