/*
 * Checks the capacity-bounded string functions, the field splitter, the resource lookups and the
 * name helpers, mostly with tables of cases. A text ends at its NUL or at its capacity, whichever
 * comes first, so a result that fills its destination exactly has no terminator. Cuts and refusals
 * set a shared error flag that StrStringError returns and clears, which is why tests read it
 * straight after the call in question. Many editing functions run through one helper that hands
 * them a guarded buffer and then compares text, flag, termination and the bytes behind the
 * capacity.
 */
#include "foundation/strings/str.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Differs from the 0x7f fill inside the capacity, so the guard and unused room cannot be confused.
constexpr char kGuard = '\x5a';
constexpr int kGuardSize = 16;

// A buffer of a given capacity with a guard region behind it, to see that nothing is written
// past the capacity.
class GuardedBuffer {
public:
    // The capacity must not be negative, since the conversion to size_t would turn it into a huge
    // allocation.
    GuardedBuffer(short capacity, const std::string& initial = std::string())
        : capacity_(capacity), storage_(static_cast<size_t>(capacity) + kGuardSize, kGuard) {
        // A non-zero fill, so that a function which leaves out the terminator is not helped by a
        // zero already lying there.
        std::memset(storage_.data(), '\x7f', static_cast<size_t>(capacity));
        // The terminator is copied only if it fits: "abcd" in a capacity of 4 becomes a full,
        // unterminated destination, which several cases rely on.
        std::memcpy(storage_.data(), initial.data(),
                    std::min(initial.size() + 1, static_cast<size_t>(capacity)));
    }
    char* data() { return storage_.data(); }
    short capacity() const { return capacity_; }
    // The text in the buffer, up to the first NUL within the capacity.
    std::string text() const {
        const char* begin = storage_.data();
        const void* nul = std::memchr(begin, 0, static_cast<size_t>(capacity_));
        // No NUL within the capacity means a full buffer, whose text is the whole capacity.
        size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - begin)
                            : static_cast<size_t>(capacity_);
        return std::string(begin, length);
    }
    bool terminated() const {
        return std::memchr(storage_.data(), 0, static_cast<size_t>(capacity_)) != nullptr;
    }
    bool guardIntact() const {
        for (int i = 0; i < kGuardSize; ++i) {
            if (storage_[static_cast<size_t>(capacity_ + i)] != kGuard)
                return false;
        }
        return true;
    }

private:
    short capacity_;
    std::vector<char> storage_;
};

// One table row: initial is put into the buffer, edit receives the buffer and its capacity, and
// error is the flag value expected afterwards. The what text only names the row in failure
// messages.
struct EditCase {
    const char* what;
    const char* initial;
    short capacity;
    std::function<void(char*, short)> edit;
    const char* expected;
    short error;
};

// Runs each edit on a guarded buffer and checks text, termination, flag and guard.
void runEdits(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        GuardedBuffer buffer(c.capacity, c.initial);
        // Drops a flag left by earlier calls, so that the next read reports this edit alone.
        StrStringError();
        c.edit(buffer.data(), buffer.capacity());
        // Kept in a variable because reading clears the flag.
        short error = StrStringError();
        EXPECT_EQ(buffer.text(), c.expected);
        EXPECT_EQ(error, c.error);
        // A result shorter than its capacity is always terminated.
        EXPECT_EQ(buffer.terminated(), std::strlen(c.expected) < static_cast<size_t>(c.capacity));
        EXPECT_TRUE(buffer.guardIntact());
    }
}

} // namespace

TEST(StrLifeCycle, FirstInitClearsTheFlagAndLaterCallsReturnZero) {
    char small[2];
    // Three characters into two bytes set the flag, which gives StrInit something to clear.
    StrAssign("abc", 3, small, 2);
    EXPECT_EQ(StrInit(), 1);
    EXPECT_EQ(StrStringError(), 0);
    EXPECT_EQ(StrInit(), 0);
    EXPECT_EQ(StrInit(), 0);
    StrExit();
}

