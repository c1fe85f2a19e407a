/*
 * Works on texts held in buffers of a stated capacity, where a text ends at the first NUL or, when
 * there is none, fills the buffer to its last byte. Nearly all routines first turn their arguments
 * into a measured length and a usable room, then move bytes and terminate only if a byte is left
 * over. Cut results and refused arguments are reported through one shared flag, which later
 * operations overwrite, so it has to be fetched right after the call of interest. Higher routines
 * for numbers and names are built on the assign, append, insert, delete and compare primitives.
 * The tokenizer instead keeps its state on the heap between calls.
 */
#include "foundation/strings/str.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/resources/res_lookup.h"

namespace {

// Shared by the whole unit: 1 after a cut or refused operation, 0 after a good one. Some routines,
// such as StrVerify, StrMod2Pas and StrComparePattern, leave it alone, so an older value can still
// be standing after them.
short stringError = 0;
int initCalls = 0;

// The private state of one StrTok walk.
struct TokState {
    // A heap copy of the text. The fields handed out point into it, with their separators
    // overwritten by NUL, so they live only as long as this copy.
    char* copy;
    char* separator; // the separator that ended the last field; null after the last field
};

// The length of the text in a buffer: up to the first NUL within the capacity.
inline int textLength(const char* text, int capacity) {
    // A null text or a capacity of zero or less counts as empty, which lets the callers skip their
    // own null checks.
    if (!text || capacity <= 0)
        return 0;
    const void* end = std::memchr(text, 0, static_cast<size_t>(capacity));
    // Without a NUL the whole capacity is text: 'abcd' in a buffer of 4 has length 4.
    return end ? static_cast<int>(static_cast<const char*>(end) - text) : capacity;
}

// The usable capacity of a destination: nothing can be written through a null pointer.
inline int roomOf(const char* destination, int capacity) {
    return destination && capacity > 0 ? capacity : 0;
}

// A text that exactly fills its buffer gets no NUL, so readers must pass the capacity along. With
// a room of 0 the test fails as well, which keeps a null destination untouched.
inline void terminate(char* destination, int length, int capacity) {
    if (length < capacity)
        destination[length] = '\0';
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Folds only 'a' to 'z', independent of the locale; accented letters in the upper byte range stay
// distinct from their capitals.
inline char fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Expects two different characters, since equal ones would give 1. Bytes above 127 are negative
// here and so order before all ASCII: 0xE4 counts as -28 and comes before 'A' (65).
inline int compareSigned(char a, char b) {
    return static_cast<signed char>(a) < static_cast<signed char>(b) ? -1 : 1;
}

// Treats both ranges as half-open, so ranges that merely touch do not overlap. The addresses are
// compared as integers because ordering pointers into unrelated buffers is unspecified.
inline bool overlaps(const char* a, int aLength, const char* b, int bLength) {
    auto a0 = reinterpret_cast<uintptr_t>(a);
    auto b0 = reinterpret_cast<uintptr_t>(b);
    return a0 < b0 + static_cast<uintptr_t>(bLength) && b0 < a0 + static_cast<uintptr_t>(aLength);
}

} // namespace

// Returns 1 on the first call only and 0 on later ones; just that first call clears the error
// flag.
short StrInit() {
    if (initCalls++ == 0) {
        stringError = 0;
        return 1;
    }
    if (initCalls < 0)
        initCalls = 1;
    return 0;
}

void StrExit() {}

// Reading clears the flag, so a second call in a row returns 0. Keep the result if it is needed
// twice.
short StrStringError() {
    short error = stringError;
    stringError = 0;
    return error;
}

// The copy comes from malloc and belongs to the caller, who releases it with free. Null in gives
// null out, as does a failed allocation. The text must be NUL-terminated, because no capacity
// limits the scan.
char* StrNew(const char* text) {
    if (!text)
        return nullptr;
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

char* StrRes(TskVezoModule* module, short number) {
    return TskResStringLoad(module, number);
}

SLIST StrResList(TskVezoModule* module, short first, short last) {
    SLIST list = xvt_slist_create();
    if (!list)
        return nullptr;
    // The counter is an int so that the loop also ends when `last` is 32767; a short could never
    // exceed that bound.
    for (int number = first; number <= last; ++number) {
        char* text = StrRes(module, static_cast<short>(number));
        // Numbers without a text are skipped, so an element's place in the list does not give its
        // number. The number travels with the element as its data instead.
        if (!text)
            continue;
        // The list keeps its own copy.
        xvt_slist_add_at_elt(list, nullptr, text, number);
        std::free(text);
    }
    return list;
}

// The first call passes the text and later calls pass null with the same state. 'a,,b' split at
// ',' yields 'a', an empty field and 'b', then null; an empty text yields one empty field. Only
// the call that returns null after the last field releases the state and the copy, so a walk must
// be carried on to that point, and the fields must not be used after it.
char* StrTok(const char* text, char separator, void** state) {
    if (!state)
        return nullptr;
    TokState* token;
    char* field;
    if (text) {
        *state = nullptr;
        token = static_cast<TokState*>(std::malloc(sizeof(TokState)));
        if (!token)
            return nullptr;
        // Splitting writes NULs into the text, so it works on a copy and leaves the caller's text
        // unchanged.
        token->copy = StrNew(text);
        if (!token->copy) {
            std::free(token);
            return nullptr;
        }
        *state = token;
        field = token->copy;
    } else {
        token = static_cast<TokState*>(*state);
        if (!token)
            return nullptr;
        // The last field was already delivered. Clearing the caller's state as well makes further
        // calls return null instead of reaching the freed block.
        if (!token->separator) {
            std::free(token->copy);
            std::free(token);
            *state = nullptr;
            return nullptr;
        }
        field = token->separator + 1;
    }
    char* end = field;
    while (*end && *end != separator)
        ++end;
    if (*end) {
        *end = '\0';
        token->separator = end;
    } else {
        token->separator = nullptr;
    }
    return field;
}

short StrLength(const char* text, short capacity) {
    stringError = 0;
    return static_cast<short>(textLength(text, capacity));
}

// A text that is too long is cut and flagged: 'abcdef' into a capacity of 4 leaves 'abcd' without
// a NUL and sets the error to 1. Source and destination may overlap, since the length is measured
// first and the bytes are moved with memmove.
void StrAssign(const char* source, short sourceCapacity, char* destination,
               short destinationCapacity) {
    int length = textLength(source, sourceCapacity);
    int room = roomOf(destination, destinationCapacity);
    int count = length < room ? length : room;
    if (count > 0)
        std::memmove(destination, source, static_cast<size_t>(count));
    terminate(destination, count, room);
    stringError = length > room;
}

// Adds as much as fits behind the existing text and flags the rest as cut. Appending a buffer to
// itself works, because both lengths are fixed before the old terminator is overwritten: 'ab'
// becomes 'abab' if there is room.
void StrAppend(const char* source, short sourceCapacity, char* destination,
               short destinationCapacity) {
    int length = textLength(source, sourceCapacity);
    int room = roomOf(destination, destinationCapacity);
    int used = textLength(destination, room);
    int space = room - used;
    int count = length < space ? length : space;
    if (count > 0)
        std::memmove(destination + used, source, static_cast<size_t>(count));
    terminate(destination, used + count, room);
    stringError = length > space;
}

// All or nothing, unlike StrAssign and StrAppend: when the result would not fit, or the position
// lies outside the text, the destination stays as it was and the error is 1. A position equal to
// the length appends.
void StrInsert(const char* source, short sourceCapacity, char* destination,
               short destinationCapacity, short position) {
    int length = textLength(source, sourceCapacity);
    int room = roomOf(destination, destinationCapacity);
    int used = textLength(destination, room);
    if (position < 0 || position > used || length + used > room) {
        stringError = 1;
        return;
    }
    // Inserting part of the destination into itself: keep the source before moving the text.
    std::string kept;
    if (overlaps(source, length, destination, room)) {
        kept.assign(source, static_cast<size_t>(length));
        source = kept.data();
    }
    // The tail has to move before the gap is filled. Inserting 'XY' at 1 into 'abcd' first shifts
    // 'bcd' to offset 3, then writes offsets 1 and 2, giving 'aXYbcd'.
    std::memmove(destination + position + length, destination + position,
                 static_cast<size_t>(used - position));
    if (length > 0)
        std::memmove(destination + position, source, static_cast<size_t>(length));
    terminate(destination, used + length, room);
    stringError = 0;
}

// Removing 2 characters at position 1 from 'abcdef' moves 'def' down to offset 1 and ends the text
// at length 4. A count reaching past the end just cuts the text at the position, and a negative
// count removes nothing.
void StrDelete(char* text, short capacity, short position, short count) {
    int room = roomOf(text, capacity);
    int length = textLength(text, room);
    // The position must name an existing character, so an empty text is always refused, even with
    // a count of 0.
    if (position < 0 || position >= length) {
        stringError = 1;
        return;
    }
    int removed = count > 0 ? count : 0;
    int end = position + removed;
    int newLength;
    if (end >= length) {
        newLength = position;
    } else {
        std::memmove(text + position, text + end, static_cast<size_t>(length - end));
        newLength = length - removed;
    }
    terminate(text, newLength, room);
    stringError = 0;
}

// Copies `count` raw bytes without looking for a NUL in the source, so the caller must guarantee
// that position + count bytes are readable there. The count is first limited to the destination's
// room; a larger one sets the error.
void StrCopy(const char* source, short position, short count, char* destination, short capacity) {
    int room = roomOf(destination, capacity);
    if (position < 0 || !source) {
        stringError = 1;
        return;
    }
    int wanted = count > 0 ? count : 0;
    int copied = wanted < room ? wanted : room;
    if (copied > 0)
        std::memmove(destination, source + position, static_cast<size_t>(copied));
    terminate(destination, copied, room);
    stringError = wanted > room;
}

void StrConcat(const char* first, short firstCapacity, const char* second, short secondCapacity,
               char* destination, short destinationCapacity) {
    int firstLength = textLength(first, firstCapacity);
    int secondLength = textLength(second, secondCapacity);
    int room = roomOf(destination, destinationCapacity);
    int firstCount = firstLength < room ? firstLength : room;
    // The second text gets only what the first leaves over: 'ab' and 'cd' in a room of 3 give
    // counts of 2 and 1, hence 'abc' and an error.
    int secondCount = secondLength < room - firstCount ? secondLength : room - firstCount;
    bool inPlace = destination == first;
    // The second text goes first: it lands behind the first one's place, so it never clobbers
    // a first text that is already in place, and moving it cannot disturb a first text that
    // lies elsewhere. Only a first text overlapping a different destination needs a copy.
    if (!inPlace && overlaps(first, firstLength, destination, room)) {
        // Both texts are gathered before the destination is written, as either may lie in it. The
        // leading bytes of the joined text are the right ones even when cut, because the second
        // count is above 0 only if the first text fits whole.
        std::string joined(first ? first : "", static_cast<size_t>(firstLength));
        joined.append(second ? second : "", static_cast<size_t>(secondLength));
        std::memcpy(destination, joined.data(), static_cast<size_t>(firstCount + secondCount));
    } else {
        if (secondCount > 0)
            std::memmove(destination + firstCount, second, static_cast<size_t>(secondCount));
        if (firstCount > 0 && !inPlace)
            std::memmove(destination, first, static_cast<size_t>(firstCount));
    }
    terminate(destination, firstCount + secondCount, room);
    stringError = firstLength + secondLength > room;
}

// Writes a length byte followed by the characters, without a NUL: 'abc' becomes 3, 'a', 'b', 'c'.
// A longer text is cut silently, as the error flag is not touched here.
void StrMod2Pas(const char* text, short capacity, char* destination, short destinationCapacity) {
    int room = roomOf(destination, destinationCapacity);
    if (room == 0)
        return;
    // The length byte holds at most 255.
    if (room > 256)
        room = 256;
    int length = textLength(text, capacity);
    int count = length < room - 1 ? length : room - 1;
    if (count > 0)
        std::memmove(destination + 1, text, static_cast<size_t>(count));
    // Written last, so that a conversion within the same buffer does not lose its first character
    // to the length byte.
    destination[0] = static_cast<char>(count);
}

void StrPas2Mod(const char* source, char* destination, short capacity) {
    int room = roomOf(destination, capacity);
    // Read as unsigned, since lengths from 128 to 255 would otherwise come out negative where char
    // is signed. It is also read before the move, which overwrites this byte when both buffers are
    // the same.
    int length = source ? static_cast<unsigned char>(source[0]) : 0;
    int count = length < room ? length : room;
    if (count > 0)
        std::memmove(destination, source + 1, static_cast<size_t>(count));
    terminate(destination, count, room);
    stringError = length > room;
}

// Builds the digits from the right in a local buffer and leaves the copying, cutting and error
// flag to StrAssign. A destination that is too small therefore keeps the leading characters.
void StrBin2Dec(short value, short zeroFill, char* destination, short capacity) {
    char digits[8];
    char* end = digits + sizeof digits;
    char* start = end;
    // Negated as an int because 32768, the magnitude of -32768, does not fit a short.
    int magnitude = value < 0 ? -static_cast<int>(value) : value;
    // The body runs at least once, so that the value 0 yields '0' rather than an empty text.
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    int sign = value < 0;
    // Pads to five characters in total: 42 becomes '00042' and -42 becomes '-0042'. Five digits
    // with a sign, as in '-32768', take six and get no padding.
    if (zeroFill) {
        // The sign counts among the five characters.
        while (end - start + sign < 5)
            *--start = '0';
    }
    if (sign)
        *--start = '-';
    StrAssign(start, static_cast<short>(end - start), destination, capacity);
}

// Returns the zero-based offset of the first match or -1. An empty pattern is found at 0, even in
// an empty text.
short StrPos(const char* pattern, short patternCapacity, const char* text, short textCapacity) {
    stringError = 0;
    int patternLength = textLength(pattern, patternCapacity);
    int length = textLength(text, textCapacity);
    if (patternLength == 0)
        return 0;
    for (int at = 0; at + patternLength <= length; ++at) {
        if (text[at] == pattern[0] &&
            std::memcmp(text + at, pattern, static_cast<size_t>(patternLength)) == 0)
            return static_cast<short>(at);
    }
    return -1;
}

// Returns the offset of the first character that is not in the set, or the text's length when all
// of them are. With an empty set that is 0.
short StrVerify(const char* text, short textCapacity, const char* set, short setCapacity) {
    int length = textLength(text, textCapacity);
    int setLength = textLength(set, setCapacity);
    for (int at = 0; at < length; ++at) {
        if (setLength == 0 || !std::memchr(set, text[at], static_cast<size_t>(setLength)))
            return static_cast<short>(at);
    }
    return static_cast<short>(length);
}

// Where one text is the beginning of the other, the shorter one comes first. The result is exactly
// -1, 0 or 1.
short StrCompare(const char* a, short aCapacity, const char* b, short bCapacity) {
    stringError = 0;
    int aLength = textLength(a, aCapacity);
    int bLength = textLength(b, bCapacity);
    int common = aLength < bLength ? aLength : bLength;
    for (int at = 0; at < common; ++at) {
        if (a[at] != b[at])
            return static_cast<short>(compareSigned(a[at], b[at]));
    }
    return aLength < bLength ? -1 : aLength > bLength ? 1 : 0;
}

// With `exact` at 0, letter case is ignored for 'a' to 'z' only. Texts of different lengths are
// rejected before any character is compared.
short StrEqualStr(const char* a, short aCapacity, const char* b, short bCapacity, short exact) {
    stringError = 0;
    int length = textLength(a, aCapacity);
    if (length != textLength(b, bCapacity))
        return 0;
    for (int at = 0; at < length; ++at) {
        if (exact ? a[at] != b[at] : fold(a[at]) != fold(b[at]))
            return 0;
    }
    return 1;
}

// In the pattern '*' stands for a run of any characters, '#' for a run of digits and '?' for one
// character. The entire text has to match, so 'a*' accepts 'ab' but not 'a'.
short StrComparePattern(const char* pattern, short patternCapacity, const char* text,
                        short textCapacity, short exact) {
    int patternLength = textLength(pattern, patternCapacity);
    int length = textLength(text, textCapacity);
    // The set of pattern positions that can stand at each text position, advanced one text
    // character at a time. This accepts exactly what trying the shortest runs first with
    // backtracking accepts, in time proportional to the product of the two lengths. Every
    // pattern character needs a text character to stand on: a pattern left over at the end of
    // the text fails, whatever it holds.
    std::vector<unsigned char> current(static_cast<size_t>(patternLength) + 1, 0);
    std::vector<unsigned char> next(current.size(), 0);
    current[0] = 1;
    for (int at = 0; at < length; ++at) {
        char c = exact ? text[at] : fold(text[at]);
        bool any = false;
        for (int p = 0; p < patternLength; ++p) {
            if (!current[p])
                continue;
            char wanted = pattern[p];
            switch (wanted) {
            case '*':
                // Marks the following position within the same pass, which works because p
                // ascends. For 'a*b' on 'ab', the character 'b' finds '*' active, activates the
                // pattern's 'b' at once and matches it.
                current[p + 1] = 1; // the empty run
                next[p] = 1;        // the run goes on
                next[p + 1] = 1;    // the run ends with this character
                any = true;
                break;
            case '#':
                if (isDigit(c)) {
                    next[p] = 1;
                    next[p + 1] = 1;
                    any = true;
                }
                break;
            case '?':
                next[p + 1] = 1;
                any = true;
                break;
            default:
                if ((exact ? wanted : fold(wanted)) == c) {
                    next[p + 1] = 1;
                    any = true;
                }
                break;
            }
        }
        // No position survived this character, so the rest of the text cannot match either. An
        // empty pattern ends here for any non-empty text.
        if (!any)
            return 0;
        current.swap(next);
        std::fill(next.begin(), next.end(), 0);
    }
    return current[static_cast<size_t>(patternLength)] ? 1 : 0;
}

// Orders names naturally: runs of digits compare as numbers, so 'a9' comes before 'a10', while
// other characters compare singly. The result is 0 only for identical texts, since ties are passed
// on to the exact comparison.
short StrCompareName(const char* a, short aCapacity, const char* b, short bCapacity,
                     short ignoreCase) {
    int aLength = textLength(a, aCapacity);
    int bLength = textLength(b, bCapacity);
    // An empty name orders after a non-empty one.
    if (aLength == 0 && bLength != 0)
        return 1;
    if (aLength != 0 && bLength == 0)
        return -1;
    int i = 0;
    int j = 0;
    for (;;) {
        if (i == aLength) {
            if (j < bLength)
                return -1;
            break;
        }
        if (j == bLength)
            return 1;
        char ca = ignoreCase ? fold(a[i]) : a[i];
        char cb = ignoreCase ? fold(b[j]) : b[j];
        // Each branch that goes on consumes at least one character from both names, which
        // guarantees that the loop ends. A digit facing a non-digit is compared by its character
        // code.
        if (isDigit(ca) && isDigit(cb)) {
            uint32_t na = 0;
            uint32_t nb = 0;
            while (i < aLength && isDigit(a[i]))
                na = na * 10u + static_cast<uint32_t>(a[i++] - '0');
            while (j < bLength && isDigit(b[j]))
                nb = nb * 10u + static_cast<uint32_t>(b[j++] - '0');
            if (na != nb)
                return na < nb ? -1 : 1;
        } else if (ca == cb) {
            ++i;
            ++j;
        } else {
            return static_cast<short>(compareSigned(ca, cb));
        }
    }
    // No difference in natural order: the exact texts decide ('a01' before 'a1').
    return StrCompare(a, aCapacity, b, bCapacity);
}

// Changes the caller's text: leading blanks and one minus sign are removed, so '  -12' returns -12
// and leaves '12'. A text of blanks alone returns 0 and stays as it is.
short StrDec2Bin(char* text, short capacity) {
    int length = textLength(text, capacity);
    int skip = 0;
    while (skip < length && text[skip] == ' ')
        ++skip;
    if (skip == length) {
        stringError = 0;
        return 0;
    }
    bool negative = text[skip] == '-';
    if (negative)
        ++skip;
    // The caller's buffer keeps the digits only.
    if (skip > 0)
        StrDelete(text, capacity, 0, static_cast<short>(skip));
    // Measured again because the deletion shortened the text.
    length = textLength(text, capacity);
    uint16_t value = 0;
    short bad = 0;
    for (int at = 0; at < length; ++at) {
        char c = text[at];
        if (isDigit(c)) {
            // Kept to 16 bits at each step, so larger numbers wrap without an error: 70000 gives
            // 4464. Unsigned arithmetic also lets '-32768' pass through 32768 and come out right.
            value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
        } else {
            // A blank after the digits ends the number quietly. Any other character sets the
            // error, and the value read so far is still returned.
            bad = c != ' ';
            break;
        }
    }
    if (negative)
        value = static_cast<uint16_t>(0u - value);
    stringError = bad;
    return static_cast<short>(value);
}

// Splits around the last run of digits: 'Osc12b' gives the base 'Osc', the number 12, 2 digits and
// the suffix 'b'. A name without digits goes entirely into the suffix, with an empty base and
// zeros for number and digits.
void StrSplitName(const char* name, short nameCapacity, char* base, short baseCapacity,
                  char* suffix, short suffixCapacity, short* number, short* digits) {
    int length = textLength(name, nameCapacity);
    int last = length - 1;
    while (last >= 0 && !isDigit(name[last]))
        --last;
    int value = 0;
    int count = 0;
    int start = last + 1;
    if (last >= 0) {
        int place = 1;
        for (start = last; start >= 0 && isDigit(name[start]); --start) {
            int digit = name[start] - '0';
            ++count;
            // The last four digits always fit a short; a fifth counts only if the value stays
            // within 32767, and digits further left are merely counted. '123456' gives 23456 with
            // 6 digits, '99999' gives 9999 with 5.
            if (count <= 4) {
                value += digit * place;
                place *= 10;
            } else if (count == 5 && value + digit * place <= 32767) {
                value += digit * place;
            }
        }
        ++start;
    } else {
        start = 0;
    }
    // The suffix is copied out first. If the base shares the name's buffer and there are no
    // digits, the base's terminator lands on the first character and would empty the suffix.
    StrAssign(name + last + 1, static_cast<short>(length - last - 1), suffix, suffixCapacity);
    StrAssign(name, static_cast<short>(start), base, baseCapacity);
    if (number)
        *number = static_cast<short>(value);
    if (digits)
        *digits = static_cast<short>(count);
}

// Steps the last run of digits in place and keeps the text around it: 'a9b' plus 1 becomes 'a10b'.
// An empty name becomes '1' and a name without digits gets '1' appended, whatever the increment.
void StrIncName(char* name, short capacity, short increment, short keepWidth) {
    stringError = 0;
    // A larger step would carry more than one into the next digit.
    if (increment < -10 || increment > 10) {
        stringError = 1;
        return;
    }
    int length = textLength(name, capacity);
    if (length == 0) {
        StrAssign("1", 1, name, capacity);
        return;
    }
    int last = length - 1;
    while (last >= 0 && !isDigit(name[last]))
        --last;
    if (last < 0) {
        StrAppend("1", 1, name, capacity);
        return;
    }
    // The increment enters as the carry into the last digit. Within -10 to 10, one correction by
    // 10 brings the sum back to a single digit: 9 + 10 = 19 leaves 9 and carries 1.
    int carry = increment;
    int first = last;
    // Runs on even when the carry is 0, because `first` must reach the start of the digits for the
    // width handling below.
    for (; first >= 0 && isDigit(name[first]); --first) {
        int digit = name[first] - '0' + carry;
        if (digit > 9) {
            digit -= 10;
            carry = 1;
        } else if (digit < 0) {
            digit += 10;
            carry = -1;
        } else {
            carry = 0;
        }
        name[first] = static_cast<char>('0' + digit);
    }
    ++first;
    if (carry == 1) {
        // The number grew by a digit: '99' has become '00' and needs the '1' in front.
        StrInsert("1", 1, name, capacity, static_cast<short>(first));
    } else if (carry == 0 && !keepWidth && last - first >= 1 && name[first] == '0') {
        // Drops a single leading zero per call, and never the only digit: 'a10' minus 1 passes
        // through 'a09' to 'a9'. With `keepWidth` set it stays 'a09'.
        StrDelete(name, capacity, static_cast<short>(first), 1);
    }
}
