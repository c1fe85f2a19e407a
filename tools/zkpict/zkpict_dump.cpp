// zkpict dump: every record of a picture with its offset, opcode, name and operands.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picture/pic_cursor.h"
#include "picture/pic_op_table.h"
#include "picture/pic_picture.h"
#include "picture/pic_transmogrify.h"
#include "tools/zkpict/zkpict.h"

namespace {

// The operands of one record, read from its bytes in the picture's order; a record cut short
// shows what it has.
class Operands {
public:
    // The data begins behind the opcode byte and size ends it at the next record, so a read past
    // the record's end fails in the cursor and is marked by cut. The order is kept beside the
    // cursor because longComment opens further cursors over the same bytes.
    Operands(char* data, uint32_t size, bool macintosh)
        : cursor(data, size, 0, macintosh, false), macintosh(macintosh) {}

    // Each value is added before the next is read: a record that ends after two of four words
    // shows those two and then the mark.
    void words(int count) {
        for (int i = 0; i < count; ++i) {
            int16_t value;
            if (!cursor.Word(value))
                return cut();
            add(std::to_string(value));
        }
    }
    void longValue(const char* label = nullptr) {
        int32_t value;
        if (!cursor.Long(value))
            return cut();
        char text[40];
        // The cast to unsigned gives a negative value its eight hex digits, so -1 shows as
        // 0xFFFFFFFF.
        std::snprintf(text, sizeof text, "%s0x%08X", label ? label : "", uint32_t(value));
        add(text);
    }
    void rect(const char* label = nullptr) {
        int16_t r[4];
        // All four words must be there before anything is shown. Unlike words, a rectangle cut in
        // the middle leaves only the mark.
        for (int16_t& value : r)
            if (!cursor.Word(value))
                return cut();
        char text[80];
        std::snprintf(text, sizeof text, "%s(%d, %d, %d, %d)", label ? label : "", r[0], r[1], r[2],
                      r[3]);
        add(text);
    }
    void point() {
        int16_t v, h;
        if (!cursor.Word(v) || !cursor.Word(h))
            return cut();
        add("(" + std::to_string(v) + ", " + std::to_string(h) + ")");
    }
    void bytes(uint32_t count, bool asSigned = false) {
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t value;
            if (!cursor.Byte(value))
                return cut();
            // With asSigned the byte 0xFE shows as -2, otherwise as 254. The short line opcodes
            // need the signed form for their offsets.
            add(std::to_string(asSigned ? int(int8_t(value)) : int(value)));
        }
    }
    void hex(uint32_t count) {
        std::string text;
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t value;
            if (!cursor.Byte(value)) {
                // The digits read so far are kept ahead of the mark.
                add(text);
                return cut();
            }
            char digits[4];
            std::snprintf(digits, sizeof digits, "%02X", value);
            text += digits;
        }
        add(text);
    }
    // Shows count bytes as quoted text. The quote and the backslash are escaped like unprintable
    // bytes, so a backslash in the output always starts an escape: a carriage return shows as \x0D
    // and a backslash as \x5C. Text that is cut short has no closing quote.
    void quoted(uint32_t count) {
        std::string text = "\"";
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t c;
            if (!cursor.Byte(c)) {
                add(text);
                return cut();
            }
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
                text += static_cast<char>(c);
            } else {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", c);
                text += escape;
            }
        }
        add(text + "\"");
    }
    // The text is stored with its length in one byte in front, so it has at most 255 characters.
    void text() {
        uint8_t count;
        if (!cursor.Byte(count))
            return cut();
        quoted(count);
    }
    // Shows only how many bytes are left and moves the cursor to the end, so this has to be the
    // last operand of a record.
    void rest(const char* what) {
        add(std::to_string(cursor.Remaining()) + " " + what);
        (void)cursor.Skip(cursor.Remaining());
    }
    void add(const std::string& operand) {
        if (!line.empty())
            line += ' ';
        line += operand;
    }
    // Only adds a mark and does not stop the caller. A caller that goes on to another operand adds
    // that, or a second mark, behind it.
    void cut() { add("(cut short)"); }

    PicCursor cursor;
    bool macintosh;
    std::string line;
};

// A null result tells longComment that it knows no layout for this kind, and the data is then
// shown as hex.
const char* privateName(int16_t kind) {
    switch (kind) {
    case PicCommentBitmapData:
        return "PicCommentBitmapData";
    case PicCommentBitmap:
        return "PicCommentBitmap";
    case PicCommentTextInRect:
        return "PicCommentTextInRect";
    case PicCommentBackColor:
        return "PicCommentBackColor";
    case PicCommentForeColor:
        return "PicCommentForeColor";
    case PicCommentTextRotation:
        return "PicCommentTextRotation";
    case PicCommentFontName:
        return "PicCommentFontName";
    default:
        return nullptr;
    }
}

