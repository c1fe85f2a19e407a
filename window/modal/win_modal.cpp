// The modal wait, mouse-move events and pointer capture, the caret and the cursor of a window.
#include <vector>

#include "foundation/debug/dbg_trace.h"
#include "task/hook/tsk_hook.h"
#include "task/timers/tmr_timer.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/win_handler.h"
#include "window/win_window.h"

namespace {

// While a wait unwinds after its exit, only creation, destroy, focus, size, update and user
// events get through: the input queued behind the click that ended the wait is dropped.
constexpr uint32_t ModalUnwindMask = 0x8001Fu;

// Spin steps closer together than this are skipped.
constexpr uint32_t SpinInterval = 101;

// One running wait. The window may be deleted while its wait runs; the wait then ends without
// touching the object again.
struct ModalWait {
    WinWindow* window;
    bool waiting;
    bool gone;
};

struct ModalState {
    short depth = 0;
    std::vector<ModalWait*> waits;
    bool spun = false;
    uint32_t lastSpin = 0;
};

ModalState& modal() {
    static ModalState s;
    return s;
}

bool isWaitable(WinWindow* window) {
    return !window->WinParent() && window->WinLayerGet() == eWinLayerModal &&
           window->WinIsVisible();
}

// Nobody can close the waiting window: it is closed as its close box would close it, and a
// window that stays open all the same ends its wait, so that the wait never waits on nobody.
void closeUnanswered(WinWindow* window, const ModalWait& wait) {
    EVENT close{};
    close.type = E_CLOSE;
    xvt_win_dispatch_event(window->WinXvtGet(), &close);
    if (!wait.gone && wait.waiting && window->WinModalWaiting())
        window->WinModalExit();
}

} // namespace

int WinModalSituationCount() {
    int count = WinCommonDialogGet() != 0 ? 1 : 0;
    WinWindow* window = nullptr;
    while (WinLayerTopToBottom(&window))
        if (isWaitable(window) && window->WinModalWaiting())
            ++count;
    return count;
}

void WinModalForget(WinWindow* window) {
    for (ModalWait* wait : modal().waits)
        if (wait->window == window) {
            wait->waiting = false;
            wait->gone = true;
        }
}

void WinWindow::WinModalWait() {
    if (!isWaitable(this))
        return;
    ModalState& s = modal();
    TskIdleSet(0);
    const uint32_t saved = WinEventMaskGet();
    WinEventMaskSet(EM_ALL);
    ++s.depth;
    DbgTrace("WinEvents", "ModalWait Nesting IN: %d", s.depth);

    ModalWait wait{this, true, false};
    s.waits.push_back(&wait);
    winModalWaitingFlag = 1;
    char title[1024];
    if (xvt_app_unattended_answer("modal window", WinTitleGet(title, sizeof title), nullptr,
                                  "closed"))
        closeUnanswered(this, wait);
    // Everything, nested waits of other windows included, happens inside this loop. A window
    // that lost its toolkit window without an exit can never be answered: its wait ends too.
    while (wait.waiting && winModalWaitingFlag && WinXvtGet() != NULL_WIN)
        xvt_app_process_pending_events();
    for (auto it = s.waits.begin(); it != s.waits.end(); ++it)
        if (*it == &wait) {
            s.waits.erase(it);
            break;
        }

    --s.depth;
    DbgTrace("WinEvents", "ModalWait Nesting OUT: %d", s.depth);
    WinEventMaskSet(saved);
    if (WinModalSituationCount() == 0)
        TskIdleSet(1);
    if (wait.gone)
        return;
    winModalWaitingFlag = 0;
    DbgTrace("WinEvents", "WinModalWaitDone(%d)", winNumber);
    WinModalWaitDone();
}

short WinWindow::WinModalWaiting() {
    return winModalWaitingFlag;
}

void WinWindow::WinModalExit() {
    if (!winModalWaitingFlag || !isWaitable(this))
        return;
    DbgTrace("WinEvents", "ModalWait Nesting DONE: %d", modal().depth);
    winModalWaitingFlag = 0;
    for (ModalWait* wait : modal().waits)
        if (wait->window == this)
            wait->waiting = false;
    WinEventMaskSet(ModalUnwindMask);
}

// ---- Mouse ----

short WinWindow::WinMouseInClient() {
    return xvt_win_is_pointer_in_client(WinXvtGet()) ? 1 : 0;
}

void WinWindow::WinMouseMoveOn() {
    const WINDOW win = WinXvtGet();
    xvt_win_set_event_mask(win, xvt_win_get_event_mask(win) | (1u << E_MOUSE_MOVE));
}

void WinWindow::WinMouseMoveOff() {
    const WINDOW win = WinXvtGet();
    xvt_win_set_event_mask(win, xvt_win_get_event_mask(win) & ~(1u << E_MOUSE_MOVE));
}

void WinWindow::WinMouseTrapOn() {
    xvt_win_trap_pointer(WinXvtGet());
}

void WinWindow::WinMouseTrapOff() {
    xvt_win_release_pointer();
}

// ---- Caret ----

void WinWindow::WinCaretOn(int32_t h, int32_t v) {
    const WINDOW win = WinXvtGet();
    const PNT position{WinDeviceClamp(WinFrameToDeviceV(*winFrameCurrent, v)),
                       WinDeviceClamp(WinFrameToDeviceH(*winFrameCurrent, h))};
    xvt_win_set_caret_pos(win, position);
    xvt_win_set_caret_visible(win, 1);
}

void WinWindow::WinCaretOff() {
    xvt_win_set_caret_visible(WinXvtGet(), 0);
}

void WinWindow::WinCaretDimensionSet(short width, short height) {
    xvt_win_set_caret_size(WinXvtGet(), WinFrameDistToDeviceH(*winFrameCurrent, width),
                           WinFrameDistToDeviceV(*winFrameCurrent, height));
}

// ---- Cursor ----

short WinWindow::WinCursorGet() {
    return winCursor;
}

void WinWindow::WinCursorSet(short cursor) {
    winCursor = cursor;
    xvt_win_set_cursor(WinXvtGet(), cursor);
}

void WinWindow::WinCursorSpinSet(short first, short second, short third, short fourth) {
    winCursorSpin[0] = first;
    winCursorSpin[1] = second;
    winCursorSpin[2] = third;
    winCursorSpin[3] = fourth;
}

void WinWindow::WinCursorSpin() {
    ModalState& s = modal();
    const uint32_t now = TmrElapse();
    if (s.spun && now - s.lastSpin < SpinInterval)
        return;
    s.spun = true;
    s.lastSpin = now;
    short next = winCursorSpin[0];
    if (winCursor == winCursorSpin[0])
        next = winCursorSpin[1];
    else if (winCursor == winCursorSpin[1])
        next = winCursorSpin[2];
    else if (winCursor == winCursorSpin[2])
        next = winCursorSpin[3];
    WinCursorSet(next);
}
