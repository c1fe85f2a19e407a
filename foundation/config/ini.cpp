#include "foundation/config/ini.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "foundation/config/ini_p.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/paths/dir_data_p.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "foundation/paths/file_path_p.h"
#include "foundation/strings/str.h"

namespace {

// The longest line of a configuration file; a longer one reads as several.
constexpr size_t LineMax = 1023;

// The settings are read from up to three files, in this order; the first that holds an entry
// gives it: the user's own in the configuration directory, the one beside the executable, and
// the one an installation ships in its data folder. Writes go to one of them, settingsPath.
enum { SettingsFilesMax = 3 };
FilePath* settingsFiles[SettingsFilesMax] = {};
int settingsFileCount = 0;
FilePath* settingsPath = nullptr;
FilePath* statePath = nullptr;

const char* const unableText = "... Unable to open initialization file";

struct ColorName {
    const char* name;
    uint32_t value;
};

const ColorName colorNames[] = {
    {"Red", 0x01FF0000},        {"Green", 0x0200FF00},     {"Blue", 0x030000FF},
    {"Cyan", 0x0400FFFF},       {"Magenta", 0x05FF00FF},   {"Yellow", 0x06FFFF00},
    {"Black", 0x07000000},      {"Dark Gray", 0x08404040}, {"Gray", 0x09808080},
    {"Light Gray", 0x0AC0C0C0}, {"White", 0x0BFFFFFF},     {"Foreground", 0xAA000000},
    {"Background", 0xAA000001},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isPrintable(char c) {
    return c >= 0x20 && c < 0x7f;
}

// Trims white space at both ends of [text, text + length).
void trim(const char*& text, size_t& length) {
    while (length > 0 && isBlank(text[0])) {
        ++text;
        --length;
    }
    while (length > 0 && isBlank(text[length - 1]))
        --length;
}

// Equal without regard to the case of a to z.
bool sameName(const char* a, size_t aLength, const char* b) {
    size_t bLength = strlen(b);
    if (aLength != bLength || aLength > LineMax)
        return false;
    if (aLength == 0)
        return true;
    return StrEqualStr(a, static_cast<short>(aLength), b, static_cast<short>(bLength), 0) == 1;
}

// Copies a text out trimmed, cut to the capacity minus one and terminated. The text may lie in
// the buffer itself.
void copyOut(const char* text, size_t length, char* buffer, short capacity) {
    trim(text, length);
    if (!buffer || capacity <= 0)
        return;
    if (length > static_cast<size_t>(capacity - 1))
        length = static_cast<size_t>(capacity - 1);
    memmove(buffer, text, length);
    buffer[length] = '\0';
}

void copyOut(const char* text, char* buffer, short capacity) {
    if (!text)
        text = "";
    copyOut(text, strlen(text), buffer, capacity);
}

// Reads the next line of at most LineMax characters, NUL bytes included; a longer line comes
// as several. `ended` tells whether a line break closed it. False at the end of the file.
bool nextLine(FILE* in, char* line, size_t& length, bool& ended) {
    length = 0;
    ended = false;
    int c;
    while ((c = getc_unlocked(in)) != EOF) {
        if (c == '\n') {
            ended = true;
            return true;
        }
        line[length++] = static_cast<char>(c);
        if (length == LineMax) {
            c = getc_unlocked(in);
            if (c == '\n')
                ended = true;
            else if (c != EOF)
                ungetc(c, in);
            return true;
        }
    }
    return length > 0;
}

enum LineKind { LineNothing, LineComment, LineHeader, LineEntry };

// A line taken apart: a header's name, or an entry's keyword and value.
struct LineParts {
    LineKind kind = LineNothing;
    const char* name = nullptr;
    size_t nameLength = 0;
    const char* value = nullptr;
    size_t valueLength = 0;
};

LineParts parseLine(const char* line, size_t length) {
    LineParts parts;
    // A line with a NUL byte is no text line; it is kept as it is.
    if (memchr(line, '\0', length))
        return parts;
    size_t start = 0;
    while (start < length && isBlank(line[start]))
        ++start;
    if (start == length)
        return parts;
    if (line[start] == ';' || line[start] == '/') {
        parts.kind = LineComment;
        return parts;
    }
    if (line[start] == '[') {
        const char* close = static_cast<const char*>(memchr(line + start, ']', length - start));
        if (close) {
            size_t after = static_cast<size_t>(close - line) + 1;
            while (after < length && isBlank(line[after]))
                ++after;
            const char* name = line + start + 1;
            size_t nameLength = static_cast<size_t>(close - name);
            trim(name, nameLength);
            if (after == length && nameLength > 0) {
                parts.kind = LineHeader;
                parts.name = name;
                parts.nameLength = nameLength;
                return parts;
            }
        }
    }
    const char* equals = static_cast<const char*>(memchr(line + start, '=', length - start));
    if (!equals)
        return parts;
    size_t keywordEnd = static_cast<size_t>(equals - line);
    for (size_t i = start; i < keywordEnd; ++i) {
        if (!isPrintable(line[i]))
            return parts;
    }
    while (keywordEnd > start && isBlank(line[keywordEnd - 1]))
        --keywordEnd;
    if (keywordEnd == start)
        return parts;
    parts.kind = LineEntry;
    parts.name = line + start;
    parts.nameLength = keywordEnd - start;
    parts.value = equals + 1;
    parts.valueLength = length - static_cast<size_t>(equals + 1 - line);
    trim(parts.value, parts.valueLength);
    return parts;
}

std::string text(const char* at, size_t length) {
    return std::string(at, length);
}

// How opening a configuration file went.
enum class Opened { File, Missing, Unusable };

// Opens a configuration file for reading only when it is a regular file, with its status. A FIFO,
// a device or a directory is never read (a FIFO blocks the open and the reads for ever): it is
// unusable, like a file that cannot be opened.
FILE* openRegular(const char* path, Opened& how, struct stat* status) {
    how = Opened::Unusable;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            how = Opened::Missing;
        return nullptr;
    }
    struct stat found;
    FILE* in = nullptr;
    if (fstat(fd, &found) == 0 && S_ISREG(found.st_mode) &&
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        in = fdopen(fd, "r");
    if (!in) {
        close(fd);
        return nullptr;
    }
    if (status)
        *status = found;
    how = Opened::File;
    return in;
}

// What was last read of a configuration file, and which file that was. Start-up and every
// module read the same few files a hundred times: a read whose file still has the same device,
// inode, size and change times is answered from these bytes, which costs one stat instead of an
// open, a read and a close. A file replaced by a rename (as this program writes them) has a new
// inode; one rewritten in place has new times. A file changed less than a second before it was
// read is read again next time: a change right after the read may fall within the granularity
// of the file system's clock and leave the times as they were.
struct CachedFile {
    std::string path;
    struct stat identity {};
    bool settled = false;
    std::string bytes;
};
std::vector<CachedFile> cachedFiles;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void cacheForget(const char* path) {
    cachedFiles.erase(std::remove_if(cachedFiles.begin(), cachedFiles.end(),
                                     [path](const CachedFile& c) { return c.path == path; }),
                      cachedFiles.end());
}

// The bytes of a regular configuration file, read again only when the file changed; null when
// it is missing or no regular file or cannot be read.
const std::string* cachedRead(const char* path) {
    struct stat now;
    if (stat(path, &now) != 0 || !S_ISREG(now.st_mode)) {
        cacheForget(path);
        return nullptr;
    }
    for (const CachedFile& cached : cachedFiles)
        if (cached.path == path && cached.settled && sameFile(cached.identity, now))
            return &cached.bytes;
    cacheForget(path);
    struct timespec readStart {};
    clock_gettime(CLOCK_REALTIME, &readStart);
    Opened how;
    CachedFile fresh;
    FILE* in = openRegular(path, how, &fresh.identity);
    if (!in)
        return nullptr;
    char block[4096];
    for (size_t got; (got = fread(block, 1, sizeof block, in)) > 0;)
        fresh.bytes.append(block, got);
    const bool failed = ferror(in) != 0;
    fclose(in);
    if (failed)
        return nullptr;
    const struct timespec& changed = fresh.identity.st_ctim;
    fresh.settled = changed.tv_sec < readStart.tv_sec - 1 ||
                    (changed.tv_sec == readStart.tv_sec - 1 && changed.tv_nsec < readStart.tv_nsec);
    fresh.path = path;
    cachedFiles.push_back(std::move(fresh));
    return &cachedFiles.back().bytes;
}

// The part of a text before its first line break: a value never spans lines.
std::string oneLine(const char* value) {
    std::string line = value ? value : "";
    size_t cut = line.find_first_of("\r\n");
    if (cut != std::string::npos)
        line.resize(cut);
    return line;
}

std::string headerOf(const char* section) {
    return "[" + std::string(section) + "]";
}

// Whether a line as written reads back as the header or the entry of exactly this name. A key
// or a section that does not would be found as another one, a comment or nothing at all: a key
// holding '=', starting with ';' or '/', empty, framed by blanks; a section holding ']' or
// empty; either holding a line break or too long for one line.
bool readsBack(const std::string& line, LineKind kind, const char* name) {
    if (strpbrk(name, "\r\n") || line.size() > LineMax)
        return false;
    const LineParts parts = parseLine(line.data(), line.size());
    return parts.kind == kind && text(parts.name, parts.nameLength) == name;
}

// Makes the directory and any missing parent, for the user's configuration directory.
void makeDirectories(const char* path) {
    std::string made;
    for (const char* at = path; *at; ++at) {
        if (*at == '/' && !made.empty())
            mkdir(made.c_str(), 0700);
        made += *at;
    }
    mkdir(made.c_str(), 0700);
}

// Flushes a directory's entries to the disk, so that a completed rename survives a crash.
void syncDirectory(const char* path) {
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Copies the file into `out` with the entry in place; false on a read or write error.
bool copyWithEntry(FILE* in, FILE* out, const char* section, const char* key,
                   const std::string& entry) {
    bool current = false;
    bool written = false;
    if (in) {
        char line[LineMax + 1];
        size_t length;
        bool ended;
        while (nextLine(in, line, length, ended)) {
            LineParts parts = parseLine(line, length);
            if (parts.kind == LineHeader) {
                current = sameName(parts.name, parts.nameLength, section);
                fwrite(line, 1, length, out);
                fputc('\n', out);
                if (current && !written) {
                    fputs(entry.c_str(), out);
                    fputc('\n', out);
                    written = true;
                }
                continue;
            }
            if (parts.kind == LineEntry && current && sameName(parts.name, parts.nameLength, key))
                continue;
            fwrite(line, 1, length, out);
            fputc('\n', out);
        }
        if (ferror(in))
            return false;
    }
    if (!written)
        fprintf(out, "\n%s\n\n%s\n\n", headerOf(section).c_str(), entry.c_str());
    return !ferror(out);
}

void releasePaths() {
    for (FilePath*& file : settingsFiles) {
        delete file;
        file = nullptr;
    }
    settingsFileCount = 0;
    delete statePath;
    settingsPath = statePath = nullptr;
}

// Adds the settings file of a folder to the reading order, once: `place` points the new file's
// folder (sharing a standard directory's text, so that the file follows it). A folder without a
// path (no home directory, say) holds none. Null for none; `failed` when memory runs out.
template <typename Place> FilePath* settingsFileAdd(Place place, bool& failed) {
    FilePath* file = new (std::nothrow) FilePath;
    if (!file) {
        failed = true;
        return nullptr;
    }
    DirPath* folder = file->FileDirGet();
    place(folder);
    bool known = !folder->DirStringGet()[0];
    for (int i = 0; i < settingsFileCount && !known; ++i)
        known = settingsFiles[i]->FileDirGet()->DirCompare(folder) == 1;
    if (known) {
        delete file;
        return nullptr;
    }
    file->FileFullNameSet("zk.ini");
    settingsFiles[settingsFileCount++] = file;
    return file;
}

// The files a read of `file` looks at, in order; their number.
int readingOrder(eIniFile file, FilePath** files) {
    if (file == eIniFileState) {
        files[0] = statePath;
        return statePath ? 1 : 0;
    }
    for (int i = 0; i < settingsFileCount; ++i)
        files[i] = settingsFiles[i];
    return settingsFileCount;
}

} // namespace

FilePath* IniFilePath(eIniFile file) {
    return file == eIniFileState ? statePath : settingsPath;
}

FilePath* IniSettingsFile(short index) {
    return index >= 0 && index < settingsFileCount ? settingsFiles[index] : nullptr;
}

short IniFileIrregular(eIniFile file) {
    FilePath* path = IniFilePath(file);
    struct stat status;
    return path && stat(path->FileStringGet(), &status) == 0 && !S_ISREG(status.st_mode) ? 1 : 0;
}

short IniInit() {
    releasePaths();
    DbgTrace("Ini", "Initializing");
    DirPath beside;
    beside.DirInitExecutable();
    DirPath data;
    const bool installed = DirDataFolder(&data) == 1;
    // The folder beside the executable keeps the files only where they can be written and the
    // program is not an installed one, whose bin/ is never written, whoever runs it.
    const bool besideKept = !installed && !beside.DirReadOnly();

    bool failed = false;
    FilePath* userSettings =
        settingsFileAdd([](DirPath* folder) { folder->DirInitOSBase(); }, failed);
    FilePath* besideSettings =
        settingsFileAdd([](DirPath* folder) { folder->DirInitExecutable(); }, failed);
    if (installed)
        settingsFileAdd([&data](DirPath* folder) { *folder = data; }, failed);
    statePath = new (std::nothrow) FilePath;
    if (failed || !statePath) {
        releasePaths();
        return 0;
    }
    // The user's own settings file, once there is one, takes the changes too.
    const bool userChosen = !besideKept || (userSettings && userSettings->FileExists());
    settingsPath = userChosen && userSettings ? userSettings : besideSettings;
    if (!settingsPath)
        settingsPath = userSettings;

    short local = 0;
    IniGetBoolean(eIniFileSettings, "System", "LocalStateFile", 0, &local);
    if (local || !besideKept)
        statePath->FileDirGet()->DirInitOSBase();
    else
        statePath->FileDirGet()->DirInitExecutable();
    statePath->FileFullNameSet("zkstate.ini");
    return 1;
}

void IniExit() {
    DbgTrace("Ini", "Exiting");
    releasePaths();
    cachedFiles.clear();
}

namespace {

// Opens the files of a read in their order, one after the other; a missing one is passed over.
// The trace tells when none of them could be opened.
class ReadingFiles {
public:
    explicit ReadingFiles(eIniFile file) : count(readingOrder(file, files)) {}
    ~ReadingFiles() { close(); }
    FILE* next() {
        close();
        while (at < count) {
            const std::string* bytes = cachedRead(files[at++]->FileStringGet());
            current =
                bytes ? fmemopen(const_cast<char*>(bytes->data()), bytes->size(), "r") : nullptr;
            if (current) {
                opened = true;
                return current;
            }
        }
        if (!opened)
            DbgTrace("Ini", unableText);
        return nullptr;
    }
    bool anyOpened() const { return opened; }

private:
    void close() {
        if (current)
            fclose(current);
        current = nullptr;
    }
    FilePath* files[SettingsFilesMax] = {};
    int count;
    int at = 0;
    FILE* current = nullptr;
    bool opened = false;
};

} // namespace

short IniGetString(eIniFile file, const char* section, const char* key, const char* def,
                   char* buffer, short capacity) {
    if (!section || !key) {
        copyOut(def, buffer, capacity);
        return 0;
    }
    ReadingFiles reading(file);
    while (FILE* in = reading.next()) {
        char line[LineMax + 1];
        size_t length;
        bool ended;
        bool inside = false;
        while (nextLine(in, line, length, ended)) {
            LineParts parts = parseLine(line, length);
            if (parts.kind == LineHeader) {
                inside = sameName(parts.name, parts.nameLength, section);
                if (inside)
                    DbgTrace("Ini", "Section '%s' found", section);
            } else if (parts.kind == LineEntry && inside &&
                       sameName(parts.name, parts.nameLength, key)) {
                DbgTrace("Ini", "Keyword '%s' found (%s)", key,
                         text(parts.value, parts.valueLength).c_str());
                copyOut(parts.value, parts.valueLength, buffer, capacity);
                return 1;
            }
        }
    }
    if (reading.anyOpened())
        DbgTrace("Ini", "Section '%s', Keyword '%s' not found", section, key);
    copyOut(def, buffer, capacity);
    return 0;
}

short IniGetLine(eIniFile file, const char* section, short index, char* keyword,
                 short keywordCapacity, char* value, short valueCapacity) {
    if (!section)
        return 0;
    // The first file that has the section answers.
    ReadingFiles reading(file);
    FILE* in = nullptr;
    bool inside = false;
    char line[LineMax + 1];
    size_t length;
    bool ended;
    while (!inside && (in = reading.next())) {
        while (nextLine(in, line, length, ended)) {
            LineParts parts = parseLine(line, length);
            if (parts.kind == LineHeader && sameName(parts.name, parts.nameLength, section)) {
                DbgTrace("Ini", "Section '%s' found", section);
                inside = true;
                break;
            }
        }
    }
    if (!inside) {
        if (reading.anyOpened())
            DbgTrace("Ini", "Section '%s': Line %d not found", section, index);
        return 0;
    }
    for (int number = 0; nextLine(in, line, length, ended); ++number) {
        LineParts parts = parseLine(line, length);
        if (parts.kind == LineHeader)
            break;
        if (number != index)
            continue;
        if (parts.kind == LineEntry) {
            std::string name = text(parts.name, parts.nameLength);
            std::string found = text(parts.value, parts.valueLength);
            DbgTrace("Ini", "Line %d: Keyword '%s' found (%s)", index, name.c_str(), found.c_str());
            copyOut(name.c_str(), keyword, keywordCapacity);
            copyOut(found.c_str(), value, valueCapacity);
        } else {
            DbgTrace("Ini", "Line %d: No keyword found", index);
            copyOut("", keyword, keywordCapacity);
            copyOut("", value, valueCapacity);
        }
        return 1;
    }
    DbgTrace("Ini", "Section '%s': Line %d not found", section, index);
    return 0;
}

namespace {

// Whether the open file holds exactly these bytes.
bool sameContent(FILE* in, const char* bytes, size_t size) {
    if (fseek(in, 0, SEEK_SET) != 0)
        return false;
    char block[4096];
    size_t offset = 0;
    for (size_t got; (got = fread(block, 1, sizeof block, in)) > 0; offset += got)
        if (offset + got > size || memcmp(block, bytes + offset, got) != 0)
            return false;
    return !ferror(in) && offset == size;
}

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t done = write(fd, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

} // namespace

short IniSetString(eIniFile file, const char* section, const char* key, const char* value) {
    const IniEntry entry{key, value};
    return IniSetStrings(file, section, &entry, 1);
}

short IniSetStrings(eIniFile file, const char* section, const IniEntry* entries, int count) {
    FilePath* path = IniFilePath(file);
    if (!section || !path || !entries || count < 1)
        return 0;
    std::string target = path->FileStringGet();
    DirPath* dir = path->FileDirGet();
    std::string dirText = dir->DirStringGet();

    Opened how;
    struct stat status;
    cacheForget(target.c_str());
    FILE* in = openRegular(target.c_str(), how, &status);
    const bool existing = in != nullptr;
    // A file that cannot be read, or that its owner made read-only, is left as it is.
    if (how == Opened::Unusable ||
        (existing && !FileModeWritable(target.c_str(), status.st_mode))) {
        DbgTrace("Ini", unableText);
        if (in)
            fclose(in);
        return 0;
    }
    if (!in) {
        DirPath configuration;
        configuration.DirInitOSBase();
        if (configuration.DirCompare(dir) && !dir->DirExists())
            makeDirectories(dirText.c_str());
    }

    // The new file is made in memory first, one entry after the other as separate writes would
    // leave it: a file that would not change is not rewritten.
    short result = 1;
    bool copied = true;
    bool applied = false;
    char* bytes = nullptr;
    size_t size = 0;
    for (int index = 0; index < count && copied; ++index) {
        const char* key = entries[index].key;
        std::string entry = key ? key + std::string(" = ") + oneLine(entries[index].value) : "";
        if (entry.size() > LineMax)
            entry.resize(LineMax);
        if (!key || !readsBack(entry, LineEntry, key) ||
            !readsBack(headerOf(section), LineHeader, section)) {
            result = 0;
            continue;
        }
        // The first entry reads the file, every later one the copy made so far (an empty copy
        // reads as no file, which gives the same result).
        FILE* source = applied ? (size > 0 ? fmemopen(bytes, size, "r") : nullptr) : in;
        char* next = nullptr;
        size_t nextSize = 0;
        FILE* memory = open_memstream(&next, &nextSize);
        copied = memory && (source || !applied || size == 0) &&
                 copyWithEntry(source, memory, section, key, entry);
        copied = memory && fclose(memory) == 0 && copied;
        if (applied && source)
            fclose(source);
        free(bytes);
        bytes = next;
        size = nextSize;
        applied = true;
    }
    const bool unchanged = !applied || (copied && existing && sameContent(in, bytes, size));
    if (in)
        fclose(in);
    if (!copied || unchanged) {
        free(bytes);
        if (!copied)
            DbgTrace("Ini", unableText);
        return copied ? result : 0;
    }

    FilePath scratch(dir, "zknew96", "ert", nullptr);
    std::string scratchText = scratch.FileStringGet();
    unlink(scratchText.c_str());
    int fd = open(scratchText.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        DbgTrace("Ini", unableText);
        free(bytes);
        unlink(scratchText.c_str());
        return 0;
    }
    if (existing)
        fchmod(fd, status.st_mode & 07777);
    bool written = writeAll(fd, bytes, size);
    free(bytes);
    // The new file must be complete on the disk before it takes the old one's place.
    written = written && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(scratchText.c_str(), target.c_str()) != 0) {
        unlink(scratchText.c_str());
        return 0;
    }
    syncDirectory(dirText.c_str());
    return result;
}

short IniGetBoolean(eIniFile file, const char* section, const char* key, short def, short* out) {
    if (out)
        *out = def;
    char value[LineMax + 1];
    if (!IniGetString(file, section, key, "", value, sizeof value))
        return 0;
    static const char* const yes[] = {"yes", "on", "true"};
    static const char* const no[] = {"no", "off", "false"};
    for (int i = 0; i < 3 && out; ++i) {
        if (sameName(value, strlen(value), yes[i]))
            *out = 1;
        else if (sameName(value, strlen(value), no[i]))
            *out = 0;
    }
    return 1;
}

short IniSetBoolean(eIniFile file, const char* section, const char* key, short flag) {
    return IniSetString(file, section, key, flag ? "True" : "False");
}

short IniGetColor(eIniFile file, const char* section, const char* key, uint32_t def,
                  uint32_t* out) {
    if (out)
        *out = def;
    char value[LineMax + 1];
    if (!IniGetString(file, section, key, "", value, sizeof value))
        return 0;
    if (!out)
        return 1;
    if (value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        // Read as a 32-bit signed number would be: larger values stop at the largest one.
        long long number = strtoll(value + 2, nullptr, 16);
        if (number > INT32_MAX)
            number = INT32_MAX;
        else if (number < INT32_MIN)
            number = INT32_MIN;
        *out = static_cast<uint32_t>(static_cast<int32_t>(number));
        return 1;
    }
    for (const ColorName& color : colorNames) {
        if (sameName(value, strlen(value), color.name)) {
            *out = color.value;
            break;
        }
    }
    return 1;
}

short IniSetColor(eIniFile file, const char* section, const char* key, uint32_t colour) {
    for (const ColorName& color : colorNames) {
        if (color.value == colour)
            return IniSetString(file, section, key, color.name);
    }
    char value[16];
    snprintf(value, sizeof value, "0x%x", static_cast<unsigned>(colour));
    return IniSetString(file, section, key, value);
}

short IniGetRect(eIniFile file, const char* section, const char* key, const LRCT* def, LRCT* out) {
    if (out && def)
        *out = *def;
    char value[LineMax + 1];
    if (!IniGetString(file, section, key, "", value, sizeof value))
        return 0;
    if (!out)
        return 1;
    // The numbers come as left, top, right, bottom; reading stops at the first that is missing.
    int32_t numbers[4] = {0, 0, 0, 0};
    const char* at = value;
    for (int32_t& number : numbers) {
        char* end;
        errno = 0;
        long long read = strtoll(at, &end, 10);
        if (end == at)
            break;
        number = read > INT32_MAX ? INT32_MAX : read < INT32_MIN ? INT32_MIN : read;
        at = end;
    }
    out->left = numbers[0];
    out->top = numbers[1];
    out->right = numbers[2];
    out->bottom = numbers[3];
    return 1;
}

short IniSetRect(eIniFile file, const char* section, const char* key, const LRCT* rect) {
    if (!rect)
        return 0;
    char value[64];
    IniRectWrite(rect, value, sizeof value);
    return IniSetString(file, section, key, value);
}

void IniRectWrite(const LRCT* rect, char* out, short capacity) {
    if (out && capacity > 0)
        snprintf(out, static_cast<size_t>(capacity), "%d %d %d %d", rect->left, rect->top,
                 rect->right, rect->bottom);
}

void IniFontRead(const char* value, char* face, short faceCapacity, short* size, short* style) {
    if (!value)
        return;
    for (const char* at = value; *at;) {
        if (*at == '"') {
            const char* close = strchr(at + 1, '"');
            if (!close) {
                ++at;
                continue;
            }
            size_t length = static_cast<size_t>(close - at - 1);
            if (length <= 62 && face && faceCapacity > 0) {
                if (length > static_cast<size_t>(faceCapacity - 1))
                    length = static_cast<size_t>(faceCapacity - 1);
                memcpy(face, at + 1, length);
                face[length] = '\0';
            }
            at = close + 1;
        } else if (*at >= '0' && *at <= '9') {
            int32_t number = 0;
            for (; *at >= '0' && *at <= '9'; ++at) {
                number = number * 10 + (*at - '0');
                if (number > 32767)
                    number = 32767;
            }
            if (size)
                *size = static_cast<short>(number);
        } else if (strncasecmp(at, "Bold", 4) == 0) {
            if (style)
                *style |= IniFontBold;
            at += 4;
        } else if (strncasecmp(at, "Italic", 6) == 0) {
            if (style)
                *style |= IniFontItalic;
            at += 6;
        } else {
            ++at;
        }
    }
}

void IniFontWrite(const char* face, short size, short style, char* out, short capacity) {
    std::string textForm = "\"";
    textForm += face ? face : "";
    textForm += "\"";
    if (style & IniFontBold)
        textForm += " Bold";
    if (style & IniFontItalic)
        textForm += " Italic";
    textForm += " " + std::to_string(size);
    copyOut(textForm.c_str(), out, capacity);
}
