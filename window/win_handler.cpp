// Event dispatch: WinHandler and the default event handlers of WinWindow.
#include "window/win_handler.h"

#include <cstdint>

#include "foundation/debug/dbg_trace.h"
#include "graphics/coords/win_coord_frame.h"
#include "graphics/draw/win_tool.h"
#include "task/tsk_main.h"
#include "task/tsk_main_p.h"
#include "window/navigate/win_navigate.h"
#include "window/win_window.h"

namespace {

// Bit n set: events of kind n are dispatched.
uint32_t eventMask = 0xFFFFFFFFu;

const char* const tag = "WinEvents";

// The window's tools and font sent again, so that system colours take their new values, and
// the whole window drawn again.
void colorsRefresh(WinWindow* window) {
    WinTool tool;
    WinFont font;
    window->WinToolGet(&tool);
    window->WinFontGet(&font);
    window->WinToolsStaleSet();
    window->WinFontStaleSet();
    window->WinToolSet(&tool);
    window->WinFontSet(&font);
    window->WinRectInvalidate(nullptr);
}

// Device to logical along one axis: (device x divisor + r) / multiplier, r half the multiplier
// with the sign of the device value, the quotient truncated toward zero. Mouse moves come in
// floods: the exact 1:1 case needs no division, and a product that fits in 32 bits (every
// screen position at the usual scales) is divided in 32 bits, which gives the same quotient
// faster.
inline int32_t toLogical(int32_t device, int32_t divisor, int32_t multiplier) {
    // At 1:1 on the screen a pixel is exactly 14 units: the rounding term, smaller than the
    // multiplier, then never reaches the quotient.
    if (divisor == multiplier * WinUnitsPerPixel)
        return device * WinUnitsPerPixel;
    const int32_t half = multiplier / 2;
    const int64_t numerator = static_cast<int64_t>(device) * divisor + (device >= 0 ? half : -half);
    if (numerator >= INT32_MIN && numerator <= INT32_MAX)
        return static_cast<int32_t>(numerator) / multiplier;
    return static_cast<int32_t>(numerator / multiplier);
}

LPNT pointToLogical(const WinCoordFrame& frame, PNT device) {
    return LPNT{toLogical(device.v, frame.vDivisor, frame.vMultiplier) + frame.offsetV,
                toLogical(device.h, frame.hDivisor, frame.hMultiplier) + frame.offsetH};
}

} // namespace

uint32_t WinEventMaskGet() {
    return eventMask;
}

void WinEventMaskSet(uint32_t mask) {
    eventMask = mask;
}

void WinUserEventSend(WinWindow* window, int32_t id) {
    if (!window)
        return;
    const WINDOW target = window->WinXvtGet();
    if (target == NULL_WIN)
        return;
    s_event event{};
    event.type = E_USER;
    event.v.user.id = id;
    xvt_win_dispatch_event(target, &event);
}

