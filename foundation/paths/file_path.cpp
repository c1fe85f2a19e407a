/*
 * Keeps a file's path as a directory, a base name and a type, and joins them into one text when
 * the path is needed. Setting a whole path runs the other way: it splits at the last separator,
 * resolves the directory part and splits the name at its last dot. File system calls get the
 * joined text, which is empty when the parts do not fit, so they then fail. The joined path and
 * the full name share one buffer per object, so the next such call overwrites a returned text.
 */
#include "foundation/paths/file_path.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/paths/dir_path_p.h"
#include "foundation/paths/file_path_p.h"

namespace {

// The directory, a '/' unless it ends with one, and the name; false when that does not fit or
// the directory is empty (it names no directory).
bool joinPath(char* out, size_t size, const char* directory, const char* name) {
    out[0] = '\0';
    if (!directory[0] || !DirTextCopy(out, size, directory))
        return false;
    const size_t length = strlen(out);
    // With the name "a.txt", "/" gives "/a.txt" and "/tmp" gives "/tmp/a.txt". A failed append can
    // leave part of the path in the buffer, so callers must go by the result.
    return (out[length - 1] == '/' || DirTextAppend(out, size, "/")) &&
           DirTextAppend(out, size, name);
}

// Times before 1970 become 0 and times past 2147483647 stay at that value, instead of wrapping in
// the 32-bit result.
int32_t clampTime(int64_t seconds) {
    if (seconds > INT32_MAX)
        return INT32_MAX;
    return seconds < 0 ? 0 : static_cast<int32_t>(seconds);
}

} // namespace

FilePath::FilePath() : work{}, baseName{}, type{}, creator{} {}

// A null directory leaves the start-in directory, and a null text leaves its part empty.
FilePath::FilePath(DirPath* dir, const char* baseNameText, const char* typeText,
                   const char* creatorText)
    : FilePath() {
    if (dir)
        directory = *dir;
    FileBaseNameSet(baseNameText);
    FileTypeSet(typeText);
    FileCreatorSet(creatorText);
}

FilePath::FilePath(const FilePath& other) : FilePath() {
    *this = other;
}

FilePath& FilePath::operator=(const FilePath& other) {
    if (this == &other)
        return *this;
    char text[sizeof work];
    if (other.compose(text)) {
        FileStringSet(text);
        return *this;
    }
    // A path that does not fit is copied part by part, so the copy names no file either.
    directory = other.directory;
    memcpy(baseName, other.baseName, sizeof baseName);
    memcpy(type, other.type, sizeof type);
    return *this;
}

FilePath::~FilePath() = default;

char* FilePath::FileDisplayGet(short form) {
    char* full = FileStringGet();
    if (form == 1) {
        char* last = strrchr(full, '/');
        if (last)
            return last + 1;
    }
    return full;
}

bool FilePath::compose(char* out) const {
    char name[sizeof work];
    // Reading the directory's text changes nothing in it.
    if (!fullName(name) ||
        !joinPath(out, sizeof work, const_cast<DirPath&>(directory).DirStringGet(), name)) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool FilePath::fullName(char* out) const {
    out[0] = '\0';
    if (!DirTextCopy(out, sizeof work, baseName))
        return false;
    if (type[0] &&
        !(DirTextAppend(out, sizeof work, ".") && DirTextAppend(out, sizeof work, type))) {
        out[0] = '\0';
        return false;
    }
    return true;
}

char* FilePath::FileStringGet() {
    compose(work);
    return work;
}

short FilePath::FileStringFits() const {
    char text[sizeof work];
    return compose(text) ? 1 : 0;
}

short FilePath::FileStringSet(const char* text) {
    if (!text)
        return 0;
    char given[sizeof work];
    if (!DirTextCopy(given, sizeof given, text))
        return 0;
    char* last = nullptr;
    for (char* at = given; *at; ++at) {
        if (*at == '/' || *at == '\\')
            last = at;
    }
    const char* name = last ? last + 1 : given;
    if (!*name)
        return 0;
    // The directory and the name are taken only when the whole path fits.
    DirPath dir(directory);
    if (last) {
        char dirText[sizeof work];
        // The separator is kept, so "/a.txt" yields the directory "/" rather than an empty text,
        // which DirStringSet refuses.
        const size_t length = static_cast<size_t>(last - given) + 1;
        memcpy(dirText, given, length);
        dirText[length] = '\0';
        if (!dir.DirStringSet(dirText))
            return 0;
    }
    char joined[sizeof work];
    if (!joinPath(joined, sizeof joined, dir.DirStringGet(), name))
        return 0;
    directory = dir;
    return FileFullNameSet(name);
}

short FilePath::FileExists() {
    return access(FileStringGet(), F_OK) == 0 ? 1 : 0;
}

short FileModeWritable(const char* path, mode_t mode) {
    // access alone would let the superuser write to a file of mode 0444; here 0444 & 0222 is 0, so
    // it counts as not writable for every user. DirTextReadOnly applies the same test to folders.
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path, W_OK) == 0 ? 1 : 0;
}

