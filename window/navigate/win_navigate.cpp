// Keyboard navigation among a window's controls and native text edits, and the bookkeeping of
// controls on the window's events.
#include "window/navigate/win_navigate.h"

#include <cstdlib>

#include "foundation/config/ini.h"
#include "graphics/fonts/win_font_p.h"
#include "window/toolkit/xvt_ctl.h"
#include "window/win_window.h"

namespace {

enum : short { idFirst = 1, idLast = 255 };

// Whole texts are selected from the first character to this one.
enum : short { selectAllEnd = 0x7fff };

// The keys navigation acts on, besides the arrows and the back tab.
enum : short { keyTab = 9, keyEnter = 13, keyEscape = 27 };

// Carriage-return modes of native text edits.
enum : short { crKeepsEnter = 1, crPressesButton = 2 };

// The control of the id in the window's current target, NULL_WIN when there is none.
WINDOW controlOf(WinWindow* window, short id) {
    if (id < idFirst || id > idLast)
        return NULL_WIN;
    const WINDOW target = window->WinXvtGet();
    return target == NULL_WIN ? NULL_WIN : xvt_win_get_ctl(target, id);
}

WIN_TYPE kindOf(WINDOW control) {
    return control == NULL_WIN ? W_NONE : xvt_vobj_get_type(control);
}

bool usable(WINDOW control) {
    return control != NULL_WIN && xvt_vobj_is_visible(control) && xvt_vobj_is_enabled(control);
}

bool textEditExists(WinWindow* window, short id) {
    return id >= idFirst && id <= idLast && window->TxtExists(id);
}

bool textEditReadOnly(WinWindow* window, short id) {
    return window->TxtReadOnlyGet(id) != 0;
}

short textEditCrType(WinWindow* window, short id) {
    return static_cast<short>(window->TxtCRTypeGet(id));
}

// The control event that navigation produces: it goes to WinControl directly, not through
// the dispatcher.
void controlEventSend(WinWindow* window, short id, WINDOW control) {
    s_ctlinfo info{};
    info.type = kindOf(control);
    info.win = control;
    window->WinControl(id, info.type, &info);
}

// Focus on the control and a control event for it, as if it had been clicked.
void press(WinWindow* window, short id) {
    window->CtlFrontSet(id);
    controlEventSend(window, id, controlOf(window, id));
}

// The n-th visible, enabled push button, counted from the lowest id, is pressed.
void pressPushButton(WinWindow* window, int n) {
    for (short id = idFirst; id <= idLast; ++id) {
        const WINDOW control = controlOf(window, id);
        if (kindOf(control) != WC_PUSHBUTTON || !usable(control))
            continue;
        if (--n == 0) {
            press(window, id);
            return;
        }
    }
}

// The item the focus goes to when nothing else is known: the first place to type into (a
// writable text edit, an edit field or a list edit), else the first enabled push button, check
// box, list box or list button. 0 for none.
short defaultFocusItem(WinWindow* window) {
    short fallback = 0;
    for (short id = idFirst; id <= idLast; ++id) {
        if (textEditExists(window, id) && !textEditReadOnly(window, id))
            return static_cast<short>(-id);
        const WINDOW control = controlOf(window, id);
        if (control == NULL_WIN || !xvt_vobj_is_enabled(control))
            continue;
        switch (kindOf(control)) {
        case WC_EDIT:
        case WC_LISTEDIT:
            return id;
        case WC_PUSHBUTTON:
        case WC_CHECKBOX:
        case WC_LBOX:
        case WC_LISTBUTTON:
            if (!fallback)
                fallback = id;
            break;
        default:
            break;
        }
    }
    return fallback;
}

bool itemExists(WinWindow* window, short item) {
    if (item > 0)
        return controlOf(window, item) != NULL_WIN;
    if (item < 0)
        return textEditExists(window, static_cast<short>(-item));
    return false;
}

// The walk of Tab and back tab from the id `start` (0 when nothing has the focus): true when an
// item took the focus.
bool move(WinWindow* window, short start, int direction) {
    const short from = start;
    for (short id = static_cast<short>((start + direction) & idLast); id != from;
         id = static_cast<short>((id + direction) & idLast)) {
        if (id == 0)
            continue;
        const WINDOW control = controlOf(window, id);
        if (control != NULL_WIN) {
            if (!usable(control))
                continue;
            switch (kindOf(control)) {
            case WC_PUSHBUTTON:
            case WC_CHECKBOX:
            case WC_LBOX:
            case WC_LISTBUTTON:
            case WC_LISTEDIT:
                window->CtlFrontSet(id);
                return true;
            case WC_EDIT:
                window->CtlFrontSet(id);
                window->CtlEditTextSelect(id, 0, selectAllEnd);
                return true;
            case WC_RADIOBUTTON: {
                // A group is one stop: the focus goes to its selected button, unless the walk
                // comes from that very button.
                const short selected = window->CtlRadioState(id);
                if (selected > 0 && selected != from && usable(controlOf(window, selected))) {
                    window->CtlFrontSet(selected);
                    return true;
                }
                break;
            }
            default:
                break;
            }
            continue;
        }
        if (textEditExists(window, id) && !textEditReadOnly(window, id)) {
            window->WinFront();
            window->TxtFrontSet(id);
            window->TxtSelectionSet(id, 0, selectAllEnd);
            return true;
        }
    }
    return false;
}

// The arrow keys in a radio group: the next visible, enabled button in the direction, without
// wrapping, gets the focus and a control event.
void radioStep(WinWindow* window, int direction) {
    const short focused = WinNavigate::CurrentGet(window);
    if (kindOf(controlOf(window, focused)) != WC_RADIOBUTTON)
        return;
    short* group = window->CtlRadioGroup(focused);
    if (!group)
        return;
    int count = 0;
    int at = -1;
    for (; group[count] != -1; ++count)
        if (group[count] == focused)
            at = count;
    short next = 0;
    if (at >= 0)
        for (int i = at + direction; i >= 0 && i < count; i += direction)
            if (usable(controlOf(window, group[i]))) {
                next = group[i];
                break;
            }
    free(group);
    if (next)
        press(window, next);
}

void defaultButtonSet(WINDOW target, short* current, short wanted) {
    if (*current && target != NULL_WIN) {
        const WINDOW old = xvt_win_get_ctl(target, *current);
        if (old != NULL_WIN)
            xvt_ctl_set_default(old, 0);
    }
    *current = wanted;
    if (wanted && target != NULL_WIN) {
        const WINDOW control = xvt_win_get_ctl(target, wanted);
        if (control != NULL_WIN)
            xvt_ctl_set_default(control, 1);
    }
}

} // namespace

