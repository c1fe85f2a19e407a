// MenMenu's complete slot table, with the absolute slot of every operation: the virtual
// destructor takes slots 0 and 1, the ten operations of Tree 2 to 11, the menu's own
// operations follow from slot 12. A menu item has the slots of TreeElement and no others.
#include "window/menus/men_menu.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"

namespace {

TEST(MenSlotOrder, TreeOperationsComeFirst) {
    ExpectSlots({
        SLOT_ROW(2, MenMenu, AttachChildAtTail),
        SLOT_ROW(3, MenMenu, DetachChild),
        SLOT_ROW(4, MenMenu, SetCurrentNode),
        SLOT_ROW(5, MenMenu, DepthFirst),
        SLOT_ROW(6, MenMenu, AttachBeforeCurrent),
        SLOT_ROW(7, MenMenu, AttachAfterCurrent),
        SLOT_ROW(8, MenMenu, RootCount),
        SLOT_ROW(9, MenMenu, RootReset),
        SLOT_ROW(10, MenMenu, RootNext),
        SLOT_ROW(11, MenMenu, RootPrev),
    });
}

TEST(MenSlotOrder, EveryMenuOperationHoldsItsSlot) {
    ExpectSlots({
        SLOT_ROW(12, MenMenu, MenCreateRes),
        SLOT_ROW(13, MenMenu, MenPopUp),
        SLOT_ROW(14, MenMenu, MenEnable),
        SLOT_ROW(15, MenMenu, MenDisable),
        SLOT_ROW(16, MenMenu, MenIsEnabled),
        SLOT_ROW(17, MenMenu, MenCheckSet),
        SLOT_ROW(18, MenMenu, MenCheckClear),
        SLOT_ROW(19, MenMenu, MenCheckToggle),
        SLOT_ROW(20, MenMenu, MenIsChecked),
        SLOT_ROW(21, MenMenu, MenAttachBefore),
        SLOT_ROW(22, MenMenu, MenAttachAfter),
        SLOT_ROW(23, MenMenu, MenAttachChild),
        SLOT_ROW(24, MenMenu, MenDelete),
        SLOT_ROW(25, MenMenu, MenDeleteChildren),
        SLOT_ROW(26, MenMenu, MenAttachSeparatorBefore),
        SLOT_ROW(27, MenMenu, MenAttachSeparatorAfter),
        SLOT_ROW(28, MenMenu, MenAttachSeparatorChild),
        SLOT_ROW(29, MenMenu, MenDeleteSeparatorBefore),
        SLOT_ROW(30, MenMenu, MenDeleteSeparatorAfter),
        SLOT_ROW(31, MenMenu, MenItemTextGet),
        SLOT_ROW(32, MenMenu, MenItemTextSet),
        SLOT_ROW(33, MenMenu, MenWindowUpdate),
        SLOT_ROW(34, MenMenu, MenCopyToMenuBefore),
        SLOT_ROW(35, MenMenu, MenCopyToMenuAfter),
        SLOT_ROW(36, MenMenu, MenWindowAttach),
        SLOT_ROW(37, MenMenu, MenWindowDetach),
        SLOT_ROW(38, MenMenu, MenWindowGet),
    });
}

// A module's menu class puts its own virtual operations after the menu's last slot.
class ModuleMenu : public MenMenu {
public:
    ModuleMenu() : MenMenu(nullptr) {}
    virtual void ModuleOperation() {}
};

class ModuleMenuItem : public MenMenuItem {
public:
    ModuleMenuItem() : MenMenuItem(1, "", 0, 1, 0, 0) {}
    virtual void ModuleOperation() {}
};

TEST(MenSlotOrder, TheTablesEndWhereTheyShould) {
    EXPECT_EQ(39, SlotIndex(&ModuleMenu::ModuleOperation));
    ExpectSlots({
        SLOT_ROW(2, MenMenuItem, Parent),
        SLOT_ROW(3, MenMenuItem, ChildCount),
        SLOT_ROW(4, MenMenuItem, ChildReset),
        SLOT_ROW(5, MenMenuItem, ChildNext),
        SLOT_ROW(6, ModuleMenuItem, ModuleOperation),
    });
}

} // namespace
