// A position inside picture bytes that never leaves them. Pictures come from files, the
// clipboard and other programs, so every value a record holds is read only after the cursor
// has checked that its bytes remain; a read or step that would pass the end answers false and
// leaves the cursor where it was, and the caller stops with the picture's failure result.
//
// Values are read in the byte order the bytes are in (the source order). A converting cursor
// also reverses each 16-bit and 32-bit field in place as it passes it, and still answers the
// value as the source order had it: every length and count of a record was written in that
// order. The same description of a record's layout thus serves the conversion walk (converting)
// and playback stepping over a record it does not draw (reading).
#pragma once

#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the internal picture order is the host's");

class PicCursor {
public:
    PicCursor(char* bytes, uint32_t size, uint32_t offset, bool bigEndian, bool converting)
        : base(reinterpret_cast<uint8_t*>(bytes)), size(size), at(offset <= size ? offset : size),
          bigEndian(bigEndian), converting(converting) {}

    uint32_t Offset() const { return at; }
    uint32_t Remaining() const { return size - at; }
    bool Has(uint32_t count) const { return count <= size - at; }
    bool Converting() const { return converting; }
    bool BigEndian() const { return bigEndian; }
    // The bytes at the cursor, valid for Remaining() bytes.
    char* Here() const { return reinterpret_cast<char*>(base + at); }

    [[nodiscard]] bool Byte(uint8_t& value) {
        if (!Has(1))
            return false;
        value = base[at++];
        return true;
    }
    [[nodiscard]] bool Skip(uint32_t count) {
        if (!Has(count))
            return false;
        at += count;
        return true;
    }
    // The next `count` bytes in place; the cursor passes them.
    [[nodiscard]] bool Take(uint32_t count, char*& bytes) {
        if (!Has(count))
            return false;
        bytes = reinterpret_cast<char*>(base + at);
        at += count;
        return true;
    }

    // A 16-bit or 32-bit field: its value in the source order, its bytes reversed in place when
    // converting.
    [[nodiscard]] bool Word(int16_t& value) {
        if (!Has(2))
            return false;
        uint8_t* p = base + at;
        uint16_t raw;
        std::memcpy(&raw, p, 2);
        const uint16_t swapped = __builtin_bswap16(raw);
        value = static_cast<int16_t>(bigEndian ? swapped : raw);
        if (converting)
            std::memcpy(p, &swapped, 2);
        at += 2;
        return true;
    }
    [[nodiscard]] bool Word() {
        int16_t ignored;
        return Word(ignored);
    }
    [[nodiscard]] bool Long(int32_t& value) {
        if (!Has(4))
            return false;
        uint8_t* p = base + at;
        uint32_t raw;
        std::memcpy(&raw, p, 4);
        const uint32_t swapped = __builtin_bswap32(raw);
        value = static_cast<int32_t>(bigEndian ? swapped : raw);
        if (converting)
            std::memcpy(p, &swapped, 4);
        at += 4;
        return true;
    }
    [[nodiscard]] bool Long() {
        int32_t ignored;
        return Long(ignored);
    }
    // `count` 16-bit fields, all or none.
    [[nodiscard]] bool Words(uint32_t count) {
        if (count > (size - at) / 2)
            return false;
        if (converting) {
            uint8_t* p = base + at;
            uint32_t left = count;
            // Four values at a time: the bytes of each 16-bit lane exchanged.
            for (; left >= 4; left -= 4, p += 8) {
                uint64_t lanes;
                std::memcpy(&lanes, p, 8);
                lanes =
                    ((lanes & 0x00FF00FF00FF00FFull) << 8) | ((lanes >> 8) & 0x00FF00FF00FF00FFull);
                std::memcpy(p, &lanes, 8);
            }
            for (; left > 0; --left, p += 2) {
                uint16_t raw;
                std::memcpy(&raw, p, 2);
                raw = __builtin_bswap16(raw);
                std::memcpy(p, &raw, 2);
            }
        }
        at += 2 * count;
        return true;
    }

private:
    uint8_t* base;
    uint32_t size;
    uint32_t at;
    bool bigEndian;
    bool converting;
};
