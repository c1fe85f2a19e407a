// Picture bytes from outside (the clipboard, bitmaps kept inside pictures): whole PNG files of a
// size the toolkit can hold make pictures, anything else is refused before it is decoded.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

// Opaque colours as QImage gives them, alpha in the top byte.
constexpr QRgb red = 0xFFFF0000u;
constexpr QRgb white = 0xFFFFFFFFu;

// The checksum of a PNG chunk, worked out bit by bit from the lowest bit up. No bytes at all give
// 0, as the starting value is inverted at the end.
uint32_t crc32(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // Without the cast a char above 0x7F could be sign-extended and spoil the upper bits.
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// PNG numbers have their highest byte first: 20 becomes 0, 0, 0, 20.
QByteArray be32(uint32_t value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

// The length counts the data alone, while the checksum covers type and data. The type has to be
// four characters.
QByteArray chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    return be32(static_cast<uint32_t>(data.size())) + typed + be32(crc32(typed));
}

// The chunks of a PNG file after its signature, as type and data.
struct Chunk {
    std::string type;
    QByteArray data;
};
// Expects a whole file, as the lengths are taken as they stand. The checksums are dropped here,
// and pngOf works them out again.
std::vector<Chunk> chunksOf(const QByteArray& png) {
    std::vector<Chunk> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const uint32_t length = (uint32_t(uint8_t(png[at])) << 24) |
                                (uint32_t(uint8_t(png[at + 1])) << 16) |
                                (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
        chunks.push_back({png.mid(at + 4, 4).toStdString(), png.mid(at + 8, length)});
        // Twelve bytes go to length, type and checksum: the header chunk with its 13 bytes of data
        // starts at 8, the next chunk at 33.
        at += 12 + length;
    }
    return chunks;
}
// Gives changed chunks a correct length and checksum, so a file built here is refused for the
// change itself and not for a stale checksum.
QByteArray pngOf(const std::vector<Chunk>& chunks) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    for (const Chunk& c : chunks)
        png += chunk(c.type.c_str(), c.data);
    return png;
}

class XvtPictBytes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        pixmap = xvt_pmap_create(NULL_WIN, XVT_PIXMAP_DEFAULT, 40, 40, nullptr);
        ASSERT_NE(NULL_WIN, pixmap);
    }
    void TearDown() override {
        xvt_pmap_destroy(pixmap);
        for (PICTURE p : made)
            xvt_pict_destroy(p);
    }

    // The bytes of a picture recorded on the pixmap: a red square in a frame of 20 x 12 at
    // (4, 6), with a cross-hatched square beside it whose gaps the picture leaves alone.
    QByteArray recordedBytes() {
        const RCT frame{6, 4, 18, 24};
        EXPECT_EQ(1, xvt_dwin_open_pict(pixmap, &frame));
        // With no outline the rectangles cover exactly the pixels of their fill, which the tests
        // count on.
        const CPEN hollow{1, PAT_HOLLOW, P_SOLID, 0};
        xvt_dwin_set_cpen(pixmap, &hollow);
        const CBRUSH solid{PAT_SOLID, 0xFF0000u};
        xvt_dwin_set_cbrush(pixmap, &solid);
        const RCT square{6, 4, 12, 10};
        xvt_dwin_draw_rect(pixmap, &square);
        const CBRUSH hatch{PAT_CROSS, 0x0000FFu};
        xvt_dwin_set_cbrush(pixmap, &hatch);
        const RCT hatched{6, 12, 18, 24};
        xvt_dwin_draw_rect(pixmap, &hatched);
        const PICTURE pict = keep(xvt_dwin_close_pict(pixmap));
        int32_t size = 0;
        const char* bytes = xvt_pict_lock(pict, &size);
        EXPECT_NE(nullptr, bytes);
        // A copy of its own, made before the unlock, so it does not depend on the picture's
        // memory.
        QByteArray copy(bytes, size);
        xvt_pict_unlock(pict);
        return copy;
    }

    static QByteArray imageBytes(const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Pictures that come out are kept for TearDown. Callers that do not care about the frame get
    // one that is thrown away.
    PICTURE create(const QByteArray& bytes, RCT* frame = nullptr) {
        RCT ignored{};
        return keep(xvt_pict_create(bytes.constData(), static_cast<int32_t>(bytes.size()),
                                    frame ? frame : &ignored));
    }
    PICTURE keep(PICTURE p) {
        if (p != NULL_PICT)
            made.push_back(p);
        return p;
    }
    // The alpha byte is forced to opaque, so that the comparisons depend on the colour alone.
    QRgb at(int x, int y) { return xvtPixmapImage(pixmap)->pixel(x, y) | 0xFF000000u; }

    WINDOW pixmap = NULL_WIN;
    std::vector<PICTURE> made;
};

