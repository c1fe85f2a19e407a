/*
 * Expands printf-style formats into a stream, a buffer of promised size or a bounded buffer
 * through one engine. The public functions choose a Target and hand a Sink and a Window to
 * formatInto, which copies literal runs and passes conversions to emitNumber or emitText. Those
 * two output through write and fill, which stay inside the window and turn to writeSlow, fillSlow
 * and makeRoom when it is too small. The window travels by value, so only the newest copy holds
 * the valid write position. After the engine returns, the stream path still has to send the last
 * partial chunk and the buffer path to place the terminator.
 */
#include "foundation/strings/str_format.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/strings/str.h"

namespace {

// Where the engine's characters go. The engine writes into a window of free bytes and turns to
// the sink only when the window is full: a stream then takes the chunk and the window starts
// again, a bounded buffer stays full and the rest of the output is cut, an unbounded buffer
// never fills (its caller has promised room for the whole result).
enum class Target { Unbounded, Bounded, Stream };

struct Sink {
    Target target;
    FILE* stream;
    // Stays fixed for the whole call; makeRoom subtracts it from the window's position to learn
    // how much of the chunk is filled.
    char* start;    // the buffer, or the stream's chunk
    size_t flushed; // characters already handed to the stream
};

// The free bytes start at pos and number room. Whatever moves pos forward must lower room by the
// same amount, since the bounds checks look at room alone.
struct Window {
    char* pos;
    size_t room;
};

// formatToStream sizes its array with this and makeRoom hands the same amount back after a flush;
// the two must agree.
constexpr size_t chunkSize = 512;

[[gnu::noinline]] Window makeRoom(Sink& sink, Window window) {
    // The window comes back unchanged, still without room, and the callers take a room of zero as
    // the sign to drop the rest.
    if (sink.target != Target::Stream)
        return window;
    size_t used = static_cast<size_t>(window.pos - sink.start);
    std::fwrite(sink.start, 1, used, sink.stream);
    sink.flushed += used;
    return {sink.start, chunkSize};
}

// Splits a text that does not fit. With an empty stream chunk, 600 characters go as 512, a flush,
// then 88 that wait in the chunk. A bounded buffer with room for 5 takes the first 5 of 8
// characters and loses the other 3.
[[gnu::noinline]] Window writeSlow(Sink& sink, Window window, const char* text, size_t length) {
    for (;;) {
        size_t part = length < window.room ? length : window.room;
        if (part) {
            std::memcpy(window.pos, text, part);
            window.pos += part;
            window.room -= part;
            text += part;
            length -= part;
        }
        // Tested before making room, so a text that exactly fills the chunk leaves it full; a
        // later write or the end of formatToStream sends it.
        if (length == 0)
            return window;
        window = makeRoom(sink, window);
        if (window.room == 0)
            return window;
    }
}

// The same loop as writeSlow for a repeated character. A pad wider than the chunk goes out over
// several flushes, so chunkSize does not limit a width.
[[gnu::noinline]] Window fillSlow(Sink& sink, Window window, char c, size_t count) {
    for (;;) {
        size_t part = count < window.room ? count : window.room;
        if (part) {
            std::memset(window.pos, c, part);
            window.pos += part;
            window.room -= part;
            count -= part;
        }
        if (count == 0)
            return window;
        window = makeRoom(sink, window);
        if (window.room == 0)
            return window;
    }
}

// Short runs are the common case: copy them with a few fixed-size moves instead of a call.
// The overlapping moves touch only the bytes of the run on both sides.
[[gnu::always_inline]] inline void copyRun(char* to, const char* from, size_t length) {
    if (length >= 8) {
        if (length <= 16) {
            // Eleven characters, for example, go as bytes 0 to 7 and then 3 to 10; the overlap is
            // written twice with the same values.
            std::memcpy(to, from, 8);
            std::memcpy(to + length - 8, from + length - 8, 8);
        } else {
            std::memcpy(to, from, length);
        }
    } else if (length >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + length - 4, from + length - 4, 4);
    } else if (length) {
        // Covers lengths 1 to 3 without further branches: the indexes are 0, 0, 0 for one
        // character, 0, 1, 1 for two and 0, 1, 2 for three.
        to[0] = from[0];
        to[length / 2] = from[length / 2];
        to[length - 1] = from[length - 1];
    }
}

[[gnu::always_inline]] inline void write(Sink& sink, Window& window, const char* text,
                                         size_t length) {
    // An exact fit stays on this path and leaves a room of zero.
    if (length <= window.room) {
        copyRun(window.pos, text, length);
        window.pos += length;
        window.room -= length;
    } else {
        window = writeSlow(sink, window, text, length);
    }
}

