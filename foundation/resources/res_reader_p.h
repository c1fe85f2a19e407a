// Reading records out of a resource image. The image is untrusted input: every read is checked
// against the image's end and fails instead of reading past it; nothing here asserts.
#pragma once

#include <cstddef>
#include <cstdint>

// An image and a read position. Positions are 16-bit, so an image holds at most 65535 bytes.
struct ResStream {
    const unsigned char* data;
    uint16_t size;
    uint16_t position;
};
enum : uint32_t { ResImageMaxSize = 65535 };

// Moves the read position; 0 when it lies beyond the image's end.
short ResStreamSeek(ResStream* stream, uint32_t position);
// Each read advances the position and returns 1, or returns 0 and leaves the position as it was
// when fewer bytes remain than asked for.
short ResStreamBE16(ResStream* stream, uint16_t* value);
short ResStreamBE32(ResStream* stream, uint32_t* value);
short ResStreamByte(ResStream* stream, uint8_t* value);
short ResStreamSkip(ResStream* stream, uint32_t count);
// The bytes left after the read position.
uint32_t ResStreamLeft(const ResStream* stream);

// Field kinds of a record description.
enum ResFieldKind : uint8_t {
    ResFieldEnd = 0,     // ends a description
    ResFieldBE32,        // a uint32_t
    ResFieldBE16,        // a uint16_t
    ResFieldByte,        // a uint8_t
    ResFieldString,      // a char*: a new terminated text allocated with xvt_mem_alloc
    ResFieldSkip,        // skips `skip` bytes, stores nothing
    ResFieldSkipCounted, // reads a BE16 count and skips that many bytes, stores nothing
    ResFieldExtensions   // skips an extension list, stores nothing
};

// One field: its kind and its place (byte offset) in the record structure.
struct ResField {
    ResFieldKind kind;
    uint16_t place;
    uint16_t skip;
};

// Reads one record as the description says, field by field, into `record`. 1 on success; on
// a failed read 0, with every text the record had received freed and its pointer cleared.
short ResRecordRead(ResStream* stream, const ResField* description, void* record);
