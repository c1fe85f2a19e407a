// The toolkit layer's application: the QApplication and what the layer keeps from start-up.
#pragma once

#include <QApplication>

#include <string>
#include <vector>

#include "window/toolkit/xvt.h"

// The application, null before xvt_app_create.
QApplication* xvtApp();
// True on a platform without a screen a person looks at (offscreen, minimal).
bool xvtHeadless();

// The command-line text of the arguments (the program name not among them): the arguments
// joined with blanks. When one of them is empty or contains a blank or a double quote, every
// argument is put in double quotes, with a backslash before each double quote and backslash
// inside, because the hand-over splits a text at its quotes only when it begins with one; so the
// hand-over gets every argument back as it was.
std::string xvtCommandLineText(const std::vector<std::string>& arguments);
// The text of the process's arguments as xvt_app_create was given them, after Qt took its own.
const char* xvtCommandLine();
const s_app_record* xvtAppRecord();
HINSTANCE xvtAppInstance();

// A quit request of the desktop session: sends E_QUIT to every window whose mask admits it and
// answers whether one of the handlers allowed the quit (xvt_app_allow_quit).
bool xvtAppQuitQuery();