// Writes count copies of c; a count of zero or less writes nothing.
[[gnu::always_inline]] inline void fill(Sink& sink, Window& window, char c, int count) {
    if (count <= 0)
        return;
    // The conversion must follow the test above, as a negative count would become a huge size.
    size_t n = static_cast<size_t>(count);
    if (n <= window.room) {
        std::memset(window.pos, c, n);
        window.pos += n;
        window.room -= n;
    } else {
        window = fillSlow(sink, window, c, n);
    }
}

// The two digits of n, for n from 0 to 99, start at index 2 * n.
const char pairs[] = "00010203040506070809"
                     "10111213141516171819"
                     "20212223242526272829"
                     "30313233343536373839"
                     "40414243444546474849"
                     "50515253545556575859"
                     "60616263646566676869"
                     "70717273747576777879"
                     "80818283848586878889"
                     "90919293949596979899";

const char lowerDigits[] = "0123456789abcdef";
const char upperDigits[] = "0123456789ABCDEF";

// How one conversion lays out its characters.
struct Layout {
    int width;
    int precision; // 0 when none is in force
    // Tells a precision of 0 from none, which the number alone cannot: %.0s writes nothing, %s the
    // whole text.
    bool hasPrecision;
    bool left;
    bool zero;
};

// The digits of value in its base, most significant first, ending at end; returns their start.
inline char* digitsOf(uint32_t value, unsigned base, const char* letters, char* end) {
    char* d = end;
    // Decimal takes two digits per division: 12345 gives the pair 45, then 23, then the single
    // digit 1. A last value below 10 must bypass the table, which would add a leading zero.
    if (base == 10) {
        while (value >= 100) {
            uint32_t pair = value % 100;
            value /= 100;
            d -= 2;
            std::memcpy(d, pairs + 2 * pair, 2);
        }
        if (value >= 10) {
            d -= 2;
            std::memcpy(d, pairs + 2 * value, 2);
        } else {
            *--d = static_cast<char>('0' + value);
        }
    } else {
        // Octal and hexadecimal digits are groups of 3 and 4 bits, so shifts and masks replace
        // division. The loop body runs at least once, so 0 still yields a digit.
        unsigned shift = base == 16 ? 4 : 3;
        uint32_t mask = base - 1;
        do {
            *--d = letters[value & mask];
            value >>= shift;
        } while (value);
    }
    return d;
}

// A number: sign and prefix (the head) stand right before the digits in the same scratch.
Window emitNumber(Sink& sink, Window window, Layout layout, const char* head, int headLength,
                  const char* digits, int digitCount) {
    // The precision is a least digit count, and the head takes up width too: %8.5d of 42 has most
    // 5, pad 3 and zeros 3, giving three blanks and 00042. Both pad and zeros can come out
    // negative.
    int most = digitCount > layout.precision ? digitCount : layout.precision;
    int pad = layout.width - headLength - most;
    int zeros = layout.precision - digitCount;
    // Zero padding goes between the sign and the digits, so %06d of -42 gives -00042. Each count
    // is clamped before the addition, or a negative one would shorten the other.
    if (layout.zero) {
        write(sink, window, head, static_cast<size_t>(headLength));
        fill(sink, window, '0', (pad > 0 ? pad : 0) + (zeros > 0 ? zeros : 0));
        write(sink, window, digits, static_cast<size_t>(digitCount));
        return window;
    }
    if (!layout.left)
        fill(sink, window, ' ', pad);
    if (zeros > 0) {
        write(sink, window, head, static_cast<size_t>(headLength));
        fill(sink, window, '0', zeros);
        write(sink, window, digits, static_cast<size_t>(digitCount));
    } else {
        // With no zeros in between, one write covers head and digits; this relies on the caller
        // having placed them side by side.
        write(sink, window, head, static_cast<size_t>(headLength + digitCount));
    }
    if (layout.left)
        fill(sink, window, ' ', pad);
    return window;
}

// Expects a length already cut to any precision. A text longer than the width makes pad negative
// and is written whole. Zero padding goes in front: %05s of ab gives 000ab.
Window emitText(Sink& sink, Window window, Layout layout, const char* text, int length) {
    int pad = layout.width - length;
    if (layout.left) {
        write(sink, window, text, static_cast<size_t>(length));
        fill(sink, window, ' ', pad);
    } else {
        fill(sink, window, layout.zero ? '0' : ' ', pad);
        write(sink, window, text, static_cast<size_t>(length));
    }
    return window;
}

// A precision can only shorten: a length of 5 becomes 3 under %.3p and stays 5 under %.9p.
inline int cutToPrecision(Layout layout, int length) {
    return layout.hasPrecision && length > layout.precision ? layout.precision : length;
}

