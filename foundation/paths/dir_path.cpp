#include "foundation/paths/dir_path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <new>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/paths/dir_path_p.h"
#include "foundation/paths/file_path.h"
#include "foundation/paths/file_path_p.h"
#include "foundation/strings/str.h"

// The matches of a running search, read at its start and handed out in name order.
struct DirSearch {
    std::vector<std::string> names;
    size_t next = 0;
};

namespace {

// The standard directories' texts. They are static so that a DirPath sharing one never points
// at released memory, whatever the order of destruction at the end of the process.
char standardTexts[4][DirPathSize];

// A standard directory whose path does not fit stays empty: it names no directory.
void standardCopy(char* destination, const char* source) {
    if (!DirTextCopy(destination, DirPathSize, source))
        destination[0] = '\0';
}

// Configuration values may be written with '\' separators; they mean '/'.
void slashesForward(char* text) {
    for (; *text; ++text) {
        if (*text == '\\')
            *text = '/';
    }
}

// Drops the last component: a trailing '/' first, then everything from the last '/' on. The
// root stays the root; a text without '/' stays as it is.
void climb(char* result) {
    size_t length = strlen(result);
    if (length > 1 && result[length - 1] == '/')
        result[--length] = '\0';
    char* last = strrchr(result, '/');
    if (!last)
        return;
    if (last == result)
        result[1] = '\0';
    else
        *last = '\0';
}

// Resolves a relative text (already with '/' separators) onto the result, which holds the
// current path. Returns false when memory runs out or the result would not fit.
bool resolveRelative(char* result, const char* text) {
    void* state = nullptr;
    bool first = true;
    bool fits = true;
    for (;;) {
        char* component = StrTok(first ? text : nullptr, '/', &state);
        if (!component)
            return first ? false : fits;
        first = false;
        if (!fits)
            continue; // the tokenizer's state is released at its end
        if (strcmp(component, "..") == 0) {
            climb(result);
        } else if (strcmp(component, ".") != 0) {
            size_t length = strlen(result);
            if (length > 0 && result[length - 1] != '/')
                fits = DirTextAppend(result, DirPathSize, "/");
            fits = fits && DirTextAppend(result, DirPathSize, component);
        }
    }
}

void workingDirectory(char* out) {
    char buffer[PATH_MAX];
    standardCopy(out, getcwd(buffer, sizeof buffer) ? buffer : "");
}

// The directory of the running program itself, whatever the name it was started by.
void executableDirectory(char* out) {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        out[0] = '\0';
        return;
    }
    buffer[length] = '\0';
    char* last = strrchr(buffer, '/');
    if (last == buffer)
        last[1] = '\0';
    else if (last)
        *last = '\0';
    standardCopy(out, buffer);
}

// The user's configuration directory for the framework: $XDG_CONFIG_HOME/zelkor, or
// ~/.config/zelkor when that variable is unset or not absolute.
void configurationDirectory(char* out) {
    std::string base;
    const char* xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = getenv("HOME");
        if (!home || !*home) {
            struct passwd* entry = getpwuid(getuid());
            home = entry ? entry->pw_dir : nullptr;
        }
        if (!home || !*home) {
            out[0] = '\0';
            return;
        }
        base = std::string(home) + "/.config";
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    base += "/zelkor";
    standardCopy(out, base.c_str());
}

// The first candidate in which files can be created: TEMP, TMP, TMPDIR, then /tmp.
void temporaryDirectory(char* out) {
    const char* candidates[] = {getenv("TEMP"), getenv("TMP"), getenv("TMPDIR"), "/tmp"};
    for (const char* candidate : candidates) {
        if (!candidate || !*candidate || strlen(candidate) >= DirPathSize)
            continue;
        if (!DirTextReadOnly(candidate)) {
            standardCopy(out, candidate);
            return;
        }
    }
    out[0] = '\0';
}

bool isDirectory(const std::string& path, const struct dirent* entry) {
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return false;
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// name.type in the sense of the design: a type of "*" also takes names without a dot.
bool matches(const char* pattern, const char* namePattern, bool anyType, const char* name) {
    if (fnmatch(pattern, name, FNM_PERIOD) == 0)
        return true;
    return anyType && !strchr(name, '.') && fnmatch(namePattern, name, FNM_PERIOD) == 0;
}

// Makes a path share a standard directory's text, releasing the text it owned.
void shareStandard(char*& path, bool& owned, eDirStandard which) {
    if (owned)
        delete[] path;
    path = standardTexts[which];
    owned = false;
}

} // namespace

bool DirTextCopy(char* destination, size_t size, const char* source) {
    const size_t length = source ? strnlen(source, size) : 0;
    if (length >= size)
        return false;
    memcpy(destination, source ? source : "", length);
    destination[length] = '\0';
    return true;
}

bool DirTextAppend(char* destination, size_t size, const char* source) {
    const size_t used = strlen(destination);
    const size_t length = strlen(source);
    if (used + length >= size)
        return false;
    memcpy(destination + used, source, length + 1);
    return true;
}

char* DirStandardText(eDirStandard which) {
    return standardTexts[which & 3];
}

void DirStandardSet(eDirStandard which, const char* text) {
    standardCopy(standardTexts[which & 3], text);
}

