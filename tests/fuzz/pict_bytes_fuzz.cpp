// Arbitrary bytes as the toolkit's picture bytes (PNG files), as they come from the clipboard or
// from bitmaps kept inside pictures: a picture the toolkit accepts is drawn into a pixmap, its
// bytes are read back, and it is destroyed. The first byte chooses how the rest becomes bytes:
//   0  as they are;
//   1  a recorded sample picture, patched: each three bytes give an offset (two bytes) and a
//      value, and a patch whose offset is 0xffff cuts the bytes at its value times 4; the
//      checksums of the chunks are then made right, so the decoder gets past them;
//   2  the sample's header chunk, then chunks made of the rest: a type (four bytes), a length
//      (one byte) and that many bytes, each with its checksum right, then the end chunk;
//   3  a header of the width, height, bit depth and colour type the next six bytes give, and
//      the rest as the pixel data (in a zlib stream of stored blocks), so the decoder reads
//      rows of every kind.
// The next byte chooses the rectangle the picture is drawn into.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_res.h"

namespace {

constexpr short pixmapSize = 64;
constexpr size_t signatureSize = 8;

WINDOW pixmap = NULL_WIN;
std::vector<char> sample;

void check(bool condition) {
    if (!condition)
        abort();
}

uint32_t crc32(const char* bytes, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint8_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

uint32_t be32(const char* at) {
    return (uint32_t(uint8_t(at[0])) << 24) | (uint32_t(uint8_t(at[1])) << 16) |
           (uint32_t(uint8_t(at[2])) << 8) | uint8_t(at[3]);
}

void be32Append(std::vector<char>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (24 - 8 * i)));
}

void chunkAppend(std::vector<char>& bytes, const char* type, const char* data, size_t size) {
    be32Append(bytes, static_cast<uint32_t>(size));
    const size_t typed = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data, data + size);
    be32Append(bytes, crc32(bytes.data() + typed, size + 4));
}

// The bytes as a zlib stream of stored (uncompressed) blocks.
std::vector<char> zlibStored(const char* data, size_t size) {
    std::vector<char> stream = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t block = std::min<size_t>(size - at, 0xFFFF);
        const bool last = at + block == size;
        stream.push_back(last ? 1 : 0);
        stream.push_back(static_cast<char>(block & 0xFF));
        stream.push_back(static_cast<char>(block >> 8));
        stream.push_back(static_cast<char>(~block & 0xFF));
        stream.push_back(static_cast<char>((~block >> 8) & 0xFF));
        stream.insert(stream.end(), data + at, data + at + block);
        at += block;
    } while (at < size);
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        a = (a + static_cast<uint8_t>(data[i])) % 65521;
        b = (b + a) % 65521;
    }
    be32Append(stream, (b << 16) | a);
    return stream;
}

// Makes the checksum of every whole chunk right.
void checksumsSet(std::vector<char>& bytes) {
    for (size_t at = signatureSize; at <= bytes.size() && bytes.size() - at >= 12;) {
        const uint32_t length = be32(bytes.data() + at);
        if (length > bytes.size() - at - 12)
            return;
        const uint32_t crc = crc32(bytes.data() + at + 4, size_t(length) + 4);
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += size_t(length) + 12;
    }
}

// A picture of shapes, text and an image, with its frame off the origin.
std::vector<char> recordSample() {
    const RCT frame{3, 5, 40, 60};
    check(xvt_dwin_open_pict(pixmap, &frame) == 1);
    CPEN pen{3, PAT_SOLID, P_SOLID, 0x01FF0000u};
    xvt_dwin_set_cpen(pixmap, &pen);
    CBRUSH brush{PAT_CROSS, 0x030000FFu};
    xvt_dwin_set_cbrush(pixmap, &brush);
    const RCT box{4, 6, 20, 30};
    xvt_dwin_draw_rect(pixmap, &box);
    xvt_dwin_draw_oval(pixmap, &box);
    xvt_dwin_draw_set_pos(pixmap, PNT{3, 5});
    xvt_dwin_draw_line(pixmap, PNT{39, 59});
    xvt_dwin_set_font_family(pixmap, "DejaVu Sans");
    xvt_dwin_set_font_size(pixmap, 9);
    xvt_dwin_draw_text(pixmap, 8, 30, "Zelkor", -1);
    PICTURE pict = xvt_dwin_close_pict(pixmap);
    check(pict != NULL_PICT);
    int32_t size = 0;
    const char* bytes = xvt_pict_lock(pict, &size);
    check(bytes && size > 33);
    std::vector<char> result(bytes, bytes + size);
    xvt_pict_unlock(pict);
    xvt_pict_destroy(pict);
    return result;
}