int32_t WinHandler(intptr_t toolkitWindow, s_event* event) {
    if (!event)
        return 0;
    const uint32_t kind = static_cast<uint32_t>(event->type);
    if (kind < 32 && (eventMask & (1u << kind)) == 0)
        return 0;
    WinWindow* window = reinterpret_cast<WinWindow*>(xvt_vobj_get_data(toolkitWindow));
    if (!window)
        return 1;

    // Dispatch nests (a handler may wait modally or send a user event): the outer event
    // becomes current again afterwards.
    s_event* const outer = window->winEvent;
    window->winEvent = event;

    if (kind == E_DESTROY) {
        window->winFrame.target = NULL_WIN;
        window->WinHandleSet(0);
    } else {
        if (window->winFrameCurrent != &window->winFrame)
            window->WinFrameSelect(eWinFrameWindow);
        window->winFrame.target = toolkitWindow;
    }
    const WinCoordFrame& frame = window->winFrame;
    // Every trace line names the window by its number and its title cut to 99 characters.
    // Dispatched events come in floods: while no sink listens a trace costs one test.
    const auto trace = [window](const char* traceTag, const char* format, auto... args) {
        if (DbgTraceOn())
            DbgTrace(traceTag, format, window->winNumber, window->winTitle ? window->winTitle : "",
                     args...);
    };

    // Every handler is a call into the window's module, guarded on its own: a handler that fails
    // is reported and the event goes on with the next one. The module's code runs for the whole
    // dispatch.
    TskVezoModule* const module = window->winModule;
    const void* const windowCode = TskCodeOf(window);
    const auto name = [&] { return TskModuleNameFor(module, windowCode); };
    const auto call = [&](const char* operation, const auto& handler) {
        TskFaultCatch(name, operation, 0, [&] {
            handler();
            return 0;
        });
    };
    // WinBefore, the event's handler, WinAfter.
    const auto handle = [&](const char* operation, const auto& handler) {
        call("WinBefore", [&] { window->WinBefore(event); });
        call(operation, handler);
        call("WinAfter", [&] { window->WinAfter(event); });
    };

    {
        TskModuleCallScope running;
        switch (kind) {
        case E_CREATE:
            trace(tag, "XVT Create(%d) '%.99s'");
            call("WinCreateDone", [&] {
                window->WinCreationDone();
                window->WinCreateDone();
            });
            break;
        case E_DESTROY:
            trace(tag, "XVT Destroy(%d) '%.99s': NOT SUPPORTED");
            break;
        case E_FOCUS:
            if (event->v.active.active) {
                trace(tag, "XVT Focus Given(%d) '%.99s'");
                if (window->winLayer == eWinLayerDocument)
                    TskActiveModuleSet(module);
                handle("WinFocusGiven", [&] { window->WinFocusGiven(); });
            } else {
                trace(tag, "XVT Focus Taken(%d) '%.99s'");
                handle("WinFocusTaken", [&] { window->WinFocusTaken(); });
            }
            break;
        case E_SIZE: {
            const int32_t height =
                toLogical(event->v.size.height, frame.vDivisor, frame.vMultiplier);
            const int32_t width = toLogical(event->v.size.width, frame.hDivisor, frame.hMultiplier);
            trace(tag, "XVT Size(%d) '%.99s': H%ld W%ld", height, width);
            handle("WinSize", [&] { window->WinSize(height, width); });
            break;
        }
        case E_UPDATE: {
            trace(tag, "XVT Update(%d) '%.99s'");
            // The last pixel row and column are covered in full.
            const RCT& device = event->v.update.rct;
            LRCT rect{toLogical(device.top, frame.vDivisor, frame.vMultiplier) + frame.offsetV,
                      toLogical(device.left, frame.hDivisor, frame.hMultiplier) + frame.offsetH,
                      toLogical(device.bottom - 1, frame.vDivisor, frame.vMultiplier) +
                          frame.offsetV + WinUnitsPerPixel,
                      toLogical(device.right - 1, frame.hDivisor, frame.hMultiplier) +
                          frame.offsetH + WinUnitsPerPixel};
            handle("WinUpdate", [&] { window->WinUpdate(&rect); });
            break;
        }
        case E_CLOSE:
            trace(tag, "XVT Close(%d) '%.99s'");
            handle("WinClose", [&] { window->WinClose(); });
            break;
        case E_MOUSE_DOWN:
        case E_MOUSE_UP:
        case E_MOUSE_MOVE:
        case E_MOUSE_DBL: {
            LPNT point = pointToLogical(frame, event->v.mouse.where);
            const short shift = event->v.mouse.shift;
            const short control = event->v.mouse.control;
            const short button = event->v.mouse.button;
            switch (kind) {
            case E_MOUSE_DOWN:
                trace(tag, "XVT Mouse Down(%d) '%.99s': X%ld Y%ld", point.h, point.v);
                handle("WinMouseDown", [&] {
                    WinNavigate::MouseDown(window);
                    window->WinMouseDown(&point, shift, control, button);
                });
                break;
            case E_MOUSE_UP:
                trace(tag, "XVT Mouse Up(%d) '%.99s': X%ld Y%ld", point.h, point.v);
                handle("WinMouseUp", [&] { window->WinMouseUp(&point, shift, control, button); });
                break;
            case E_MOUSE_MOVE:
                trace("WinMouseMove", "XVT Mouse Move(%d) '%.99s': X%ld Y%ld", point.h, point.v);
                handle("WinMouseMove",
                       [&] { window->WinMouseMove(&point, shift, control, button); });
                break;
            default:
                trace(tag, "XVT Mouse Dbl(%d) '%.99s': X%ld Y%ld", point.h, point.v);
                handle("WinMouseDbl", [&] { window->WinMouseDbl(&point, shift, control, button); });
                break;
            }
            break;
        }
        case E_CHAR: {
            const short code = event->v.chr.ch;
            trace(tag, "XVT Key(%d) '%.99s': '%c' 0x%d", code, code);
            handle("WinKey", [&] {
                WinNavigate::Key(window, code);
                window->WinKey(code, event->v.chr.shift, event->v.chr.control);
            });
            break;
        }
        case E_VSCROLL:
            trace(tag, "XVT Vert Scroll(%d) '%.99s'");
            // Texts edited in place do not scroll with the drawing: their editing ends first.
            call("WinEditTextInRectDestroyAll", [&] { window->WinEditTextInRectDestroyAll(); });
            handle("WinVScroll",
                   [&] { window->WinVScroll(event->v.scroll.what, event->v.scroll.pos); });
            break;
        case E_HSCROLL:
            trace(tag, "XVT Horz Scroll(%d) '%.99s'");
            call("WinEditTextInRectDestroyAll", [&] { window->WinEditTextInRectDestroyAll(); });
            handle("WinHScroll",
                   [&] { window->WinHScroll(event->v.scroll.what, event->v.scroll.pos); });
            break;
        case E_COMMAND:
            trace(tag, "XVT Menu Hit(%d) '%.99s': %d", event->v.cmd.tag);
            handle("WinMenuHit", [&] {
                window->WinMenuHit(window->winMenu, event->v.cmd.tag, event->v.cmd.shift,
                                   event->v.cmd.control);
            });
            break;
        case E_FONT:
            trace(tag, "XVT Font(%d) '%.99s': NOT SUPPORTED");
            break;
        case E_CONTROL:
            trace(tag, "XVT Control(%d) '%.99s': %d", event->v.ctl.id);
            handle("WinControl", [&] {
                WinNavigate::Control(window, event->v.ctl.id, &event->v.ctl.ci);
                window->WinControl(event->v.ctl.id, event->v.ctl.ci.type, &event->v.ctl.ci);
            });
            break;
        case E_TIMER:
            trace(tag, "XVT Timer(%d) '%.99s'");
            break;
        case E_QUIT:
            trace(tag, "XVT Quit(%d) '%.99s'");
            xvt_app_allow_quit();
            break;
        case E_USER:
            switch (event->v.user.id) {
            case WinUserMenuBefore:
                trace(tag, "XVT Menu Before(%d) '%.99s'");
                call("WinEditTextInRectDestroyAll", [&] { window->WinEditTextInRectDestroyAll(); });
                handle("WinMenuBefore", [&] { window->WinMenuBefore(window->winMenu); });
                break;
            case WinUserColorChange: {
                trace(tag, "XVT Color Change(%d) '%.99s'");
                call("WinBefore", [&] { window->WinBefore(event); });
                call("WinColorChange", [&] { colorsRefresh(window); });
                DoubleList* children = window->ChildList();
                for (DoubleListElement* element = children->First(); element;
                     element = element == children->Last() ? nullptr : element->LinkNext()) {
                    WinWindow* child = static_cast<WinWindow*>(static_cast<TreeElement*>(element));
                    TskModuleCallVoid(
                        child->winModule, "WinColorChange",
                        [&] {
                            colorsRefresh(child);
                            child->WinColorChange();
                        },
                        TskCodeOf(child));
                }
                call("WinColorChange", [&] { window->WinColorChange(); });
                call("WinAfter", [&] { window->WinAfter(event); });
                break;
            }
            case WinUserIdleExpiry:
                handle("WinIdleExpiry", [&] { window->WinIdleExpiry(); });
                break;
            default:
                break;
            }
            break;
        default:
            trace(tag, "XVT Unknown(%d) '%.99s'");
            break;
        }
    }

    // An approved quit may delete this window: it is no longer touched after the quit's turn.
    window->winEvent = outer;
    TskQuitIfApproved();
    return 0;
}

