// Builds resource images byte by byte for the tests, independently of the resource compiler.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace resimage {

// Builds binary resource images in memory as big-endian byte strings. The small writers append
// numbers and length-prefixed text to a string the caller passes, while the builders for items,
// levels and windows return finished pieces that nest by concatenation. Such pieces become the
// bodies of Resource entries, which image() joins with a header and an index. Counts and text
// lengths are cut to 16 bits without a check, so each must stay below 65536.
inline void be16(std::string& out, uint32_t value) {
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

inline void be32(std::string& out, uint32_t value) {
    be16(out, value >> 16);
    be16(out, value & 0xFFFF);
}

inline void str(std::string& out, const std::string& text) {
    be16(out, uint32_t(text.size()));
    out += text;
}

// A menu item without extensions; `sub` (a complete level) follows when flags bit 4 is set.
inline std::string item(uint16_t tag, uint16_t key, uint16_t flags, const std::string& text,
                        const std::string& sub = std::string()) {
    std::string out;
    be16(out, tag);
    be16(out, key);
    be16(out, flags);
    str(out, text);
    be16(out, 0);
    return out + sub;
}

inline std::string level(const std::vector<std::string>& items) {
    std::string out;
    be16(out, uint32_t(items.size()));
    for (const std::string& i : items)
        out += i;
    return out;
}

struct Entry {
    uint16_t kind = 0;
    uint16_t id = 0;
    uint16_t left = 0, top = 0, width = 0, height = 0;
    uint16_t extra = 0;
    uint32_t flags = 0;
    uint16_t units = 2;
    uint16_t font = 0;
    std::string title;
    // A 16-bit zero, the same empty list that item() writes. The explicit length 2 is needed
    // because construction from the literal alone would stop at the first NUL and give an empty
    // string.
    std::string extensions = std::string("\0\0", 2);
    std::string trailer; // the bytes after the extension list
};

inline std::string entry4(const Entry& e) {
    std::string out;
    for (uint16_t v : {e.kind, e.id, e.left, e.top, e.width, e.height, e.extra})
        be16(out, v);
    be32(out, e.flags);
    be16(out, e.units);
    be16(out, e.font);
    str(out, e.title);
    return out + e.extensions + e.trailer;
}

// The version 3 form keeps only the low 16 bits of the flags and has no font field, so it is four
// bytes shorter than entry4 for the same entry.
inline std::string entry3(const Entry& e) {
    std::string out;
    for (uint16_t v : {e.kind, e.id, e.left, e.top, e.width, e.height, e.extra})
        be16(out, v);
    be16(out, e.flags & 0xFFFF);
    be16(out, e.units);
    str(out, e.title);
    return out + e.extensions + e.trailer;
}

inline std::string window(const std::vector<Entry>& entries, uint16_t version = 4) {
    std::string out;
    be16(out, uint32_t(entries.size()));
    for (const Entry& e : entries)
        out += version == 3 ? entry3(e) : entry4(e);
    return out;
}

struct Resource {
    uint16_t type;
    uint16_t number;
    std::string body;
};

// Header, then the index sorted by type and number, then the bodies in index order.
inline std::string image(std::vector<Resource> resources, uint16_t version = 4,
                         uint32_t magic = 0xDEADC0DEu) {
    // The sort is stable, so resources with equal type and number stay in the order the caller
    // gave them.
    std::stable_sort(resources.begin(), resources.end(), [](const Resource& a, const Resource& b) {
        return a.type != b.type ? a.type < b.type : a.number < b.number;
    });
    std::string out;
    be32(out, magic);
    be16(out, version);
    be16(out, uint32_t(resources.size()));
    // The index starts right behind the header: 4 + 2 + 2 + 4 = 12 bytes.
    be32(out, 12);
    // An index record also takes 12 bytes (2 + 2 + 4 + 4), so with two resources the first body
    // starts at 12 + 24 = 36. Offsets count from the start of the image.
    uint32_t offset = 12 + 12 * uint32_t(resources.size());
    for (const Resource& r : resources) {
        be16(out, r.number);
        be16(out, r.type);
        be32(out, uint32_t(r.body.size()));
        be32(out, offset);
        offset += uint32_t(r.body.size());
    }
    for (const Resource& r : resources)
        out += r.body;
    return out;
}

} // namespace resimage
