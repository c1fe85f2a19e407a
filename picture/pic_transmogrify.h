// The walk over a picture's records that converts it between the internal and the Macintosh
// byte order in place, and that measures it: from the frame to the end opcode, every 16-bit
// and 32-bit value whose position the opcode table knows is reversed, single bytes, texts and
// opaque data are passed over.
#pragma once

#include <cstdint>

// Called with the offset of every opcode the walk reads, the end opcode included.
typedef void (*PicRecordVisit)(void* user, uint32_t offset, uint8_t opcode);

struct PicWalkResult {
    bool complete;   // the end opcode was read
    uint32_t end;    // just after the end opcode, or where the walk stopped
    uint32_t record; // offset of the last opcode read (the record that broke, when incomplete)
};

// Walks `size` bytes that hold a picture in the Macintosh order (fromMacintosh) or the internal
// one, from the frame words at offset 2. Converting: every known field is reversed in place and
// texts are cleaned; otherwise nothing is written. The walk stops with an incomplete result
// where a record would pass the end of the bytes.
PicWalkResult PicStreamWalk(char* bytes, uint32_t size, bool fromMacintosh, bool converting,
                            PicRecordVisit visit = nullptr, void* user = nullptr);

// Makes a text record's characters fit for a Macintosh reader: trailing control characters
// (0x00-0x1F, 0x7F) become zero bytes and leave the count, every other byte outside 0x20-0x7E
// becomes a space. Returns the new count.
uint8_t PicTextClean(char* characters, uint8_t count);
