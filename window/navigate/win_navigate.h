// Keyboard navigation among the controls and native text edits of a window: the focused item,
// the default-button look, Tab and back tab, Enter and Escape, the arrow keys in radio groups,
// putting the focus back where it was, and the bookkeeping of controls on the window's events.
//
// Items are identified by their id (1 to 255); controls and native text edits share the ids.
// The window's current item is a control id when positive, minus a text-edit id when negative,
// and 0 for none. How much of this a window gets is its eWinNavigate value. The text edits are
// asked through the window's Txt* operations.
#pragma once

#include <cstdint>

#include "window/toolkit/xvt.h"

class WinWindow;

class WinNavigate {
public:
    // ---- The window's life and its events ----
    // A control of the window's resource exists: it is counted and gets the control font.
    static void ResourceControl(WinWindow* window, short id);
    // The create event: the navigation state is cleared and the focus restored.
    static void CreationDone(WinWindow* window);
    // Mouse down in the window: the focus goes back to the current item.
    static void MouseDown(WinWindow* window);
    // A control event, before WinControl.
    static void Control(WinWindow* window, short id, const s_ctlinfo* info);
    // A character event, before WinKey (the key reaches WinKey afterwards all the same).
    static void Key(WinWindow* window, short code);

    // ---- For the controls and the text edits ----
    // The bold control font, when "Override System Font" of section "System" is on (read once
    // per process, default on), for the control with the id in the window's current target.
    static void ControlFontApply(WinWindow* window, short id);
    // Makes the item current and last and brings the default-button look up to date.
    static void CurrentSet(WinWindow* window, short item);
    // The control was destroyed, disabled or hidden: when it is the current item the focus
    // moves on to the next item that can take it.
    static void ControlGone(WinWindow* window, short id);
    // A native text edit gained or lost the keyboard focus, or was destroyed.
    static void TextEditFocusGiven(WinWindow* window, short id);
    static void TextEditFocusTaken(WinWindow* window, short id);
    static void TextEditDestroyed(WinWindow* window, short id);
    // The current item, else the last one, else the default focus item becomes current and
    // gets the keyboard focus.
    static void FocusRestore(WinWindow* window);

    // ---- The state ----
    static short CurrentGet(const WinWindow* window);
    static short LastGet(const WinWindow* window);
    // The push button drawn with the default look, 0 for none.
    static short DefaultGet(const WinWindow* window);

private:
    // The default-button look follows the current item (full navigation only).
    static void DefaultLookUpdate(WinWindow* window);
};