TEST_F(XvtPictBytes, BytesArePngCarryingTheFrameAndGiveThemselvesBack) {
    const QByteArray bytes = recordedBytes();
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));

    RCT frame{};
    const PICTURE pict = create(bytes, &frame);
    ASSERT_NE(NULL_PICT, pict);
    EXPECT_EQ(6, frame.top);
    EXPECT_EQ(4, frame.left);
    EXPECT_EQ(18, frame.bottom);
    EXPECT_EQ(24, frame.right);
    int32_t size = 0;
    const char* again = xvt_pict_lock(pict, &size);
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(0, std::memcmp(again, bytes.constData(), size));
    xvt_pict_unlock(pict);

    // Drawn where it was recorded: the red square, and the hatch's gaps stay as they were.
    xvtPixmapImage(pixmap)->fill(Qt::green);
    xvt_dwin_draw_pict(pixmap, pict, &frame);
    // Right and bottom lie outside the rectangle: {6, 4, 12, 10} covers columns 4 to 9 and rows 6
    // to 11. The first two points are its corners, the next two lie one pixel outside.
    EXPECT_EQ(red, at(4, 6));
    EXPECT_EQ(red, at(9, 11));
    EXPECT_EQ(0xFF00FF00u, at(3, 6));
    EXPECT_EQ(0xFF00FF00u, at(9, 12));
    int blue = 0, green = 0;
    for (int y = 6; y < 18; ++y)
        for (int x = 12; x < 24; ++x) {
            if (at(x, y) == 0xFF0000FFu)
                ++blue;
            else if (at(x, y) == 0xFF00FF00u)
                ++green;
        }
    EXPECT_GT(blue, 0);
    EXPECT_GT(green, 0);
    // Each of the 144 pixels is pure blue or untouched green, so the gaps were neither filled nor
    // blended.
    EXPECT_EQ(12 * 12, blue + green);
}

TEST_F(XvtPictBytes, EveryTruncationIsRefused) {
    const QByteArray bytes = recordedBytes();
    // Starts with no bytes at all and stops one short of the whole file.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut)
        EXPECT_EQ(NULL_PICT, create(bytes.left(cut))) << cut;
    EXPECT_EQ(NULL_PICT, xvt_pict_create(nullptr, 10, nullptr));
    EXPECT_EQ(NULL_PICT, xvt_pict_create(bytes.constData(), -1, nullptr));
}