namespace {

// Readable and writable by the caller, decided as FileModeWritable does.
bool readWrite(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && access(path, R_OK) == 0 &&
           FileModeWritable(path, status.st_mode);
}

} // namespace

short FilePath::FileReadOnly() {
    const char* full = FileStringGet();
    if (access(full, F_OK) != 0) {
        // Exclusive creation, so that a file appearing meanwhile is never removed here.
        int fd = open(full, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // EEXIST means that a file appeared after the test above; it is then judged like one that
        // was there from the start.
        if (fd < 0)
            return errno == EEXIST && readWrite(full) ? 0 : 1;
        close(fd);
        unlink(full);
        return 0;
    }
    return readWrite(full) ? 0 : 1;
}

short FilePath::FileDelete() {
    return unlink(FileStringGet()) == 0 ? 1 : 0;
}

short FilePath::FileCompare(FilePath* other) {
    if (!other)
        return 0;
    char mine[sizeof work];
    char theirs[sizeof work];
    // Paths that do not fit name no file, so they equal nothing.
    return compose(mine) && other->compose(theirs) && strcmp(mine, theirs) == 0 ? 1 : 0;
}

int32_t FilePath::FileCreationTime() {
    struct statx status;
    if (statx(AT_FDCWD, FileStringGet(), 0, STATX_BTIME | STATX_MTIME, &status) != 0)
        return 0;
    // A file system that records no birth time leaves this bit clear, and the modification time is
    // used instead.
    if (status.stx_mask & STATX_BTIME)
        return clampTime(status.stx_btime.tv_sec);
    return clampTime(status.stx_mtime.tv_sec);
}

int32_t FilePath::FileModificationTime() {
    struct stat status;
    if (stat(FileStringGet(), &status) != 0)
        return 0;
    return clampTime(status.st_mtime);
}

int32_t FilePath::FileSize() {
    struct stat status;
    if (stat(FileStringGet(), &status) != 0)
        return 0;
    // A file of 3 GiB reports 2147483647; 0 can mean an empty file as well as a failed stat.
    return status.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(status.st_size);
}

DirPath* FilePath::FileDirGet() {
    // Hands out the member itself, so a change made through the pointer moves this path.
    return &directory;
}

short FilePath::FileDirSet(DirPath* dir) {
    if (!dir)
        return 0;
    directory = *dir;
    return 1;
}

void FilePath::FileNullSet() {
    baseName[0] = '\0';
    type[0] = '\0';
}

short FilePath::FileNullGet() {
    return !baseName[0] && !type[0] ? 1 : 0;
}

char* FilePath::FileFullNameGet() {
    char text[sizeof work];
    fullName(text);
    memcpy(work, text, sizeof work);
    return work;
}

short FilePath::FileFullNameSet(const char* text) {
    char name[sizeof work];
    if (!DirTextCopy(name, sizeof name, text))
        return 0;
    // The last dot decides: "a.tar.gz" becomes "a.tar" and "gz", while ".profile" becomes an empty
    // base name and the type "profile", which fullName joins back to the same text.
    char* dot = strrchr(name, '.');
    if (dot) {
        *dot = '\0';
        FileTypeSet(dot + 1);
    } else {
        // Without this, setting "README" over "a.txt" would give "README.txt".
        FileTypeSet(nullptr);
    }
    FileBaseNameSet(name);
    return 1;
}

char* FilePath::FileBaseNameGet() {
    return baseName;
}

short FilePath::FileBaseNameSet(const char* text) {
    // Null empties the part and succeeds; a text that does not fit leaves the old one. The length
    // of the whole path is not tested here, only when it is composed.
    return DirTextCopy(baseName, sizeof baseName, text) ? 1 : 0;
}

char* FilePath::FileTypeGet() {
    return type;
}

short FilePath::FileTypeSet(const char* text) {
    return DirTextCopy(type, sizeof type, text) ? 1 : 0;
}

char* FilePath::FileCreatorGet() {
    return creator;
}

short FilePath::FileCreatorSet(const char* text) {
    return DirTextCopy(creator, sizeof creator, text) ? 1 : 0;
}
