/*
 * Opens a FilePath as a standard stream, with the fopen mode string put together from two numbers.
 */
#include "foundation/paths/file_stream.h"

#include <cstring>

#include "foundation/paths/file_path.h"

FILE* FileOpen(FilePath* file, short access, short mode) {
    if (!file)
        return nullptr;
    static const char* const accessLetters[] = {"r", "w", "r+", "w+", "a+"};
    char letters[4] = "";
    // An unknown access leaves the letters without r, w or a, and fopen refuses such a mode.
    if (access >= 0 && access <= 4)
        strcpy(letters, accessLetters[access]);
    if (mode == 0)
        strcat(letters, "b");
    else if (mode == 1)
        strcat(letters, "t");
    return fopen(file->FileStringGet(), letters);
}

void FileClose(FILE* stream) {
    if (stream)
        fclose(stream);
}
