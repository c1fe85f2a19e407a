// Conversion between the internal and the Macintosh byte order: the walk, the conversion
// operations of the opcode table and the cleaning of texts.
#include "picture/pic_transmogrify.h"

#include <cstdlib>
#include <cstring>

#include "foundation/debug/dbg_trace.h"
#include "picture/pic_cursor.h"
#include "picture/pic_op_table.h"
#include "picture/pic_picture.h"
#include "picture/pic_transmogrify_p.h"

namespace {

// Pixels of a bitmap record: rows of row bytes. A negative height or row width is no bitmap.
bool pixelsSkip(PicCursor& cursor, int16_t rowBytes, int16_t top, int16_t bottom) {
    const int32_t rows = int32_t(bottom) - int32_t(top);
    if (rows < 0 || rowBytes < 0)
        return false;
    return cursor.Skip(static_cast<uint32_t>(rows) * static_cast<uint32_t>(rowBytes));
}

// A region's size word (counting itself) and the rest of the region.
bool regionSkip(PicCursor& cursor) {
    int16_t size;
    if (!cursor.Word(size))
        return false;
    const uint16_t bytes = static_cast<uint16_t>(size);
    return bytes >= 2 && cursor.Skip(bytes - 2u);
}

// Row bytes and bounds of a bitmap record, then source and destination rectangles and mode,
// then (with a mask) the mask region.
bool bitmapHead(PicCursor& cursor, uint8_t opcode, int16_t& rowBytes, int16_t& top,
                int16_t& bottom) {
    const bool masked = (opcode & 1) != 0;
    return cursor.Word(rowBytes) && cursor.Word(top) && cursor.Word() && cursor.Word(bottom) &&
           cursor.Word() && cursor.Skip(18) && (!masked || regionSkip(cursor));
}

bool privateKind(int16_t kind) {
    return kind >= PicCommentBitmapData && kind <= PicCommentFontName;
}

// The private layout of a signed comment's data after the signature. Fields that would
// reach past the comment's data are left as they are.
bool privateConvert(PicCursor& data, int16_t kind) {
    switch (kind) {
    case PicCommentBitmap:
        return data.Words(4) && data.Long();
    case PicCommentTextInRect:
        return data.Words(5); // v, h, anchor, flags, count; the characters are bytes
    case PicCommentBackColor:
    case PicCommentForeColor:
        return data.Long();
    case PicCommentTextRotation:
        return data.Word();
    default: // bitmap data and font names are bytes
        return true;
    }
}

void opcodeTrace(uint8_t opcode) {
    if (DbgTraceOn())
        DbgTrace("Pic", "Op Read : %2X : %s", opcode, PicOpLookup(opcode).name);
}

} // namespace

// ---- Conversion operations ----

bool PicConvert::OneLong(PicCursor& cursor, uint8_t) {
    return cursor.Long();
}

bool PicConvert::Six(PicCursor& cursor, uint8_t) {
    return cursor.Skip(6);
}

bool PicConvert::Refuse(PicCursor&, uint8_t) {
    return false;
}

bool PicConvert::Clip(PicCursor& cursor, uint8_t) {
    int16_t size;
    if (!cursor.Word(size))
        return false;
    const uint16_t bytes = static_cast<uint16_t>(size);
    return bytes >= 10 && cursor.Words(4) && cursor.Skip(bytes - 10u);
}

bool PicConvert::ShortLine(PicCursor& cursor, uint8_t) {
    return cursor.Words(2) && cursor.Skip(2);
}

bool PicConvert::Length16(PicCursor& cursor, uint8_t) {
    int16_t length;
    return cursor.Word(length) && cursor.Skip(static_cast<uint16_t>(length));
}

bool PicConvert::Length32(PicCursor& cursor, uint8_t) {
    int32_t length;
    return cursor.Long(length) && cursor.Skip(static_cast<uint32_t>(length));
}

bool PicConvert::Text(PicCursor& cursor) {
    uint8_t count;
    if (!cursor.Byte(count) || !cursor.Has(count))
        return false;
    if (cursor.Converting()) {
        char* characters = cursor.Here();
        const uint8_t cleaned = PicTextClean(characters, count);
        if (cleaned != count)
            characters[-1] = static_cast<char>(cleaned);
        count = cleaned;
    }
    // The zero bytes behind a shortened text are read as NOP opcodes.
    return cursor.Skip(count);
}

