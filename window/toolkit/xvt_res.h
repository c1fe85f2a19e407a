// The toolkit's menu trees and window-definition arrays: the forms in which menus and windows
// reach the toolkit, whether read from a library's resources or built by the framework. Every
// text and array in them is allocated with xvt_mem_alloc, so that the two release operations
// here can free any of them.
#pragma once

#include <cstdint>

#include "window/toolkit/xvt.h"

// A menu command number.
typedef int32_t MENU_TAG;

// One item of a menu level. A level is an array of items ended by an all-zero item.
struct s_mitem {
    MENU_TAG tag;
    char* text; // null for separators
    int16_t mkey;
    uint16_t enabled : 1;
    uint16_t checked : 1;
    uint16_t checkable : 1; // may carry a check mark
    uint16_t separator : 1;
    s_mitem* child; // the sub-items, null when there are none
};
typedef s_mitem MENU_ITEM;

// Unit kinds of a window definition's rectangle.
enum : int16_t { U_PIXELS = 0, U_CHARS = 1, U_DIALOG = 2 };

// One entry of a window-definition array: the first entry describes the window or dialog, the
// others its controls; an entry of type W_NONE ends the array.
struct s_win_def {
    WIN_TYPE wtype;
    RCT rct;
    char* text;
    int16_t units;
    union {
        struct {
            int32_t menu_rid; // the menu-bar resource, 0 for none
            uint32_t flags;
        } win; // W_DOC, W_PLAIN, W_DBL, W_NO_BORDER
        struct {
            uint32_t flags;
        } dlg; // W_MODAL, W_MODELESS
        struct {
            int16_t ctrl_id;
            uint32_t flags;
            int16_t icon_id; // the second value of icons and of type 25
        } ctl;               // the toolkit's controls
        struct {
            int16_t ctrl_id;
            uint32_t attrib; // bit 0: read-only
            intptr_t font_id;
            int16_t value;
            int16_t limit; // the length limit, none when not positive
        } tx;              // WC_TEXTEDIT, made by the framework itself
    } v;
};
typedef s_win_def WIN_DEF;

// 1 when the item is the all-zero item that ends a menu level.
short xvt_res_menu_item_is_end(const MENU_ITEM* item);
// Frees a menu tree: every level, every text, every sub-tree. Null is accepted.
void xvt_res_free_menu_tree(MENU_ITEM* tree);
// Frees a window-definition array and its texts. Null is accepted.
void xvt_res_free_win_def(WIN_DEF* def);

// Served by the toolkit layer: a toolkit picture handle (as the xvt_pict_* operations take it)
// that draws the image file held in the bytes (PNG) at its natural size, its frame stored in
// *frame (top 0, left 0, bottom the height, right the width); 0 when the bytes hold no image.
intptr_t xvt_res_image_to_pict(const unsigned char* bytes, uint32_t size, RCT* frame);
