// The containers' complete slot tables, with the absolute slot of every operation: the virtual
// destructor takes slots 0 and 1, each class's operations follow from slot 2.
#include "foundation/containers/dictionary.h"
#include "foundation/containers/double_list.h"
#include "foundation/containers/ram_array.h"
#include "foundation/containers/sort_tree.h"
#include "foundation/containers/tree.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"

namespace {

// The slot numbers run on without a gap, here from 2 to 25, so the rows fix the order of the
// operations as well as their presence. A new virtual function declared among them shifts the ones
// behind it: placed just ahead of Detach, it would push Detach from 19 to 20 and each later row up
// by one.
TEST(ContainerSlotOrder, DoubleList) {
    ExpectSlots({
        SLOT_ROW(2, DoubleList, NumberOfElements),
        SLOT_ROW(3, DoubleList, Reset),
        SLOT_ROW(4, DoubleList, GoTo),
        SLOT_ROW(5, DoubleList, GoToIndex),
        SLOT_ROW(6, DoubleList, Current),
        SLOT_ROW(7, DoubleList, First),
        SLOT_ROW(8, DoubleList, Last),
        SLOT_ROW(9, DoubleList, Next),
        SLOT_ROW(10, DoubleList, Prev),
        SLOT_ROW(11, DoubleList, PeekNext),
        SLOT_ROW(12, DoubleList, PeekPrev),
        SLOT_ROW(13, DoubleList, IsFirst),
        SLOT_ROW(14, DoubleList, IsLast),
        SLOT_ROW(15, DoubleList, AtFirst),
        SLOT_ROW(16, DoubleList, AtLast),
        SLOT_ROW(17, DoubleList, DetachNext),
        SLOT_ROW(18, DoubleList, DetachPrev),
        SLOT_ROW(19, DoubleList, Detach),
        SLOT_ROW(20, DoubleList, DestroyAll),
        SLOT_ROW(21, DoubleList, AttachAtHead),
        SLOT_ROW(22, DoubleList, AttachAtTail),
        SLOT_ROW(23, DoubleList, AttachBeforeCurrent),
        SLOT_ROW(24, DoubleList, AttachAfterCurrent),
        SLOT_ROW(25, DoubleList, AttachListAtTail),
    });
}

// Node types derived from TreeElement inherit these four slots, so a change here also moves the
// slots in their tables.
TEST(ContainerSlotOrder, TreeElement) {
    ExpectSlots({
        SLOT_ROW(2, TreeElement, Parent),
        SLOT_ROW(3, TreeElement, ChildCount),
        SLOT_ROW(4, TreeElement, ChildReset),
        SLOT_ROW(5, TreeElement, ChildNext),
    });
}

// DepthFirst reaches RootReset and RootNext through this table, and DetachChild reaches RootCount,
// so a subclass that overrides one of those slots also changes what the inherited operations do.
TEST(ContainerSlotOrder, Tree) {
    ExpectSlots({
        SLOT_ROW(2, Tree, AttachChildAtTail),
        SLOT_ROW(3, Tree, DetachChild),
        SLOT_ROW(4, Tree, SetCurrentNode),
        SLOT_ROW(5, Tree, DepthFirst),
        SLOT_ROW(6, Tree, AttachBeforeCurrent),
        SLOT_ROW(7, Tree, AttachAfterCurrent),
        SLOT_ROW(8, Tree, RootCount),
        SLOT_ROW(9, Tree, RootReset),
        SLOT_ROW(10, Tree, RootNext),
        SLOT_ROW(11, Tree, RootPrev),
    });
}

// Compare holds the last slot and is the one a subclass supplies to set the order; Insert calls it
// through the table.
TEST(ContainerSlotOrder, SortTree) {
    ExpectSlots({
        SLOT_ROW(2, SortTree, Insert),
        SLOT_ROW(3, SortTree, Flatten),
        SLOT_ROW(4, SortTree, Compare),
    });
}

// Insert, Find and Detach are each overloaded on the key type, so a bare member name would be
// ambiguous. The rows therefore spell out the full signature, and in each pair the string key
// comes before the integer key.
TEST(ContainerSlotOrder, Dictionary) {
    ExpectSlots({
        SLOT_ROW_OF(2, Dictionary, Insert, short(Dictionary::*)(const char*, void*)),
        SLOT_ROW_OF(3, Dictionary, Insert, short(Dictionary::*)(int32_t, void*)),
        SLOT_ROW_OF(4, Dictionary, Find, void* (Dictionary::*)(const char*)),
        SLOT_ROW_OF(5, Dictionary, Find, void* (Dictionary::*)(int32_t)),
        SLOT_ROW_OF(6, Dictionary, Detach, void* (Dictionary::*)(const char*)),
        SLOT_ROW_OF(7, Dictionary, Detach, void* (Dictionary::*)(int32_t)),
    });
}

// The subscript operator is an ordinary virtual member here and takes the last slot, 13, behind
// the scratch area operations.
TEST(ContainerSlotOrder, RamArray) {
    ExpectSlots({
        SLOT_ROW(2, RamArray, RamInit),
        SLOT_ROW(3, RamArray, RamAllocate),
        SLOT_ROW(4, RamArray, RamGetBuffer),
        SLOT_ROW(5, RamArray, RamGetTypeSize),
        SLOT_ROW(6, RamArray, RamGetTotalDataLength),
        SLOT_ROW(7, RamArray, RamGetNumBlocks),
        SLOT_ROW(8, RamArray, RamDuplicate),
        SLOT_ROW(9, RamArray, RamScratchAreaExist),
        SLOT_ROW(10, RamArray, RamScratchAreaAllocate),
        SLOT_ROW(11, RamArray, RamScratchAreaGet),
        SLOT_ROW(12, RamArray, RamScratchAreaDelete),
        SLOT_ROW(13, RamArray, operator[]),
    });
}

} // namespace
