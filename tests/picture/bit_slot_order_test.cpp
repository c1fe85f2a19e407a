// BitBitmap's complete slot table: the virtual destructor takes slots 0 and 1, the bitmap's two
// operations follow.
#include "picture/bit_bitmap.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"

namespace {

// A bitmap class of a module adds its own virtual operations after the last slot.
class BitmapWithOperations : public BitBitmap {
public:
    BitmapWithOperations() : BitBitmap(nullptr) {}
    virtual void BitmapOperation() {}
};

TEST(BitSlotOrder, EveryBitmapOperationHoldsItsSlot) {
    ExpectSlots({
        SLOT_ROW(2, BitBitmap, BitCreateRes),
        SLOT_ROW(3, BitBitmap, BitRectGet),
        SLOT_ROW(4, BitmapWithOperations, BitmapOperation),
    });
}

} // namespace
