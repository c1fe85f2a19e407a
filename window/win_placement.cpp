// A window's rectangles, invalidation, translation between windows, moving, rule-based
// placement and saved positions. A window's own rectangles are in its own logical coordinates;
// its position is in its parent's logical coordinates, or for a top-level window in screen
// logical coordinates (14 units per pixel).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/config/ini.h"
#include "foundation/config/ini_p.h"
#include "foundation/utilities/utl_system.h"
#include "graphics/coords/win_coord_frame.h"
#include "window/win_window.h"

namespace {

// Screen logical coordinates: 1:1 on a 72-per-inch screen, no offset.
const WinCoordFrame screenFrame{};

bool isEmpty(const RCT& r) {
    return r.bottom <= r.top || r.right <= r.left;
}

int32_t percentOf(int32_t extent, short percent) {
    return static_cast<int32_t>(static_cast<int64_t>(extent) * percent / 100);
}

// One axis of WinPosition without rule 2, which comes after both axes.
void placeAxis(int32_t& nearEdge, int32_t& farEdge, int32_t containerNear, int32_t containerFar,
               eWinPos nearRule, short nearPercent, eWinPos farRule, short farPercent,
               int32_t size) {
    const int32_t extent = containerFar - containerNear;
    const int32_t centred = containerNear + (extent - size) / 2;
    const auto outside = [&](int32_t edge) { return edge < containerNear || edge > containerFar; };
    switch (nearRule) {
    case eWinPosCenter:
        nearEdge = centred;
        break;
    case eWinPosSet:
        nearEdge = containerNear + percentOf(extent, nearPercent);
        break;
    case eWinPosOutside:
        if (outside(nearEdge))
            nearEdge = containerNear + percentOf(extent, nearPercent);
        break;
    case eWinPosClamp:
        if (nearEdge > containerFar)
            nearEdge = containerFar - percentOf(extent, nearPercent);
        else if (nearEdge < containerNear)
            nearEdge = containerNear + percentOf(extent, nearPercent);
        break;
    default:
        break;
    }
    switch (farRule) {
    case eWinPosCenter:
        farEdge = centred + size;
        break;
    case eWinPosSet:
        farEdge = containerFar - percentOf(extent, farPercent);
        break;
    case eWinPosOutside:
        // The far edge takes the near edge's percentage.
        if (outside(farEdge))
            farEdge = containerFar - percentOf(extent, nearPercent);
        break;
    case eWinPosClamp:
        if (farEdge > containerFar)
            farEdge = containerFar - percentOf(extent, farPercent);
        else if (farEdge < containerNear)
            farEdge = containerNear + percentOf(extent, farPercent);
        break;
    default:
        break;
    }
}

// One axis of a window brought onto the screen's extent keeping its size: the far edge is
// clamped first, then the near edge, which wins when the window is larger than the screen.
void ontoScreen(int32_t& nearEdge, int32_t size, int32_t extent) {
    int32_t farEdge = nearEdge + size;
    farEdge = farEdge > extent ? extent : farEdge < 0 ? 0 : farEdge;
    nearEdge = farEdge - size;
    nearEdge = nearEdge > extent ? extent : nearEdge < 0 ? 0 : nearEdge;
}

std::string keyWith(const char* key, const char* suffix) {
    return std::string(key) + suffix;
}

// The window sits in its parent's client area: a parent window whose toolkit window holds it,
// unless the window is a dialog, which stands on the desktop.
bool isChildWindow(WinWindow* window) {
    WinWindow* parent = window->WinParent();
    if (!parent || parent->WinXvtGet() == NULL_WIN)
        return false;
    const WIN_TYPE type = xvt_vobj_get_type(window->WinXvtGet());
    return type != W_MODAL && type != W_MODELESS;
}

// The frame that converts the window's position: the parent's for a child window, the
// screen's otherwise.
const WinCoordFrame& positionFrame(WinWindow* window, WINDOW* container) {
    if (isChildWindow(window)) {
        WinWindow* parent = window->WinParent();
        *container = parent->WinXvtGet();
        return *parent->WinFrameCurrentGet();
    }
    *container = NULL_WIN;
    return screenFrame;
}

// The client area in the container's pixels (the parent's client area, or the screen).
bool clientInContainer(WINDOW target, WINDOW container, RCT* placed) {
    RCT client;
    if (!xvt_vobj_get_client_rect(target, &client))
        return false;
    PNT origin{client.top, client.left};
    xvt_vobj_translate_points(target, container, &origin, 1);
    *placed = RCT{origin.v, origin.h, static_cast<int16_t>(origin.v + client.bottom),
                  static_cast<int16_t>(origin.h + client.right)};
    return true;
}

// The frame around the client area on each side, in pixels.
bool frameThickness(WINDOW target, WINDOW container, RCT* thickness) {
    RCT client;
    RCT outer;
    if (!clientInContainer(target, container, &client) || !xvt_vobj_get_outer_rect(target, &outer))
        return false;
    *thickness = RCT{static_cast<int16_t>(client.top - outer.top),
                     static_cast<int16_t>(client.left - outer.left),
                     static_cast<int16_t>(outer.bottom - client.bottom),
                     static_cast<int16_t>(outer.right - client.right)};
    return true;
}

} // namespace

