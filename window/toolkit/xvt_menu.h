// Menus of the toolkit: a window's menu bar, built from a menu tree, and pop-up menus.
//
// Choosing an enabled item sends E_COMMAND with the item's tag to the window's handler. Before a
// menu of the bar opens (a mouse press on the bar, or a menu of the bar about to show from the
// keyboard) the installed native hook hears NM_NCLBUTTONDOWN with the hit-test value
// NM_HT_MENU, so that the program can prepare the menu and set a new tree; the menu then shows
// the new tree.
//
// Item texts: '~' marks the mnemonic character that follows it ("~~" is a '~'), and so does '&'
// ("&&" is a '&'). An item without a marked character whose key (mkey) is a character gets the
// first occurrence of that character, in either case, as its mnemonic.
#pragma once

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_res.h"

// Hit-test values: where a non-client press landed (the wParam of NM_NCLBUTTONDOWN).
enum : unsigned {
    NM_HT_SYSMENU = 3, // the window's system menu
    NM_HT_MENU = 5     // the window's menu bar
};

// Makes a copy of the tree the menu bar of the window (a top-level window with a widget) and
// shows it; a null tree removes the bar. 1 when done, 0 for a window that cannot carry a menu
// bar or when memory runs out (the bar is then left as it was).
short xvt_menu_set_tree(WINDOW win, const MENU_ITEM* tree);
// A copy of the window's menu tree, freed by the caller with xvt_res_free_menu_tree; null when
// the window has no menu bar or memory runs out.
MENU_ITEM* xvt_menu_get_tree(WINDOW win);
// Shows the menu bar again exactly as the window's tree says (enabled and checked states).
void xvt_menu_update(WINDOW win);

// Shows the menu level (an array ended by the all-zero item) as a pop-up menu with its top-left
// corner at the screen point (pixels) and waits until the user chooses an item or dismisses the
// menu. A chosen item's E_COMMAND reaches the window's handler before this returns. 1 when the
// menu was shown, whether or not an item was chosen; 0 for an invalid window or an empty level.
// With nobody to answer (xvt_app_unattended_answer) the menu's items are told on standard error
// and the call returns 1 at once, nothing chosen.
short xvt_menu_popup(const MENU_ITEM* level, WINDOW win, PNT where);
