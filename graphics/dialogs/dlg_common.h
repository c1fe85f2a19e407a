// The common dialogs: the standard choices of a desktop application as blocking functions.
// Each returns when its dialog has closed: 1 for a confirmed dialog, 0 for a cancelled or
// failed one, which leaves the caller's text, font or printer set-up as it was. Only one
// common dialog is open at a time; while it is open the idle pass is off and every other
// top-level window is disabled.
//
// Filters are fields separated by ';' in groups of three: a description, an extension without
// its dot ("*" for every file) and a field this platform does not use, for example
// "Text Files;txt;txt". The group "All Files;*;" is always appended; the whole text must fit in
// 127 characters, and a longer one is refused without a dialog.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

struct WinFont;
class PrtControl;

// Start-up and shutdown of the common dialogs.
short DlgInit();
void DlgExit();

// path: in, the start file or directory; out, the chosen file's full path (room for 256 bytes).
short DlgFileOpen(char* path, const char* title, const char* filter);
// As DlgFileOpen, for a file to write; asks before an existing file is replaced.
short DlgFileSaveAs(char* path, const char* title, const char* filter);
// One or more files into the buffer of `size` bytes: the directory, a zero, each chosen name
// followed by a zero, and one more zero. A single file is given in the same form, its directory
// keeping its final '/'.
short DlgFileOpenMultiple(char* path, char* buffer, short size, const char* title,
                          const char* filter);
// dir: in, the start directory; out, the chosen one (room for 128 bytes). A directory whose
// path does not fit fails the dialog.
short DlgDirOpen(char* dir, const char* title);
// Face, size and style; rotation, colours and the opaque flag stay. The framework's own font
// dialog unless the boolean "NativeFontDialog" of section "System" of the settings file is 1.
short DlgFont(WinFont* font);

// The printer set-up dialog (paper, orientation, margins) for the set-up; a set-up whose
// printer is gone starts from the default printer's.
short DlgPrtSetup(PrtControl* control);
// The print job dialog (printer or PDF file, pages, copies, collation); a set-up whose printer
// is gone goes through the set-up dialog first. The set-up's permission decides whether the
// job dialog may open the printer's own set-up.
short DlgPrtJob(PrtControl* control);
// 1 when the set-up's printer can still be printed to (a PDF file always can), else 0; the
// set-up is left as it is.
short DlgPrtValidate(PrtControl* control);

// The hook every common dialog runs with: on the dialog's first message it switches the idle
// pass off, makes the dialog the open common dialog (the enabling pass disables the other
// windows) and centres it on the screen; when it closes, all that is undone. Returns 0.
unsigned DlgCommonHook(HWND window, unsigned message, unsigned wParam, intptr_t lParam);