LRCT* WinWindow::WinRectClientGet(LRCT* rect) {
    if (!rect)
        return rect;
    RCT client;
    if (!xvt_vobj_get_client_rect(WinXvtGet(), &client))
        return rect;
    *rect = WinFrameRectToLogical(*winFrameCurrent, client);
    return rect;
}

LRCT* WinWindow::WinRectOuterGet(LRCT* rect) {
    if (!rect)
        return rect;
    RCT outer;
    if (!xvt_vobj_get_outer_rect(WinXvtGet(), &outer))
        return rect;
    WINDOW container;
    const WinCoordFrame& frame = positionFrame(this, &container);
    *rect =
        isChildWindow(this) ? WinFrameRectToLogical(frame, outer) : WinUnscaledRectToLogical(outer);
    return rect;
}

void WinWindow::WinRectInvalidate(LRCT* rect) {
    const WINDOW target = WinXvtGet();
    if (target == NULL_WIN)
        return;
    if (!rect) {
        xvt_dwin_invalidate_rect(target, nullptr);
        return;
    }
    const RCT pixels = WinFrameRectToToolkit(*winFrameCurrent, *rect);
    xvt_dwin_invalidate_rect(target, &pixels);
}

short WinWindow::WinUpdateRequired(LRCT* rect) {
    const WINDOW target = WinXvtGet();
    if (target == NULL_WIN)
        return 0;
    if (!rect)
        return xvt_dwin_is_update_needed(target, nullptr);
    const RCT pixels = WinFrameRectToToolkit(*winFrameCurrent, *rect);
    return xvt_dwin_is_update_needed(target, &pixels);
}

void WinWindow::WinUpdateDoNow() {
    const WINDOW target = WinXvtGet();
    if (target != NULL_WIN)
        xvt_dwin_update(target);
}

short WinWindow::WinTranslatePnt(WinWindow* to, LPNT* out, LPNT in) {
    const WINDOW from = WinXvtGet();
    const WINDOW target = to ? to->WinXvtGet() : NULL_WIN;
    if (!out || from == NULL_WIN || (to && target == NULL_WIN))
        return 0;
    PNT point = WinFramePntToToolkit(*winFrameCurrent, in);
    xvt_vobj_translate_points(from, target, &point, 1);
    if (to)
        *out = WinFramePntToLogical(*to->winFrameCurrent, point);
    else
        *out = LPNT{WinUnscaledToLogical(point.v), WinUnscaledToLogical(point.h)};
    return 1;
}

