// The native side of the toolkit layer: the hooks, native handles, sent and posted native
// messages, the pending-message test and the idle detection.
#include "window/toolkit/xvt_native_p.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>

#include <deque>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_keys_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

struct Message {
    HWND window;
    unsigned message;
    unsigned wParam;
    unsigned long lParam;
};

class MessageQueue;
void systemColorsChanged();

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
    // Whether the application was active when the hook last heard of it.
    int active = -1;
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
        if (watched == xvtApp() && event->type() == QEvent::ApplicationPaletteChange)
            systemColorsChanged();
        // What an idle pass itself causes is not new activity, or passes would chase each other.
        if (watched != this && s.idle == 0) {
            s.activity = true;
            s.quiet = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The desktop's colours changed: the task window hears it first, then every top-level window.
void systemColorsChanged() {
    const WINDOW task = xvtTaskWindow();
    xvtNativeDeliver(xvt_native_handle(task), NM_SYSCOLORCHANGE, 0, 0);
    for (WINDOW win : xvtWindowsAll()) {
        const XvtWindow* window = xvtWindowFind(win);
        if (win != task && window && xvtWindowIsTopLevel(window))
            xvtNativeDeliver(window->native, NM_SYSCOLORCHANGE, 0, 0);
    }
}

// The application came to the foreground (one of its windows became active) or went to the
// background: the task window hears it once per change.
void applicationStateChanged(Qt::ApplicationState applicationState) {
    NativeState& s = state();
    const int active = applicationState == Qt::ApplicationActive ? 1 : 0;
    if (active == s.active)
        return;
    s.active = active;
    if (!active)
        xvtKeysForget();
    xvtNativeDeliver(xvt_native_handle(xvtTaskWindow()), NM_ACTIVATEAPP,
                     static_cast<unsigned>(active), 0);
}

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
    s.active = QGuiApplication::applicationState() == Qt::ApplicationActive ? 1 : 0;
    QObject::connect(xvtApp(), &QGuiApplication::applicationStateChanged, s.object,
                     applicationStateChanged);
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

bool xvtNativeDeliver(HWND window, unsigned message, unsigned wParam, unsigned long lParam,
                      long* result) {
    long answer = 0;
    XVT_EVENT_HOOK hook = state().hook;
    const bool goOn = !hook || hook(window, message, wParam, lParam, &answer) != 0;
    if (result)
        *result = answer;
    return goOn;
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
