// The resource context of one library: its resource image, assembled in memory when the library
// is loaded, and the paged index through which resources are found in it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/resources/res_library.h"
#include "foundation/resources/res_reader_p.h"
#include "window/toolkit/xvt_res.h"

// Resource types inside the image.
enum : uint16_t { ResTypeMenu = 0, ResTypeWindow = 5 };

// Image header values.
enum : uint32_t { ResImageMagic = 0xDEADC0DEu, ResImageHeaderSize = 12, ResIndexEntrySize = 12 };
enum : uint16_t { ResPageMax = 256 };

struct ResIndexEntry {
    uint16_t number;
    uint16_t type;
    uint32_t size;
    uint32_t offset;
};

// One page of the index as the directory notes it: the keys of its first and last entries.
struct ResPage {
    uint16_t firstType;
    uint16_t firstNumber;
    uint16_t lastType;
    uint16_t lastNumber;
    uint16_t count;
};

struct ResContext {
    // The header.
    uint32_t magic;
    uint16_t version;
    uint16_t entryCount;
    uint32_t indexOffset;
    // The image (owned) and the read position.
    unsigned char* image;
    ResStream stream;
    // The paged index: one page at a time in the buffer, the directory built at the first search.
    uint16_t pageSize;
    ResIndexEntry* pageBuffer;
    uint16_t pageCount;
    ResPage* directory;
    int32_t pageInBuffer; // -1: none
    uint32_t pageReads;   // pages read into the buffer so far
};

// A new zeroed context with no image; null when memory runs out.
ResContext* ResContextNew();
// Assembles the image from the raw-data resources of a library's table (the directory resource
// and the chunks it names) and opens it. 1 on success; 0 leaves the context empty.
short ResContextOpenTable(ResContext* context, const ResLibraryTable* table);
// Opens a copy of an image held in memory. 1 on success; 0 leaves the context empty.
short ResContextOpenImage(ResContext* context, const unsigned char* bytes, size_t size);
// Frees the image, the page buffer and the directory and clears the context.
void ResContextClose(ResContext* context);
// Closes and frees the context. Null is accepted.
void ResContextFree(ResContext* context);
// Finds the resource of that type and number; on success the read position is at its start.
short ResContextFind(ResContext* context, uint16_t type, short number);

// The menu tree of a menu resource, or null (allocated with xvt_mem_alloc throughout).
MENU_ITEM* ResContextMenuLoad(ResContext* context, short number);
// The window-definition array of a window resource, or null (allocated with xvt_mem_alloc).
WIN_DEF* ResContextWinDefLoad(ResContext* context, short number);
