#include "foundation/resources/res_library.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

// The framework's own table, compiled into the framework when it has a resource source. Weak, so
// that a framework built without one links and simply has no resources.
extern "C" __attribute__((weak, visibility("hidden"))) const void* zelkor_framework_resources(void);

namespace {

// Strings come back through a buffer of this size, terminator included.
const size_t StringBufferSize = 512;

const ResLibraryTable* tableChecked(const void* candidate) {
    const ResLibraryTable* table = static_cast<const ResLibraryTable*>(candidate);
    if (!table || table->magic != ResLibraryMagic || (table->count && !table->entries))
        return nullptr;
    return table;
}

// dlsym on a library handle also searches the libraries it depends on; only a symbol defined by
// the library itself is its table.
bool definedBy(HINSTANCE library, void* symbol) {
    struct link_map* map = nullptr;
    Dl_info info;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(symbol, &info))
        return false;
    return info.dli_fname && map->l_name && std::strcmp(info.dli_fname, map->l_name) == 0;
}

} // namespace

const ResLibraryTable* ResLibraryTableGet(HINSTANCE library) {
    if (!library)
        return zelkor_framework_resources ? tableChecked(zelkor_framework_resources()) : nullptr;
    void* symbol = dlsym(library, ResLibrarySymbol);
    if (!symbol || !definedBy(library, symbol))
        return nullptr;
    auto get = reinterpret_cast<const void* (*)(void)>(symbol);
    return tableChecked(get());
}

const ResLibraryEntry* ResLibraryFind(const ResLibraryTable* table, uint16_t kind,
                                      uint16_t number) {
    if (!table)
        return nullptr;
    uint32_t key = (uint32_t(kind) << 16) | number;
    uint32_t low = 0;
    uint32_t high = table->count;
    while (low < high) {
        uint32_t middle = low + (high - low) / 2;
        const ResLibraryEntry& entry = table->entries[middle];
        uint32_t entryKey = (uint32_t(entry.kind) << 16) | entry.number;
        if (entryKey == key)
            return &entry;
        if (entryKey < key)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

char* ResLibraryStringCopy(const ResLibraryTable* table, uint16_t number) {
    const ResLibraryEntry* entry = ResLibraryFind(table, ResKindString, number);
    if (!entry)
        return nullptr;
    size_t length = entry->size < StringBufferSize - 1 ? entry->size : StringBufferSize - 1;
    const void* zero = std::memchr(entry->data, 0, length);
    if (zero)
        length = size_t(static_cast<const unsigned char*>(zero) - entry->data);
    if (length == 0)
        return nullptr;
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, entry->data, length);
    copy[length] = '\0';
    return copy;
}

void* ResLibraryDataCopy(const ResLibraryTable* table, uint16_t kind, uint16_t number,
                         short* size) {
    if (size)
        *size = 0;
    const ResLibraryEntry* entry = ResLibraryFind(table, kind, number);
    if (!entry || entry->size > 32767)
        return nullptr;
    void* copy = std::malloc(entry->size ? entry->size : 1);
    if (!copy)
        return nullptr;
    std::memcpy(copy, entry->data, entry->size);
    if (size)
        *size = short(entry->size);
    return copy;
}
