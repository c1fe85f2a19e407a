// The standard directories' texts, for the framework's own parts and for tests that must place
// the configuration files somewhere of their own.
#pragma once

#include <cstddef>

enum eDirStandard { eDirStartIn = 0, eDirExecutable = 1, eDirOSBase = 2, eDirTemporary = 3 };

// Paths and names never exceed this many bytes with their terminator.
enum { DirPathSize = 255 };

// Copy or append a text only when the result fits in `size` bytes with its terminator; false,
// leaving the destination as it was, otherwise. Paths and names are never cut: a cut one names
// another file.
bool DirTextCopy(char* destination, size_t size, const char* source);
bool DirTextAppend(char* destination, size_t size, const char* source);

// The shared text of a standard directory (empty before DirInit and after DirExit).
char* DirStandardText(eDirStandard which);
// Replaces a standard directory's text in place, so every DirPath sharing it sees the change.
// A text over 254 characters, like null, empties it.
void DirStandardSet(eDirStandard which, const char* text);
// Applies the writability test to a directory text: 1 when no file can be created there.
short DirTextReadOnly(const char* path);
