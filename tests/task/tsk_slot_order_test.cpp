// TskVezoModule's complete slot table, with the absolute slot of every operation: the virtual
// destructor takes slots 0 and 1, the module's operations follow from slot 2.
#include "task/tsk_module.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"

namespace {

// A module adds its own virtual operations after the base class's last slot.
class ModuleWithOperations : public TskVezoModule {
public:
    ModuleWithOperations() : TskVezoModule(result, "Extended", 0, 0) {}
    virtual void ModuleOperation() {}
    eTskVezoModule result;
};

TEST(TskSlotOrder, EveryModuleOperationHoldsItsSlot) {
    ExpectSlots({
        SLOT_ROW(2, TskVezoModule, TskHandleGet),
        SLOT_ROW(3, TskVezoModule, TskHandleSet),
        SLOT_ROW(4, TskVezoModule, TskResourcesGet),
        SLOT_ROW(5, TskVezoModule, TskResourcesSet),
        SLOT_ROW(6, TskVezoModule, TskInit1),
        SLOT_ROW(7, TskVezoModule, TskInit2),
        SLOT_ROW(8, TskVezoModule, TskInit3),
        SLOT_ROW(9, TskVezoModule, TskInit4),
        SLOT_ROW(10, TskVezoModule, TskInitFile),
        SLOT_ROW(11, TskVezoModule, TskVezoSuspend),
        SLOT_ROW(12, TskVezoModule, TskVezoResume),
        SLOT_ROW(13, TskVezoModule, TskSuspend),
        SLOT_ROW(14, TskVezoModule, TskResume),
        SLOT_ROW(15, TskVezoModule, TskQuitRequest),
        SLOT_ROW(16, TskVezoModule, TskQuitDo),
        SLOT_ROW(17, TskVezoModule, TskWakeUp),
        SLOT_ROW(18, TskVezoModule, TskErrHandler),
        SLOT_ROW(19, TskVezoModule, TskMenuHit),
        SLOT_ROW(20, TskVezoModule, TskMenuMru),
        SLOT_ROW(21, TskVezoModule, TskVezoName),
        SLOT_ROW(22, TskVezoModule, TskFileName),
        SLOT_ROW(23, TskVezoModule, TskInitSuccessful),
        SLOT_ROW(24, TskVezoModule, TskUserVisible),
        SLOT_ROW(25, TskVezoModule, TskAwaken),
        SLOT_ROW(26, ModuleWithOperations, ModuleOperation),
    });
}

} // namespace
