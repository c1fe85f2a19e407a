// Files: a FilePath is a directory (DirPath), a base name, a type (the extension, without the
// dot) and a creator code that is carried along but not used by the file operations.
//
// The texts returned by FileStringGet, FileFullNameGet and FileDisplayGet live in one work
// buffer of the object and stay valid until the next of these calls. A path holds at most 254
// characters (the creator 34): a text that does not fit is refused, never cut, since a cut path
// names another file. A path whose parts fit one by one but not together names no file: its text
// is empty.
#pragma once

#include <cstdint>

#include "foundation/paths/dir_path.h"

// The virtual slot order is frozen: module libraries are built against it.
class FilePath {
public:
    // Empty names, directory at the start-in directory.
    FilePath();
    // Null texts leave their field empty; a null directory stays at the start-in directory.
    FilePath(DirPath* dir, const char* baseName, const char* type, const char* creator);
    FilePath(const FilePath& other);
    FilePath& operator=(const FilePath& other);
    virtual ~FilePath();

    // With form 1 only the file name, otherwise the whole text; names are shown as they are.
    virtual char* FileDisplayGet(short form);
    // The directory, a '/' unless the directory ends with one, the base name and, when the type
    // is not empty, a dot and the type; empty when that does not fit in 254 characters (or the
    // directory is empty), so that it opens no file.
    virtual char* FileStringGet();
    // Everything up to the last '/' (or '\') goes to the directory with DirStringSet; the rest
    // is the file name, split at its last dot. 0 for a null text, an empty file name or a path
    // that does not fit, which leave the path unchanged.
    virtual short FileStringSet(const char* text);
    virtual short FileExists();
    // 1 when the file cannot be both read and written (or, when it does not exist, created). A
    // file whose write permission bits are all clear is read-only for every user, the superuser
    // too.
    virtual short FileReadOnly();
    virtual short FileDelete();
    // 1 when both full texts are the same; 0 for null.
    virtual short FileCompare(FilePath* other);
    // Seconds since 1970; 0 when the file's status cannot be read. The creation time is the
    // file system's birth time where it keeps one, else the modification time.
    virtual int32_t FileCreationTime();
    virtual int32_t FileModificationTime();
    // Bytes, at most 0x7fffffff; 0 when the status cannot be read.
    virtual int32_t FileSize();
    virtual DirPath* FileDirGet();
    virtual short FileDirSet(DirPath* dir);
    // Clears the base name and the type.
    virtual void FileNullSet();
    // 1 when the base name and the type are both empty.
    virtual short FileNullGet();
    // Empty when the name does not fit.
    virtual char* FileFullNameGet();
    // Splits the name (null counts as empty) at its last dot; the directory stays. 0 for a name
    // that does not fit.
    virtual short FileFullNameSet(const char* text);
    virtual char* FileBaseNameGet();
    virtual short FileBaseNameSet(const char* text);
    virtual char* FileTypeGet();
    virtual short FileTypeSet(const char* text);
    virtual char* FileCreatorGet();
    virtual short FileCreatorSet(const char* text);
    // Show the open or the save dialog of the common dialogs, starting at the file's
    // display text; a chosen file becomes the path. The dialog's result.
    virtual short FileDialogOpen(const char* title, const char* filter);
    virtual short FileDialogSaveAs(const char* title, const char* filter);

    // 1 when FileStringGet names the file: the whole path fits in 254 characters.
    short FileStringFits() const;

private:
    // Write the full text or the full name into a buffer of the work text's size; false, with
    // the buffer empty, when it does not fit.
    bool compose(char* out) const;
    bool fullName(char* out) const;

    DirPath directory;
    char work[255];
    char baseName[255];
    char type[255];
    char creator[35];
};
