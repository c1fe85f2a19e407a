// The debug log: a module writes lines with a tag; each line of a tag named in the settings is
// shown in the "Debug" window, appended to the log file and kept in the history of the last 80
// lines. Section "Dbg" of the settings file chooses the tags, the window, the file and whether
// shutdown waits for the developer.
#pragma once

#include <cstdarg>

// Writes one line: the tag (null for none) followed by ": ", then the text formatted from the
// format and the argument list. A line of a tag not named in the settings, or any line while
// logging is off, goes nowhere. Lines are meant to stay below 1024 characters with the prefix;
// longer ones are cut.
void DbgPrintInternal(const char* tag, const char* format, va_list args);

// Brings the debug window to the front, visible, and draws the lines that follow in it.
void DbgShowInternal();
