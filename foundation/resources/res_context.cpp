/*
 * Opens a resource image, keeps its own copy in a ResContext and finds entries by type and number.
 * The image comes as one block or is joined from numbered chunks of a library table; both ways end
 * in readHeader. The first ResContextFind notes the first and last key of each index page, so that
 * a lookup loads at most one page. This needs an index sorted by key.
 */
#include "foundation/resources/res_context_p.h"

#include <cstdlib>
#include <cstring>

namespace {

// Reads one unsigned decimal number after optional blanks; 0 when there is none or it
// overflows the limit.
short parseNumber(const unsigned char*& p, const unsigned char* end, uint32_t limit,
                  uint32_t* value) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
        ++p;
    if (p == end || *p < '0' || *p > '9')
        return 0;
    uint32_t number = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        // The limit is tested after every digit: with 65535 the number reaches 655359 at most
        // before it is refused, so it cannot wrap.
        number = number * 10 + uint32_t(*p - '0');
        if (number > limit)
            return 0;
        ++p;
    }
    *value = number;
    return 1;
}

short readHeader(ResContext* context) {
    ResStream* stream = &context->stream;
    stream->position = 0;
    uint32_t magic = 0;
    uint16_t version = 0;
    uint16_t count = 0;
    uint32_t indexOffset = 0;
    if (!ResStreamBE32(stream, &magic) || !ResStreamBE16(stream, &version) ||
        !ResStreamBE16(stream, &count) || !ResStreamBE32(stream, &indexOffset))
        return 0;
    // Version 3 images came before the magic was fixed, so their first bytes are not checked.
    if (!(version == 4 && magic == ResImageMagic) && version != 3)
        return 0;
    context->magic = magic;
    context->version = version;
    context->entryCount = count;
    context->indexOffset = indexOffset;
    return 1;
}

short readIndexEntry(ResStream* stream, uint32_t position, ResIndexEntry* entry) {
    return ResStreamSeek(stream, position) && ResStreamBE16(stream, &entry->number) &&
           ResStreamBE16(stream, &entry->type) && ResStreamBE32(stream, &entry->size) &&
           ResStreamBE32(stream, &entry->offset);
}

uint32_t entryPosition(const ResContext* context, uint32_t index) {
    return context->indexOffset + index * ResIndexEntrySize;
}

// Orders entries by type, then by number: type 2 with number 5 gives 2 * 65536 + 5 = 131077. The
// sum is made in 64 bits and then taken as a signed 32-bit value, so type 32768 with number 0
// gives the lowest key.
int32_t keyOf(uint16_t type, int32_t number) {
    return int32_t(uint32_t(int64_t(type) * 65536 + number));
}

// The null directory left here makes the next ResContextFind build it anew.
void dropDirectory(ResContext* context) {
    std::free(context->directory);
    std::free(context->pageBuffer);
    context->directory = nullptr;
    context->pageBuffer = nullptr;
    context->pageCount = 0;
    context->pageSize = 0;
    context->pageInBuffer = -1;
}

// Needs at least one entry, since the page size is a divisor; ResContextFind checks this. Only the
// two border entries of each page are read.
short buildDirectory(ResContext* context) {
    uint16_t count = context->entryCount;
    uint16_t pageSize = count < ResPageMax ? count : uint16_t(ResPageMax);
    // Rounds up: 100 entries in pages of 40 would give 99 / 40 + 1 = 3 pages, the last with 20
    // entries.
    uint16_t pageCount = uint16_t((count - 1) / pageSize + 1);
    context->pageSize = pageSize;
    context->pageCount = pageCount;
    context->directory = static_cast<ResPage*>(std::calloc(pageCount, sizeof(ResPage)));
    context->pageBuffer = static_cast<ResIndexEntry*>(std::calloc(pageSize, sizeof(ResIndexEntry)));
    context->pageInBuffer = -1;
    if (!context->directory || !context->pageBuffer) {
        dropDirectory(context);
        return 0;
    }
    for (uint16_t page = 0; page < pageCount; ++page) {
        uint32_t first = uint32_t(page) * pageSize;
        uint32_t last = page + 1 == pageCount ? uint32_t(count) - 1 : first + pageSize - 1;
        ResIndexEntry firstEntry;
        ResIndexEntry lastEntry;
        if (!readIndexEntry(&context->stream, entryPosition(context, first), &firstEntry) ||
            !readIndexEntry(&context->stream, entryPosition(context, last), &lastEntry)) {
            dropDirectory(context);
            return 0;
        }
        ResPage& note = context->directory[page];
        note.firstType = firstEntry.type;
        note.firstNumber = firstEntry.number;
        note.lastType = lastEntry.type;
        note.lastNumber = lastEntry.number;
        note.count = uint16_t(last - first + 1);
    }
    return 1;
}

