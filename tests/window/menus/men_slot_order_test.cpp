// Module libraries are built against MenMenu's virtual table. Under the Itanium C++ ABI a
// pointer to a virtual member function holds one plus the byte offset of its slot. The virtual
// destructor takes the first two slots, the ten operations of Tree the next ten; the menu's own
// operations follow from slot 12 in their frozen order.
#include "window/menus/men_menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

template <typename Member> long slotOf(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(uintptr_t), "Itanium member function pointer");
    uintptr_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    if ((raw[0] & 1) == 0 || raw[1] != 0)
        return -1; // not virtual, or not in the primary table
    return static_cast<long>((raw[0] - 1) / sizeof(void*));
}

} // namespace

TEST(MenSlotOrder, TreeOperationsComeFirst) {
    EXPECT_EQ(2, slotOf(&MenMenu::AttachChildAtTail));
    EXPECT_EQ(11, slotOf(&MenMenu::RootPrev));
    EXPECT_EQ(2, slotOf(&MenMenuItem::Parent));
    EXPECT_EQ(5, slotOf(&MenMenuItem::ChildNext));
}

TEST(MenSlotOrder, MenuOperationsFollowInTheirFrozenOrder) {
    const long slots[] = {
        slotOf(&MenMenu::MenCreateRes),
        slotOf(&MenMenu::MenPopUp),
        slotOf(&MenMenu::MenEnable),
        slotOf(&MenMenu::MenDisable),
        slotOf(&MenMenu::MenIsEnabled),
        slotOf(&MenMenu::MenCheckSet),
        slotOf(&MenMenu::MenCheckClear),
        slotOf(&MenMenu::MenCheckToggle),
        slotOf(&MenMenu::MenIsChecked),
        slotOf(&MenMenu::MenAttachBefore),
        slotOf(&MenMenu::MenAttachAfter),
        slotOf(&MenMenu::MenAttachChild),
        slotOf(&MenMenu::MenDelete),
        slotOf(&MenMenu::MenDeleteChildren),
        slotOf(&MenMenu::MenAttachSeparatorBefore),
        slotOf(&MenMenu::MenAttachSeparatorAfter),
        slotOf(&MenMenu::MenAttachSeparatorChild),
        slotOf(&MenMenu::MenDeleteSeparatorBefore),
        slotOf(&MenMenu::MenDeleteSeparatorAfter),
        slotOf(&MenMenu::MenItemTextGet),
        slotOf(&MenMenu::MenItemTextSet),
        slotOf(&MenMenu::MenWindowUpdate),
        slotOf(&MenMenu::MenCopyToMenuBefore),
        slotOf(&MenMenu::MenCopyToMenuAfter),
        slotOf(&MenMenu::MenWindowAttach),
        slotOf(&MenMenu::MenWindowDetach),
        slotOf(&MenMenu::MenWindowGet),
    };
    for (long i = 0; i < static_cast<long>(sizeof slots / sizeof slots[0]); ++i)
        EXPECT_EQ(12 + i, slots[i]) << "operation " << i;
}
