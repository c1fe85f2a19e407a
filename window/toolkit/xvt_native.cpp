// The native side of the toolkit layer: the hooks, native handles, sent and posted native
// messages, the pending-message test and the idle detection.
#include "window/toolkit/xvt_native_p.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

#include <deque>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

struct Message {
    HWND window;
    unsigned message;
    unsigned wParam;
    unsigned long lParam;
};

class MessageQueue;

struct NativeState {
    XVT_EVENT_HOOK hook = nullptr;
    XVT_CREATEWINDOW_HOOK createHook = nullptr;
    HWND next = 0x20000;
    std::deque<Message> queue;
    MessageQueue* object = nullptr;
    int deliveryType = 0;
    // Something other than the layer's own deliveries happened since the last idle message.
    bool activity = true;
    // The pending-message test may answer "nothing waiting" once.
    bool quiet = true;
    // Depth of idle-message deliveries in progress.
    int idle = 0;
};

NativeState& state() {
    static NativeState* s = new NativeState;
    return *s;
}

void deliverNext() {
    NativeState& s = state();
    if (s.queue.empty())
        return;
    const Message m = s.queue.front();
    s.queue.pop_front();
    if (!s.hook)
        return;
    const bool idle = m.message == NM_IDLE;
    if (idle) {
        // Everything posted before the idle message has been handled: a quiet moment.
        s.activity = false;
        s.quiet = true;
        ++s.idle;
    }
    long result = 0;
    s.hook(m.window, m.message, m.wParam, m.lParam, &result);
    if (idle)
        --s.idle;
}

bool idleQueued() {
    for (const Message& m : state().queue)
        if (m.message == NM_IDLE)
            return true;
    return false;
}

// Receives the posted messages and watches every event of the application for activity.
class MessageQueue : public QObject {
public:
    using QObject::QObject;

protected:
    bool event(QEvent* event) override {
        if (event->type() != state().deliveryType)
            return QObject::event(event);
        deliverNext();
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        NativeState& s = state();
        // What an idle pass itself causes is not new activity, or passes would chase each other.
        if (watched != this && s.idle == 0) {
            s.activity = true;
            s.quiet = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The event loop is about to wait: after activity, the hook gets an idle message.
void aboutToBlock() {
    NativeState& s = state();
    if (!s.activity || !s.hook || s.idle > 0 || idleQueued())
        return;
    s.activity = false;
    xvt_native_post(xvt_native_handle(xvtTaskWindow()), NM_IDLE, 0, 0);
}

} // namespace

void xvtNativeStart() {
    NativeState& s = state();
    if (s.object || !xvtApp())
        return;
    s.deliveryType = QEvent::registerEventType();
    s.object = new MessageQueue(xvtApp());
    xvtApp()->installEventFilter(s.object);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, s.object,
                         aboutToBlock);
}

XVT_EVENT_HOOK xvtEventHook() {
    return state().hook;
}
void xvtEventHookSet(XVT_EVENT_HOOK hook) {
    state().hook = hook;
}
XVT_CREATEWINDOW_HOOK xvtCreateWindowHook() {
    return state().createHook;
}
void xvtCreateWindowHookSet(XVT_CREATEWINDOW_HOOK hook) {
    state().createHook = hook;
}

HWND xvtNativeAssign() {
    NativeState& s = state();
    if (s.next == 0)
        s.next = 0x20000;
    return s.next++;
}

long xvt_native_send(HWND window, unsigned message, unsigned wParam, unsigned long lParam) {
    XVT_EVENT_HOOK hook = state().hook;
    if (!hook)
        return 0;
    long result = 0;
    hook(window, message, wParam, lParam, &result);
    return result;
}

short xvt_native_post(HWND window, unsigned message, unsigned wParam, unsigned long lParam) {
    NativeState& s = state();
    if (!s.object)
        return 0;
    s.queue.push_back(Message{window, message, wParam, lParam});
    QCoreApplication::postEvent(s.object, new QEvent(static_cast<QEvent::Type>(s.deliveryType)));
    return 1;
}

short xvt_native_pending(void) {
    NativeState& s = state();
    if (!s.queue.empty())
        return 1;
    if (s.quiet) {
        s.quiet = false;
        return 0;
    }
    return 1;
}
