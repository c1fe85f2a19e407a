// Resources of the framework's library and of the modules' libraries. Menus and windows come
// from a library's resource context (one per library, created when the library is loaded);
// strings, raw data, bitmaps and icons come straight from the library's resource table, and
// those lookups take a module, or null for the framework's own library.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_res.h"

// ---- Resource contexts, one per library ----

// Creates the context of a library (null: the framework's own library) and opens the library's
// resource image into it. The result is null only when memory runs out; a library without an
// image gets an empty context, in which every menu and window lookup finds nothing.
void* ResContextCreate(HINSTANCE library);
// Closes and frees a context made by ResContextCreate. Null is accepted.
void ResContextRelease(void* context);
// 1 when the context holds an opened image.
short ResContextIsOpen(const void* context);

// The menu tree (freed with xvt_res_free_menu_tree) and the window-definition array (freed
// with xvt_res_free_win_def) of the resource with that number in a context made by
// ResContextCreate, or null.
MENU_ITEM* ResMenuLoad(void* context, short number);
WIN_DEF* ResWinDefLoad(void* context, short number);

// ---- Library resources ----
// A module's library is found by the module's name, through the finder the task layer
// installs (res_lookup_p.h); a module whose library is not found has no resources.

// A new copy (freed by the caller with free()) of the string resource with that number, at most
// 511 characters; null when the library or the string is missing, the string is empty, or memory
// runs out.
char* TskResStringLoad(TskVezoModule* module, short id);
// A new copy (freed with free()) of the bytes of the custom resource of type 1000 with that
// number; its byte count goes to *size (0 when nothing is found). Null when nothing is found.
void* TskResDataLoad(TskVezoModule* module, short id, short* size);
// The bitmap resource with that number as a toolkit picture handle (drawn with the toolkit's
// picture operations, destroyed with xvt_pict_destroy), 0 when there is none. *rect receives
// top 0, left 0, bottom the height and right the width in pixels.
intptr_t TskResBitmapLoad(TskVezoModule* module, short id, RCT* rect);
// The icon resource with that number as a toolkit picture handle of the icon in its natural
// size (destroyed with xvt_pict_destroy), 0 when there is none. When `frame` is given it
// receives the icon's frame (top 0, left 0, bottom the height, right the width).
intptr_t TskResIconLoad(TskVezoModule* module, short id, RCT* frame = nullptr);

// The encoded bytes (an image file, PNG) of a bitmap or icon resource, without copying: they
// live as long as the library stays loaded. Null when there is none.
const unsigned char* TskResImageGet(TskVezoModule* module, short id, short icon, uint32_t* size);