TEST_F(XvtPictBytes, DamagedFilesAreRefusedAndTheFrameIsLeftAlone) {
    const QByteArray good = recordedBytes();
    const std::vector<Chunk> chunks = chunksOf(good);
    ASSERT_EQ("IHDR", chunks.front().type);
    ASSERT_EQ("IEND", chunks.back().type);

    auto withHeader = [&](uint32_t width, uint32_t height) {
        std::vector<Chunk> changed = chunks;
        // Width and height are the first eight bytes of the header; the other five stay as they
        // were.
        changed.front().data.replace(0, 8, be32(width) + be32(height));
        return pngOf(changed);
    };
    // An offset chunk holds x, y and a unit byte, here 0 for pixels. An existing one is taken out
    // first, so that the file has just one, and the new one goes right behind the header.
    auto withOffset = [&](int32_t h, int32_t v) {
        std::vector<Chunk> changed;
        for (const Chunk& c : chunks)
            if (c.type != "oFFs")
                changed.push_back(c);
        changed.insert(changed.begin() + 1,
                       {"oFFs", be32(uint32_t(h)) + be32(uint32_t(v)) + QByteArray(1, '\0')});
        return pngOf(changed);
    };
    std::vector<Chunk> noHeader(chunks.begin() + 1, chunks.end());
    std::vector<Chunk> unknownCritical = chunks;
    // A capital first letter marks a PNG chunk as critical: a reader that does not know it may not
    // skip it.
    unknownCritical.insert(unknownCritical.begin() + 1, {"ZZZZ", "data"});
    QByteArray badCrc = good;
    const qsizetype idat = good.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    // The data starts four bytes after the type, so this changes its third byte while the checksum
    // stays.
    badCrc[idat + 6] = static_cast<char>(badCrc[idat + 6] ^ 0x55);
    QByteArray longChunk = good;
    longChunk[8] = 0x7F; // the header chunk claims two gigabytes

    // Qt's own picture bytes are no picture bytes any more, however sound.
    QPicture qtPicture;
    {
        QPainter painter(&qtPicture);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::red);
    }

    // The frame is 20 wide, so an offset of 32760 puts its right edge at 32780, past the 32767
    // that 16 bits hold; -40000 lies below -32768. A header of 20 x 13 asks for one row more than
    // the 12 recorded.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not a file at all", "QPIC this is not a picture"},
        {"Qt's picture bytes", QByteArray(qtPicture.data(), qtPicture.size())},
        {"bytes after the end chunk", good + "more"},
        {"no header chunk first", pngOf(noHeader)},
        {"an unknown critical chunk", pngOf(unknownCritical)},
        {"a damaged pixel chunk", badCrc},
        {"a chunk longer than the bytes", longChunk},
        {"no width", withHeader(0, 12)},
        {"wider than 16 bits", withHeader(40000, 1)},
        {"more pixels than allowed", withHeader(10000, 10000)},
        {"a header that does not match the pixels", withHeader(20, 13)},
        {"a frame beyond 16 bits", withOffset(32760, 0)},
        {"a frame below 16 bits", withOffset(0, -40000)},
    };
    for (const auto& c : cases) {
        // Values that no case would produce show that a refusal writes nothing to the frame.
        RCT frame{1, 2, 3, 4};
        EXPECT_EQ(NULL_PICT, create(c.bytes, &frame)) << c.what;
        EXPECT_EQ(1, frame.top) << c.what;
        EXPECT_EQ(4, frame.right) << c.what;
    }
    // A negative offset within the range is accepted, so the two refusals above are due to the
    // range and not to the chunk.
    EXPECT_NE(NULL_PICT, create(withOffset(-20, 100)));
}

TEST_F(XvtPictBytes, ChunksThatDoNotMakePixelsAreSkipped) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 1, red);
    std::vector<Chunk> chunks = chunksOf(imageBytes(image));
    // A colour profile that is no profile and a text: neither reaches the decoder.
    chunks.insert(chunks.begin() + 1, {"iCCP", QByteArray("name\0\0garbage", 13)});
    chunks.insert(chunks.begin() + 1, {"tEXt", QByteArray("Title\0Zelkor", 12)});
    RCT frame{};
    const PICTURE pict = create(pngOf(chunks), &frame);
    ASSERT_NE(NULL_PICT, pict);
    // This image has no offset, so the frame starts at the origin and its edges are the size, 3 x
    // 2.
    EXPECT_EQ(2, frame.bottom);
    EXPECT_EQ(3, frame.right);
    xvt_dwin_draw_pict(pixmap, pict, &frame);
    EXPECT_EQ(red, at(1, 1));
    EXPECT_EQ(white, at(0, 1));
}

TEST_F(XvtPictBytes, APictureTooBigForBytesHasNone) {
    const RCT frame{0, 0, 10000, 10000};
    ASSERT_EQ(1, xvt_dwin_open_pict(pixmap, &frame));
    xvt_dwin_draw_rect(pixmap, &frame);
    const PICTURE pict = keep(xvt_dwin_close_pict(pixmap));
    // Not 0 at the start, so the 0 below must have been written by the call.
    int32_t size = 5;
    EXPECT_EQ(nullptr, xvt_pict_lock(pict, &size));
    EXPECT_EQ(0, size);
}

} // namespace