short WinWindow::WinTranslateRect(WinWindow* to, LRCT* out, LRCT in) {
    if (!out)
        return 0;
    LPNT first;
    LPNT second;
    if (!WinTranslatePnt(to, &first, LPNT{in.top, in.left}) ||
        !WinTranslatePnt(to, &second, LPNT{in.bottom, in.right}))
        return 0;
    out->top = first.v < second.v ? first.v : second.v;
    out->bottom = first.v < second.v ? second.v : first.v;
    out->left = first.h < second.h ? first.h : second.h;
    out->right = first.h < second.h ? second.h : first.h;
    return 1;
}

void WinWindow::WinMove(LRCT* rect) {
    const WINDOW target = WinXvtGet();
    if (!rect || target == NULL_WIN)
        return;
    WINDOW container;
    const WinCoordFrame& frame = positionFrame(this, &container);
    const RCT pixels = WinFrameRectToToolkit(frame, *rect);
    if (!isEmpty(pixels)) {
        xvt_vobj_move(target, &pixels);
        return;
    }
    // The toolkit refuses an empty client area (the task window has one): place the native
    // window around it, frame included.
    RCT thickness;
    if (!frameThickness(target, container, &thickness))
        return;
    const int32_t height = pixels.bottom > pixels.top ? pixels.bottom - pixels.top : 0;
    const int32_t width = pixels.right > pixels.left ? pixels.right - pixels.left : 0;
    xvt_native_set_pos(xvt_native_handle(target), NM_HWND_TOP, pixels.left - thickness.left,
                       pixels.top - thickness.top, width + thickness.left + thickness.right,
                       height + thickness.top + thickness.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinWindow::WinMoveWithScrollBars(LRCT* rect) {
    const WINDOW target = WinXvtGet();
    if (!rect || target == NULL_WIN)
        return;
    RCT outer;
    RCT client;
    if (!xvt_vobj_get_outer_rect(target, &outer) || !xvt_vobj_get_client_rect(target, &client))
        return;
    WINDOW container;
    const WinCoordFrame& frame = positionFrame(this, &container);
    const int32_t barWidth =
        static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_CTL_VSCROLL_WIDTH));
    const int32_t barHeight =
        static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_CTL_HSCROLL_HEIGHT));
    LRCT moved = *rect;
    if ((outer.right - outer.left) - (client.right - client.left) >= barWidth)
        moved.right -= WinFrameDistToLogicalH(frame, barWidth);
    if ((outer.bottom - outer.top) - (client.bottom - client.top) >= barHeight)
        moved.bottom -= WinFrameDistToLogicalV(frame, barHeight);
    WinMove(&moved);
}

void WinWindow::WinPosition(eWinPosContain contain, short cascade, eWinPos leftRule,
                            short leftPercent, eWinPos topRule, short topPercent, eWinPos rightRule,
                            short rightPercent, eWinPos bottomRule, short bottomPercent) {
    const WINDOW target = WinXvtGet();
    if (target == NULL_WIN)
        return;
    // 1. The container.
    WINDOW container;
    const WinCoordFrame& frame = positionFrame(this, &container);
    LRCT c;
    if (container != NULL_WIN) {
        WinParent()->WinRectClientGet(&c);
    } else {
        c = LRCT{0, 0, static_cast<int32_t>(UtlAttrGet(eUtlAttrScreenHeight)),
                 static_cast<int32_t>(UtlAttrGet(eUtlAttrScreenWidth))};
        const WINDOW task = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        RCT taskOuter;
        if (contain == eWinPosContainNoTask && task != NULL_WIN && task != target &&
            xvt_vobj_get_outer_rect(task, &taskOuter)) {
            const LRCT t = WinUnscaledRectToLogical(taskOuter);
            if (c.bottom - t.bottom < t.top - c.top)
                c.bottom = t.top;
            else
                c.top = t.bottom;
        }
    }

    // 2. The client area in the container's coordinates; the frame stays inside.
    RCT placed;
    RCT outer;
    if (!clientInContainer(target, container, &placed) || !xvt_vobj_get_outer_rect(target, &outer))
        return;
    LRCT w = WinFrameRectToLogical(frame, placed);
    const LRCT o = WinFrameRectToLogical(frame, outer);
    c.top += w.top - o.top;
    c.left += w.left - o.left;
    c.bottom -= o.bottom - w.bottom;
    c.right -= o.right - w.right;

    // 3. Cascade.
    c.left += cascade * static_cast<int32_t>(UtlAttrGet(eUtlAttrCascade408));
    c.top += cascade * static_cast<int32_t>(UtlAttrGet(eUtlAttrCascade409));

    // 4. The rules, rule 2 last.
    const int32_t width = w.right - w.left;
    const int32_t height = w.bottom - w.top;
    placeAxis(w.left, w.right, c.left, c.right, leftRule, leftPercent, rightRule, rightPercent,
              width);
    placeAxis(w.top, w.bottom, c.top, c.bottom, topRule, topPercent, bottomRule, bottomPercent,
              height);
    if (leftRule == eWinPosKeep)
        w.left = w.right - width;
    if (rightRule == eWinPosKeep)
        w.right = w.left + width;
    if (topRule == eWinPosKeep)
        w.top = w.bottom - height;
    if (bottomRule == eWinPosKeep)
        w.bottom = w.top + height;

    // 5.
    WinMove(&w);
}