std::vector<char> pictureBytes(uint8_t mode, const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    switch (mode % 4) {
    case 0:
        return std::vector<char>(text, text + size);
    case 1: {
        std::vector<char> bytes = sample;
        for (size_t at = 0; at + 3 <= size; at += 3) {
            const size_t offset = (size_t(data[at]) << 8) | data[at + 1];
            if (offset == 0xffff)
                bytes.resize(std::min(bytes.size(), size_t(data[at + 2]) * 4));
            else if (offset < bytes.size())
                bytes[offset] = static_cast<char>(data[at + 2]);
        }
        checksumsSet(bytes);
        return bytes;
    }
    case 2: {
        // The signature and the header chunk (13 bytes of data) of the sample.
        std::vector<char> bytes(sample.begin(), sample.begin() + signatureSize + 25);
        size_t at = 0;
        while (size - at >= 5) {
            const size_t length = std::min<size_t>(data[at + 4], size - at - 5);
            chunkAppend(bytes, text + at, text + at + 5, length);
            at += 5 + length;
        }
        chunkAppend(bytes, "IEND", nullptr, 0);
        return bytes;
    }
    default: {
        if (size < 6)
            return {};
        std::vector<char> bytes(sample.begin(), sample.begin() + signatureSize);
        // Width and height of 1 to 64 pixels, so that every input decodes quickly.
        std::vector<char> header;
        be32Append(header, 1 + data[0] % 64);
        be32Append(header, 1 + data[1] % 64);
        header.push_back(static_cast<char>(data[2]));     // bit depth
        header.push_back(static_cast<char>(data[3]));     // colour type
        header.push_back(0);                              // compression
        header.push_back(0);                              // filter method
        header.push_back(static_cast<char>(data[4] & 1)); // interlace
        chunkAppend(bytes, "IHDR", header.data(), header.size());
        if (data[5] & 1) {
            const char palette[] = {0, 0, 0, char(255), char(255), char(255), char(255), 0, 0};
            chunkAppend(bytes, "PLTE", palette, sizeof palette);
        }
        const std::vector<char> pixels = zlibStored(text + 6, size - 6);
        chunkAppend(bytes, "IDAT", pixels.data(), pixels.size());
        chunkAppend(bytes, "IEND", nullptr, 0);
        return bytes;
    }
    }
}

RCT destination(uint8_t choice, const RCT& frame) {
    switch (choice % 5) {
    case 0:
        return RCT{0, 0, pixmapSize, pixmapSize};
    case 1:
        return frame;
    case 2:
        return RCT{pixmapSize, pixmapSize, 0, 0}; // upside down
    case 3:
        return RCT{10, 10, 11, 11}; // one pixel
    default:
        return RCT{-32768, -32768, 32767, 32767};
    }
}

} // namespace

// A header may ask for an image the reader refuses to allocate, which it survives when the
// allocator refuses too, as a real process's does. Fontconfig keeps its caches to the end of
// the process.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    check(xvt_app_create(*argc, *argv) == 1);
    pixmap = xvt_pmap_create(NULL_WIN, XVT_PIXMAP_DEFAULT, pixmapSize, pixmapSize, nullptr);
    check(pixmap != NULL_WIN);
    sample = recordSample();
    // The checksums as computed here must be the ones the toolkit writes.
    std::vector<char> copy = sample;
    checksumsSet(copy);
    check(copy == sample);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    std::vector<char> bytes = pictureBytes(data[0], data + 2, size - 2);
    const char* first = bytes.empty() ? nullptr : bytes.data();
    const int32_t count = static_cast<int32_t>(bytes.size());

    // A resource image goes through the same reader and stands at the origin.
    RCT natural{};
    const intptr_t image =
        xvt_res_image_to_pict(reinterpret_cast<const unsigned char*>(first), count, &natural);
    if (image != NULL_PICT) {
        check(natural.top == 0 && natural.left == 0 && natural.bottom > 0 && natural.right > 0);
        xvt_pict_destroy(image);
    }

    RCT frame{};
    PICTURE pict = xvt_pict_create(first, count, &frame);
    check((pict == NULL_PICT) == (image == NULL_PICT));
    if (pict == NULL_PICT)
        return 0;
    check(frame.bottom - frame.top == natural.bottom && frame.right - frame.left == natural.right);
    RCT known{};
    check(xvt_pict_get_frame(pict, &known) == 1);
    check(std::memcmp(&known, &frame, sizeof frame) == 0);
    const RCT to = destination(data[1], frame);
    xvt_dwin_draw_pict(pixmap, pict, &to);
    int32_t lockedSize = 0;
    const char* locked = xvt_pict_lock(pict, &lockedSize);
    check(locked && lockedSize == count);
    check(std::memcmp(locked, bytes.data(), bytes.size()) == 0);
    xvt_pict_unlock(pict);
    xvt_pict_destroy(pict);
    check(xvt_pict_get_frame(pict, &known) == 0);
    return 0;
}