// Widths and precisions stay below this, so that the pad counts computed from them cannot
// overflow.
constexpr int maxCount = 1 << 29;

// A width or precision from the arguments: a negative width writes no pad characters.
inline int boundedCount(int value) {
    return value < 0 ? 0 : value > maxCount ? maxCount : value;
}

// Reads decimal digits; large values stop growing instead of overflowing.
inline int readDecimal(const char*& f) {
    int value = 0;
    while (*f >= '0' && *f <= '9') {
        // Keeps the value at or below 536870909, just under maxCount. Further digits are still
        // consumed, or the next one would be taken for the conversion character.
        if (value < maxCount / 10)
            value = value * 10 + (*f - '0');
        ++f;
    }
    return value;
}

// The engine. Returns 0, or -1 when it met a conversion character it refuses.
int formatInto(Sink& sink, Window& io, const char* f, va_list args) {
    // Works on a local copy; io is written back at the end, after a refusal too, so the callers
    // can tell how much was produced.
    Window window = io;
    int result = 0;
    for (;;) {
        const char* run = f;
        // strchrnul stops at the terminator when no % is left, so the closing literal run goes
        // through the same write.
        f = strchrnul(f, '%');
        write(sink, window, run, static_cast<size_t>(f - run));
        if (*f == '\0')
            break;
        ++f;

        Layout layout{0, 0, false, false, false};
        bool plus = false;
        bool blank = false;
        bool alternate = false;
        bool widthGiven = false;
        // Flags: characters from blank to '0'; one without a meaning ends them.
        for (char c = *f; c >= ' ' && c <= '0'; c = *++f) {
            // Digits 1 to 9 lie outside the loop's range, so in %010d the first 0 is a flag and 10
            // is left for readDecimal. A dot lies inside it and ends the loop through the last
            // branch.
            if (c == '-') {
                layout.left = true;
            } else if (c == '0') {
                layout.zero = true;
            } else if (c == '+') {
                plus = true;
            } else if (c == ' ') {
                blank = true;
            } else if (c == '#') {
                alternate = true;
            } else if (c == '*') {
                layout.width = boundedCount(va_arg(args, int));
                widthGiven = true;
                // The break skips the loop's own step, so the star has to be passed here. It also
                // ends the flags: none are read after it.
                ++f;
                break;
            } else {
                break;
            }
        }
        // Left alignment cancels zero padding, and a plus sign takes precedence over a blank.
        layout.zero = layout.zero && !layout.left;
        blank = blank && !plus;
        if (!widthGiven)
            layout.width = readDecimal(f);
        if (*f == '.') {
            ++f;
            // A dot without digits behind it is a precision of 0.
            layout.hasPrecision = true;
            if (*f == '*') {
                ++f;
                int precision = va_arg(args, int);
                // A negative precision from the arguments counts as none.
                layout.hasPrecision = precision >= 0;
                layout.precision = boundedCount(precision);
            } else {
                layout.precision = readDecimal(f);
            }
        }
        // At most one l and then one h are skipped; the second l of %lld is taken as the
        // conversion character and refused.
        if (*f == 'l')
            ++f;
        if (*f == 'h')
            ++f;

        // Filled from the end backwards and not terminated. The longest content is octal: 11
        // digits and a prefix 0, 12 characters; a signed decimal needs 11 and a prefixed
        // hexadecimal 10.
        char scratch[16];
        char* end = scratch + sizeof scratch;
        // For a format ending in % this reads the terminator and moves f past it; the default case
        // then ends the loop before f is read again.
        char conversion = *f++;
        switch (conversion) {
        case 'd': {
            int value = va_arg(args, int);
            uint32_t magnitude;
            char sign = 0;
            if (value < 0) {
                sign = '-';
                // Negating as unsigned also covers the lowest int, whose magnitude 2147483648 does
                // not fit in an int.
                magnitude = 0u - static_cast<uint32_t>(value);
            } else {
                magnitude = static_cast<uint32_t>(value);
                sign = plus ? '+' : blank ? ' ' : 0;
            }
            char* digits = digitsOf(magnitude, 10, lowerDigits, end);
            char* head = digits;
            if (sign)
                *--head = sign;
            window = emitNumber(sink, window, layout, head, static_cast<int>(digits - head), digits,
                                static_cast<int>(end - digits));
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            uint32_t value = va_arg(args, unsigned);
            unsigned base = conversion == 'u' ? 10 : conversion == 'o' ? 8 : 16;
            char* digits =
                digitsOf(value, base, conversion == 'X' ? upperDigits : lowerDigits, end);
            char* head = digits;
            // The prefix is built backwards, letter first and then 0. It belongs to the head, not
            // the digits, so %#.4x of 255 gives 0x00ff.
            if (alternate && conversion != 'u') {
                if (conversion != 'o')
                    *--head = conversion;
                *--head = '0';
            }
            window = emitNumber(sink, window, layout, head, static_cast<int>(digits - head), digits,
                                static_cast<int>(end - digits));
            break;
        }
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            window = emitText(sink, window, layout, &c, 1);
            break;
        }
        // Takes no argument but honours a width.
        case '%':
            window = emitText(sink, window, layout, "%", 1);
            break;
        case 's': {
            const char* text = va_arg(args, const char*);
            // A null text counts as empty, so a width is still padded.
            if (!text)
                text = "";
            // With a precision the text need not be terminated within it.
            size_t length = layout.hasPrecision
                                ? strnlen(text, static_cast<size_t>(layout.precision))
                                : std::strlen(text);
            window = emitText(sink, window, layout, text, static_cast<int>(length));
            break;
        }
        case 'p': {
            const char* text = va_arg(args, const char*);
            // The count byte is read as unsigned, or lengths from 128 up would turn negative.
            int length = text ? static_cast<unsigned char>(text[0]) : 0;
            window = emitText(sink, window, layout, text ? text + 1 : "",
                              cutToPrecision(layout, length));
            break;
        }
        case 'r': {
            // Takes two arguments, the module first; their order in the call must match.
            TskVezoModule* module = va_arg(args, TskVezoModule*);
            int number = va_arg(args, int);
            char* text = StrRes(module, static_cast<short>(number));
            int length = text ? static_cast<int>(std::strlen(text)) : 0;
            window =
                emitText(sink, window, layout, text ? text : "", cutToPrecision(layout, length));
            // StrRes returned a malloc copy, which can go only after emitText has copied its
            // characters; free accepts the null of a missing string.
            std::free(text);
            break;
        }
        default:
            result = -1;
            break;
        }
        if (result < 0)
            break;
    }
    io = window;
    return result;
}