bool PicConvert::LongText(PicCursor& cursor, uint8_t) {
    return cursor.Words(2) && Text(cursor);
}

bool PicConvert::DText(PicCursor& cursor, uint8_t) {
    return cursor.Skip(1) && Text(cursor);
}

bool PicConvert::DHDVText(PicCursor& cursor, uint8_t) {
    return cursor.Skip(2) && Text(cursor);
}

bool PicConvert::FontName(PicCursor& cursor, uint8_t) {
    uint8_t length;
    return cursor.Words(2) && cursor.Byte(length) && cursor.Skip(length);
}

bool PicConvert::Polygon(PicCursor& cursor, uint8_t) {
    int16_t size;
    if (!cursor.Word(size) || !cursor.Words(4))
        return false;
    if (size < 14)
        return true;
    return cursor.Words(2u * static_cast<uint32_t>((size - 10) / 4));
}

bool PicConvert::Region(PicCursor& cursor, uint8_t) {
    return regionSkip(cursor);
}

bool PicConvert::Bits(PicCursor& cursor, uint8_t opcode) {
    int16_t rowBytes, top, bottom;
    return bitmapHead(cursor, opcode, rowBytes, top, bottom) &&
           pixelsSkip(cursor, rowBytes, top, bottom);
}

bool PicConvert::PackBits(PicCursor& cursor, uint8_t opcode) {
    int16_t rowBytes, top, bottom;
    if (!bitmapHead(cursor, opcode, rowBytes, top, bottom))
        return false;
    const int32_t rows = int32_t(bottom) - int32_t(top);
    if (rows < 0)
        return false;
    // Every row takes at least its count, so the loop ends with the bytes.
    for (int32_t row = 0; row < rows; ++row) {
        uint32_t packed;
        if (rowBytes > 250) {
            int16_t count;
            if (!cursor.Word(count))
                return false;
            packed = static_cast<uint16_t>(count);
        } else {
            uint8_t count;
            if (!cursor.Byte(count))
                return false;
            packed = count;
        }
        if (!cursor.Skip(packed))
            return false;
    }
    return true;
}

bool PicConvert::LongComment(PicCursor& cursor, uint8_t) {
    int16_t kind, sizeWord;
    if (!cursor.Word(kind) || !cursor.Word(sizeWord))
        return false;
    const uint16_t size = static_cast<uint16_t>(sizeWord);
    if (!cursor.Has(size))
        return false;
    char* bytes = cursor.Here();
    if (size >= 4) {
        // Only the framework's own comments have a layout to convert; everything else, the
        // signature bytes included, stays as it is. A private layout never reaches past the
        // comment's data.
        PicCursor probe(bytes, size, 0, cursor.BigEndian(), false);
        int32_t signature = 0;
        if (probe.Long(signature) && static_cast<uint32_t>(signature) == PicCommentSignature &&
            privateKind(kind)) {
            PicCursor data(bytes, size, 0, cursor.BigEndian(), cursor.Converting());
            if (data.Long())
                privateConvert(data, kind);
        }
    }
    return cursor.Skip(size);
}

// ---- Text cleaning ----

namespace {

// 1 when each of the eight bytes lies in 0x20..0x7E.
bool printable8(const char* characters) {
    uint64_t lanes;
    std::memcpy(&lanes, characters, 8);
    const uint64_t ones = 0x0101010101010101ull;
    const uint64_t highs = 0x8080808080808080ull;
    if (lanes & highs)
        return false;
    // A lane below 0x20, or one that reaches 0x80 when 0x01 is added (0x7F), sets its high bit.
    return (((lanes - 0x20 * ones) | (lanes + ones)) & highs) == 0;
}

} // namespace

uint8_t PicTextClean(char* characters, uint8_t count) {
    // Most texts are printable throughout: eight characters at a time say so.
    uint8_t clean = 0;
    while (clean + 8 <= count && printable8(characters + clean))
        clean += 8;
    while (clean < count && characters[clean] >= 0x20 && characters[clean] < 0x7F)
        ++clean;
    if (clean == count)
        return count;
    auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    while (count > 0 && control(static_cast<unsigned char>(characters[count - 1])))
        characters[--count] = 0;
    for (uint8_t i = 0; i < count; ++i) {
        const unsigned char c = static_cast<unsigned char>(characters[i]);
        if (c < 0x20 || c > 0x7E)
            characters[i] = ' ';
    }
    return count;
}

// ---- The walk ----

