// The settings file and the state file: text files of sections ("[name]") holding entries
// ("keyword = value"), read and written by the framework's own parser. Every read opens the
// file, scans it and closes it; every write builds the changed file beside the old one and puts
// it in the old one's place in one step, so the file is always either the old or the new one.
//
// Section names and keywords compare without regard to case. Values come back trimmed of
// leading and trailing white space, cut to the caller's capacity minus one and terminated.
// Reading functions return 1 when the entry was found, else 0 with the default in the output.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

struct WinFont;

// Makes the two files' paths. The settings file zk.ini is read from the user's configuration
// directory first, then from beside the executable, then, for an installed program, from the
// installation's data folder: the first file holding an entry gives it. The state file
// zkstate.ini lives beside the executable, or in the user's configuration directory when the
// settings' section "System" sets "LocalStateFile" to true, when the folder beside the executable
// cannot be written (by its permission bits, for every user) or when the program is an installed
// one, whose bin/ is never written. Changes to the settings go to the user's file when there is
// one or when the state lives there, else beside the executable. 0 when memory runs out.
short IniInit();
void IniExit();

// The value of the first entry `key` of a section `section`, in file order.
short IniGetString(eIniFile file, const char* section, const char* key, const char* def,
                   char* buffer, short capacity);
// The line `index` (0 the first after the header) of the section's first occurrence, counting
// every line. An entry gives its keyword and value, any other line two empty texts; 1 either
// way. 0, outputs untouched, when the section ends before the index or is missing.
short IniGetLine(eIniFile file, const char* section, short index, char* keyword,
                 short keywordCapacity, char* value, short valueCapacity);
// Writes "key = value" right after the section's first header, dropping the section's older
// entries of that keyword; a missing section is appended. A value is cut at its first line
// break. 0, changing nothing, when the section or key is null, when the entry or the header
// would not read back as that key or section (a key holding '=' or a line break, starting with
// ';' or '/', empty or framed by blanks; a section holding ']' or a line break, empty or framed
// by blanks), or when the file is no regular file, is read-only (by its permission bits, for
// every user) or cannot be read or replaced.
short IniSetString(eIniFile file, const char* section, const char* key, const char* value);

// "yes", "on", "true" read as 1, "no", "off", "false" as 0; other values leave the default.
short IniGetBoolean(eIniFile file, const char* section, const char* key, short def, short* out);
// Writes "True" or "False".
short IniSetBoolean(eIniFile file, const char* section, const char* key, short flag);

// "0x..." reads as a hexadecimal number (at most 0x7fffffff), a colour name (Red, Green, Blue,
// Cyan, Magenta, Yellow, Black, Dark Gray, Gray, Light Gray, White, Foreground, Background) as
// its colour; other values leave the default.
short IniGetColor(eIniFile file, const char* section, const char* key, uint32_t def, uint32_t* out);
// Writes the colour's name when it has one, else "0x" and lower-case hexadecimal digits.
short IniSetColor(eIniFile file, const char* section, const char* key, uint32_t colour);

// Copies the default into the output, then reads a value such as '"Arial" Bold 12' over it: a
// double-quoted face (at most 62 characters), a number as the size, "Bold" and "Italic" adding
// their style bits to the default's; anything else is skipped.
short IniGetFont(eIniFile file, const char* section, const char* key, const WinFont* def,
                 WinFont* out);
// Writes the quoted face, " Bold" and " Italic" for the style bits, a blank and the size.
short IniSetFont(eIniFile file, const char* section, const char* key, const WinFont* font);

// Four numbers "left top right bottom"; a missing number reads as 0.
short IniGetRect(eIniFile file, const char* section, const char* key, const LRCT* def, LRCT* out);
short IniSetRect(eIniFile file, const char* section, const char* key, const LRCT* rect);
