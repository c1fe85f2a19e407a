/*
 * Turns the answer of a multiple file selection into a list of FilePath entries and walks that
 * list. FileSelectionApply copies the answer into the object's buffer, takes it apart with
 * ExtractName and appends one entry for each name, all with the same directory.
 */
#include "foundation/paths/file_path_list.h"

#include <cstring>
#include <new>

#include "foundation/debug/dbg_trace.h"

char* ExtractName(char* text, char** cursor) {
    if (!cursor || !*cursor)
        return nullptr;
    char* name = text ? text : *cursor;
    if (!*name)
        return nullptr;
    *cursor = name + strlen(name) + 1;
    return name;
}

FilePathList::FilePathList() : selection(new (std::nothrow) char[SelectionSize]) {
    if (selection)
        selection[0] = '\0';
}

FilePathList::~FilePathList() {
    delete[] selection;
}

FilePath* FilePathList::FileFirst() {
    files.Reset();
    FilePathEntry* entry = static_cast<FilePathEntry*>(files.First());
    return entry ? &entry->file : nullptr;
}

FilePath* FilePathList::FileNext() {
    FilePathEntry* entry = static_cast<FilePathEntry*>(files.Next());
    return entry ? &entry->file : nullptr;
}

short FilePathList::FileSelectionApply(const char* answer, int32_t size) {
    if (!selection || !answer || size <= 0)
        return 0;
    size_t length = size < SelectionSize ? static_cast<size_t>(size) : SelectionSize;
    // memmove also allows an answer that already lies in the selection buffer.
    memmove(selection, answer, length);
    // Two terminators at the very end keep the walk inside the buffer whatever the answer holds.
    if (length > SelectionSize - 2)
        length = SelectionSize - 2;
    // An answer of 10000 bytes or more is closed at offsets 9998 and 9999, a shorter one right
    // behind its last byte.
    selection[length] = '\0';
    selection[length + 1] = '\0';

    files.DestroyAll();
    DbgTrace("File", "Open Mulitple Files ...");
    // Set before the first call, since ExtractName returns null for a null cursor value even when
    // a text is passed.
    char* cursor = selection;
    char* directory = ExtractName(selection, &cursor);
    if (!directory)
        return 1;
    DbgTrace("File", "  '%s'", directory);
    while (char* name = ExtractName(nullptr, &cursor)) {
        DbgTrace("File", "    '%s'", name);
        FilePathEntry* entry = new (std::nothrow) FilePathEntry;
        if (!entry)
            break;
        entry->file.FileDirGet()->DirStringSet(directory);
        entry->file.FileFullNameSet(name);
        files.AttachAtTail(entry);
    }
    return 1;
}
