// PrtControl's complete slot table: the virtual destructor takes slots 0 and 1, the control's
// operations follow in their order.
#include "picture/prt_control.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"

namespace {

// A control class of a module adds its own virtual operations after the last slot.
class ControlWithOperations : public PrtControl {
public:
    virtual void ControlOperation() {}
};

TEST(PrtSlotOrder, EveryControlOperationHoldsItsSlot) {
    ExpectSlots({
        SLOT_ROW(2, PrtControl, PrtIsAvailable),
        SLOT_ROW(3, PrtControl, PrtRecordSize),
        SLOT_ROW(4, PrtControl, PrtRecordGet),
        SLOT_ROW(5, PrtControl, PrtRecordSet),
        SLOT_ROW(6, PrtControl, PrtDlgSetup),
        SLOT_ROW(7, PrtControl, PrtDlgJob),
        SLOT_ROW(8, PrtControl, PrtResolutionHeightGet),
        SLOT_ROW(9, PrtControl, PrtResolutionWidthGet),
        SLOT_ROW(10, PrtControl, PrtPageHeightGet),
        SLOT_ROW(11, PrtControl, PrtPageWidthGet),
        SLOT_ROW(12, PrtControl, PrtDocCopiesGet),
        SLOT_ROW(13, PrtControl, PrtPageCopiesGet),
        SLOT_ROW(14, PrtControl, PrtCopiesSet),
        SLOT_ROW(15, PrtControl, PrtCollateGet),
        SLOT_ROW(16, PrtControl, PrtCollateSet),
        SLOT_ROW(17, PrtControl, PrtPageGet),
        SLOT_ROW(18, PrtControl, PrtPageSet),
        SLOT_ROW(19, PrtControl, PrtFileGet),
        SLOT_ROW(20, PrtControl, PrtFileSet),
        SLOT_ROW(21, PrtControl, PrtSetupInJobDisable),
        SLOT_ROW(22, PrtControl, PrtSetupInJobEnable),
        SLOT_ROW(23, PrtControl, PrtScaleGet),
        SLOT_ROW(24, PrtControl, PrtScaleMaxGet),
        SLOT_ROW(25, PrtControl, PrtScaleMinGet),
        SLOT_ROW(26, PrtControl, PrtScaleSet),
        SLOT_ROW(27, ControlWithOperations, ControlOperation),
    });
}

} // namespace
