// The conversion operations of the opcode table: each converts (or, on a reading cursor, steps
// over) one record's data, the cursor standing after the opcode.
#pragma once

#include <cstdint>

#include "picture/pic_cursor.h"

struct PicConvert {
    template <uint32_t words> static bool Words(PicCursor& cursor, uint8_t) {
        return cursor.Words(words);
    }
    static bool OneLong(PicCursor& cursor, uint8_t opcode);
    static bool Six(PicCursor& cursor, uint8_t opcode);
    // Colour-picture opcodes have no place in a version 1 picture: they end the walk.
    static bool Refuse(PicCursor& cursor, uint8_t opcode);
    static bool Clip(PicCursor& cursor, uint8_t opcode);
    static bool ShortLine(PicCursor& cursor, uint8_t opcode);
    static bool Length16(PicCursor& cursor, uint8_t opcode);
    static bool Length32(PicCursor& cursor, uint8_t opcode);
    static bool LongText(PicCursor& cursor, uint8_t opcode);
    static bool DText(PicCursor& cursor, uint8_t opcode);
    static bool DHDVText(PicCursor& cursor, uint8_t opcode);
    static bool FontName(PicCursor& cursor, uint8_t opcode);
    static bool Polygon(PicCursor& cursor, uint8_t opcode);
    static bool Region(PicCursor& cursor, uint8_t opcode);
    static bool Bits(PicCursor& cursor, uint8_t opcode);
    static bool PackBits(PicCursor& cursor, uint8_t opcode);
    static bool LongComment(PicCursor& cursor, uint8_t opcode);

    // The count byte and characters of a text record, cleaned when converting.
    static bool Text(PicCursor& cursor);
};
