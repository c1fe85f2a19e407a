// The three layer lists, the sentinels, the layer walk, the enabling pass, and the front, show,
// hide and show-state operations of windows.
#include "window/layers/win_layers.h"

#include <algorithm>

#include "foundation/containers/tree.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/resources/res_lookup.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/win_window.h"

namespace {

// The framework's window resource of the sentinels.
constexpr short SentinelResource = 1702;

struct LayerState {
    Tree* lists[WinLayerCount] = {};
    WinWindow* sentinels[WinSentinelCount] = {};
    // Set while the sentinels are made or deleted: windows then stay off the lists.
    bool layering = false;
    bool enabling = false;
    HWND commonDialog = 0;
};

LayerState& layers() {
    static LayerState s;
    return s;
}

// Links children to their parents. It never holds roots, so it owns nothing; child windows are
// linked to their parents whether layering runs or not.
Tree& childLinks() {
    static Tree* links = new Tree;
    return *links;
}

// WinWindow has two list-element bases; its tree element is the one the layers hold.
TreeElement* element(WinWindow* window) {
    return static_cast<TreeElement*>(window);
}

WinWindow* windowOf(DoubleListElement* element) {
    return element ? static_cast<WinWindow*>(static_cast<TreeElement*>(element)) : nullptr;
}

bool validLayer(int layer) {
    return layer >= 0 && layer < WinLayerCount;
}

// A linked element is in a list; its links are null otherwise.
bool linked(WinWindow* window) {
    return element(window)->LinkNext() != nullptr;
}

// The list of roots that holds the window, null when it is not a listed top-level window.
DoubleList* rootsOf(WinWindow* window) {
    LayerState& s = layers();
    const int layer = window->WinLayerGet();
    if (!validLayer(layer) || !s.lists[layer] || element(window)->Parent() || !linked(window))
        return nullptr;
    return s.lists[layer]->RootList();
}

// The top of a layer: its last root.
WinWindow* topOf(int layer) {
    Tree* list = layers().lists[layer];
    return list ? windowOf(list->RootList()->Last()) : nullptr;
}

// The top-level window listed directly below the window in its layer.
WinWindow* below(DoubleList* roots, WinWindow* window) {
    if (element(window) == roots->First())
        return nullptr;
    return windowOf(element(window)->LinkPrev());
}

// The walk itself: from the window (exclusive), or from the top of layer 0 when it is null, to
// the next top-level window whose deletion is not pending. The position is the window alone,
// so walks never disturb each other.
WinWindow* nextTopLevel(WinWindow* from) {
    int layer = 0;
    WinWindow* candidate = nullptr;
    if (!from) {
        candidate = topOf(0);
    } else {
        DoubleList* roots = rootsOf(from);
        if (!roots)
            return nullptr;
        layer = from->WinLayerGet();
        candidate = below(roots, from);
    }
    for (;;) {
        for (; candidate; candidate = below(layers().lists[layer]->RootList(), candidate))
            if (!candidate->WinDelayedDeletePending())
                return candidate;
        if (++layer >= WinLayerCount)
            return nullptr;
        candidate = topOf(layer);
    }
}

void deleteSentinels() {
    LayerState& s = layers();
    for (int i = WinSentinelCount - 1; i >= 0; --i) {
        delete s.sentinels[i];
        s.sentinels[i] = nullptr;
    }
}

bool sentinelsExist() {
    for (WinWindow* sentinel : layers().sentinels)
        if (!sentinel)
            return false;
    return true;
}

} // namespace

short WinLayerTopToBottom(WinWindow** window) {
    if (!window)
        return 0;
    *window = nextTopLevel(*window);
    return *window ? 1 : 0;
}

