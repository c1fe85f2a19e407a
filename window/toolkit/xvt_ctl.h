// Controls of the toolkit: push buttons, radio buttons, check boxes, scroll bars, edit fields,
// static texts, list boxes, list buttons, list edits and group boxes. A control is a toolkit
// window (its own WINDOW) that lives in the client area of its parent window and is addressed
// there by a positive id. The operations on windows apply to controls as well:
//   xvt_vobj_get_title / xvt_vobj_set_title  the control's text (an edit field's or a list
//                                            edit's current text, a list button's current item)
//   xvt_vobj_set_visible / is_visible, xvt_vobj_set_enabled / is_enabled, xvt_vobj_destroy
//   xvt_vobj_move, xvt_vobj_get_client_rect, xvt_vobj_get_outer_rect (in the parent's client
//                                            coordinates, no border around the client area)
//   xvt_vobj_get_type (WC_PUSHBUTTON to WC_GROUPBOX), xvt_vobj_get_parent, xvt_vobj_get_data
//   xvt_scr_set_focus_vobj                  gives the control the keyboard focus
// A scroll-bar control is driven with the xvt_sbar_* operations of xvt_scroll.h and the type
// HVSCROLL: the control is the bar.
//
// Events: the parent window's handler receives E_CONTROL with the control's id and an
// s_ctlinfo whose type is the control's type and whose win is the control:
//   push button, check box, radio button   clicked (a check box has toggled already; a radio
//                                          button does not change: the caller checks it)
//   list box                               the user changed the selection (lbox.dbl_click 0)
//                                          or double-clicked an item (lbox.dbl_click 1)
//   list button, list edit                 the user chose an item
//   edit field, list edit                  the user changed the text (edit.focus_change 0), or
//                                          the field gained or lost the focus
//                                          (edit.focus_change 1, edit.active 1 or 0)
//   scroll bar                             scroll.what and scroll.pos as for a window's own
//                                          bars: the position is left to the handler except
//                                          while the thumb is dragged
//   static text, group box                 nothing
// Changes made through these operations report nothing.
//
// Keyboard: the toolkit never moves the focus between controls by itself. Tab, back tab,
// Enter and Escape pressed in a control, and the arrow keys pressed in a button, reach the
// parent window's handler as E_CHAR (9, KC_BACK_TAB, 13, 27, KC_UP ...) instead of the
// control; the window decides where the focus goes and which button is pressed. Edit fields,
// lists and scroll bars keep the arrow keys. A mnemonic of a title ('~' or '&' before the
// letter, "&&" for '&' itself) clicks a button with Alt and the letter; static texts and group
// boxes show their titles without the mark.
#pragma once

#include <cstdint>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_res.h"

// Control flags of xvt_ctl_create and of the control entries of window definitions.
enum : uint32_t {
    CTL_FLAG_DISABLED = 0x0001u,  // created disabled
    CTL_FLAG_CHECKED = 0x0004u,   // check box or radio button created checked
    CTL_FLAG_DEFAULT = 0x0008u,   // push button created with the default-button look
    CTL_FLAG_INVISIBLE = 0x0010u, // created hidden
    CTL_FLAG_MULTIPLE = 0x0020u,  // list box: several items may be selected
    CTL_FLAG_READONLY = 0x0200u   // edit field: the user cannot change the text
};

// Creates a control of type WC_PUSHBUTTON to WC_GROUPBOX at rct (pixels of the parent's client
// area) with the title as its text. NULL_WIN for another type, a parent that is not a window
// with a client area, an id below 1, or an id that the parent's controls already use.
WINDOW xvt_ctl_create(WIN_TYPE type, const RCT* rct, const char* title, WINDOW parent,
                      uint32_t flags, intptr_t app_data, int32_t id);
// Creates the control of one control entry of a window definition (its rectangle in its unit
// kind, converted as xvt_win_create_def does). NULL_WIN as xvt_ctl_create, and for entries of
// the kinds the framework makes itself (WC_TEXTEDIT, WC_ICON).
WINDOW xvt_ctl_create_def(const WIN_DEF* def, WINDOW parent, intptr_t app_data);
// The window's control with the id, NULL_WIN when it has none. The controls of the definition
// a window was created from exist from its create event on.
WINDOW xvt_win_get_ctl(WINDOW win, int32_t id);

// Check boxes and radio buttons; other controls ignore the setting and read as 0.
void xvt_ctl_set_checked(WINDOW ctl, short checked);
short xvt_ctl_is_checked(WINDOW ctl);
// Checks the radio button win and clears the other buttons of the array (count of them; win
// may or may not be among them).
void xvt_ctl_check_radio_button(WINDOW win, const WINDOW* wins, int32_t count);
// Selects the characters first to last - 1 of an edit field or a list edit (last beyond the
// text: to its end) and puts the cursor at the end of the selection.
void xvt_ctl_set_text_sel(WINDOW ctl, int32_t first, int32_t last);

// The default-button look of a push button: only its look; pressing Enter is the window's
// business (see above). Other controls ignore it and read as 0.
void xvt_ctl_set_default(WINDOW ctl, short is_default);
short xvt_ctl_is_default(WINDOW ctl);

// The control's font: a copy of the toolkit font is taken (at the screen's resolution); null
// gives the control the platform's font again.
void xvt_ctl_set_font(WINDOW ctl, XVT_FNTID font);
// A new copy of the font set on the control, which the caller destroys; NULL_FNTID while the
// control has the platform's font.
XVT_FNTID xvt_ctl_get_font(WINDOW ctl);

// ---- Lists: list boxes, list buttons and list edits ----
// Item indices start at 0. An index of -1 (or beyond the end) appends. Texts are Latin-1.
// A list button and a list edit have at most one selected item: their current one.
// Adds a copy of the text before the item at index; 0 for no list or no text.
short xvt_list_add(WINDOW ctl, int32_t index, const char* text);
// Adds every text of the string list, in order, starting before the item at index.
short xvt_list_add(WINDOW ctl, int32_t index, SLIST list);
short xvt_list_clear(WINDOW ctl);
int32_t xvt_list_count_all(WINDOW ctl);
int32_t xvt_list_count_sel(WINDOW ctl);
// Every item, or the selected items, as a new string list the caller destroys; null for no list.
SLIST xvt_list_get_all(WINDOW ctl);
SLIST xvt_list_get_sel(WINDOW ctl);
// Copies the item's text into the buffer, cut to size - 1 characters and terminated; 0 when
// there is no such item or no room.
short xvt_list_get_elt(WINDOW ctl, int32_t index, char* buffer, int32_t size);
// The same for the first selected item.
short xvt_list_get_first_sel(WINDOW ctl, char* buffer, int32_t size);
// The index of the first selected item, -1 when none is.
int32_t xvt_list_get_sel_index(WINDOW ctl);
short xvt_list_is_sel(WINDOW ctl, int32_t index);
// Removes the item; 0 when there is none at index.
short xvt_list_rem(WINDOW ctl, int32_t index);
// Selects or deselects the item (selecting it in a single-selection list deselects the others).
// Index -1 stands for every item: clearing always works, selecting only in a list box with
// CTL_FLAG_MULTIPLE. 0 when there is no such item.
short xvt_list_set_sel(WINDOW ctl, int32_t index, short select);
// Stops showing changes of the list until it is resumed (many items added at once).
void xvt_list_suspend(WINDOW ctl);
void xvt_list_resume(WINDOW ctl);
