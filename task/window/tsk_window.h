// The task window: the application's main window, a strip at the top of the screen that shows
// only its title and its menu bar. Its menu starts and opens documents (through the module
// named "Drawing"), lists the recently used files, wakes the tools (the user-visible modules),
// arranges and selects the document windows, shows the release notes and the About box, and
// quits. The framework makes it at start-up and destroys it at shutdown; its close box only
// asks the modules whether the program may end.
#pragma once

#include "window/toolkit/xvt.h"
#include "window/win_types.h"
#include "window/win_window.h"

class MenMenu;
class Mru;

// The task menu (menu resource 1100) and its commands.
enum : short {
    TskMenuResource = 1100,
    TskWindowResource = 1700,
    TskCmdFile = 1101,
    TskCmdNewDesign = 1102,
    TskCmdOpenDesign = 1103,
    // The recently used files, newest first.
    TskCmdMruFirst = 1104,
    TskCmdMruLast = 1119,
    TskCmdExit = 1120,
    // The tools: the menu and its items, one per user-visible module.
    TskCmdTools = 1200,
    TskCmdToolFirst = 1201,
    TskCmdToolLast = 1299,
    // The window menu: Cascade, Tile, then one item per document window.
    TskCmdWindow = 1300,
    TskCmdCascade = 1301,
    TskCmdTile = 1302,
    TskCmdWindowFirst = 1303,
    TskCmdWindowLast = 1399,
    TskCmdHelp = 1400,
    TskCmdTechNotes = 1401,
    TskCmdAbout = 1403,
};

// The virtual slot order is that of WinWindow, which is frozen.
class TskWindow : public WinWindow {
public:
    // A document-layer window of the framework made from window resource 1700 with `menu` as
    // its menu bar (the window owns it from here on). `result` is the creation's result; when
    // it is not eWinWindowCreated the object exists without a toolkit window and nothing else
    // is set up. Otherwise the window becomes the toolkit's task window (attribute 300), is
    // shrunk to its menu bar, placed where it was last saved ("Task WindowPos" in section
    // "System" of the state file, position only) or at the top-left corner of the screen,
    // titled, given its recently used list ("Drw Mru", 10 deep) and shown in front.
    TskWindow(eWinWindow& result, MenMenu* menu);
    // Deletes the recently used list (which saves it) and both string lists.
    ~TskWindow() override;

    // The close box asks the modules whether the program may end; the window stays.
    void WinClose() override;
    // Rebuilds the window menu, the tools menu and the recently used entries, then shows the
    // menu bar anew.
    void WinMenuBefore(MenMenu* menu) override;
    void WinMenuHit(MenMenu* menu, short tag, short shift, short control) override;

    // ---- Internal operations of the framework (not virtual) ----
    // The recently used list, null when the window could not be created.
    Mru* TskMruGet() const { return tskMru; }
    // Prepares the menu bar as before a menu shows, so that the bar shows the tools and the
    // windows there are now.
    void TskMenuPrepare() { WinMenuBefore(winMenu); }
    // Places the task window at the top-left corner of the screen, keeping its size.
    void TskPlaceTopLeft();
    // Arranges the visible, not minimised document windows, from the top of the layer down.
    void TskCascade();
    void TskTile();

protected:
    SLIST tskWindowList; // the document windows of the window menu, each carrying its window
    SLIST tskToolList;   // the modules of the tools menu, each carrying its module
    Mru* tskMru;         // "Drw Mru"
};

// The task window, null before start-up made it and after shutdown destroyed it.
TskWindow* TskWindowGet();

// Start-up: the task menu (menu resource 1100, with "New Design..." and "About <product>...")
// and the task window. The window exists afterwards even when its toolkit window could not be
// made.
void TskWindowStart();
// Shutdown: saves the task window's position ("Task WindowPos" in section "System" of the
// state file) and destroys the window with its menu.
void TskWindowEnd();
