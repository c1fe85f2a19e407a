/*
 * Turns big-endian bytes into structures by walking a field description. ResRecordRead hands each
 * field to readField, which picks the reader for its kind; the readers all move the one position
 * in the stream, so fields must be described in stored order. A failed record leaves the position
 * where reading stopped, not at the record's start.
 */
#include "foundation/resources/res_reader_p.h"

#include <cstring>

#include "window/toolkit/xvt.h"

// The end itself is a valid position, with nothing left to read. The check also makes the cast
// lossless, since the size is 16-bit.
short ResStreamSeek(ResStream* stream, uint32_t position) {
    if (position > stream->size)
        return 0;
    stream->position = uint16_t(position);
    return 1;
}

uint32_t ResStreamLeft(const ResStream* stream) {
    // Without the comparison a position past the end, say 12 of 10, would give -2, which as a
    // uint32_t is a huge count of bytes left.
    return stream->position <= stream->size ? uint32_t(stream->size - stream->position) : 0;
}

short ResStreamSkip(ResStream* stream, uint32_t count) {
    if (count > ResStreamLeft(stream))
        return 0;
    stream->position = uint16_t(stream->position + count);
    return 1;
}

short ResStreamByte(ResStream* stream, uint8_t* value) {
    if (ResStreamLeft(stream) < 1)
        return 0;
    *value = stream->data[stream->position++];
    return 1;
}

short ResStreamBE16(ResStream* stream, uint16_t* value) {
    if (ResStreamLeft(stream) < 2)
        return 0;
    const unsigned char* p = stream->data + stream->position;
    *value = uint16_t((p[0] << 8) | p[1]);
    stream->position = uint16_t(stream->position + 2);
    return 1;
}

short ResStreamBE32(ResStream* stream, uint32_t* value) {
    if (ResStreamLeft(stream) < 4)
        return 0;
    // The bytes are widened before the shift: a first byte of 0x80 or more, shifted by 24 as an
    // int, would not fit.
    const unsigned char* p = stream->data + stream->position;
    *value = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    stream->position = uint16_t(stream->position + 4);
    return 1;
}

namespace {

// A text is stored as a BE16 length and then its bytes. Length 0 gives an allocated empty text,
// not null. *text is set only on success, so the cleanup in ResRecordRead can leave the failing
// field alone.
short readString(ResStream* stream, char** text) {
    uint16_t length = 0;
    if (!ResStreamBE16(stream, &length) || length > ResStreamLeft(stream))
        return 0;
    char* copy = static_cast<char*>(xvt_mem_alloc(size_t(length) + 1));
    if (!copy)
        return 0;
    std::memcpy(copy, stream->data + stream->position, length);
    copy[length] = '\0';
    stream->position = uint16_t(stream->position + length);
    *text = copy;
    return 1;
}

short skipExtensions(ResStream* stream) {
    uint16_t count = 0;
    if (!ResStreamBE16(stream, &count))
        return 0;
    // An entry is a tag, a length and that many bytes: a list of one entry with length 4 takes 2 +
    // 2 + 2 + 4 = 10 bytes.
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t tag = 0;
        uint16_t length = 0;
        if (!ResStreamBE16(stream, &tag) || !ResStreamBE16(stream, &length) ||
            !ResStreamSkip(stream, length))
            return 0;
    }
    return 1;
}

short readField(ResStream* stream, const ResField& field, unsigned char* record) {
    void* place = record + field.place;
    switch (field.kind) {
    case ResFieldBE32:
        return ResStreamBE32(stream, static_cast<uint32_t*>(place));
    case ResFieldBE16:
        return ResStreamBE16(stream, static_cast<uint16_t*>(place));
    case ResFieldByte:
        return ResStreamByte(stream, static_cast<uint8_t*>(place));
    case ResFieldString:
        return readString(stream, static_cast<char**>(place));
    case ResFieldSkip:
        return ResStreamSkip(stream, field.skip);
    case ResFieldSkipCounted: {
        uint16_t count = 0;
        return ResStreamBE16(stream, &count) && ResStreamSkip(stream, count);
    }
    case ResFieldExtensions:
        return skipExtensions(stream);
    // ResRecordRead stops before this kind, so arriving here counts as a failed read.
    case ResFieldEnd:
        break;
    }
    return 0;
}

} // namespace

short ResRecordRead(ResStream* stream, const ResField* description, void* record) {
    unsigned char* bytes = static_cast<unsigned char*>(record);
    for (const ResField* field = description; field->kind != ResFieldEnd; ++field) {
        if (readField(stream, *field, bytes))
            continue;
        // Free the texts this record received before the failing field.
        for (const ResField* done = description; done != field; ++done) {
            if (done->kind != ResFieldString)
                continue;
            char** text = reinterpret_cast<char**>(bytes + done->place);
            xvt_mem_free(*text);
            *text = nullptr;
        }
        return 0;
    }
    return 1;
}