// ---- The default event handlers ----

void WinWindow::WinBefore(s_event*) {}
void WinWindow::WinAfter(s_event*) {}
void WinWindow::WinCreateDone() {}
void WinWindow::WinFocusGiven() {}
void WinWindow::WinFocusTaken() {}

void WinWindow::WinClose() {
    WinDestroy();
    WinDelayedDelete();
}

void WinWindow::WinSize(int32_t, int32_t) {}

void WinWindow::WinUpdate(LRCT* rect) {
    WinRectClear(rect, WinColorSystemBack);
}

void WinWindow::WinMouseUp(LPNT*, short, short, short) {}
void WinWindow::WinMouseDown(LPNT*, short, short, short) {}
void WinWindow::WinMouseDbl(LPNT*, short, short, short) {}
void WinWindow::WinMouseMove(LPNT*, short, short, short) {}
void WinWindow::WinKey(short, short, short) {}
void WinWindow::WinVScroll(e_scroll_ctl, short) {}
void WinWindow::WinHScroll(e_scroll_ctl, short) {}
void WinWindow::WinMenuBefore(MenMenu*) {}
void WinWindow::WinMenuHit(MenMenu*, short, short, short) {}
void WinWindow::WinControl(short, e_win_type, s_ctlinfo*) {}
void WinWindow::WinIdleExpiry() {}
void WinWindow::WinColorChange() {}
void WinWindow::WinModalWaitDone() {}