namespace {

// Exchanges the bytes of `count` 16-bit values in place, four at a time where it can.
inline void wordsSwap(uint8_t* p, uint32_t count) {
    for (; count >= 4; count -= 4, p += 8) {
        uint64_t lanes;
        std::memcpy(&lanes, p, 8);
        lanes = ((lanes & 0x00FF00FF00FF00FFull) << 8) | ((lanes >> 8) & 0x00FF00FF00FF00FFull);
        std::memcpy(p, &lanes, 8);
    }
    for (; count > 0; --count, p += 2) {
        const uint8_t first = p[0];
        p[0] = p[1];
        p[1] = first;
    }
}

// The byte length of each opcode whose data is a fixed run of 16-bit values, 0 for the others:
// a copy of the table's column small enough to stay at hand.
const struct WordRuns {
    WordRuns() {
        for (int opcode = 0; opcode < 256; ++opcode)
            length[opcode] = static_cast<uint8_t>(2 * PicOpLookup(uint8_t(opcode)).words);
    }
    uint8_t length[256];
} wordRuns;

// The walk's loop. Records whose data is a fixed run of 16-bit values (most of a captured
// picture) are handled here with the position in a register; the others go through their
// conversion operation on a cursor.
template <bool converting, bool observed>
PicWalkResult walk(char* bytes, uint32_t size, bool fromMacintosh, PicRecordVisit visit,
                   void* user) {
    uint8_t* const base = reinterpret_cast<uint8_t*>(bytes);
    const bool toMacintosh = !fromMacintosh;
    const bool traced = observed && DbgTraceOn();
    PicWalkResult result{false, PicHeaderVersion, PicHeaderVersion};
    uint32_t at = PicHeaderVersion;
    for (;;) {
        if (at >= size)
            break;
        const uint8_t opcode = base[at];
        if (observed) {
            if (traced)
                opcodeTrace(opcode);
            if (visit)
                visit(user, at, opcode);
        }
        result.record = at;
        ++at;
        if (PicOpIsEnd(opcode)) {
            result.complete = true;
            break;
        }
        const uint32_t run = wordRuns.length[opcode];
        if (run) {
            if (run > size - at)
                break;
            if (converting)
                wordsSwap(base + at, run / 2);
            at += run;
            continue;
        }
        const PicOpRow& row = PicOpLookup(opcode);
        PicCursor cursor(bytes, size, at, fromMacintosh, converting);
        const PicConvertOp convert = toMacintosh ? row.toMacintosh : row.toInternal;
        const bool done =
            convert ? convert(cursor, opcode) : cursor.Skip(static_cast<uint32_t>(row.length));
        at = cursor.Offset();
        if (!done)
            break;
    }
    result.end = at;
    return result;
}

} // namespace

PicWalkResult PicStreamWalk(char* bytes, uint32_t size, bool fromMacintosh, bool converting,
                            PicRecordVisit visit, void* user) {
    PicCursor frame(bytes, size, PicHeaderFrame, fromMacintosh, converting);
    if (!bytes || !frame.Words(4))
        return PicWalkResult{false, frame.Offset(), frame.Offset()};
    const bool observed = visit || DbgTraceOn();
    if (converting)
        return observed ? walk<true, true>(bytes, size, fromMacintosh, visit, user)
                        : walk<true, false>(bytes, size, fromMacintosh, visit, user);
    return observed ? walk<false, true>(bytes, size, fromMacintosh, visit, user)
                    : walk<false, false>(bytes, size, fromMacintosh, visit, user);
}

bool PicPicture::PicWalk(ePicFormat target) {
    const PicWalkResult result =
        PicStreamWalk(picBuffer, picBufferSize, target == ePicFormatInternal, true);
    picCursor = picBuffer + result.end;
    return result.complete;
}

ePicError PicPicture::PicTransmogrify(ePicFormat format) {
    DbgTrace("Pic", "Converting Format(%d)", picNumber);
    if (format == picFormat) {
        DbgTrace("Pic", "... already in required format");
        return ePicErrNone;
    }
    const ePicError check = PicCheck();
    if (check != ePicErrNone)
        return check;
    if (format != ePicFormatMacintosh && format != ePicFormatInternal)
        return ePicErrNone;
    DbgTrace("Pic", format == ePicFormatMacintosh ? "... to Macintosh" : "... to Internal");
    const bool complete = PicWalk(format);
    picFormat = format;
    return complete ? ePicErrNone : ePicErrFailed;
}
