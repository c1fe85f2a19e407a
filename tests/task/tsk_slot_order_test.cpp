// The complete slot tables of the task kernel's classes that modules use or derive from, with
// the absolute slot of every operation: the virtual destructor takes slots 0 and 1, each
// class's operations follow from slot 2.
#include "task/mru/mru.h"
#include "task/notify/not_notify.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_module.h"

#include <gtest/gtest.h>

#include "support/slot_index.h"

namespace {

// A module adds its own virtual operations after the base class's last slot.
class ModuleWithOperations : public TskVezoModule {
public:
    ModuleWithOperations() : TskVezoModule(result, "Extended", 0, 0) {}
    // Takes the first slot after the base's last, 25 + 1 = 26. It must stay the first new virtual
    // here and must not match a base operation's signature, or it would override that one and
    // reuse its slot.
    virtual void ModuleOperation() {}
    eTskVezoModule result;
};

// Modules are libraries built apart from the host, and a virtual call compiles to a fixed slot
// number, so a moved operation makes an already built module call the wrong one.
TEST(TskSlotOrder, EveryModuleOperationHoldsItsSlot) {
    // The base's 24 operations fill slots 2 to 25. One inserted before TskInit1 would shift it
    // from 6 to 7 and all later rows with it; even one appended after TskAwaken would push
    // ModuleOperation to 27.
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

// A derived timer that overrides TmrExpiry keeps it in slot 6, since an override reuses the base's
// slot.
TEST(TskSlotOrder, Timer) {
    ExpectSlots({
        SLOT_ROW(2, TmrTimer, TmrStart),
        SLOT_ROW(3, TmrTimer, TmrStop),
        SLOT_ROW(4, TmrTimer, TmrIntervalSet),
        SLOT_ROW(5, TmrTimer, TmrIntervalGet),
        SLOT_ROW(6, TmrTimer, TmrExpiry),
    });
}

// An operation appended after NotPerform moves none of these rows, so it needs a row of its own,
// at slot 6.
TEST(TskSlotOrder, Notifier) {
    ExpectSlots({
        SLOT_ROW(2, NotNotify, NotAttach),
        SLOT_ROW(3, NotNotify, NotExists),
        SLOT_ROW(4, NotNotify, NotDetach),
        SLOT_ROW(5, NotNotify, NotPerform),
    });
}

TEST(TskSlotOrder, RecentlyUsedList) {
    ExpectSlots({
        SLOT_ROW(2, Mru, MruDepthGet),
        SLOT_ROW(3, Mru, MruItemCountGet),
        SLOT_ROW(4, Mru, MruAdd),
        SLOT_ROW(5, Mru, MruGet),
    });
}

} // namespace
