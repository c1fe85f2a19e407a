// The resource contexts of the modules and of the framework: each loaded module holds the
// context of its library, the framework keeps its own, and menus and windows are looked up in
// the context of the module that asks (null: the framework).
#pragma once

#include "foundation/base/zk_types.h"
#include "window/toolkit/xvt_res.h"

// Creates the context of the module's library and hands it to the module (TskResourcesSet), or,
// for a null module, the framework's own context, kept here. 1 when the image was opened; 0 when
// it could not be (the context stays attached, empty) or the context could not be allocated.
short TskResContextCreate(TskVezoModule* module);
// Releases the context of the module (and sets the module's context to null) or, for a null
// module, the framework's own context.
void TskResContextRelease(TskVezoModule* module);

// The menu tree of the menu resource with that number, or null. Freed by the caller with
// xvt_res_free_menu_tree.
MENU_ITEM* TskResMenuLoad(TskVezoModule* module, short number);
// The window-definition array of the window resource with that number, or null. Freed by the
// caller with xvt_res_free_win_def.
WIN_DEF* TskResWinDefLoad(TskVezoModule* module, short number);
