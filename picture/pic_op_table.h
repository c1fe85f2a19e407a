// The opcodes of a version 1 picture and the one table that drives the conversion walk, the
// playback and the opcode traces: for each of the 256 opcode values its name, its data length
// and its three operations.
//
// Operands are listed in stream order; "word" is a 16-bit value, "long" a 32-bit value, "rect"
// four words top, left, bottom, right, "point" two words vertical, horizontal, "text" a count
// byte and that many characters, "region" a size word (counting itself), a bounding rect and
// size - 10 bytes of region data.
#pragma once

#include <cstdint>

class PicCursor;
class PicPlayback;

enum ePicOp : uint8_t {
    ePicOpNop = 0x00,           // no data
    ePicOpClip = 0x01,          // region
    ePicOpBkPat = 0x02,         // 8 pattern bytes, one per row
    ePicOpTxFont = 0x03,        // word font number
    ePicOpTxFace = 0x04,        // style byte
    ePicOpTxMode = 0x05,        // word transfer mode
    ePicOpSpExtra = 0x06,       // long extra space
    ePicOpPnSize = 0x07,        // word height, word width
    ePicOpPnMode = 0x08,        // word transfer mode
    ePicOpPnPat = 0x09,         // 8 pattern bytes
    ePicOpFillPat = 0x0A,       // 8 pattern bytes
    ePicOpOvSize = 0x0B,        // word height, word width
    ePicOpOrigin = 0x0C,        // word dh, word dv
    ePicOpTxSize = 0x0D,        // word point size
    ePicOpFgColor = 0x0E,       // long classic colour constant
    ePicOpBkColor = 0x0F,       // long classic colour constant
    ePicOpTxRatio = 0x10,       // point numerator, point denominator
    ePicOpVersion = 0x11,       // version byte
    ePicOpBkPixPat = 0x12,      // colour pictures only
    ePicOpPnPixPat = 0x13,      // colour pictures only
    ePicOpFillPixPat = 0x14,    // colour pictures only
    ePicOpPnLocHFrac = 0x15,    // word fraction
    ePicOpChExtra = 0x16,       // word extra space
    ePicOpReserved17 = 0x17,    // 0x17-0x19: no data
    ePicOpRGBFgCol = 0x1A,      // 6 bytes red, green, blue
    ePicOpRGBBkCol = 0x1B,      // 6 bytes red, green, blue
    ePicOpHiliteMode = 0x1C,    // no data
    ePicOpHiliteColor = 0x1D,   // 6 bytes red, green, blue
    ePicOpDefHilite = 0x1E,     // no data
    ePicOpOpColor = 0x1F,       // 6 bytes red, green, blue
    ePicOpLine = 0x20,          // point from, point to
    ePicOpLineFrom = 0x21,      // point to
    ePicOpShortLine = 0x22,     // point from, signed byte dh, signed byte dv
    ePicOpShortLineFrom = 0x23, // signed byte dh, signed byte dv
    ePicOpReserved24 = 0x24,    // 0x24-0x27: word length, that many bytes
    ePicOpLongText = 0x28,      // point, text
    ePicOpDHText = 0x29,        // unsigned byte dh, text
    ePicOpDVText = 0x2A,        // unsigned byte dv, text
    ePicOpDHDVText = 0x2B,      // unsigned byte dh, unsigned byte dv, text
    ePicOpFontName = 0x2C,      // word data length, word font number, name length byte, name
    ePicOpReserved2D = 0x2D,    // 0x2D-0x2F: word length, that many bytes
    ePicOpFrameRect = 0x30,     // rect; 0x31-0x34 paint, erase, invert, fill
    ePicOpFillRect = 0x34,
    ePicOpReserved35 = 0x35,    // 0x35-0x37: 8 bytes
    ePicOpFrameSameRect = 0x38, // no data; 0x39-0x3C paint, erase, invert, fill
    ePicOpFillSameRect = 0x3C,
    ePicOpReserved3D = 0x3D, // 0x3D-0x3F: no data
    ePicOpFrameRRect = 0x40, // rect; 0x41-0x44 paint, erase, invert, fill
    ePicOpFillRRect = 0x44,
    ePicOpReserved45 = 0x45,     // 0x45-0x47: 8 bytes
    ePicOpFrameSameRRect = 0x48, // no data; 0x49-0x4C
    ePicOpFillSameRRect = 0x4C,
    ePicOpReserved4D = 0x4D, // 0x4D-0x4F: no data
    ePicOpFrameOval = 0x50,  // rect; 0x51-0x54
    ePicOpFillOval = 0x54,
    ePicOpReserved55 = 0x55,    // 0x55-0x57: 8 bytes
    ePicOpFrameSameOval = 0x58, // no data; 0x59-0x5C
    ePicOpFillSameOval = 0x5C,
    ePicOpReserved5D = 0x5D, // 0x5D-0x5F: no data
    ePicOpFrameArc = 0x60,   // rect, word start angle, word arc angle; 0x61-0x64
    ePicOpFillArc = 0x64,
    ePicOpReserved65 = 0x65,   // 0x65-0x67: 12 bytes
    ePicOpFrameSameArc = 0x68, // word start angle, word arc angle; 0x69-0x6C
    ePicOpFillSameArc = 0x6C,
    ePicOpReserved6D = 0x6D, // 0x6D-0x6F: 4 bytes
    ePicOpFramePoly = 0x70,  // word size (10 + 4 x points), bounding rect, points; 0x71-0x74
    ePicOpFillPoly = 0x74,
    ePicOpReserved75 = 0x75,    // 0x75-0x77: laid out as a polygon
    ePicOpFrameSamePoly = 0x78, // no data; 0x79-0x7C
    ePicOpReserved7D = 0x7D,    // 0x7D-0x7F: no data
    ePicOpFrameRgn = 0x80,      // word size (counting itself), the rest of the region; 0x81-0x84
    ePicOpReserved85 = 0x85,    // 0x85-0x87: laid out as a region
    ePicOpFrameSameRgn = 0x88,  // no data; 0x89-0x8C
    ePicOpReserved8D = 0x8D,    // 0x8D-0x8F: no data
    ePicOpBitsRect = 0x90,      // word row bytes, bounds rect, source rect, destination rect, word
                                // mode, (bounds height x row bytes) bytes of pixels
    ePicOpBitsRgn = 0x91,       // as BitsRect with a mask region after the mode
    ePicOpReserved92 = 0x92,    // 0x92-0x97: word length, that many bytes
    ePicOpPackBitsRect = 0x98,  // as BitsRect, the pixels as rows of a byte count (a word when
                                // row bytes exceeds 250) and that many packed bytes
    ePicOpPackBitsRgn = 0x99,   // as PackBitsRect with a mask region after the mode
    ePicOpReserved9A = 0x9A,    // 0x9A-0x9F: word length, that many bytes
    ePicOpShortComment = 0xA0,  // word kind
    ePicOpLongComment = 0xA1,   // word kind, word size, size bytes of data
    ePicOpReservedA2 = 0xA2,    // 0xA2-0xAF: word length, that many bytes
    ePicOpReservedB0 = 0xB0,    // 0xB0-0xCF: no data
    ePicOpReservedD0 = 0xD0,    // 0xD0-0xFE: long length, that many bytes
    ePicOpEndPic = 0xFF         // no data: the end of the picture
};

