// The configuration files' paths and the textual form of fonts, for the framework's own parts.
#pragma once

#include "foundation/base/zk_types.h"

class FilePath;

// The path of the file (any value other than the state file means the settings file); null
// before IniInit.
FilePath* IniFilePath(eIniFile file);
// The settings files in the order they are read (the first holding an entry gives it): the
// user's own, the one beside the executable, the installation's. Null past the last one.
FilePath* IniSettingsFile(short index);
// 1 when the file exists but is no regular file (a FIFO, a device, a directory): it is never
// opened, reads as empty and is never rewritten.
short IniFileIrregular(eIniFile file);

// Several entries of one section written in one rewrite of the file, which ends as the same
// entries written one by one with IniSetString would leave it; 0 when any of them could not be
// written (the others are).
struct IniEntry {
    const char* key;
    const char* value;
};
short IniSetStrings(eIniFile file, const char* section, const IniEntry* entries, int count);
// The value IniSetRect writes: "left top right bottom".
void IniRectWrite(const LRCT* rect, char* out, short capacity);

// Font style bits.
enum { IniFontBold = 1, IniFontItalic = 2 };

// Reads the tokens of a font value from left to right: a double-quoted family name of at most
// 62 characters (a longer one is skipped, a lone quote too), a run of digits as the size,
// "Bold" and "Italic" (any case) adding their style bits; everything else is skipped. Fields
// the value does not name keep what they held.
void IniFontRead(const char* value, char* face, short faceCapacity, short* size, short* style);
// '"face"', then " Bold" and " Italic" for the style bits, then a blank and the size.
void IniFontWrite(const char* face, short size, short style, char* out, short capacity);
