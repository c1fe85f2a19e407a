// The source reader's complete slot table, with the absolute slot of every operation: the
// virtual destructor takes slots 0 and 1, the reader's operations follow from slot 2.
#include "foundation/source/par_source.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"

namespace {

TEST(ParSlotOrder, EveryReaderOperationHoldsItsSlot) {
    ExpectSlots({
        SLOT_ROW(2, ParSource, ParOpen),         SLOT_ROW(3, ParSource, ParClose),
        SLOT_ROW(4, ParSource, ParCharSetInit),  SLOT_ROW(5, ParSource, ParCharNextEscape),
        SLOT_ROW(6, ParSource, ParCharNext),     SLOT_ROW(7, ParSource, ParCharCurrent),
        SLOT_ROW(8, ParSource, ParStmtEnd),      SLOT_ROW(9, ParSource, ParFileEnd),
        SLOT_ROW(10, ParSource, ParStmtNext),    SLOT_ROW(11, ParSource, ParTell),
        SLOT_ROW(12, ParSource, ParSeek),        SLOT_ROW(13, ParSource, ParBackspace),
        SLOT_ROW(14, ParSource, ParBlanksSkip),  SLOT_ROW(15, ParSource, ParToken),
        SLOT_ROW(16, ParSource, ParShort),       SLOT_ROW(17, ParSource, ParLong),
        SLOT_ROW(18, ParSource, ParCharsNumGet), SLOT_ROW(19, ParSource, ParCharsSrcNameGet),
        SLOT_ROW(20, ParSource, ParCharsAllGet),
    });
}

} // namespace
