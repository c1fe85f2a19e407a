// The standard directories' texts, for the framework's own parts and for tests that must place
// the configuration files somewhere of their own.
#pragma once

enum eDirStandard { eDirStartIn = 0, eDirExecutable = 1, eDirOSBase = 2, eDirTemporary = 3 };

// Paths and names never exceed this many bytes with their terminator.
enum { DirPathSize = 255 };

// The shared text of a standard directory (empty before DirInit and after DirExit).
char* DirStandardText(eDirStandard which);
// Replaces a standard directory's text in place, so every DirPath sharing it sees the change.
// The text is cut to 254 characters; null empties it.
void DirStandardSet(eDirStandard which, const char* text);
// Applies the writability test to a directory text: 1 when no file can be created there.
short DirTextReadOnly(const char* path);
