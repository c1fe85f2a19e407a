// The resource table a library carries: the resource compiler (zkrc) turns a library's resource
// source into a table of numbered resources compiled into the library, and the library exports
// it through the function ResLibrarySymbol names. The framework's own table is linked into the
// framework directly and is not exported, so that a module without resources never finds it.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

// Resource kinds of a library's table.
enum : uint16_t {
    ResKindBitmap = 2,   // an image file (PNG)
    ResKindIcon = 3,     // an image file (PNG)
    ResKindString = 6,   // a text without terminator
    ResKindRawData = 10, // raw bytes: the directory and the chunks of the resource image
    ResKindCustom = 1000 // raw bytes looked up as custom resources (pictures)
};

// The numbers of the raw-data resources that hold the resource image.
enum : uint16_t { ResImageDirectory = 10000 };

// One resource of a table. The table is sorted by kind, then number.
struct ResLibraryEntry {
    uint16_t kind;
    uint16_t number;
    uint32_t size;
    const unsigned char* data;
};

// The table. The magic tells a table from anything else found under the symbol's name.
struct ResLibraryTable {
    uint32_t magic;
    uint32_t count;
    const ResLibraryEntry* entries;
};
enum : uint32_t { ResLibraryMagic = 0x5A4B5201u };

// The exported function of a library's table: `extern "C" const void* zelkor_resources(void)`.
#define ResLibrarySymbol "zelkor_resources"

// The table of a loaded library (null: the framework's own library), or null when it has none.
const ResLibraryTable* ResLibraryTableGet(HINSTANCE library);
// The resource of that kind and number in the table, or null.
const ResLibraryEntry* ResLibraryFind(const ResLibraryTable* table, uint16_t kind, uint16_t number);

// A new copy (malloc) of the string resource, at most 511 characters and cut at a terminator
// inside it; null when it is missing or empty or memory runs out.
char* ResLibraryStringCopy(const ResLibraryTable* table, uint16_t number);
// A new copy (malloc) of the bytes of the resource of that kind; its byte count goes to *size
// (0 when nothing is copied). The count is 16-bit, so a resource above 32767 bytes is not copied.
void* ResLibraryDataCopy(const ResLibraryTable* table, uint16_t kind, uint16_t number, short* size);