int formatToStream(FILE* stream, const char* format, va_list args) {
    if (!stream || !format)
        return -1;
    char chunk[chunkSize];
    Sink sink{Target::Stream, stream, chunk, 0};
    Window window{chunk, chunkSize};
    int result = formatInto(sink, window, format, args);
    size_t used = static_cast<size_t>(window.pos - chunk);
    // What is left in the chunk goes out after a refused conversion too, and is added to the
    // flushed count for the result.
    if (used)
        std::fwrite(chunk, 1, used, stream);
    if (result < 0)
        return -1;
    return static_cast<int>(sink.flushed + used);
}

// The room must leave out one byte, because the terminator is stored at window.pos even when the
// window is full. A null format yields an empty text and -1.
int formatToBuffer(Target target, char* buffer, size_t room, const char* format, va_list args) {
    Sink sink{target, nullptr, buffer, 0};
    Window window{buffer, room};
    int result = format ? formatInto(sink, window, format, args) : -1;
    *window.pos = '\0';
    return result < 0 ? -1 : static_cast<int>(window.pos - buffer) + 1;
}

} // namespace

int Strvprintf(const char* format, va_list args) {
    return formatToStream(stdout, format, args);
}

int Strprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = Strvprintf(format, args);
    va_end(args);
    return result;
}

int Strvfprintf(FILE* stream, const char* format, va_list args) {
    return formatToStream(stream, format, args);
}

int Strfprintf(FILE* stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = Strvfprintf(stream, format, args);
    va_end(args);
    return result;
}

int Strvsprintf(char* buffer, const char* format, va_list args) {
    if (!buffer)
        return -1;
    // With SIZE_MAX as the room the bounds checks do not cut anything, so the buffer's size rests
    // entirely on the caller.
    return formatToBuffer(Target::Unbounded, buffer, SIZE_MAX, format, args);
}

int Strsprintf(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = Strvsprintf(buffer, format, args);
    va_end(args);
    return result;
}

// With size 4, abcdef is stored as abc and the result is 4, the same as for a text that just fits.
int Strvsnprintf(char* buffer, size_t size, const char* format, va_list args) {
    if (!buffer || size == 0) {
        // Nothing can be stored, not even the terminator; the format is still checked.
        char none = '\0';
        Sink sink{Target::Bounded, nullptr, &none, 0};
        // Without room every write is dropped while the arguments are still read; the result 1
        // stands for zero characters plus one.
        Window window{&none, 0};
        return format && formatInto(sink, window, format, args) == 0 ? 1 : -1;
    }
    // One byte stays for the terminator.
    return formatToBuffer(Target::Bounded, buffer, size - 1, format, args);
}

int Strsnprintf(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = Strvsnprintf(buffer, size, format, args);
    va_end(args);
    return result;
}
