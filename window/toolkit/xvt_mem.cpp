// Toolkit memory: the C allocator. A request for 0 bytes still gets a block of its own, so that
// a null result always means failure.
#include <cstdlib>
#include <cstring>

#include "window/toolkit/xvt.h"

void* xvt_mem_alloc(size_t size) {
    return std::malloc(size ? size : 1);
}

void* xvt_mem_zalloc(size_t size) {
    return std::calloc(1, size ? size : 1);
}

void* xvt_mem_realloc(void* block, size_t size) {
    return std::realloc(block, size ? size : 1);
}

void xvt_mem_free(void* block) {
    std::free(block);
}

char* xvt_mem_strdup(const char* text) {
    if (!text)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(xvt_mem_alloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}
