// A list of file paths, as chosen together in one selection: a directory and several names.
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"
#include "foundation/paths/file_path.h"

// One entry of a FilePathList.
class FilePathEntry : public DoubleListElement {
public:
    FilePath file;
};

// Walks a list of terminated names that ends with an empty name. A call with a text starts the
// walk: null when the text is empty, else the text, with the cursor left behind its terminator.
// A call with a null text returns the name at the cursor and moves behind it, or null at the
// empty name that ends the list. Any call returns null when the cursor or its value is null.
char* ExtractName(char* text, char** cursor);

// The virtual slot order is frozen: module libraries are built against it.
class FilePathList {
public:
    static constexpr int32_t SelectionSize = 10000;

    FilePathList();
    virtual ~FilePathList();
    FilePathList(const FilePathList&) = delete;
    FilePathList& operator=(const FilePathList&) = delete;

    // Shows the dialog that opens several files, starting at the start file's display text;
    // confirmed, the chosen files replace the entries, in the dialog's order. 0 without a start
    // file or a selection buffer, else the dialog's result.
    virtual short FileDialogOpen(FilePath* start, const char* title, const char* filter);
    // Resets the cursor and returns the first entry's path (the cursor stays reset), or null.
    virtual FilePath* FileFirst();
    // The path of the entry after the cursor, which moves there; null after the last.
    virtual FilePath* FileNext();

    // Replaces the entries with those of a selection answer: the directory, then each chosen
    // name, every one terminated, closed by an empty name. At most SelectionSize bytes of it are
    // read. Returns 0 when there is no selection buffer or no selection, else 1.
    short FileSelectionApply(const char* selection, int32_t size);

private:
    DoubleList files;
    // Holds the selection answer while it is taken apart.
    char* selection;
};
