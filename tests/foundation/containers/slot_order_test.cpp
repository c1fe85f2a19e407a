// Module libraries are built against the containers' virtual tables: a slot that moves breaks
// every module. Under the Itanium C++ ABI a pointer to a virtual member function holds one
// plus the byte offset of its slot in the virtual table; the virtual destructor takes the
// first two slots (complete and deleting), so the first operation is slot 2.
#include "foundation/containers/dictionary.h"
#include "foundation/containers/double_list.h"
#include "foundation/containers/ram_array.h"
#include "foundation/containers/sort_tree.h"
#include "foundation/containers/tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

template <typename Member> long slotOf(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(uintptr_t), "Itanium member function pointer");
    uintptr_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    if ((raw[0] & 1) == 0)
        return -1; // not virtual
    return (long)((raw[0] - 1) / sizeof(void*));
}

std::vector<long> consecutiveFrom2(size_t count) {
    std::vector<long> slots;
    for (size_t i = 0; i < count; ++i)
        slots.push_back(2 + (long)i);
    return slots;
}

TEST(ContainerSlotOrder, DoubleList) {
    const std::vector<long> slots = {
        slotOf(&DoubleList::NumberOfElements),
        slotOf(&DoubleList::Reset),
        slotOf(&DoubleList::GoTo),
        slotOf(&DoubleList::GoToIndex),
        slotOf(&DoubleList::Current),
        slotOf(&DoubleList::First),
        slotOf(&DoubleList::Last),
        slotOf(&DoubleList::Next),
        slotOf(&DoubleList::Prev),
        slotOf(&DoubleList::PeekNext),
        slotOf(&DoubleList::PeekPrev),
        slotOf(&DoubleList::IsFirst),
        slotOf(&DoubleList::IsLast),
        slotOf(&DoubleList::AtFirst),
        slotOf(&DoubleList::AtLast),
        slotOf(&DoubleList::DetachNext),
        slotOf(&DoubleList::DetachPrev),
        slotOf(&DoubleList::Detach),
        slotOf(&DoubleList::DestroyAll),
        slotOf(&DoubleList::AttachAtHead),
        slotOf(&DoubleList::AttachAtTail),
        slotOf(&DoubleList::AttachBeforeCurrent),
        slotOf(&DoubleList::AttachAfterCurrent),
        slotOf(&DoubleList::AttachListAtTail),
    };
    EXPECT_EQ(slots, consecutiveFrom2(24));
}

TEST(ContainerSlotOrder, TreeElement) {
    const std::vector<long> slots = {slotOf(&TreeElement::Parent), slotOf(&TreeElement::ChildCount),
                                     slotOf(&TreeElement::ChildReset),
                                     slotOf(&TreeElement::ChildNext)};
    EXPECT_EQ(slots, consecutiveFrom2(4));
}

TEST(ContainerSlotOrder, Tree) {
    const std::vector<long> slots = {
        slotOf(&Tree::AttachChildAtTail),
        slotOf(&Tree::DetachChild),
        slotOf(&Tree::SetCurrentNode),
        slotOf(&Tree::DepthFirst),
        slotOf(&Tree::AttachBeforeCurrent),
        slotOf(&Tree::AttachAfterCurrent),
        slotOf(&Tree::RootCount),
        slotOf(&Tree::RootReset),
        slotOf(&Tree::RootNext),
        slotOf(&Tree::RootPrev),
    };
    EXPECT_EQ(slots, consecutiveFrom2(10));
}

TEST(ContainerSlotOrder, SortTree) {
    const std::vector<long> slots = {slotOf(&SortTree::Insert), slotOf(&SortTree::Flatten),
                                     slotOf(&SortTree::Compare)};
    EXPECT_EQ(slots, consecutiveFrom2(3));
}

TEST(ContainerSlotOrder, Dictionary) {
    const std::vector<long> slots = {
        slotOf(static_cast<short (Dictionary::*)(const char*, void*)>(&Dictionary::Insert)),
        slotOf(static_cast<short (Dictionary::*)(int32_t, void*)>(&Dictionary::Insert)),
        slotOf(static_cast<void* (Dictionary::*)(const char*)>(&Dictionary::Find)),
        slotOf(static_cast<void* (Dictionary::*)(int32_t)>(&Dictionary::Find)),
        slotOf(static_cast<void* (Dictionary::*)(const char*)>(&Dictionary::Detach)),
        slotOf(static_cast<void* (Dictionary::*)(int32_t)>(&Dictionary::Detach)),
    };
    EXPECT_EQ(slots, consecutiveFrom2(6));
}

TEST(ContainerSlotOrder, RamArray) {
    const std::vector<long> slots = {
        slotOf(&RamArray::RamInit),
        slotOf(&RamArray::RamAllocate),
        slotOf(&RamArray::RamGetBuffer),
        slotOf(&RamArray::RamGetTypeSize),
        slotOf(&RamArray::RamGetTotalDataLength),
        slotOf(&RamArray::RamGetNumBlocks),
        slotOf(&RamArray::RamDuplicate),
        slotOf(&RamArray::RamScratchAreaExist),
        slotOf(&RamArray::RamScratchAreaAllocate),
        slotOf(&RamArray::RamScratchAreaGet),
        slotOf(&RamArray::RamScratchAreaDelete),
        slotOf(&RamArray::operator[]),
    };
    EXPECT_EQ(slots, consecutiveFrom2(12));
}

} // namespace
