// Arbitrary bytes as the toolkit's picture bytes, as they come from the clipboard or a file: a
// picture the toolkit accepts is drawn into a pixmap, its bytes are read back, and it is
// destroyed. The first byte chooses how the rest becomes picture bytes:
//   0  as they are;
//   1  as they are, with the checksum after the tag made right, so the parser gets past it;
//   2  a recorded sample picture, patched: each three bytes give an offset (two bytes) and a
//      value, and a patch whose offset is 0xffff cuts the picture at its value times 4;
//   3  the sample's header and bounding rectangle, a record count (four bytes) and the rest
//      as the records, with the checksum made right.
// The next byte chooses the rectangle the picture is drawn into.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"

namespace {

// The bytes begin with a tag of four bytes, then a 16-bit big-endian checksum of everything
// after it (CRC-16 of ISO 3309), then the format version, the begin record and the bounding
// rectangle.
constexpr size_t checksumAt = 4;
constexpr size_t checkedFrom = 6;
constexpr size_t recordsFrom = 28; // after the begin record's rectangle

constexpr short pixmapSize = 64;

WINDOW pixmap = NULL_WIN;
std::vector<char> sample;

void check(bool condition) {
    if (!condition)
        abort();
}

uint16_t crc16(const char* bytes, size_t size) {
    uint16_t crc = 0xffff;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint8_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0x8408) : (crc >> 1);
    }
    return static_cast<uint16_t>(~crc);
}

void checksumSet(std::vector<char>& bytes) {
    if (bytes.size() < checkedFrom)
        return;
    const uint16_t crc = crc16(bytes.data() + checkedFrom, bytes.size() - checkedFrom);
    bytes[checksumAt] = static_cast<char>(crc >> 8);
    bytes[checksumAt + 1] = static_cast<char>(crc & 0xff);
}

// A picture holding one of most kinds of record: pens, brushes, shapes, text and an image.
std::vector<char> recordSample() {
    const RCT frame{0, 0, 40, 60};
    check(xvt_dwin_open_pict(pixmap, &frame) == 1);
    CPEN pen{3, PAT_SOLID, P_SOLID, 0x01FF0000u};
    xvt_dwin_set_cpen(pixmap, &pen);
    CBRUSH brush{PAT_CROSS, 0x030000FFu};
    xvt_dwin_set_cbrush(pixmap, &brush);
    const RCT box{2, 3, 20, 30};
    xvt_dwin_draw_rect(pixmap, &box);
    xvt_dwin_draw_oval(pixmap, &box);
    xvt_dwin_draw_roundrect(pixmap, &box, 5, 7);
    xvt_dwin_draw_pie(pixmap, &box, 16, 0, 30, 11);
    xvt_dwin_draw_arc(pixmap, &box, 30, 0, 0, 20);
    const PNT points[] = {{1, 1}, {10, 30}, {35, 5}};
    xvt_dwin_draw_polygon(pixmap, points, 3);
    xvt_dwin_draw_set_pos(pixmap, PNT{0, 0});
    xvt_dwin_draw_line(pixmap, PNT{39, 59});
    xvt_dwin_set_clip(pixmap, &box);
    xvt_dwin_set_font_family(pixmap, "DejaVu Sans");
    xvt_dwin_set_font_size(pixmap, 9);
    xvt_dwin_draw_text(pixmap, 4, 30, "Zelkor", -1);
    xvt_dwin_set_clip(pixmap, nullptr);
    XVT_IMAGE image = xvt_image_create(XVT_IMAGE_RGB, 4, 4, 0);
    const RCT imageRect{0, 0, 4, 4};
    const RCT into{30, 40, 38, 48};
    xvt_dwin_draw_image(pixmap, image, &into, &imageRect);
    xvt_image_destroy(image);
    PICTURE pict = xvt_dwin_close_pict(pixmap);
    check(pict != NULL_PICT);
    int32_t size = 0;
    const char* bytes = xvt_pict_lock(pict, &size);
    check(bytes && size > static_cast<int32_t>(recordsFrom));
    std::vector<char> result(bytes, bytes + size);
    xvt_pict_unlock(pict);
    xvt_pict_destroy(pict);
    return result;
}

std::vector<char> pictureBytes(uint8_t mode, const uint8_t* data, size_t size) {
    switch (mode % 4) {
    case 0:
        return std::vector<char>(data, data + size);
    case 1: {
        std::vector<char> bytes(data, data + size);
        checksumSet(bytes);
        return bytes;
    }
    case 2: {
        std::vector<char> bytes = sample;
        for (size_t at = 0; at + 3 <= size; at += 3) {
            const size_t offset = (size_t(data[at]) << 8) | data[at + 1];
            if (offset == 0xffff)
                bytes.resize(std::min(bytes.size(), size_t(data[at + 2]) * 4));
            else if (offset < bytes.size())
                bytes[offset] = static_cast<char>(data[at + 2]);
        }
        checksumSet(bytes);
        return bytes;
    }
    default: {
        std::vector<char> bytes(sample.begin(), sample.begin() + recordsFrom);
        bytes.insert(bytes.end(), data, data + size);
        checksumSet(bytes);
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

// A count in the bytes can make Qt's picture reader ask for gigabytes at once, which it
// survives when they are refused, as a real process's allocator refuses them. Fontconfig keeps
// its caches to the end of the process.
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
    // The checksum as computed here must be the one the toolkit writes.
    std::vector<char> copy = sample;
    checksumSet(copy);
    check(copy == sample);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    std::vector<char> bytes = pictureBytes(data[0], data + 2, size - 2);
    RCT frame{};
    PICTURE pict = xvt_pict_create(bytes.empty() ? nullptr : bytes.data(),
                                   static_cast<int32_t>(bytes.size()), &frame);
    if (pict == NULL_PICT)
        return 0;
    RCT known{};
    check(xvt_pict_get_frame(pict, &known) == 1);
    check(std::memcmp(&known, &frame, sizeof frame) == 0);
    const RCT to = destination(data[1], frame);
    xvt_dwin_draw_pict(pixmap, pict, &to);
    int32_t lockedSize = 0;
    const char* locked = xvt_pict_lock(pict, &lockedSize);
    check(locked && lockedSize == static_cast<int32_t>(bytes.size()));
    check(std::memcmp(locked, bytes.data(), bytes.size()) == 0);
    xvt_pict_unlock(pict);
    xvt_pict_destroy(pict);
    check(xvt_pict_get_frame(pict, &known) == 0);
    return 0;
}
