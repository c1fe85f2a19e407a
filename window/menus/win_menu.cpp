// The window's side of its menu: attaching and detaching links both the window and the menu.
#include "foundation/debug/dbg_trace.h"
#include "window/menus/men_menu.h"
#include "window/win_window.h"

short WinWindow::WinMenuAttach(MenMenu* menu) {
    DbgTrace("Win", "Attach Menu(%d) '%s'", winNumber, winTitle ? winTitle : "");
    // Equality also covers null on a window that has no menu, so that call returns 1.
    if (menu == winMenu)
        return 1;
    // An attached menu is not replaced, not even by null: WinMenuDetach has to come first.
    if (winMenu) {
        DbgTrace("Win", "... window has existing menu");
        return 0;
    }
    if (!menu)
        return 1;
    if (menu->MenWindowGet()) {
        DbgTrace("Win", "... menu already in use");
        return 0;
    }
    winMenu = menu;
    menu->MenWindowAttach(this);
    return 1;
}

MenMenu* WinWindow::WinMenuDetach() {
    DbgTrace("Win", "Detach Menu(%d) '%s'", winNumber, winTitle ? winTitle : "");
    MenMenu* menu = winMenu;
    winMenu = nullptr;
    // The menu's link is cleared only while it names this window, so a link to another window
    // survives.
    if (menu && menu->MenWindowGet() == this)
        menu->MenWindowDetach();
    return menu;
}