// Shows kind and size, then decodes the data if the kind is one of those in privateName and the
// data begins with PicCommentSignature. Both are needed, since another program may use the same
// kind number for data of its own.
void longComment(Operands& o) {
    int16_t kind, size;
    if (!o.cursor.Word(kind) || !o.cursor.Word(size))
        return o.cut();
    o.add("kind " + std::to_string(kind) + " size " + std::to_string(uint16_t(size)));
    int32_t signature = 0;
    // The signature is read through a second cursor so that the main one stays at the first data
    // byte. If the signature does not match, the hex output then begins with those four bytes
    // instead of behind them.
    PicCursor probe(o.cursor.Here(), o.cursor.Remaining(), 0, o.macintosh, false);
    const char* name = privateName(kind);
    if (!name || !probe.Long(signature) || uint32_t(signature) != PicCommentSignature)
        return o.hex(uint16_t(size) < 16 ? uint16_t(size) : 16);
    (void)o.cursor.Skip(4);
    o.add(std::string(name) + ":");
    switch (kind) {
    case PicCommentBitmap:
        o.add("left, top, right, bottom");
        o.words(4);
        o.longValue("total ");
        break;
    case PicCommentTextInRect: {
        o.add("at");
        o.point();
        o.add("anchor, flags, count");
        int16_t count = 0;
        // The count is the third word behind the point, at offset 4 after anchor and flags. It is
        // read ahead through its own cursor because words only prints its values, while quoted
        // needs the number.
        PicCursor counted(o.cursor.Here(), o.cursor.Remaining(), 4, o.macintosh, false);
        const bool known = counted.Word(count);
        o.words(3);
        // A negative count stands for the same number of characters as its magnitude. It is
        // widened before the sign changes, so -32768 gives 32768 instead of overflowing 16 bits.
        if (known)
            o.quoted(count < 0 ? uint32_t(-int32_t(count)) : uint32_t(count));
        break;
    }
    case PicCommentBackColor:
    case PicCommentForeColor:
        o.longValue();
        break;
    case PicCommentTextRotation:
        o.words(1);
        break;
    case PicCommentFontName:
        o.quoted(uint16_t(size) - 4u);
        break;
    default:
        o.rest("bytes");
        break;
    }
}

void bitmapRecord(Operands& o, uint8_t opcode) {
    o.add("row bytes");
    o.words(1);
    o.rect("bounds ");
    o.rect("source ");
    o.rect("destination ");
    o.add("mode");
    o.words(1);
    // In the odd opcodes a mask region lies between the mode and the rows. It is only announced
    // here, and its bytes are included in the count that follows.
    if (opcode & 1)
        o.add("mask region,");
    o.rest(opcode >= ePicOpPackBitsRect ? "bytes of packed rows" : "bytes of pixels");
}

