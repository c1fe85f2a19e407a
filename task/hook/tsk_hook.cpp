// The native event hook and the create-window hook: the operating system's messages that the
// toolkit does not turn into events, and the idle pass they drive.
#include "task/hook/tsk_hook.h"

#include <strings.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/config/ini.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/errors/err.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/paths/file_path.h"
#include "picture/clp_clipboard.h"
#include "picture/prt_control.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main.h"
#include "task/tsk_main_p.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_menu.h"
#include "window/win_handler.h"
#include "window/win_window.h"

namespace {

// More than this many non-client hits in a row are stopped.
constexpr short NonClientRunLimit = 10;

// The minimum tracking size of a document window, in pixels.
constexpr int32_t MinimumTrackWidth = 160;
constexpr int32_t MinimumTrackHeight = 120;

// At most this many windows take part in the z-order restore and in minimising.
constexpr size_t WindowLimit = 100;

struct HookState {
    short nonClientRun = 0;
    short sizing = 0;
    short idle = 1;
    short peekGuard = 0;
    WinWindow* awaited = nullptr;
    // -1 until the configuration was read; 1 when maximised windows cover the whole screen.
    short maximizeMode = -1;
    // Set while resume restores the z-order from the layers: the layers stay as they are.
    bool restoring = false;
    // The windows minimising the application hid, for the restore.
    std::vector<HWND> hidden;
};

HookState& state() {
    static HookState s;
    return s;
}

WINDOW taskWindow() {
    return static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

HWND taskNative() {
    return xvt_native_handle(taskWindow());
}

// ---- Module passes ----

template <typename Call> void eachInitialisedModule(Call call) {
    DoubleList* list = TskModuleList();
    if (!list)
        return;
    list->Reset();
    while (DoubleListElement* element = list->Next()) {
        TskVezoModule* module = static_cast<TskVezoModule*>(element);
        if (module->TskInitSuccessful() == 1)
            call(module);
        list->GoTo(module);
    }
}

// The part of a long name that a message shows.
constexpr size_t ShownNameLimit = 60;

// A name that ends with a separator names a directory, not a file.
bool namesFile(const std::string& name) {
    return !name.empty() && name.back() != '/' && name.back() != '\\';
}

void handOver(const std::string& name) {
    if (name.empty())
        return;
    FilePath file;
    if (!file.FileStringSet(name.c_str())) {
        // A path that does not fit would name another file: it goes to nobody.
        if (namesFile(name))
            TskError("The file '%s%s' was not handed over: its path is longer than %d characters",
                     name.substr(0, ShownNameLimit).c_str(),
                     name.size() > ShownNameLimit ? "..." : "", DirPathSize - 1);
        return;
    }
    TskFileHandOver(&file);
}

// ---- Command line ----

// A text that begins with a double quote holds quoted names: each runs from a quote to the next
// one that is not escaped (a backslash before a double quote or a backslash stands for that
// character), and whatever lies between two names separates them. Any other text holds names
// separated by blanks.
void commandLineFiles(const char* text) {
    if (!text || !*text)
        return;
    std::string name;
    if (text[0] != '"') {
        for (const char* at = text;; ++at) {
            if (*at != ' ' && *at != '\0') {
                name += *at;
                continue;
            }
            handOver(name);
            if (*at == '\0')
                return;
            name.clear();
        }
    }
    bool inside = false;
    for (const char* at = text; *at; ++at) {
        if (!inside) {
            inside = *at == '"';
            continue;
        }
        if (*at == '\\' && (at[1] == '"' || at[1] == '\\')) {
            name += *++at;
        } else if (*at == '"') {
            handOver(name);
            name.clear();
            inside = false;
        } else {
            name += *at;
        }
    }
    // A name whose closing quote is missing ends with the text.
    if (inside)
        handOver(name);
}

void copyData(const NM_COPYDATASTRUCT* data) {
    if (!data || data->id != TskCopyDataCommandLine || !data->data || data->size == 0)
        return;
    // The text ends at its terminator or at the end of the data, whichever comes first.
    const char* text = static_cast<const char*>(data->data);
    commandLineFiles(std::string(text, strnlen(text, data->size)).c_str());
}

// ---- Dropped files ----

void droppedFiles(const struct NM_DROPFILES* drop) {
    if (!drop || !drop->files)
        return;
    for (uint32_t i = 0; i < drop->count; ++i)
        if (const char* path = drop->files[i])
            handOver(path);
}

// ---- Pending messages and the idle pass ----

short pending() {
    HookState& s = state();
    // Asked again from inside the test: answer "pending", so nothing runs nested.
    if (s.peekGuard)
        return 1;
    s.peekGuard = 1;
    const short waiting = xvt_native_pending();
    s.peekGuard = 0;
    return waiting;
}

// True when the pass carried out an approved quit: the program has been shut down.
bool idlePass() {
    HookState& s = state();
    while (s.idle && !s.sizing && !pending()) {
        if (TskQuitCarryOut())
            return true;
        TmrDoIdleTimers();
        WinDelayedDeleteSweep();
        if (!TskIsSuspended())
            ErrReport();
    }
    return false;
}

// ---- Maximising ----

short maximizeMode() {
    HookState& s = state();
    if (s.maximizeMode < 0) {
        char value[64] = "";
        IniGetString(eIniFileSettings, "System", "WindowMaximize", "UnderTask", value,
                     sizeof value);
        s.maximizeMode = strcasecmp(value, "Full") == 0 ? 1 : 0;
    }
    return s.maximizeMode;
}

void minMaxInfo(HWND window, NM_MINMAXINFO* info) {
    if (!info)
        return;
    const HWND task = taskNative();
    if (window == task)
        return;
    WinWindow* object = WinLayerFindNative(window);
    if (object && object->WinLayerGet() == eWinLayerDocument) {
        info->minTrackSize.x = MinimumTrackWidth;
        info->minTrackSize.y = MinimumTrackHeight;
    }
    if (maximizeMode() != 0)
        return;
    RCT outer;
    if (!xvt_vobj_get_outer_rect(taskWindow(), &outer))
        return;
    // Maximised windows fill the screen below the task window.
    const int32_t moved = outer.bottom - info->maxPosition.y;
    info->maxPosition.y = outer.bottom;
    info->maxSize.y -= moved;
}

// ---- Layer z-order ----

void windowPosChanging(HWND window, NM_WINDOWPOS* position) {
    if (!position)
        return;
    const bool noActivate = position->flags & SWP_NOACTIVATE;
    const bool noZOrder = position->flags & SWP_NOZORDER;
    const bool show = position->flags & SWP_SHOWWINDOW;
    if (noActivate && noZOrder && !show)
        return;
    WinWindow* object = WinLayerFindNative(window);
    if (!object)
        return;
    // A show keeps the layer order; any other change brings the window to the top of its layer.
    if (!(noActivate && noZOrder) && !TskIsSuspended() && !state().restoring)
        WinLayerToTop(object);
    if (WinWindow* after = WinLayerInsertAfter(object)) {
        position->flags &= ~static_cast<uint32_t>(SWP_NOZORDER);
        position->insertAfter = after->WinHandleGet();
    }
}

// ---- Suspend and resume ----

void suspend() {
    TskActiveModuleSet(nullptr);
    eachInitialisedModule([](TskVezoModule* module) {
        DbgTrace("Tsk", "ZK Suspend: %s", module->TskVezoName());
        TskModuleCallVoid(module, "TskSuspend", [&] { module->TskSuspend(); });
    });
    // Other applications may use the windows' owner while the program is in the background.
    WinWindow* window = nullptr;
    while (WinLayerTopToBottom(&window))
        if (window->WinXvtGet() != NULL_WIN)
            xvt_vobj_set_enabled(window->WinXvtGet(), 1);
    // Other programs may not read the program's own pictures: a bitmap of them goes along.
    ClpSuspendConvert();
    TskSuspendedSet(1);
}

void restoreZOrder() {
    std::vector<HWND> order;
    if (HWND dialog = WinCommonDialogGet())
        order.push_back(dialog);
    WinWindow* window = nullptr;
    while (order.size() < WindowLimit && WinLayerTopToBottom(&window))
        if (window->WinXvtGet() != NULL_WIN && window->WinHandleGet() != 0)
            order.push_back(window->WinHandleGet());
    HookState& s = state();
    s.restoring = true;
    HWND above = NM_HWND_TOP;
    for (HWND native : order) {
        xvt_native_set_pos(native, above, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        above = native;
    }
    s.restoring = false;
}

void resume() {
    if (!TskIsSuspended())
        return;
    TskSuspendedSet(0);
    PrtRenewSet();
    restoreZOrder();
    WinLayerEnable();
    eachInitialisedModule([](TskVezoModule* module) {
        DbgTrace("Tsk", "ZK Resume : %s", module->TskVezoName());
        TskModuleCallVoid(module, "TskResume", [&] { module->TskResume(); });
    });
}

// ---- Minimise and restore of the application ----

void minimiseAll() {
    HookState& s = state();
    const HWND task = taskNative();
    s.hidden.clear();
    WinWindow* window = nullptr;
    size_t seen = 0;
    while (seen < WindowLimit && WinLayerTopToBottom(&window)) {
        const HWND native = window->WinHandleGet();
        // The task window itself goes down to the task bar, where the user finds it again.
        if (window->WinXvtGet() == NULL_WIN || native == 0 || native == task)
            continue;
        ++seen;
        if (xvt_native_show(native, NSW_HIDE))
            s.hidden.push_back(native);
    }
}

void restoreAll() {
    HookState& s = state();
    const std::vector<HWND> hidden = std::move(s.hidden);
    s.hidden.clear();
    for (HWND native : hidden)
        xvt_native_show(native, NSW_SHOW);
    WinLayerEnable();
}

void systemCommand(HWND window, unsigned command, short& go) {
    const bool task = window == taskNative();
    switch (command & 0xFFF0u) {
    case NSC_MINIMIZE:
        if (task)
            minimiseAll();
        break;
    case NSC_RESTORE:
        if (task)
            restoreAll();
        break;
    case NSC_MOVE:
        // Maximised windows stay where they are.
        if (xvt_native_is_maximized(window))
            go = 0;
        break;
    default:
        break;
    }
}

void colourChange(HWND window) {
    if (window != taskNative())
        return;
    WinWindow* top = nullptr;
    while (WinLayerTopToBottom(&top))
        WinUserEventSend(top, WinUserColorChange);
}

void menuBefore(HWND window, unsigned hit) {
    if (hit != NM_HT_MENU && hit != NM_HT_SYSMENU)
        return;
    if (WinWindow* object = WinLayerFindNative(window))
        WinUserEventSend(object, WinUserMenuBefore);
}

} // namespace

short TskEventHook(HWND window, unsigned message, unsigned wParam, unsigned long lParam,
                   long* result) {
    if (result)
        *result = 0;
    HookState& s = state();
    short go = 1;

    switch (message) {
    case NM_NCHITTEST:
    case NM_NCLBUTTONDOWN:
    case NM_NCRBUTTONDOWN:
    case NM_NCMBUTTONDOWN:
        if (s.nonClientRun > NonClientRunLimit)
            go = 0;
        if (s.nonClientRun < SHRT_MAX)
            ++s.nonClientRun;
        break;
    default:
        s.nonClientRun = 0;
        break;
    }

    if (message == NM_ENTERSIZEMOVE)
        s.sizing = 1;
    else if (message == NM_EXITSIZEMOVE || message == NM_NCMOUSEMOVE)
        s.sizing = 0;

    switch (message) {
    case NM_CREATE:
        if (WinWindow* awaited = s.awaited) {
            s.awaited = nullptr;
            awaited->WinHandleSet(window);
        }
        break;
    case NM_SYSCOLORCHANGE:
        colourChange(window);
        break;
    case NM_ACTIVATEAPP:
        if (window == taskNative()) {
            if (wParam)
                resume();
            else
                suspend();
        }
        break;
    case NM_GETMINMAXINFO:
        minMaxInfo(window, reinterpret_cast<NM_MINMAXINFO*>(lParam));
        go = 0;
        break;
    case NM_WINDOWPOSCHANGING:
        windowPosChanging(window, reinterpret_cast<NM_WINDOWPOS*>(lParam));
        break;
    case NM_COPYDATA:
        copyData(reinterpret_cast<const NM_COPYDATASTRUCT*>(lParam));
        break;
    case NM_NCLBUTTONDOWN:
        menuBefore(window, wParam);
        break;
    case NM_SYSCOMMAND:
        systemCommand(window, wParam, go);
        break;
    case NM_DROPFILES:
        droppedFiles(reinterpret_cast<const struct NM_DROPFILES*>(lParam));
        break;
    case NM_IDLE:
        // After shutdown nothing is pumped any more.
        if (idlePass())
            return go;
        break;
    default:
        break;
    }

    // The idle pump: once the queue is empty the idle pass gets its message.
    if (s.idle && !s.sizing && !pending())
        xvt_native_post(taskNative(), NM_IDLE, 0, 0);
    return go;
}

HWND TskCreateWindowHook(uint32_t*, const char**, const char**, uint32_t* style, int32_t*, int32_t*,
                         int32_t*, int32_t*, HWND*, uintptr_t*, HINSTANCE*, void**) {
    if (style && !(*style & NWS_CHILD))
        *style |= NWS_POPUP;
    return 0;
}

void TskHooksInstall() {
    // The configuration is read again by the first maximising after every installation.
    state().maximizeMode = -1;
    XVT_EVENT_HOOK hook = &TskEventHook;
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<intptr_t>(hook));
    XVT_CREATEWINDOW_HOOK createHook = &TskCreateWindowHook;
    xvt_vobj_set_attr(NULL_WIN, ATTR_CREATEWINDOW_HOOK, reinterpret_cast<intptr_t>(createHook));
}

void TskHooksRemove() {
    xvt_vobj_set_attr(NULL_WIN, ATTR_CREATEWINDOW_HOOK, 0);
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
}

void TskAwaitedWindowSet(WinWindow* window) {
    state().awaited = window;
}

void TskIdleSet(short allowed) {
    state().idle = allowed ? 1 : 0;
}

short TskIdleGet() {
    return state().idle;
}

short TskSizingGet() {
    return state().sizing;
}

short TskGetKeyDown(short key) {
    return xvt_key_is_down(key) ? 1 : 0;
}
