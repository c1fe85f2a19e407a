#include "foundation/source/par_source.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/containers/ram_array.h"
#include "foundation/paths/file_path.h"
#include "foundation/paths/file_stream.h"
#include "foundation/strings/str.h"

namespace {

const char sourceNameCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/_";
const char numberCharacters[] = "-0123456789ABCDEFH";
// The longest number token ParShort and ParLong read.
const short numberTokenMaximum = 64;
// The chunk in which a file's length is counted.
const size_t chunkSize = 4096;

bool IsMember(const ParCharSet& set, char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 128 && ((set.members[u / 16] >> (u % 16)) & 1) != 0;
}

// The value of a number token: an 'H' suffix reads hexadecimal, a 'B' suffix binary, else
// decimal; a leading '-' negates. The first character that is not a digit of the base ends
// the number. The value wraps in 32 bits.
int32_t RadixValue(const char* token) {
    const char* start = token;
    while (*start == ' ') {
        ++start;
    }
    size_t end = 0;
    while (start[end] != '\0' && start[end] != ' ') {
        ++end;
    }
    uint32_t base = 10;
    if (end > 0 && start[end - 1] == 'H') {
        base = 16;
        --end;
    } else if (end > 0 && start[end - 1] == 'B') {
        base = 2;
        --end;
    }
    size_t i = 0;
    bool negative = false;
    if (i < end && start[i] == '-') {
        negative = true;
        ++i;
    }
    uint32_t value = 0;
    for (; i < end; ++i) {
        const char c = start[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            break;
        }
        if (digit >= base) {
            break;
        }
        value = value * base + digit;
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<int32_t>(value);
}

} // namespace

ParSource::ParSource(TskVezoModule* owner)
    : module(owner), statementEnd(1), fileEnd(1), position(0), tokenStart(0), source(nullptr),
      ownsSource(0), length(0), terminator('\n'), commentDepth(0), keepControls(0), content(0),
      commentSeen(0), current(0), blockData(nullptr), blockFirst(0), blockLength(0), blockSize(0) {
    setInit(&sourceNameSet, sourceNameCharacters, sizeof sourceNameCharacters);
    setInit(&allSet, "", 1);
    setInit(&numberSet, numberCharacters, sizeof numberCharacters);
}

ParSource::~ParSource() {
    if (ownsSource) {
        delete source;
    }
}

inline void ParSource::step(StepForm form) {
    current = 0;
    if (fileEnd || (form == StepStatement && statementEnd)) {
        return;
    }
    // The position and the block in locals: the loop runs once for every byte examined.
    int32_t at = position;
    for (;;) {
        // A negative position counts as past the end.
        const uint32_t offset = static_cast<uint32_t>(at);
        if (at < 0 || offset >= length) {
            position = at;
            fileEnd = 1;
            return;
        }
        // The block of the last byte read answers without a call.
        const uint32_t inBlock = offset - blockFirst;
        const char c = inBlock < blockLength ? blockData[inBlock] : fetch(offset);
        ++at;
        if (form == StepRaw) {
            current = c;
            break;
        }
        if (c == '{') {
            ++commentDepth;
            commentSeen = 1;
            continue;
        }
        if (commentDepth > 0) {
            if (c == '}') {
                --commentDepth;
            }
            continue;
        }
        if (c == terminator) {
            // A statement of nothing but comments is no statement of its own.
            const bool ends = content || !commentSeen;
            content = 0;
            commentSeen = 0;
            if (ends) {
                position = at;
                statementEnd = 1;
                return;
            }
            continue;
        }
        if (static_cast<unsigned char>(c) < 32) {
            if (!keepControls) {
                current = ' ';
                break;
            }
            if (c == 0) {
                continue;
            }
        }
        current = c;
        break;
    }
    position = at;
    content = 1;
}

short ParSource::ParOpen(FilePath* file, short ask, RamArray* text, ParMode mode,
                         short /*reserved*/, short keep) {
    ParClose();
    if (text) {
        source = text;
        ownsSource = 0;
    } else if (readFile(file, ask) != 0) {
        return -1;
    }
    length = source->RamGetTotalDataLength();
    forgetBlock();
    // Every block but the last holds the block size; with one block, the whole text.
    char* first;
    uint16_t firstLength;
    if (source->RamGetNumBlocks() > 0 && source->RamGetBuffer(0, first, firstLength)) {
        blockSize = source->RamGetNumBlocks() > 1 ? firstLength : length;
    }
    terminator = mode == ParModeLine ? '\n' : ';';
    keepControls = keep;
    statementEnd = 0;
    fileEnd = 0;
    commentDepth = 0;
    // The seek clears the statement flags before its step, so they describe the first
    // character delivered; clearing them after it would let a comment in the first statement
    // swallow that statement's terminator.
    ParSeek(0);
    tokenStart = 0;
    return 0;
}

short ParSource::readFile(FilePath* file, short ask) {
    if (!file) {
        return -1;
    }
    // A file without a name, or a request to ask, is chosen by the user.
    if (file->FileBaseNameGet()[0] == '\0' || ask) {
        file->FileTypeSet("txt");
        if (file->FileDialogOpen("", "Text Files;txt;txt") != 1) {
            return -1;
        }
    }
    FILE* stream = FileOpen(file, 0, 1);
    if (!stream) {
        return -1;
    }
    char* chunk = new (std::nothrow) char[chunkSize];
    if (!chunk) {
        FileClose(stream);
        return -1;
    }
    uint64_t counted = 0;
    size_t got;
    while ((got = std::fread(chunk, 1, chunkSize, stream)) > 0) {
        counted += got;
    }
    delete[] chunk;
    // A directory or a failing device reads as an error, not as an empty text; a length
    // beyond 32 bits cannot be held.
    if (std::ferror(stream) || counted > UINT32_MAX || std::fseek(stream, 0, SEEK_SET) != 0) {
        FileClose(stream);
        return -1;
    }
    const uint32_t fileLength = static_cast<uint32_t>(counted);
    RamArray* array = new (std::nothrow) RamArray;
    if (!array) {
        FileClose(stream);
        return -1;
    }
    if (!array->RamInit(module, fileLength) || !array->RamAllocate()) {
        delete array;
        FileClose(stream);
        return -1;
    }
    uint64_t read = 0;
    char* buffer;
    uint16_t blockLength;
    for (uint16_t block = 0; array->RamGetBuffer(block, buffer, blockLength); ++block) {
        read += std::fread(buffer, 1, blockLength, stream);
        if (block == UINT16_MAX) {
            break;
        }
    }
    FileClose(stream);
    if (read != fileLength) {
        delete array;
        return -1;
    }
    source = array;
    ownsSource = 1;
    return 0;
}

void ParSource::forgetBlock() {
    blockData = nullptr;
    blockFirst = 0;
    blockLength = 0;
    blockSize = 0;
}

char ParSource::fetch(uint32_t offset) {
    if (blockSize > 0 && offset / blockSize <= UINT16_MAX) {
        const uint16_t block = static_cast<uint16_t>(offset / blockSize);
        char* data;
        uint16_t dataLength;
        if (source->RamGetBuffer(block, data, dataLength) && data &&
            offset - uint32_t(block) * blockSize < dataLength) {
            blockData = data;
            blockFirst = uint32_t(block) * blockSize;
            blockLength = dataLength;
            return blockData[offset - blockFirst];
        }
    }
    // A block that was never made: the array answers, and records the error.
    return (*source)[offset];
}

void ParSource::ParClose() {
    if (ownsSource) {
        delete source;
    }
    forgetBlock();
    source = nullptr;
    ownsSource = 0;
    length = 0;
    position = 0;
    current = 0;
    statementEnd = 1;
    fileEnd = 1;
}

void ParSource::setInit(ParCharSet* set, const char* characters, short capacity) {
    std::memset(set, 0, sizeof *set);
    const short count = characters ? StrLength(characters, capacity) : 0;
    if (count == 0) {
        set->any = 1;
        return;
    }
    for (short i = 0; i < count; ++i) {
        const unsigned char c = static_cast<unsigned char>(characters[i]);
        if (c < 128) {
            set->members[c / 16] |= static_cast<uint16_t>(1u << (c % 16));
        }
    }
}

void ParSource::ParCharSetInit(ParCharSet* set, const char* characters, short capacity) {
    setInit(set, characters, capacity);
}

void ParSource::ParCharNextEscape() {
    tokenStart = position - 1;
    step(StepRaw);
}

void ParSource::ParCharNext() {
    tokenStart = position - 1;
    step(StepStatement);
}

char ParSource::ParCharCurrent() {
    return current;
}

short ParSource::ParStmtEnd() {
    return statementEnd || fileEnd ? 1 : 0;
}

short ParSource::ParFileEnd() {
    return fileEnd;
}

void ParSource::ParStmtNext() {
    while (!statementEnd && !fileEnd) {
        step(StepStatement);
    }
    statementEnd = 0;
    step(StepStatement);
}

int32_t ParSource::ParTell() {
    return position - 1;
}

void ParSource::ParSeek(int32_t offset) {
    if (offset < 0) {
        offset = 0;
    }
    position = static_cast<uint32_t>(offset) < length ? offset : static_cast<int32_t>(length);
    statementEnd = 0;
    fileEnd = 0;
    content = 0;
    commentSeen = 0;
    step(StepStatement);
}

void ParSource::ParBackspace() {
    ParSeek(tokenStart);
}

void ParSource::ParBlanksSkip() {
    tokenStart = ParTell();
    while (current == ' ') {
        step(StepStatement);
    }
}

short ParSource::ParToken(char* buffer, ParCharSet set, short maximum) {
    tokenStart = position - 1;
    while (current == ' ') {
        step(StepStatement);
    }
    short count = 0;
    while (!fileEnd && !statementEnd && count < maximum) {
        // A NUL byte (reachable only through ParCharNextEscape) ends every token: the buffer
        // could not hold it as text.
        if (set.any ? (current == ' ' || current == '\0') : !IsMember(set, current)) {
            break;
        }
        buffer[count++] = current;
        step(StepStatement);
    }
    buffer[count] = '\0';
    return count > 0 ? 1 : 0;
}

short ParSource::ParShort(short* value) {
    tokenStart = ParTell();
    char token[numberTokenMaximum + 1];
    if (!ParToken(token, numberSet, numberTokenMaximum)) {
        return 0;
    }
    *value = StrDec2Bin(token, sizeof token);
    return 1;
}

short ParSource::ParLong(int32_t* value) {
    tokenStart = ParTell();
    char token[numberTokenMaximum + 1];
    if (!ParToken(token, numberSet, numberTokenMaximum)) {
        return 0;
    }
    *value = RadixValue(token);
    return 1;
}

ParCharSet* ParSource::ParCharsNumGet() {
    return &numberSet;
}

ParCharSet* ParSource::ParCharsSrcNameGet() {
    return &sourceNameSet;
}

ParCharSet* ParSource::ParCharsAllGet() {
    return &allSet;
}