short DirTextReadOnly(const char* path) {
    // A folder whose write permission bits are all clear is read-only for every user, the
    // superuser too, who could create files in it anyway: an installation made read-only stays so.
    struct stat status;
    if (!path || stat(path, &status) != 0 || !FileModeWritable(path, status.st_mode) ||
        access(path, R_OK) != 0)
        return 1;
    DirPath dir;
    if (!dir.DirStringSet(path))
        return 1;
    for (int attempt = 0; attempt < 30; ++attempt) {
        char name[16];
        snprintf(name, sizeof name, "%d", rand());
        FilePath probe(&dir, name, "xyz", nullptr);
        // Exclusive creation: a file that appeared meanwhile is never touched.
        int fd = open(probe.FileStringGet(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        close(fd);
        unlink(probe.FileStringGet());
        return 0;
    }
    return 1;
}

short DirInit() {
    workingDirectory(standardTexts[eDirStartIn]);
    executableDirectory(standardTexts[eDirExecutable]);
    configurationDirectory(standardTexts[eDirOSBase]);
    temporaryDirectory(standardTexts[eDirTemporary]);
    return 1;
}

void DirExit() {
    for (char* text : standardTexts)
        text[0] = '\0';
}

DirPath::DirPath()
    : path(standardTexts[eDirStartIn]), owned(false), pattern(nullptr), search(nullptr) {}

DirPath::DirPath(const DirPath& other) : DirPath() {
    DirStringSet(other.path);
}

DirPath& DirPath::operator=(const DirPath& other) {
    if (this != &other)
        DirStringSet(other.path);
    return *this;
}

DirPath::~DirPath() {
    DirFileClose();
    if (owned)
        delete[] path;
}

char* DirPath::DirDisplayGet() {
    return path;
}

char* DirPath::DirStringGet() {
    return path;
}

short DirPath::DirStringSet(const char* text) {
    if (!text || !*text)
        return 0;
    char* result = new (std::nothrow) char[DirPathSize];
    if (!result)
        return 0;
    char given[DirPathSize];
    // A text that does not fit is refused whole; so is a relative one on a path that names no
    // directory.
    bool fits = DirTextCopy(given, sizeof given, text);
    if (fits) {
        slashesForward(given);
        if (given[0] == '/')
            fits = DirTextCopy(result, DirPathSize, given);
        else
            fits =
                path[0] && DirTextCopy(result, DirPathSize, path) && resolveRelative(result, given);
    }
    if (!fits) {
        delete[] result;
        return 0;
    }
    if (owned)
        delete[] path;
    path = result;
    owned = true;
    return 1;
}

short DirPath::DirExists() {
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode) ? 1 : 0;
}

short DirPath::DirReadOnly() {
    return DirTextReadOnly(path);
}

short DirPath::DirDelete() {
    return rmdir(path) == 0 ? 1 : 0;
}

short DirPath::DirCreate() {
    return mkdir(path, 0777) == 0 ? 1 : 0;
}

short DirPath::DirCompare(DirPath* other) {
    if (!other)
        return 0;
    return strcmp(DirStringGet(), other->DirStringGet()) == 0 ? 1 : 0;
}

void DirPath::DirInitExecutable() {
    shareStandard(path, owned, eDirExecutable);
}

void DirPath::DirInitStartIn() {
    shareStandard(path, owned, eDirStartIn);
}

void DirPath::DirInitOSBase() {
    shareStandard(path, owned, eDirOSBase);
}

void DirPath::DirInitTemporary() {
    shareStandard(path, owned, eDirTemporary);
}

FilePath* DirPath::DirFileFirst(const char* name, const char* type) {
    DirFileClose();
    const char* namePattern = name && *name ? name : "*";
    const char* typePattern = type && *type ? type : "*";
    pattern = new (std::nothrow) char[DirPathSize];
    search = new (std::nothrow) DirSearch;
    if (!pattern || !search) {
        DirFileClose();
        return nullptr;
    }
    snprintf(pattern, DirPathSize, "%s.%s", namePattern, typePattern);

    DIR* handle = opendir(path);
    if (!handle) {
        DirFileClose();
        return nullptr;
    }
    bool anyType = strcmp(typePattern, "*") == 0;
    std::string prefix = path;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    while (struct dirent* entry = readdir(handle)) {
        const char* entryName = entry->d_name;
        if (strcmp(entryName, ".") == 0 || strcmp(entryName, "..") == 0)
            continue;
        // A name that a FilePath cannot hold whole would name another file.
        if (strlen(entryName) >= DirPathSize)
            continue;
        if (!matches(pattern, namePattern, anyType, entryName))
            continue;
        if (isDirectory(prefix + entryName, entry))
            continue;
        search->names.emplace_back(entryName);
    }
    closedir(handle);
    std::sort(search->names.begin(), search->names.end());
    return DirFileNext();
}

FilePath* DirPath::DirFileNext() {
    if (!search)
        return nullptr;
    if (search->next >= search->names.size()) {
        DirFileClose();
        return nullptr;
    }
    FilePath* file = new (std::nothrow) FilePath(this, nullptr, nullptr, nullptr);
    if (!file) {
        DirFileClose();
        return nullptr;
    }
    file->FileFullNameSet(search->names[search->next++].c_str());
    return file;
}

void DirPath::DirFileClose() {
    delete search;
    search = nullptr;
    delete[] pattern;
    pattern = nullptr;
}