// The five verbs of each shape family, added to the family's first opcode.
enum ePicVerb : uint8_t {
    ePicVerbFrame = 0,
    ePicVerbPaint = 1,
    ePicVerbErase = 2,
    ePicVerbInvert = 3,
    ePicVerbFill = 4
};

// Playback of one record, the opcode read: false stops playback with failure.
typedef bool (*PicPlayOp)(PicPlayback& playback, uint8_t opcode);
// Conversion of one record's data in place; the cursor stands after the opcode and knows the
// source order. False when the record does not fit in the bytes.
typedef bool (*PicConvertOp)(PicCursor& cursor, uint8_t opcode);

enum : int16_t { PicOpVariable = -1 };

struct PicOpRow {
    const char* name; // for traces: "(I)" ignored by playback, "(B)" stops it
    int16_t length;   // fixed data length, or PicOpVariable: the data carries its length
    PicPlayOp play;   // null: skip the fixed length
    PicConvertOp toMacintosh;
    PicConvertOp toInternal;
    // When the conversion is a fixed run of 16-bit values and nothing else: how many. The walk
    // converts such rows itself instead of calling the operation.
    uint8_t words;
};

extern const PicOpRow PicOpTable[256];

// The row of an opcode.
inline const PicOpRow& PicOpLookup(uint8_t opcode) {
    return PicOpTable[opcode];
}
inline bool PicOpIsEnd(uint8_t opcode) {
    return opcode == ePicOpEndPic;
}