// ---- The window's life and its events ----

void WinNavigate::ResourceControl(WinWindow* window, short id) {
    ++window->winCtlCount;
    ControlFontApply(window, id);
}

void WinNavigate::CreationDone(WinWindow* window) {
    if (window->winNavigate == eWinNavigateOff)
        return;
    window->winNavCurrent = 0;
    window->winNavLast = 0;
    window->winNavDefault = 0;
    FocusRestore(window);
}

void WinNavigate::MouseDown(WinWindow* window) {
    if (window->winNavigate != eWinNavigateOff)
        FocusRestore(window);
}

void WinNavigate::Control(WinWindow* window, short id, const s_ctlinfo* info) {
    if (window->winNavigate == eWinNavigateOff || !info)
        return;
    const WINDOW control = controlOf(window, id);
    if (control == NULL_WIN || !xvt_vobj_is_enabled(control))
        return;
    if ((info->type == WC_EDIT || info->type == WC_LISTEDIT) && info->v.edit.focus_change) {
        if (!info->v.edit.active)
            return;
        // A field the user enters shows its whole text selected, and Tab goes on from it.
        window->CtlEditTextSelect(id, 0, selectAllEnd);
    }
    CurrentSet(window, id);
}

void WinNavigate::Key(WinWindow* window, short code) {
    const eWinNavigate mode = window->winNavigate;
    if (mode == eWinNavigateOff)
        return;
    const short current = window->winNavCurrent;
    switch (code) {
    case keyTab:
        move(window, static_cast<short>(current < 0 ? -current : current), +1);
        break;
    case KC_BACK_TAB:
        move(window, static_cast<short>(current < 0 ? -current : current), -1);
        break;
    case keyEnter:
        if (mode == eWinNavigateNoEnter)
            break;
        if (current > 0) {
            if (kindOf(controlOf(window, current)) == WC_PUSHBUTTON)
                press(window, current);
            else
                pressPushButton(window, 1);
        } else if (current < 0) {
            const short edit = static_cast<short>(-current);
            if (textEditCrType(window, edit) == crPressesButton || textEditReadOnly(window, edit))
                pressPushButton(window, 1);
        }
        break;
    case keyEscape:
        if (mode != eWinNavigateNoEnter && current > 0)
            pressPushButton(window, 2);
        break;
    case KC_UP:
    case KC_LEFT:
        radioStep(window, -1);
        break;
    case KC_DOWN:
    case KC_RIGHT:
        radioStep(window, +1);
        break;
    default:
        break;
    }
}

