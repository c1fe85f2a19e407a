#include "foundation/paths/file_path.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void copyCut(char* destination, size_t size, const char* source) {
    size_t length = source ? strnlen(source, size - 1) : 0;
    memcpy(destination, source ? source : "", length);
    destination[length] = '\0';
}

void appendCut(char* destination, size_t size, const char* source) {
    size_t used = strlen(destination);
    size_t length = strnlen(source, size - 1 - used);
    memcpy(destination + used, source, length);
    destination[used + length] = '\0';
}

int32_t clampTime(int64_t seconds) {
    if (seconds > INT32_MAX)
        return INT32_MAX;
    return seconds < 0 ? 0 : static_cast<int32_t>(seconds);
}

} // namespace

FilePath::FilePath() : work{}, baseName{}, type{}, creator{} {}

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
    char text[sizeof work];
    other.compose(text);
    FileStringSet(text);
}

FilePath& FilePath::operator=(const FilePath& other) {
    if (this != &other) {
        char text[sizeof work];
        other.compose(text);
        FileStringSet(text);
    }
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

void FilePath::compose(char* out) const {
    // Reading the directory's text changes nothing in it.
    copyCut(out, sizeof work, const_cast<DirPath&>(directory).DirStringGet());
    size_t length = strlen(out);
    if (length == 0 || out[length - 1] != '/')
        appendCut(out, sizeof work, "/");
    appendCut(out, sizeof work, baseName);
    if (type[0]) {
        appendCut(out, sizeof work, ".");
        appendCut(out, sizeof work, type);
    }
}

char* FilePath::FileStringGet() {
    compose(work);
    return work;
}

short FilePath::FileStringSet(const char* text) {
    if (!text)
        return 0;
    char given[sizeof work];
    copyCut(given, sizeof given, text);
    char* last = nullptr;
    for (char* at = given; *at; ++at) {
        if (*at == '/' || *at == '\\')
            last = at;
    }
    const char* name = last ? last + 1 : given;
    if (!*name)
        return 0;
    if (last) {
        char dirText[sizeof work];
        size_t length = static_cast<size_t>(last - given) + 1;
        memcpy(dirText, given, length);
        dirText[length] = '\0';
        directory.DirStringSet(dirText);
    }
    return FileFullNameSet(name);
}

short FilePath::FileExists() {
    return access(FileStringGet(), F_OK) == 0 ? 1 : 0;
}

short FilePath::FileReadOnly() {
    const char* full = FileStringGet();
    if (access(full, F_OK) != 0) {
        // Exclusive creation, so that a file appearing meanwhile is never removed here.
        int fd = open(full, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return errno == EEXIST && access(full, R_OK | W_OK) == 0 ? 0 : 1;
        close(fd);
        unlink(full);
        return 0;
    }
    return access(full, R_OK | W_OK) == 0 ? 0 : 1;
}

short FilePath::FileDelete() {
    return unlink(FileStringGet()) == 0 ? 1 : 0;
}

short FilePath::FileCompare(FilePath* other) {
    if (!other)
        return 0;
    char mine[sizeof work];
    copyCut(mine, sizeof mine, FileStringGet());
    return strcmp(mine, other->FileStringGet()) == 0 ? 1 : 0;
}

int32_t FilePath::FileCreationTime() {
    struct statx status;
    if (statx(AT_FDCWD, FileStringGet(), 0, STATX_BTIME | STATX_MTIME, &status) != 0)
        return 0;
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
    return status.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(status.st_size);
}

DirPath* FilePath::FileDirGet() {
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
    copyCut(text, sizeof text, baseName);
    if (type[0]) {
        appendCut(text, sizeof text, ".");
        appendCut(text, sizeof text, type);
    }
    memcpy(work, text, sizeof work);
    return work;
}

short FilePath::FileFullNameSet(const char* text) {
    char name[sizeof work];
    copyCut(name, sizeof name, text);
    char* dot = strrchr(name, '.');
    if (dot) {
        *dot = '\0';
        FileTypeSet(dot + 1);
    } else {
        FileTypeSet(nullptr);
    }
    FileBaseNameSet(name);
    return 1;
}

char* FilePath::FileBaseNameGet() {
    return baseName;
}

short FilePath::FileBaseNameSet(const char* text) {
    copyCut(baseName, sizeof baseName, text);
    return 1;
}

char* FilePath::FileTypeGet() {
    return type;
}

short FilePath::FileTypeSet(const char* text) {
    copyCut(type, sizeof type, text);
    return 1;
}

char* FilePath::FileCreatorGet() {
    return creator;
}

short FilePath::FileCreatorSet(const char* text) {
    copyCut(creator, sizeof creator, text);
    return 1;
}