short WinLayeringStart() {
    LayerState& s = layers();
    s.layering = true;
    for (Tree*& list : s.lists)
        if (!list)
            list = new Tree;
    short made = 1;
    for (int i = WinSentinelCount - 1; i >= 0 && made; --i) {
        s.sentinels[i] = new WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal,
                                       eWinNavigateOff);
        if (s.sentinels[i]->WinCreateRes(SentinelResource) == eWinWindowCreated)
            s.sentinels[i]->WinTitleSet("Sentinel %d", i);
        else
            made = 0;
    }
    if (made) {
        // Each comes to the front after the one before, so sentinel 0 ends highest.
        for (int i = WinSentinelCount - 1; i >= 0; --i)
            s.sentinels[i]->WinFront();
    } else {
        DbgTrace("Win", "... unable to create the layer sentinels");
        deleteSentinels();
    }
    s.layering = false;
    return made;
}

void WinLayeringEnd() {
    LayerState& s = layers();
    s.layering = true;
    deleteSentinels();
    s.layering = false;
    for (Tree*& list : s.lists) {
        if (!list)
            continue;
        // The windows left belong to their creators: they only leave the list.
        DoubleList* roots = list->RootList();
        while (DoubleListElement* root = roots->First())
            roots->Detach(root);
        delete list;
        list = nullptr;
    }
}

void WinLayerAttach(WinWindow* window, WinWindow* parent, eWinLayer layer) {
    LayerState& s = layers();
    if (!window || s.layering)
        return;
    if (parent) {
        childLinks().AttachChildAtTail(element(parent), element(window));
        return;
    }
    if (validLayer(layer) && s.lists[layer])
        s.lists[layer]->AttachChildAtTail(nullptr, element(window));
}

void WinLayerDetach(WinWindow* window, eWinLayer layer) {
    if (!window)
        return;
    WinModalForget(window);
    LayerState& s = layers();
    if (s.layering || !linked(window))
        return;
    if (TreeElement* parent = element(window)->Parent()) {
        parent->ChildList()->Detach(element(window));
        return;
    }
    if (validLayer(layer) && s.lists[layer])
        s.lists[layer]->RootList()->Detach(element(window));
}

Tree* WinLayerList(eWinLayer layer) {
    return validLayer(layer) ? layers().lists[layer] : nullptr;
}

WinWindow* WinLayerSentinel(short index) {
    return index >= 0 && index < WinSentinelCount ? layers().sentinels[index] : nullptr;
}

void WinLayerToTop(WinWindow* window) {
    if (!window || layers().layering || !linked(window))
        return;
    if (TreeElement* parent = element(window)->Parent()) {
        DoubleList* siblings = parent->ChildList();
        siblings->Detach(element(window));
        siblings->AttachAtTail(element(window));
        return;
    }
    if (DoubleList* roots = rootsOf(window)) {
        roots->Detach(element(window));
        roots->AttachAtTail(element(window));
    }
}

WinWindow* WinLayerInsertAfter(WinWindow* window) {
    if (!window || !sentinelsExist())
        return nullptr;
    const int layer = window->WinLayerGet();
    if (!validLayer(layer))
        return nullptr;
    WinWindow* shown = nullptr;
    for (WinWindow* seen = nextTopLevel(nullptr); seen; seen = nextTopLevel(seen)) {
        if (seen == window) {
            if (shown && shown->WinLayerGet() == layer)
                return shown;
            return layers().sentinels[layer];
        }
        if (seen->WinXvtGet() != NULL_WIN && seen->WinIsVisible())
            shown = seen;
    }
    return nullptr;
}

WinWindow* WinLayerFindNative(HWND native) {
    if (native == 0)
        return nullptr;
    for (WinWindow* window = nextTopLevel(nullptr); window; window = nextTopLevel(window))
        if (window->WinHandleGet() == native)
            return window;
    return nullptr;
}

void WinLayerEnable(WinWindow* except) {
    LayerState& s = layers();
    if (s.enabling)
        return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(s.enabling);

    bool allowed = s.commonDialog == 0;
    WinWindow* document = nullptr;
    for (WinWindow* window = nextTopLevel(nullptr); window; window = nextTopLevel(window)) {
        const WINDOW win = window->WinXvtGet();
        if (window->WinParent() || window == except || win == NULL_WIN || !window->WinIsVisible())
            continue;
        xvt_vobj_set_enabled(win, allowed ? 1 : 0);
        const eWinLayer layer = window->WinLayerGet();
        if (layer == eWinLayerModal)
            allowed = false;
        if (!document && layer == eWinLayerDocument)
            document = window;
    }
    // A modal window went away and nothing blocks any more: the top document takes the focus.
    if (allowed && document && except && except->WinLayerGet() == eWinLayerModal)
        document->WinFront();
}