short WinWindow::WinPositionIniSet(eIniFile file, const char* section, const char* key) {
    if (!section || !key)
        return 0;
    short state = eWinShowNormal;
    if (WinIsNormal())
        state = eWinShowNormal;
    else if (WinIsMinimized())
        state = eWinShowMinimized;
    else if (WinIsMaximized())
        state = eWinShowMaximized;
    const std::string text = std::to_string(state);
    const std::string stateKey = keyWith(key, "_State");

    int32_t nativeState = 0;
    RCT normal;
    const WINDOW target = WinXvtGet();
    if (target == NULL_WIN ||
        !xvt_native_get_placement(xvt_native_handle(target), &nativeState, &normal)) {
        IniSetString(file, section, stateKey.c_str(), text.c_str());
        return 0;
    }
    const LRCT saved{normal.top, normal.left, normal.bottom, normal.right};
    char rect[64];
    IniRectWrite(&saved, rect, sizeof rect);
    const std::string rectKey = keyWith(key, "_Rect");
    // Both in one rewrite of the file: a position that did not change writes nothing.
    const IniEntry entries[] = {{stateKey.c_str(), text.c_str()}, {rectKey.c_str(), rect}};
    IniSetStrings(file, section, entries, 2);
    return 1;
}

short WinWindow::WinPositionIniGet(eWinShow* state, short keepSize, eIniFile file,
                                   const char* section, const char* key) {
    if (state)
        *state = eWinShowNormal;
    if (!section || !key)
        return 0;
    if (state) {
        char text[16];
        IniGetString(file, section, keyWith(key, "_State").c_str(), "0", text, sizeof text);
        *state = static_cast<eWinShow>(strtol(text, nullptr, 10));
    }
    const LRCT none{0, 0, 0, 0};
    LRCT saved;
    if (!IniGetRect(file, section, keyWith(key, "_Rect").c_str(), &none, &saved))
        return 0;
    const WINDOW target = WinXvtGet();
    if (target == NULL_WIN)
        return 0;

    int32_t width = saved.right - saved.left;
    int32_t height = saved.bottom - saved.top;
    RCT outer;
    if (keepSize && xvt_vobj_get_outer_rect(target, &outer)) {
        width = outer.right - outer.left;
        height = outer.bottom - outer.top;
    }
    width = width > 0 ? width : 0;
    height = height > 0 ? height : 0;
    // Back onto the screen, the frame included, as four clamping placements would: the far edges
    // first, so that the top-left corner wins when the window is larger than the screen. The
    // place is worked out from the saved rectangle itself, never from geometry read back after a
    // move, which the window system may not have settled yet; the window moves once.
    int32_t left = saved.left;
    int32_t top = saved.top;
    ontoScreen(left, width, static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH)));
    ontoScreen(top, height, static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT)));
    xvt_native_set_pos(xvt_native_handle(target), NM_HWND_TOP, left, top, width, height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}
