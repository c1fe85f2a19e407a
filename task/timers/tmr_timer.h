// Timers. A timed timer fires once or periodically a number of milliseconds after it starts;
// an idle timer fires on every idle pass of the application. All timed timers share one
// toolkit timer, always set to the nearest due time. Every window is an idle timer.
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"

struct s_event;

enum eTmrType : int16_t {
    eTmrOneShot = 0,  // timed, fires once
    eTmrPeriodic = 1, // timed, fires every interval
    eTmrIdle = 2      // fires on every idle pass while running
};

enum eTmrState : int32_t { eTmrRunning = 0, eTmrStopped = 1, eTmrFired = 2 };

// A timer is an element of its queue (the timed or the idle queue) from construction to
// destruction. Times are milliseconds of TmrElapse, which wraps around after 2^32 ms; a timer
// is due at most 2^31 - 1 ms ahead.
//
// Layout and virtual slot order are frozen: module libraries and WinWindow, which derives
// from this class, are built against them.
class TmrTimer : public DoubleListElement {
public:
    explicit TmrTimer(eTmrType type);
    // Leaves its queue; a timed timer's departure reschedules the toolkit timer.
    ~TmrTimer() override;

    // Running; a timed timer is due an interval from now.
    virtual void TmrStart();
    // Stopped, whatever the state was.
    virtual void TmrStop();
    // The interval takes effect at the next start or period.
    virtual void TmrIntervalSet(uint32_t milliseconds);
    virtual uint32_t TmrIntervalGet();
    // Called when the timer fires. Returning 1 asks for the timer to be deleted after the call
    // (a timer never deletes itself); 0 keeps it. An exception escaping it is reported as a
    // failure of the module whose class the timer is, and the timer is stopped.
    virtual short TmrExpiry();

    short TmrNumber() const { return number; }
    eTmrType TmrType() const { return type; }
    eTmrState TmrState() const { return static_cast<eTmrState>(state); }
    uint32_t TmrDue() const { return due; }

protected:
    // The timed pass moves timers through their states.
    friend void TmrDoTimedTimers();

    short number;      // from a process-wide counter, for traces
    eTmrType type;     // fixed at construction
    uint32_t interval; // milliseconds, 1 after construction
    uint32_t due;      // TmrElapse time at which a running timed timer fires
    int32_t state;     // an eTmrState
};

// The manager's start: the queues, the timer event window and a first toolkit timer. 0 when
// one of them cannot be made; timed timers then never fire.
short TmrInit();
// The manager's end: the toolkit timer, the window and both queues with any timers left.
void TmrExit();

// The system tick count in milliseconds: monotonic, wrapping around after 2^32.
uint32_t TmrElapse();
// The timed pass: fires what is due and arms the toolkit timer for the next due time.
void TmrDoTimedTimers();
// The idle pass over idle timers: fires every running idle timer once.
void TmrDoIdleTimers();
// Event handler of the timer event window: a timer event runs the timed pass, a quit event
// allows the quit. Returns 1.
int32_t TmrWindowHandler(intptr_t win, s_event* event);
