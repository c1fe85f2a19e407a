// Opening a FilePath as a standard stream.
#pragma once

#include <cstdio>

class FilePath;

// Access 0 "r", 1 "w", 2 "r+", 3 "w+", 4 "a+" (any other value fails); mode 0 binary, 1 text
// (the same on this system). The file is opened by its full text. Null on failure or for a
// null path.
FILE* FileOpen(FilePath* file, short access, short mode);
// Closes a non-null stream.
void FileClose(FILE* stream);