// Picks the operand layout by opcode: first the ranges whose opcodes share one layout, then the
// single opcodes in the switch. The data excludes the opcode byte, and the result is empty for an
// opcode without data.
std::string describe(uint8_t opcode, char* data, uint32_t size, bool macintosh) {
    Operands o(data, size, macintosh);
    // Only the low digits 0 to 4 carry a rectangle: 0x41 is read here, while 0x48 goes on to the
    // default case, which shows nothing when there is no data.
    if (opcode >= 0x30 && opcode <= 0x57 && (opcode & 0x0F) <= 4)
        o.rect();
    else if (opcode >= 0x60 && opcode <= 0x64)
        (o.rect(), o.words(2));
    else if (opcode >= 0x68 && opcode <= 0x6C)
        o.words(2);
    else if (opcode >= 0x70 && opcode <= 0x77) {
        o.add("size");
        o.words(1);
        // The box is followed by points of 4 bytes until fewer than 4 are left. With 22 bytes of
        // data, 2 for the size and 8 for the box leave 12, which is three points.
        o.rect("box ");
        while (o.cursor.Remaining() >= 4)
            o.point();
    } else if (opcode >= 0x80 && opcode <= 0x87) {
        o.add("size");
        o.words(1);
        o.rest("bytes of region");
    } else if ((opcode >= 0x24 && opcode <= 0x27) || (opcode >= 0x2D && opcode <= 0x2F) ||
               (opcode >= 0x92 && opcode <= 0x97) || (opcode >= 0x9A && opcode <= 0x9F) ||
               (opcode >= 0xA2 && opcode <= 0xAF)) {
        // Only the length is shown for these opcodes; the data it counts is left out of the
        // listing.
        o.add("length");
        o.words(1);
    } else if (opcode >= 0xD0 && opcode <= 0xFE) {
        o.add("length");
        o.longValue();
    } else {
        switch (opcode) {
        case ePicOpClip:
            o.add("size");
            o.words(1);
            // Size and box are the first ten bytes of the clip region. Whatever the region holds
            // beyond them is not shown.
            o.rect();
            break;
        case ePicOpBkPat:
        case ePicOpPnPat:
        case ePicOpFillPat:
            o.hex(8);
            break;
        case ePicOpTxFace:
        case ePicOpVersion:
            o.bytes(1);
            break;
        case ePicOpTxFont:
        case ePicOpTxMode:
        case ePicOpPnMode:
        case ePicOpTxSize:
        case ePicOpPnLocHFrac:
        case ePicOpChExtra:
        case ePicOpShortComment:
            o.words(1);
            break;
        case ePicOpPnSize:
        case ePicOpOvSize:
        case ePicOpOrigin:
            o.words(2);
            break;
        case ePicOpSpExtra:
        case ePicOpFgColor:
        case ePicOpBkColor:
            o.longValue();
            break;
        case ePicOpTxRatio:
            o.words(4);
            break;
        case ePicOpLine:
            (o.point(), o.point());
            break;
        case ePicOpLineFrom:
            o.point();
            break;
        case ePicOpShortLine:
            (o.point(), o.bytes(2, true));
            break;
        case ePicOpShortLineFrom:
            o.bytes(2, true);
            break;
        case ePicOpLongText:
            (o.point(), o.text());
            break;
        case ePicOpDHText:
        case ePicOpDVText:
            (o.bytes(1), o.text());
            break;
        case ePicOpDHDVText:
            (o.bytes(2), o.text());
            break;
        case ePicOpFontName:
            o.add("length, font number");
            o.words(2);
            o.text();
            break;
        case ePicOpBitsRect:
        case ePicOpBitsRgn:
        case ePicOpPackBitsRect:
        case ePicOpPackBitsRgn:
            bitmapRecord(o, opcode);
            break;
        case ePicOpLongComment:
            longComment(o);
            break;
        default:
            // Other opcodes show at most their first 16 bytes, so a long record still takes one
            // line.
            if (size)
                o.hex(size < 16 ? size : 16);
            break;
        }
    }
    return o.line;
}

} // namespace

int PictDump(const std::string& path) {
    PictFileBytes file;
    if (!PictFileOpen(path, file))
        return 1;

    bool macintosh = true;
    std::vector<uint32_t> offsets;
    const PicWalkResult walk = PictWalk(file, macintosh, &offsets);
    std::printf("%s: in the %s order\n", path.c_str(), PictOrderName(macintosh));
    char* picture = file.picture();
    // The first ten bytes, size word and frame, belong to no record. They are read in the order
    // PictWalk found, and words that cannot be read stay 0.
    PicCursor header(picture, file.pictureSize(), 0, macintosh, false);
    int16_t frame[5] = {};
    for (int16_t& word : frame)
        (void)header.Word(word);
    std::printf("%8s  size word %u, frame (%d, %d, %d, %d)\n", "0", uint16_t(frame[0]), frame[1],
                frame[2], frame[3], frame[4]);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const uint32_t at = offsets[i];
        const uint8_t opcode = static_cast<uint8_t>(picture[at]);
        // A record ends where the next begins. The last one has no successor: in a complete walk
        // it is the end opcode, a single byte, and in a broken walk it reaches to where the walk
        // stopped.
        const uint32_t next =
            i + 1 < offsets.size() ? offsets[i + 1] : (walk.complete ? at + 1 : walk.end);
        // With records at 12 and 21 the first has 21 - 12 - 1 = 8 bytes of data, one rectangle.
        // The test keeps the unsigned subtraction from wrapping when nothing follows the opcode.
        const uint32_t dataSize = next > at + 1 ? next - at - 1 : 0;
        const std::string operands =
            PicOpIsEnd(opcode) ? "" : describe(opcode, picture + at + 1, dataSize, macintosh);
        std::printf("%8u  %2X : %-20s %s\n", at, opcode, PicOpLookup(opcode).name,
                    operands.c_str());
    }
    // The break is reported after the listing, so the records before it are still shown, but the
    // command fails.
    if (!walk.complete) {
        PictBreakReport(path, file, walk);
        return 1;
    }
    std::printf("%u bytes, %zu records\n", walk.end, offsets.size());
    return 0;
}