// ---- For the controls and the text edits ----

void WinNavigate::ControlFontApply(WinWindow* window, short id) {
    // Read once: every control of the process looks the same.
    static const short overrideFont = [] {
        short on = 1;
        IniGetBoolean(eIniFileSettings, "System", "Override System Font", 1, &on);
        return on;
    }();
    if (!overrideFont || id <= 0)
        return;
    const WINDOW target = window->WinXvtGet();
    const WINDOW control = target == NULL_WIN ? NULL_WIN : xvt_win_get_ctl(target, id);
    const XVT_FNTID font = WinFontControlGet();
    if (control != NULL_WIN && font != NULL_FNTID)
        xvt_ctl_set_font(control, font);
}

void WinNavigate::CurrentSet(WinWindow* window, short item) {
    window->winNavCurrent = item;
    window->winNavLast = item;
    DefaultLookUpdate(window);
}

void WinNavigate::ControlGone(WinWindow* window, short id) {
    if (window->winNavigate == eWinNavigateOff || id <= 0)
        return;
    // A destroyed button keeps no default look to take away.
    if (window->winNavDefault == id && controlOf(window, id) == NULL_WIN)
        window->winNavDefault = 0;
    if (window->winNavCurrent != id)
        return;
    window->winNavCurrent = 0;
    // The control must not come back through a later focus restore either.
    if (window->winNavLast == id)
        window->winNavLast = 0;
    move(window, id, +1);
}

void WinNavigate::TextEditFocusGiven(WinWindow* window, short id) {
    if (window->winNavigate == eWinNavigateOff)
        return;
    CurrentSet(window, static_cast<short>(-id));
}

void WinNavigate::TextEditFocusTaken(WinWindow* window, short id) {
    // The item that takes the focus may have been made current already.
    if (window->winNavigate == eWinNavigateOff || window->winNavCurrent != -id)
        return;
    window->winNavLast = window->winNavCurrent;
    window->winNavCurrent = 0;
    DefaultLookUpdate(window);
}

void WinNavigate::TextEditDestroyed(WinWindow* window, short id) {
    if (window->winNavCurrent != -id) {
        if (window->winNavLast == -id)
            window->winNavLast = 0;
        return;
    }
    window->winNavCurrent = 0;
    window->winNavLast = 0;
    if (window->winNavigate != eWinNavigateOff)
        FocusRestore(window);
}

void WinNavigate::FocusRestore(WinWindow* window) {
    short item = window->winNavCurrent;
    if (!itemExists(window, item))
        item = window->winNavLast;
    if (!itemExists(window, item))
        item = defaultFocusItem(window);
    if (!item)
        return;
    if (item > 0) {
        window->CtlFrontSet(item);
    } else {
        CurrentSet(window, item);
        window->TxtFrontSet(static_cast<short>(-item));
    }
}

void WinNavigate::DefaultLookUpdate(WinWindow* window) {
    if (window->winNavigate != eWinNavigateFull)
        return;
    const short item = window->winNavCurrent;
    const WINDOW target = window->WinXvtGet();
    if (item < 0 && textEditCrType(window, static_cast<short>(-item)) == crKeepsEnter) {
        defaultButtonSet(target, &window->winNavDefault, 0);
        return;
    }
    short wanted = 0;
    if (kindOf(controlOf(window, item)) == WC_PUSHBUTTON) {
        wanted = item;
    } else {
        for (short id = idFirst; id <= idLast && !wanted; ++id)
            if (kindOf(controlOf(window, id)) == WC_PUSHBUTTON)
                wanted = id;
    }
    if (!wanted || wanted == window->winNavDefault)
        return;
    defaultButtonSet(target, &window->winNavDefault, wanted);
}

// ---- The state ----

short WinNavigate::CurrentGet(const WinWindow* window) {
    return window->winNavCurrent;
}

short WinNavigate::LastGet(const WinWindow* window) {
    return window->winNavLast;
}

short WinNavigate::DefaultGet(const WinWindow* window) {
    return window->winNavDefault;
}