short loadPage(ResContext* context, uint16_t page) {
    if (context->pageInBuffer == page)
        return 1;
    // Cleared before reading, so that a read that fails halfway does not leave a mixed buffer
    // marked as a loaded page.
    context->pageInBuffer = -1;
    ++context->pageReads;
    uint32_t first = uint32_t(page) * context->pageSize;
    for (uint16_t i = 0; i < context->directory[page].count; ++i) {
        if (!readIndexEntry(&context->stream, entryPosition(context, first + i),
                            &context->pageBuffer[i]))
            return 0;
    }
    context->pageInBuffer = page;
    return 1;
}

} // namespace

ResContext* ResContextNew() {
    ResContext* context = static_cast<ResContext*>(std::calloc(1, sizeof(ResContext)));
    // Page 0 is a real page, so an empty buffer is marked with -1 instead of the zero from calloc.
    if (context)
        context->pageInBuffer = -1;
    return context;
}

// Copies the bytes, so the caller keeps its own. The old image is closed first and is gone even
// when the new one is refused.
short ResContextOpenImage(ResContext* context, const unsigned char* bytes, size_t size) {
    ResContextClose(context);
    if (!bytes || size > ResImageMaxSize)
        return 0;
    unsigned char* image = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (!image)
        return 0;
    std::memcpy(image, bytes, size);
    // Handed to the context before the header is read, so that ResContextClose frees it on
    // failure.
    context->image = image;
    context->stream = ResStream{image, uint16_t(size), 0};
    if (!readHeader(context)) {
        ResContextClose(context);
        return 0;
    }
    return 1;
}

// The directory resource holds two decimal numbers as text, the image size and the number of the
// first chunk; the chunks have consecutive numbers. With "500 10" and chunks of 200 bytes, numbers
// 10, 11 and 12 supply 200, 200 and 100 bytes.
short ResContextOpenTable(ResContext* context, const ResLibraryTable* table) {
    ResContextClose(context);
    const ResLibraryEntry* directory = ResLibraryFind(table, ResKindRawData, ResImageDirectory);
    if (!directory)
        return 0;
    const unsigned char* text = directory->data;
    const unsigned char* end = text + directory->size;
    uint32_t size = 0;
    uint32_t first = 0;
    if (!parseNumber(text, end, ResImageMaxSize, &size) || !parseNumber(text, end, 65535, &first))
        return 0;
    unsigned char* image = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (!image)
        return 0;
    uint32_t remaining = size;
    uint32_t filled = 0;
    for (uint32_t number = first; remaining > 0; ++number) {
        // The counter is wider than 16 bits, so it can pass 65535 and end the search instead of
        // starting again at 0.
        const ResLibraryEntry* chunk =
            number <= 65535 ? ResLibraryFind(table, ResKindRawData, uint16_t(number)) : nullptr;
        if (!chunk) {
            std::free(image);
            return 0;
        }
        uint32_t take = chunk->size < remaining ? chunk->size : remaining;
        std::memcpy(image + filled, chunk->data, take);
        filled += take;
        remaining -= take;
    }
    context->image = image;
    context->stream = ResStream{image, uint16_t(size), 0};
    if (!readHeader(context)) {
        ResContextClose(context);
        return 0;
    }
    return 1;
}

void ResContextClose(ResContext* context) {
    if (!context)
        return;
    std::free(context->image);
    std::free(context->pageBuffer);
    std::free(context->directory);
    // Clears the header values and pageReads too, so the context can be opened again like a new
    // one.
    std::memset(context, 0, sizeof(ResContext));
    context->pageInBuffer = -1;
}

void ResContextFree(ResContext* context) {
    ResContextClose(context);
    std::free(context);
}

// Success leaves the stream at the entry's offset; the first match in the page counts.
short ResContextFind(ResContext* context, uint16_t type, short number) {
    if (!context || !context->image || context->entryCount == 0)
        return 0;
    if (!context->directory && !buildDirectory(context))
        return 0;
    int32_t key = keyOf(type, number);
    for (uint16_t page = 0; page < context->pageCount; ++page) {
        const ResPage& note = context->directory[page];
        if (key < keyOf(note.firstType, note.firstNumber) ||
            key > keyOf(note.lastType, note.lastNumber))
            continue;
        if (!loadPage(context, page))
            return 0;
        for (uint16_t i = 0; i < note.count; ++i) {
            const ResIndexEntry& entry = context->pageBuffer[i];
            if (entry.type == type && int32_t(entry.number) == number)
                return ResStreamSeek(&context->stream, entry.offset);
        }
        // In a sorted index no other page can hold a key inside this page's range, so the search
        // ends here.
        return 0;
    }
    return 0;
}