HWND WinCommonDialogGet() {
    return layers().commonDialog;
}

void WinCommonDialogSet(HWND dialog) {
    layers().commonDialog = dialog;
}

short WinWindow::WinFront() {
    const WINDOW win = WinXvtGet();
    if (win == NULL_WIN)
        return 0;
    xvt_vobj_raise(win);
    // The focus only goes to a window that can take it: it and its ancestors, up to four of
    // them, enabled.
    WinWindow* window = this;
    for (int level = 0; window && level <= 4; ++level, window = window->WinParent())
        if (!xvt_vobj_is_enabled(window->WinXvtGet()))
            return 0;
    if (WinXvtGet() == NULL_WIN)
        return 0;
    xvt_scr_set_focus_vobj(WinXvtGet());
    return 1;
}

void WinWindow::WinShow() {
    xvt_vobj_set_visible(WinXvtGet(), 1);
    WinLayerEnable();
}

void WinWindow::WinHide() {
    WinModalExit();
    WinLayerEnable(this);
    xvt_vobj_set_visible(WinXvtGet(), 0);
}

short WinWindow::WinIsVisible() {
    const WINDOW win = WinXvtGet();
    return win != NULL_WIN && xvt_native_is_visible(xvt_native_handle(win)) ? 1 : 0;
}

void WinWindow::WinShowState(eWinShow showState) {
    if (WinXvtGet() == NULL_WIN)
        return;
    WinFront();
    WinShow();
    const HWND native = xvt_native_handle(WinXvtGet());
    switch (showState) {
    case eWinShowNormal:
        xvt_native_show(native, NSW_SHOWNORMAL);
        break;
    case eWinShowMinimized:
        xvt_native_show(native, NSW_SHOWMINIMIZED);
        break;
    case eWinShowMaximized:
        xvt_native_show(native, NSW_SHOWMAXIMIZED);
        break;
    default:
        break;
    }
    WinLayerEnable();
}

short WinWindow::WinIsNormal() {
    const WINDOW win = WinXvtGet();
    if (win == NULL_WIN)
        return 1;
    const HWND native = xvt_native_handle(win);
    return xvt_native_is_minimized(native) || xvt_native_is_maximized(native) ? 0 : 1;
}

short WinWindow::WinIsMinimized() {
    const WINDOW win = WinXvtGet();
    return win != NULL_WIN && xvt_native_is_minimized(xvt_native_handle(win)) ? 1 : 0;
}

short WinWindow::WinIsMaximized() {
    const WINDOW win = WinXvtGet();
    return win != NULL_WIN && xvt_native_is_maximized(xvt_native_handle(win)) ? 1 : 0;
}

void WinWindow::WinDrawIcon(LPNT point, short icon) {
    DbgTrace("Win", "Icon Draw(%d) '%s'", winNumber, winTitle ? winTitle : "");
    RCT frame{};
    const PICTURE picture = TskResIconLoad(winModule, icon, &frame);
    if (picture == NULL_PICT) {
        DbgTrace("Win", "... icon resource does not exist");
        return;
    }
    const PNT at = WinDevicePntClamp(WinFramePntToDevice(*winFrameCurrent, point));
    // The icon keeps its natural size; its far edges stop at the toolkit's limit too.
    const auto edge = [](int16_t from, int32_t size) {
        return static_cast<int16_t>(std::min<int32_t>(from + size, 32767));
    };
    const RCT where{at.v, at.h, edge(at.v, frame.bottom - frame.top),
                    edge(at.h, frame.right - frame.left)};
    xvt_dwin_draw_pict(WinXvtGet(), picture, &where);
    xvt_pict_destroy(picture);
}
