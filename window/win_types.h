// The enumerations of the window object: layers, style hints, navigation modes, the result of
// window creation, show states, the placement rules and the Return modes of native text edits.
// Kept apart from the class so that any part can use them without pulling in WinWindow.
#pragma once

#include <cstdint>

// The three layers of top-level windows; layer 0 is the topmost.
enum eWinLayer {
    eWinLayerModal = 0,    // alerts, dialogs, progress boxes
    eWinLayerPalette = 1,  // floating palettes
    eWinLayerDocument = 2, // module windows and the task window
};

// Stored for the window's creator; the task window uses 1, every other framework window 0.
enum eWinStyleHint {
    eWinStyleHintNormal = 0,
    eWinStyleHintTask = 1,
};

// How much keyboard navigation among controls a window gets.
enum eWinNavigate {
    eWinNavigateFull = 0,    // Tab, arrows, Enter, Escape and the default-button look
    eWinNavigateNoEnter = 1, // like full, without Enter, Escape and the default-button look
    eWinNavigateOff = 2,     // no navigation at all
};

// The result of window creation (also returned by the constructors of derived windows).
enum eWinWindow {
    eWinWindowCreated = 0,
    eWinWindowExists = 1,      // the object already has a toolkit window
    eWinWindowNoResource = 2,  // the window resource was not found or was unreadable
    eWinWindowFailed = 3,      // the resource id is not positive, or the toolkit failed
    eWinWindowSetupFailed = 4, // a derived window's own set-up failed before creation
};

// Show states of a top-level window.
enum eWinShow {
    eWinShowNormal = 0,
    eWinShowMinimized = 1,
    eWinShowMaximized = 2,
};

// The placement rule for one edge (WinPosition).
enum eWinPos {
    eWinPosLeave = 0,   // the edge stays
    eWinPosCenter = 1,  // centre the window on this axis
    eWinPosKeep = 2,    // keep the size: the edge follows the opposite edge
    eWinPosSet = 3,     // at the percentage of the container's extent from its own edge
    eWinPosOutside = 4, // like eWinPosSet, only when the edge lies outside the container
    eWinPosClamp = 5,   // an edge beyond the container is pulled back inside by the percentage
};

// What WinPosition places the window in.
enum eWinPosContain {
    eWinPosContainScreen = 0, // the screen, or the parent's client area for a child window
    eWinPosContainNoTask = 1, // the screen without the task window's strip
};

// What Return does in a native text edit.
enum eWinTxtCRType {
    eWinTxtCRTypeNone = 0,    // inserts nothing; the text has no line breaks
    eWinTxtCRTypeBreak = 1,   // inserts a line break
    eWinTxtCRTypeOffered = 2, // offered to the key hook first, a line break only if it agrees
};