TEST(StrLifeCycle, StringErrorIsReadOnceAndCleared) {
    char destination[4];
    StrAssign("abcdef", 6, destination, 4);
    // The copy fills all four bytes without a terminator, so the string is built with an explicit
    // length.
    EXPECT_EQ(std::string(destination, 4), "abcd");
    EXPECT_EQ(StrStringError(), 1);
    EXPECT_EQ(StrStringError(), 0);
}

TEST(StrNew, CopiesAndRefusesNull) {
    char* copy = StrNew("some text");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "some text");
    std::free(copy);
    // An empty text still gives an allocated string, distinct from the null returned for a null
    // source.
    copy = StrNew("");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "");
    std::free(copy);
    EXPECT_EQ(StrNew(nullptr), nullptr);
}

TEST(StrTok, SplitsAtEverySeparator) {
    struct Case {
        const char* text;
        char separator;
        std::vector<std::string> fields;
    };
    // Unlike C's strtok, empty fields are kept: n separators give n + 1 fields, so "," gives two
    // empty ones and an empty text gives one. A NUL separator finds nothing to split.
    const std::vector<Case> cases = {
        {"a,,b", ',', {"a", "", "b"}},
        {"a;b;", ';', {"a", "b", ""}},
        {"", ',', {""}},
        {",", ',', {"", ""}},
        {"no separator", ',', {"no separator"}},
        {"x\\y\\..\\z", '\\', {"x", "y", "..", "z"}},
        {"nul ends it", '\0', {"nul ends it"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        void* state = reinterpret_cast<void*>(1); // starting over ignores what was there
        std::vector<std::string> fields;
        std::vector<char*> pointers;
        // The first call passes the text; later ones pass null and continue from the state until
        // null is returned.
        for (char* field = StrTok(c.text, c.separator, &state); field;
             field = StrTok(nullptr, c.separator, &state)) {
            fields.push_back(field);
            pointers.push_back(field);
            // Stops a walk that would not end. One surplus field is let through so that the
            // comparison below can show it.
            ASSERT_LE(fields.size(), c.fields.size() + 1);
        }
        EXPECT_EQ(fields, c.fields);
        // The state is back to null, and a null text with a null state yields no field, as the
        // next call confirms.
        EXPECT_EQ(state, nullptr);
        // A finished walk stays finished.
        EXPECT_EQ(StrTok(nullptr, c.separator, &state), nullptr);
    }
}

TEST(StrTok, FieldsStayValidUntilTheWalkEndsAndTheTextIsNotTouched) {
    char text[] = "one:two:three";
    void* state = nullptr;
    char* one = StrTok(text, ':', &state);
    char* two = StrTok(nullptr, ':', &state);
    char* three = StrTok(nullptr, ':', &state);
    // The first field is looked at after the third call, so an implementation that reuses one
    // field buffer would fail here.
    EXPECT_STREQ(one, "one");
    EXPECT_STREQ(two, "two");
    EXPECT_STREQ(three, "three");
    EXPECT_STREQ(text, "one:two:three");
    EXPECT_EQ(StrTok(nullptr, ':', &state), nullptr);
}

TEST(StrTok, RefusesMissingState) {
    EXPECT_EQ(StrTok("a,b", ',', nullptr), nullptr);
    void* state = nullptr;
    // Continuing a walk that was not started gives null as well.
    EXPECT_EQ(StrTok(nullptr, ',', &state), nullptr);
}

TEST(StrResList, MissingNumbersAreSkipped) {
    // A range without any string gives an empty list, not null, and that list must still be
    // destroyed; StrRes reports a single missing number with null.
    SLIST list = StrResList(nullptr, 32100, 32110);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(xvt_slist_count(list), 0);
    xvt_slist_destroy(list);
    EXPECT_EQ(StrRes(nullptr, 32100), nullptr);
}

TEST(StrLength, CountsUpToNulOrCapacity) {
    struct Case {
        const char* text;
        short capacity;
        short length;
    };
    // The first row has no NUL within its capacity, so the capacity is the length. Zero and
    // negative capacities count as empty, and an inner NUL ends the text before the capacity does.
    const Case cases[] = {
        {"hello", 5, 5}, {"hello", 6, 5},  {"hello", 3, 3},  {"", 4, 0},
        {"hello", 0, 0}, {"hello", -3, 0}, {"ab\0cd", 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char tiny[1];
        StrAssign("ab", 2, tiny, 1); // sets the flag, which StrLength clears
        EXPECT_EQ(StrLength(c.text, c.capacity), c.length);
        EXPECT_EQ(StrStringError(), 0);
    }
}

TEST(StrAssign, CopiesAndCutsToTheCapacity) {
    // The inner lambda outlives this call, so it must capture by copy; references to source and
    // capacity would dangle once runEdits uses them.
    auto assign = [](const char* source, short capacity) {
        return [=](char* d, short dc) { StrAssign(source, capacity, d, dc); };
    };
    // Only the destination's limit raises the flag. "abcdef" into 4 bytes gives "abcd" and 1,
    // while a source capacity of 3 gives "abc" and 0, because the source is then simply that
    // short.
    runEdits({
        {"fills exactly, no terminator", "", 5, assign("hello", 6), "hello", 0},
        {"cut", "", 4, assign("abcdef", 6), "abcd", 1},
        {"shorter", "zzzzzz", 8, assign("ab", 8), "ab", 0},
        {"empty source", "zz", 3, assign("", 1), "", 0},
        {"source cut by its capacity", "", 8, assign("abcdef", 3), "abc", 0},
        {"source without terminator", "", 8, assign("abcdef", 4), "abcd", 0},
    });
}

TEST(StrAppend, AppendsUntilFull) {
    auto append = [](const char* source) {
        return [=](char* d, short dc) { StrAppend(source, 100, d, dc); };
    };
    // What fits is kept: "ab" plus "cdef" in 4 bytes becomes "abcd" with the flag set. A
    // destination that is already full stays as it is and sets the flag too.
    runEdits({
        {"fits", "ab", 8, append("cd"), "abcd", 0},
        {"fits exactly", "ab", 4, append("cd"), "abcd", 0},
        {"cut", "ab", 4, append("cdef"), "abcd", 1},
        {"destination full", "abcd", 4, append("x"), "abcd", 1},
        {"empty source", "ab", 4, append(""), "ab", 0},
        {"empty destination", "", 4, append("xy"), "xy", 0},
    });
}

TEST(StrInsert, InsertsOrRefusesWithoutChange) {
    auto insert = [](const char* source, short position) {
        return [=](char* d, short dc) { StrInsert(source, 100, d, dc, position); };
    };
    // Unlike StrAppend, an insert that does not fit is refused whole: "abc" and "XY" need 5 bytes,
    // so a capacity of 4 leaves "abc" and sets the flag. Positions run from 0 to the length, here
    // 3.
    runEdits({
        {"inside", "abc", 8, insert("XY", 1), "aXYbc", 0},
        {"front", "abc", 8, insert("XY", 0), "XYabc", 0},
        {"at the length appends", "abc", 8, insert("XY", 3), "abcXY", 0},
        {"beyond the length", "abc", 8, insert("XY", 4), "abc", 1},
        {"negative position", "abc", 8, insert("XY", -1), "abc", 1},
        {"too long together", "abc", 4, insert("XY", 1), "abc", 1},
        {"fills exactly", "abc", 5, insert("XY", 1), "aXYbc", 0},
        {"empty source", "abc", 4, insert("", 1), "abc", 0},
    });
}

TEST(StrInsert, SourceInsideTheDestination) {
    char text[16] = "abcdef";
    // Opening the gap at the front moves the very characters being inserted, so the expected "bc"
    // must be the text as it stood before the move.
    StrInsert(text + 1, 2, text, sizeof text, 0);
    EXPECT_STREQ(text, "bcabcdef");
    EXPECT_EQ(StrStringError(), 0);
}

TEST(StrDelete, RemovesOrCutsOrRefuses) {
    auto remove = [](short position, short count) {
        return [=](char* d, short dc) { StrDelete(d, dc, position, count); };
    };
    // The position must lie before the end, so 6 is refused for six characters, while a count that
    // runs too far just cuts the tail. The last row adds 2 and 32767, a sum beyond a short.
    // Deleting from a full buffer frees the byte needed for a terminator.
    runEdits({
        {"count beyond the end cuts", "abcdef", 8, remove(2, 10), "ab", 0},
        {"at the end refuses", "abcdef", 8, remove(6, 1), "abcdef", 1},
        {"beyond the end refuses", "abcdef", 8, remove(7, 1), "abcdef", 1},
        {"negative position refuses", "abcdef", 8, remove(-1, 1), "abcdef", 1},
        {"inside", "abcdef", 8, remove(1, 2), "adef", 0},
        {"reaching the end exactly", "abcdef", 8, remove(3, 3), "abc", 0},
        {"nothing", "abcdef", 8, remove(2, 0), "abcdef", 0},
        {"full buffer gets terminated", "abcde", 5, remove(0, 1), "bcde", 0},
        {"empty text refuses", "", 4, remove(0, 1), "", 1},
        {"large count does not wrap", "abcdef", 8, remove(2, 32767), "ab", 0},
    });
}

TEST(StrCopy, CopiesExactlyCountCharacters) {
    auto copy = [](const char* source, short position, short count) {
        return [=](char* d, short dc) { StrCopy(source, position, count, d, dc); };
    };
    // The source comes without a capacity, so the caller must make sure that position plus count
    // stays inside it. For a capacity of 2, three requested characters are cut to "cd" and the
    // flag is set.
    runEdits({
        {"middle", "", 8, copy("abcdef", 2, 3), "cde", 0},
        {"cut to the capacity", "", 2, copy("abcdef", 2, 3), "cd", 1},
        {"count equals capacity", "", 3, copy("abcdef", 2, 3), "cde", 0},
        {"zero count", "zz", 4, copy("abcdef", 2, 0), "", 0},
        {"negative position refuses", "zz", 4, copy("abcdef", -1, 2), "zz", 1},
    });
    // The source's terminator is not looked at.
    char destination[8];
    StrCopy("ab\0xyz", 0, 5, destination, 8);
    // Six bytes are compared: the five copied ones, including the inner NUL, and the terminator
    // after them.
    EXPECT_EQ(std::memcmp(destination, "ab\0xy\0", 6), 0);
}

TEST(StrConcat, JoinsAndCuts) {
    auto concat = [](const char* first, const char* second) {
        return [=](char* d, short dc) { StrConcat(first, 100, second, 100, d, dc); };
    };
    // With a capacity of 1 the first text is already cut, and nothing of the second follows. Two
    // empty texts still overwrite the old "zz".
    runEdits({
        {"fits", "", 8, concat("ab", "cd"), "abcd", 0},
        {"cut in the second", "", 3, concat("ab", "cd"), "abc", 1},
        {"cut in the first", "", 1, concat("ab", "cd"), "a", 1},
        {"fills exactly", "", 4, concat("ab", "cd"), "abcd", 0},
        {"both empty", "zz", 4, concat("", ""), "", 0},
    });
}

TEST(StrConcat, DestinationMayBeAnySourceBuffer) {
    char first[16] = "ab";
    StrConcat(first, 16, "cd", 16, first, 16);
    EXPECT_STREQ(first, "abcd");

    char second[16] = "cd";
    // Writing "ab" first would destroy the "cd" that is still to be read, so the second text must
    // be preserved before the destination changes.
    StrConcat("ab", 16, second, 16, second, 16);
    EXPECT_STREQ(second, "abcd");

    char self[16] = "xyz";
    StrConcat(self, 16, self, 16, self, 16);
    EXPECT_STREQ(self, "xyzxyz");

    // A first text overlapping a different destination.
    char shifted[16] = "abcdef";
    // The source capacity of 3 selects "bcd", which then moves one place to the left within the
    // same array.
    StrConcat(shifted + 1, 3, "XY", 2, shifted, 16);
    EXPECT_STREQ(shifted, "bcdXY");
    EXPECT_EQ(StrStringError(), 0);
}

TEST(StrMod2Pas, WritesTheLengthByteAndLeavesTheFlag) {
    char pas[8];
    char tiny[1];
    StrAssign("abc", 3, tiny, 1); // sets the flag
    // The capacity covers the length byte too, so 4 leaves room for three characters.
    StrMod2Pas("hello", 10, pas, 4);
    EXPECT_EQ(pas[0], 3);
    EXPECT_EQ(std::string(pas + 1, 3), "hel");
    // The flag from the StrAssign above survives, whereas StrLength would have cleared it.
    EXPECT_EQ(StrStringError(), 1);

    StrMod2Pas("hi", 10, pas, 8);
    EXPECT_EQ(pas[0], 2);
    EXPECT_EQ(std::string(pas + 1, 2), "hi");

    std::string longText(300, 'x');
    GuardedBuffer big(300);
    StrMod2Pas(longText.c_str(), 300, big.data(), 300);
    // One byte counts to 255, so the 300 characters are cut there. The cast is needed because
    // plain char may be signed.
    EXPECT_EQ(static_cast<unsigned char>(big.data()[0]), 255);
    EXPECT_EQ(big.data()[256], '\x7f'); // nothing beyond the 256 bytes a length byte can count
    EXPECT_TRUE(big.guardIntact());
}

TEST(StrPas2Mod, CopiesTheCharactersOfALengthPrefixedString) {
    runEdits({
        {"fits", "", 8,
         [](char* d, short dc) {
             // The literal is split because a hex escape takes every hex digit that follows:
             // written together, "abc" would become part of the escape.
             StrPas2Mod("\x03"
                        "abc",
                        d, dc);
         },
         "abc", 0},
        {"fills exactly", "", 3,
         [](char* d, short dc) {
             StrPas2Mod("\x03"
                        "abc",
                        d, dc);
         },
         "abc", 0},
        {"cut", "", 2,
         [](char* d, short dc) {
             // The count of 3 exceeds the capacity of 2, so two characters arrive and the flag is
             // set.
             StrPas2Mod("\x03"
                        "abc",
                        d, dc);
         },
         "ab", 1},
        {"empty", "zz", 4, [](char* d, short dc) { StrPas2Mod("\x00", d, dc); }, "", 0},
    });
    // As a signed char 200 would be negative, so this length checks that the count byte is read as
    // unsigned.
    std::string pas(1, static_cast<char>(200));
    pas.append(200, 'q');
    GuardedBuffer buffer(256);
    StrPas2Mod(pas.c_str(), buffer.data(), 256);
    EXPECT_EQ(buffer.text(), std::string(200, 'q'));
}

TEST(StrBin2Dec, WritesDecimalForms) {
    auto decimal = [](short value, short zeroFill) {
        return [=](char* d, short dc) { StrBin2Dec(value, zeroFill, d, dc); };
    };
    // Zero fill brings the form to five characters including the sign: -12 becomes "-0012". That
    // is a minimum, as -32768 needs six. A short destination keeps the leading part, so 7 in three
    // bytes reads "000" with the flag set.
    runEdits({
        {"zero fill", "", 8, decimal(7, 1), "00007", 0},
        {"zero fill cut", "", 3, decimal(7, 1), "000", 1},
        {"sign counts among five", "", 8, decimal(-12, 1), "-0012", 0},
        {"five digits", "", 8, decimal(32767, 1), "32767", 0},
        {"most negative", "", 8, decimal(-32768, 1), "-32768", 0},
        {"shortest", "", 8, decimal(123, 0), "123", 0},
        {"negative shortest", "", 8, decimal(-5, 0), "-5", 0},
        {"zero", "", 8, decimal(0, 0), "0", 0},
        {"fills exactly", "", 3, decimal(123, 0), "123", 0},
    });
}

TEST(StrPos, FindsTheFirstOccurrence) {
    struct Case {
        const char* pattern;
        const char* text;
        short position;
    };
    // An empty pattern is found at 0, even in an empty text, and a pattern longer than the text
    // gives -1.
    const Case cases[] = {
        {"", "abc", 0},      {"", "", 0},       {"cd", "abcde", 2}, {"x", "abc", -1},
        {"abcd", "abc", -1}, {"abc", "abc", 0}, {"b", "abcb", 1},   {"de", "abcde", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        EXPECT_EQ(StrPos(c.pattern, 100, c.text, 100), c.position);
        // Not finding the pattern is reported by the -1 alone and does not raise the flag.
        EXPECT_EQ(StrStringError(), 0);
    }
    // The capacities bound both texts.
    EXPECT_EQ(StrPos("cd", 100, "abcde", 3), -1);
    // The capacity of 2 reduces the pattern to "cd", which begins at position 2.
    EXPECT_EQ(StrPos("cdX", 2, "abcde", 100), 2);
}

TEST(StrVerify, FindsTheFirstCharacterOutsideTheSet) {
    struct Case {
        const char* text;
        const char* set;
        short position;
    };
    // A result equal to the length means that every character belongs to the set. Since 3 is right
    // for both "abc" and "123a", a caller must compare it with the length to tell the two apart.
    const Case cases[] = {
        {"abc", "cba", 3}, {"abxc", "abc", 2},        {"", "abc", 0},
        {"abc", "", 0},    {"123a", "0123456789", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.set);
        EXPECT_EQ(StrVerify(c.text, 100, c.set, 100), c.position);
    }
}

TEST(StrCompare, OrdersAsSignedBytesShorterPrefixFirst) {
    struct Case {
        const char* a;
        const char* b;
        short result;
    };
    // As signed bytes 0x80 is -128 and 0xff is -1, so both sort before "a", the opposite of
    // strcmp's unsigned order.
    const Case cases[] = {
        {"ab", "abc", -1}, {"abc", "ab", 1},  {"abc", "abc", 0}, {"", "", 0},    {"a", "b", -1},
        {"b", "a", 1},     {"\x80", "a", -1}, {"a", "\xff", 1},  {"B", "a", -1}, {"", "a", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(StrCompare(c.a, 100, c.b, 100), c.result);
        EXPECT_EQ(StrStringError(), 0);
    }
    // The capacity hides the X, which leaves two equal texts.
    EXPECT_EQ(StrCompare("abcX", 3, "abc", 100), 0);
}

TEST(StrEqualStr, ComparesWithOrWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        short exact;
        short equal;
    };
    // "{" and "[" differ by the same bit as a lower and an upper case letter, so ignoring case
    // must be limited to letters. An exact value of 0 ignores case, 1 respects it.
    const Case cases[] = {
        {"abc", "ABC", 0, 1}, {"abc", "ABC", 1, 0}, {"abc", "abc", 1, 1}, {"ab", "abc", 0, 0},
        {"", "", 1, 1},       {"a{", "A[", 0, 0},   {"Zz", "zZ", 0, 1},   {"a1", "A1", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(StrEqualStr(c.a, 100, c.b, 100, c.exact), c.equal);
        EXPECT_EQ(StrStringError(), 0);
    }
}

TEST(StrComparePattern, MatchesWholeTexts) {
    struct Case {
        const char* pattern;
        const char* text;
        short exact;
        short match;
    };
    // "?" takes one character and "#" one or more digits. "*" may match nothing when more of the
    // pattern follows, so "a*b" fits "ab", but at the end it needs at least one character, so
    // "ab*" does not. "#*" fits "12" only if "#" gives up the second digit, so matching cannot
    // simply be greedy.
    const Case cases[] = {
        {"U#", "U12", 1, 1},
        {"U#", "U", 1, 0},
        {"U#", "Ux", 1, 0},
        {"U#", "U1x", 1, 0},
        {"U#x", "U12x", 1, 1},
        {"#", "", 1, 0},
        {"*.txt", "a.txt", 1, 1},
        {"*.txt", "a.txt.bak", 1, 0},
        {"*", "", 1, 0},
        {"*", "abc", 1, 1},
        {"**", "a", 1, 1},
        {"*x", "x", 1, 1},
        {"a*b", "ab", 1, 1},
        {"ab*", "ab", 1, 0},
        {"ab*", "abc", 1, 1},
        {"A?C", "abc", 0, 1},
        {"A?C", "abc", 1, 0},
        {"??", "a", 1, 0},
        {"", "", 1, 1},
        {"", "a", 1, 0},
        {"a", "", 1, 0},
        {"*#", "ab12", 1, 1},
        {"#*", "12", 1, 1},
        {"#*", "1", 1, 0},
        {"a{", "A[", 0, 0},
        // Many stars against a long text that never matches: must answer at once.
        {"*a*a*a*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        EXPECT_EQ(StrComparePattern(c.pattern, 100, c.text, 100, c.exact), c.match);
    }
}

TEST(StrCompareName, NaturalOrder) {
    struct Case {
        const char* a;
        const char* b;
        short ignoreCase;
        short result;
    };
    // Digit runs compare as numbers, so "U2" comes before "U10". Equal numbers are decided by
    // their characters, which puts "a01" before "a1", and texts equal apart from case are still
    // ordered, "ABC" first. An empty name sorts after a non-empty one, the reverse of StrCompare,
    // although "ab" still precedes "abc".
    const Case cases[] = {
        {"U2", "U10", 0, -1},
        {"U10", "U2", 0, 1},
        {"U10", "U10", 0, 0},
        {"a", "", 0, -1},
        {"", "a", 0, 1},
        {"", "", 0, 0},
        {"a01", "a1", 0, -1},
        {"a1", "a01", 0, 1},
        {"ABC", "abc", 1, -1},
        {"abc", "ABD", 1, -1},
        {"abc", "ABD", 0, 1},
        {"x9a", "x10", 0, -1},
        {"ab", "abc", 0, -1},
        {"abc", "ab", 0, 1},
        {"R1C2", "R1C10", 0, -1},
        {"\x80", "a", 0, -1},
        // Digit runs wrap at 32 bits: 4294967297 reads as 1.
        {"n4294967297", "n2", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(StrCompareName(c.a, 100, c.b, 100, c.ignoreCase), c.result);
    }
}

TEST(StrDec2Bin, ReadsAndEditsTheBuffer) {
    struct Case {
        const char* text;
        short value;
        short error;
        const char* after;
    };
    // Reading also changes the buffer: leading blanks and the sign are removed, so "  -42" leaves
    // "42", but a text of blanks alone stays. A blank after the digits ends the number quietly,
    // while another character sets the flag. Large values wrap to 16 bits: 40000 - 65536 = -25536.
    const Case cases[] = {
        {"  -42", -42, 0, "42"},
        {"12a", 12, 1, "12a"},
        {"  ", 0, 0, "  "},
        {"", 0, 0, ""},
        {"123 45", 123, 0, "123 45"},
        {"  7", 7, 0, "7"},
        {"-32768", -32768, 0, "32768"},
        {"40000", -25536, 0, "40000"},
        {"-", 0, 0, ""},
        {"x", 0, 1, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh buffer for each row, since the conversion rewrites its input.
        GuardedBuffer buffer(16, c.text);
        EXPECT_EQ(StrDec2Bin(buffer.data(), buffer.capacity()), c.value);
        EXPECT_EQ(StrStringError(), c.error);
        EXPECT_EQ(buffer.text(), c.after);
    }
    // The single digit has no terminator, so the capacity must end the read.
    char full[1] = {'7'};
    EXPECT_EQ(StrDec2Bin(full, 1), 7);
}

TEST(StrSplitName, SplitsBaseNumberAndSuffix) {
    struct Case {
        const char* name;
        const char* base;
        short number;
        short digits;
        const char* suffix;
    };
    // The last digit run is the number, so "A1B2" has the base "A1B"; a name without digits goes
    // wholly into the suffix. The digit count covers the entire run, but the value uses its last
    // five digits, or four if five would exceed 32767: "R123456" gives 23456 with 6 digits, and
    // "X32768" gives 2768 with 5.
    const Case cases[] = {
        {"AND12b", "AND", 12, 2, "b"}, {"R123456", "R", 23456, 6, ""},
        {"ABC", "", 0, 0, "ABC"},      {"X32767", "X", 32767, 5, ""},
        {"X32768", "X", 2768, 5, ""},  {"X40000", "X", 0, 5, ""},
        {"X29999", "X", 29999, 5, ""}, {"A1B2", "A1B", 2, 1, ""},
        {"7", "", 7, 1, ""},           {"", "", 0, 0, ""},
        {"U007x", "U", 7, 3, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char base[16];
        char suffix[16];
        // Starting at -1 shows that the zeros expected for names without digits are really
        // written.
        short number = -1;
        short digits = -1;
        StrSplitName(c.name, 16, base, 16, suffix, 16, &number, &digits);
        EXPECT_STREQ(base, c.base);
        EXPECT_STREQ(suffix, c.suffix);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(digits, c.digits);
    }
}

TEST(StrSplitName, FlagComesFromTheBaseCopy) {
    char base[1];
    char suffix[1];
    short number;
    short digits;
    StrSplitName("AND12", 16, base, 1, suffix, 1, &number, &digits);
    EXPECT_EQ(StrStringError(), 1);
    // The base "A" fits its single byte exactly, so the flag stays clear although "bcd" is cut.
    StrSplitName("A12bcd", 16, base, 1, suffix, 1, &number, &digits);
    EXPECT_EQ(StrStringError(), 0); // the cut suffix does not show
    EXPECT_EQ(number, 12);
}

TEST(StrIncName, IncrementsTheNumberInside) {
    // The step may be negative. A non-zero keepWidth keeps the leading zero that would otherwise
    // be dropped.
    auto increment = [](short by, short keepWidth) {
        return [=](char* d, short dc) { StrIncName(d, dc, by, keepWidth); };
    };
    // "R9" plus 1 turns the 9 into 0 and carries into a new digit, giving "R10". In two bytes the
    // carry has no room, so "R0" remains with the flag set: this failure does change the name. A
    // borrow past the first digit is lost, so "X00" minus 1 is "X99". Steps of 10 either way are
    // accepted, while 11 is refused without change.
    runEdits({
        {"empty", "", 8, increment(1, 0), "1", 0},
        {"no digits", "R", 8, increment(1, 0), "R1", 0},
        {"carry into a new digit", "R9", 8, increment(1, 0), "R10", 0},
        {"two carries", "X99", 8, increment(1, 0), "X100", 0},
        {"lose one zero", "R10", 8, increment(-1, 0), "R9", 0},
        {"keep width", "R10", 8, increment(-1, 1), "R09", 0},
        {"borrow dropped", "X00", 8, increment(-1, 0), "X99", 0},
        {"suffix kept", "U9b", 8, increment(1, 0), "U10b", 0},
        {"last digit run only", "A1B9", 8, increment(1, 0), "A1B10", 0},
        {"step of ten", "R5", 8, increment(10, 0), "R15", 0},
        {"step of minus ten", "R15", 8, increment(-10, 0), "R5", 0},
        {"leading zero dropped", "R05", 8, increment(1, 0), "R6", 0},
        {"leading zero kept", "R05", 8, increment(1, 1), "R06", 0},
        {"single zero stays", "R1", 8, increment(-1, 0), "R0", 0},
        {"no room for the carry", "R9", 2, increment(1, 0), "R0", 1},
        {"no room for a digit", "RR", 2, increment(1, 0), "RR", 1},
        {"step too large", "R5", 8, increment(11, 0), "R5", 1},
    });
}
