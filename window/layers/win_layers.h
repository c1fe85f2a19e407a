// Window layers: top-level windows live in three layers that keep their order on screen, modal
// windows above palettes above document windows. One tree per layer lists the windows (the last
// root is the top of its layer); four invisible sentinel windows mark the layer bands on screen;
// the enabling pass lets a visible modal window block everything below it.
#pragma once

#include "foundation/base/zk_types.h"
#include "window/win_types.h"

class Tree;
class WinWindow;

enum : short { WinLayerCount = 3, WinSentinelCount = 4 };

// The layer walk. With *window null the walk restarts at the top of layer 0; each call stores
// the next top-level window and returns 1, from the top of layer 0 to the bottom of layer 2.
// Windows whose deletion is pending and child windows are not visited. At the end it stores
// null and returns 0; a null `window` returns 0. The walk's position is the window it stored,
// so a walk inside another walk leaves the outer one where it was.
short WinLayerTopToBottom(WinWindow** window);

// Start-up: the three layer lists and the four sentinel windows (3, 2, 1, 0, each brought to the
// front in that order, so sentinel 0 is highest). Returns 0 when a sentinel cannot be created;
// the lists exist all the same, without sentinels.
short WinLayeringStart();
// Shutdown: deletes the sentinels (3 down to 0) and the lists. Windows still listed are taken
// off the lists, never deleted: their creators own them.
void WinLayeringEnd();

// Called by the window's constructor: a window with a parent becomes the parent's last child,
// one without the new last root (the top) of its layer's list. Nothing happens while the
// sentinels are created or destroyed; a top-level window made outside layering, or of a layer
// outside 0 to 2, stays off the lists.
void WinLayerAttach(WinWindow* window, WinWindow* parent, eWinLayer layer);
// Called by the window's destructor: takes the window off its layer structure, if it is on it.
void WinLayerDetach(WinWindow* window, eWinLayer layer);

// The list of a layer, for walks that must see every window (pending deletions included);
// null outside layering or for a layer outside 0 to 2.
Tree* WinLayerList(eWinLayer layer);
// Sentinel 0 to 3 (sentinel i heads layer i on screen, 3 is the bottom of layer 2); null when
// layering has not started or gave up.
WinWindow* WinLayerSentinel(short index);

// Moves the window to the top of its layer: detached and attached again under its parent.
void WinLayerToTop(WinWindow* window);
// The window that a native z-order change places `window` directly below: the last visible
// window above it in its own layer, or the sentinel heading its layer. Null without sentinels
// or for a window not found in the layers.
WinWindow* WinLayerInsertAfter(WinWindow* window);

// The enabling pass: the topmost visible modal window stays enabled and every top-level window
// below it is disabled; with no modal window and no common dialog everything is enabled.
// `except` is treated as gone; when it is a modal window and nothing blocks any more, the
// topmost document window comes to the front. A pass started inside a pass does nothing.
void WinLayerEnable(WinWindow* except = nullptr);

// The native common dialog currently open (0 when none): it blocks every top-level window.
HWND WinCommonDialogGet();
void WinCommonDialogSet(HWND dialog);

// The top-level window whose native window has that handle, null when none is listed.
WinWindow* WinLayerFindNative(HWND native);

// A window leaves for good (its destructor): a modal wait on it ends without touching the
// object again.
void WinModalForget(WinWindow* window);
// The modal situations there are now: the visible top-level modal windows still waiting, and
// an open common dialog. The idle pass comes back on when none is left.
int WinModalSituationCount();
