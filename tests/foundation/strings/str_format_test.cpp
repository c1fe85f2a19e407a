/*
 * Checks the Strsprintf family against literal expected texts, mostly through a helper that
 * formats into an oversized buffer and pairs the return value with the text found there. The
 * buffer forms are expected to return the character count plus one for the terminator, the stream
 * forms the plain count, and a refused conversion gives -1 in both. The bounded tests near the end
 * place guard bytes behind the stated size, so that a write past it shows up as a changed byte.
 */
#include "foundation/strings/str_format.h"

#include "foundation/base/zk_types.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The two parts are judged separately, because after a refusal the result is -1 while the text
// still holds what was produced before it.
struct Formatted {
    int result;
    std::string text;
};

// Formats into a roomy buffer and returns the result and the terminated text.
template <typename... Args> Formatted format(const char* format, Args... args) {
    // The non-zero fill matters: in a zeroed buffer a forgotten terminator would go unnoticed.
    std::vector<char> buffer(8192, '\x7f');
    int result = Strsprintf(buffer.data(), format, args...);
    // The search stops at the first NUL, so output that itself contains a NUL comes back
    // shortened; such cases must check the result instead.
    const void* nul = std::memchr(buffer.data(), 0, buffer.size());
    EXPECT_NE(nul, nullptr) << "unterminated result of " << format;
    // Without a terminator the length falls back to 0, so the test fails on the expectation above
    // rather than copying unfinished bytes.
    size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - buffer.data()) : 0;
    return {result, std::string(buffer.data(), length)};
}

// A length-prefixed string.
std::string pascal(const std::string& text) {
    // The count is a single byte, so the text may have at most 255 characters; 256 would wrap to a
    // count of 0.
    return std::string(1, static_cast<char>(text.size())) + text;
}

std::string readAll(FILE* stream) {
    // Flushing and rewinding are both needed before reading: C requires a flush or a reposition
    // between writing and reading one stream, and the read must begin at the first byte.
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char chunk[256];
    size_t got;
    // fread returns 0 at the end of the stream, and a short last chunk is appended with its real
    // size.
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0)
        text.append(chunk, got);
    return text;
}

} // namespace

TEST(StrFormat, IntegerConversions) {
    struct Case {
        const char* format;
        int value; // passed three times; conversions take as many as they need
        const char* expected;
    };
    // Several rows differ from standard printf and must stay so: "%.0d" of 0 prints "0", "%#x" of
    // 0 keeps its prefix, and zero fill still applies beside a precision, so "%08.3d" of -5 gives
    // "-0000005". A prefix counts toward the width: "%#08x" of 255 is "0x" plus "0000ff", eight
    // characters in all.
    const Case cases[] = {
        {"%5d|%-5d|%05d", 42, "   42|42   |00042"},
        {"%d", 0, "0"},
        {"%d", -1, "-1"},
        {"%d", INT_MIN, "-2147483648"},
        {"%d", INT_MAX, "2147483647"},
        {"%+d", 7, "+7"},
        {"% d", 7, " 7"},
        {"%+ d", 7, "+7"},
        {"% +d", 7, "+7"},
        {"%+d", 0, "+0"},
        {"% d", -7, "-7"},
        {"%+u", 7, "7"},
        {"% x", 7, "7"},
        {"%u", -1, "4294967295"},
        {"%x", -1, "ffffffff"},
        {"%X", 0xABCDEF, "ABCDEF"},
        {"%o", 8, "10"},
        {"%x", 0, "0"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#o", 255, "0377"},
        {"%#08x", 255, "0x0000ff"},
        {"%#o", 0, "00"},
        {"%#x", 0, "0x0"},
        {"%#u", 5, "5"},
        {"%#5x", 255, " 0xff"},
        {"%-#6x|", 255, "0xff  |"},
        {"%#.3o", 8, "0010"},
        {"%10.4x", 255, "      00ff"},
        {"%.3d", 5, "005"},
        {"%8.3d", -5, "    -005"},
        {"%08.3d", -5, "-0000005"},
        {"%-8.3d|", -5, "-005    |"},
        {"%.0d", 0, "0"},
        {"%.d", 0, "0"},
        {"%2d", 12345, "12345"},
        {"%+05d", 42, "+0042"},
        {"% 05d", 42, " 0042"},
        {"%-05d|", 42, "42   |"},
        {"%0-5d|", 42, "42   |"},
        {"%-+5d|", 3, "+3   |"},
        {"%ld", -3, "-3"},
        {"%hd", -3, "-3"},
        {"%lhd", -3, "-3"},
        {"%lx", 255, "ff"},
        {"%c", 'A', "A"},
        {"%c", 0x141, "A"},
        {"%3c", 'A', "  A"},
        {"%-3c|", 'A', "A  |"},
        {"%03c", 'A', "00A"},
        {"%%", 0, "%"},
        {"%5%", 0, "    %"},
        {"%-3%|", 0, "%  |"},
        {"100%% %d%%", 5, "100% 5%"},
        {"plain text", 0, "plain text"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Surplus variadic arguments are simply left unread, so rows that take one value or none
        // can share this call.
        Formatted f = format(c.format, c.value, c.value, c.value);
        EXPECT_EQ(f.text, c.expected);
        // The first row yields 5+1+5+1+5 = 17 characters, hence a result of 18.
        EXPECT_EQ(f.result, static_cast<int>(std::strlen(c.expected)) + 1);
    }
}

TEST(StrFormat, WidthAndPrecisionFromArguments) {
    EXPECT_EQ(format("%*d", 4, 7).text, "   7");
    EXPECT_EQ(format("%*d", -4, 7).text, "7"); // a negative width does not left-justify
    EXPECT_EQ(format("%-*d|", 4, 7).text, "7   |");
    EXPECT_EQ(format("%0*d", 4, 7).text, "0007");
    EXPECT_EQ(format("%.*d", 3, 5).text, "005");
    // The arguments are taken in the order width, precision, value: 5 becomes "005" by the
    // precision 3 and is then padded to 6.
    EXPECT_EQ(format("%*.*d", 6, 3, 5).text, "   005");
    EXPECT_EQ(format("%.*s", 2, "abc").text, "ab");
    EXPECT_EQ(format("%.*s", -1, "abc").text, "abc"); // a negative precision counts as none
    // The star must use up exactly one argument, and its width must not carry over to the second
    // conversion.
    EXPECT_EQ(format("%*s|%s", 5, "ab", "cd").text, "   ab|cd");
}

TEST(StrFormat, TextConversions) {
    struct Case {
        const char* format;
        const char* text;
        const char* expected;
    };
    // Precision cuts first and width pads afterwards, so "%5.2s" of "abcd" is "ab" behind three
    // blanks. The zero flag pads text with zeros unless a minus sign is present, and "%ls" takes
    // ordinary char text, not wide characters.
    const Case cases[] = {
        {"%s", "abc", "abc"},         {"%s", "", ""},
        {"%5s", "ab", "   ab"},       {"%-5s|", "ab", "ab   |"},
        {"%05s", "ab", "000ab"},      {"%-05s|", "ab", "ab   |"},
        {"%.1s", "ab", "a"},          {"%.0s", "ab", ""},
        {"%.5s", "ab", "ab"},         {"%2s", "abcd", "abcd"},
        {"%5.2s|", "abcd", "   ab|"}, {"[%s]", "x y", "[x y]"},
        {"%ls", "ab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Formatted f = format(c.format, c.text);
        EXPECT_EQ(f.text, c.expected);
        EXPECT_EQ(f.result, static_cast<int>(std::strlen(c.expected)) + 1);
    }
}

TEST(StrFormat, PrecisionBoundsTheReadOfAnUnterminatedText) {
    // There is no NUL behind the three letters, so the conversion must stop on the precision
    // without looking at a fourth byte.
    const char letters[3] = {'a', 'b', 'c'};
    EXPECT_EQ(format("%.3s|", letters).text, "abc|");
}

TEST(StrFormat, LengthPrefixedStrings) {
    std::string abc = pascal("abc") + "def"; // the count ends it, not the terminator
    // Here "%p" prints a counted string instead of an address: the first byte says 3, so "def"
    // stays out.
    EXPECT_EQ(format("%p", abc.c_str()).text, "abc");
    EXPECT_EQ(format("%5p|", abc.c_str()).text, "  abc|");
    EXPECT_EQ(format("%-5p|", abc.c_str()).text, "abc  |");
    EXPECT_EQ(format("%.2p", abc.c_str()).text, "ab");
    EXPECT_EQ(format("%p|", pascal("").c_str()).text, "|");

    // The count byte is unsigned: 200 characters all come out.
    std::string long200 = pascal(std::string(200, 'z'));
    Formatted f = format("%p", long200.c_str());
    EXPECT_EQ(f.text, std::string(200, 'z'));
    EXPECT_EQ(f.result, 201);

    // The characters are taken by count, not up to a terminator.
    std::string embedded = pascal(std::string("a\0b", 3));
    // The helper's text would end at the inner NUL, so the result is checked instead: three
    // characters plus the terminator make 4.
    f = format("%p", embedded.c_str());
    EXPECT_EQ(f.result, 4);
}

TEST(StrFormat, RefusedConversionsStopTheCall) {
    // The list mixes unsupported letters, formats that end in the middle of a conversion, and
    // modifiers in a refused order: "%hld" is here although "%lhd" is accepted in the integer
    // table.
    const char* const refused[] = {"%i", "%e", "%f", "%g",   "%n",  "%hld", "%lld", "%q",  "%",
                                   "%5", "%-", "%.", "%*5d", "%!d", "%lhl", "%hh",  "%.*", "%#"};
    for (const char* f : refused) {
        SCOPED_TRACE(f);
        EXPECT_EQ(format(f, 4, 7, 9).result, -1);
    }
}

TEST(StrFormat, RefusalKeepsWhatWasProducedTerminated) {
    // Nothing after the refused "%i" is processed, so "xyz" is missing, but the earlier output
    // stays and is terminated.
    Formatted f = format("ab%dcd%ixyz", 5, 6);
    EXPECT_EQ(f.result, -1);
    EXPECT_EQ(f.text, "ab5cd");
    f = format("trailing %");
    EXPECT_EQ(f.result, -1);
    EXPECT_EQ(f.text, "trailing ");
}

TEST(StrFormat, BufferFormReturnsCountPlusTerminator) {
    char buffer[8];
    // The fill makes it visible that the byte after the terminator is left alone.
    std::memset(buffer, '\x7f', sizeof buffer);
    EXPECT_EQ(Strsprintf(buffer, "abc"), 4);
    EXPECT_EQ(buffer[3], '\0');
    EXPECT_EQ(buffer[4], '\x7f');
    EXPECT_EQ(Strsprintf(buffer, ""), 1);
    EXPECT_EQ(buffer[0], '\0');
    // A null buffer is a refusal here, whereas Strsnprintf treats it as having no room and returns
    // 1.
    EXPECT_EQ(Strsprintf(nullptr, "abc"), -1);
}

TEST(StrFormat, ResourceStringMissingPrintsNothingAndPads) {
    // "%r" takes two arguments, a module and a number. The cast gives the null the module pointer
    // type, since variadic arguments are not converted to a parameter type.
    Formatted f = format("[%r]", static_cast<TskVezoModule*>(nullptr), 32100);
    EXPECT_EQ(f.text, "[]");
    f = format("[%6r]", static_cast<TskVezoModule*>(nullptr), 32100);
    EXPECT_EQ(f.text, "[      ]");
    // Two brackets and six blanks are 8 characters, plus the terminator.
    EXPECT_EQ(f.result, 9);
    // Both slots are read: the next conversion gets the following argument.
    f = format("%-3r|%d", static_cast<TskVezoModule*>(nullptr), 32100, 77);
    EXPECT_EQ(f.text, "   |77");
}

TEST(StrFormat, StreamForms) {
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // The stream forms count no terminator: "key=0042;" has 9 characters and the result is 9.
    EXPECT_EQ(Strfprintf(stream, "%s=%04d;", "key", 42), 9);
    // Longer than the engine's chunk: everything arrives in order.
    EXPECT_EQ(Strfprintf(stream, "%1500d|%s", 1, "end"), 1504);
    // The width of 1500 is made of 1499 blanks and the digit, so with "|end" the second call adds
    // 1504 characters.
    std::string expected = "key=0042;" + std::string(1499, ' ') + "1|end";
    EXPECT_EQ(readAll(stream), expected);
    std::fclose(stream);

    EXPECT_EQ(Strfprintf(nullptr, "abc"), -1);

    stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // The -1 does not take back output: what came before the "%f" still reaches the stream.
    EXPECT_EQ(Strfprintf(stream, "ok %d %f", 1, 2), -1);
    EXPECT_EQ(readAll(stream), "ok 1 ");
    std::fclose(stream);
}

TEST(StrFormat, StandardOutputForm) {
    testing::internal::CaptureStdout();
    int result = Strprintf("%s %d\n", "out", 3);
    std::fflush(stdout);
    std::string captured = testing::internal::GetCapturedStdout();
    // The 6 includes the newline but no terminator, as with the other stream form.
    EXPECT_EQ(result, 6);
    EXPECT_EQ(captured, "out 3\n");
}

TEST(StrFormatBounded, CutsAtTheBufferEndAndNeverWritesPastIt) {
    constexpr size_t kGuard = 64;
    struct Case {
        size_t size;
        const char* format;
        const char* expected;
        int result;
    };
    const std::string long2000(1999, ' ');
    // A cut result returns the buffer size, not the length the full text would have had as C's
    // snprintf does. "ab%sxy" would give "abtextxy"; with size 6 five characters and the
    // terminator fit, so the result is 6.
    const Case cases[] = {
        {8, "abc", "abc", 4},      {4, "abc", "abc", 4},   {3, "abc", "ab", 3},
        {1, "abc", "", 1},         {4, "%5d", "   ", 4},   {4, "%-5d", "42 ", 4},
        {6, "ab%sxy", "abtex", 6}, {5, "%#x|", "0x2a", 5}, {3, "%%%%%%", "%%", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " in " + std::to_string(c.size));
        std::vector<char> storage(c.size + kGuard, '\x5a');
        // The argument type must match the format, because an int passed for "%s" would be read as
        // an address.
        int result = std::string(c.format).find("%s") != std::string::npos
                         ? Strsnprintf(storage.data(), c.size, c.format, "text")
                         : Strsnprintf(storage.data(), c.size, c.format, 42);
        EXPECT_EQ(result, c.result);
        EXPECT_STREQ(storage.data(), c.expected);
        // The guard starts right at the stated size, and the assertion ends the test at the first
        // changed byte instead of reporting up to 64 of them.
        for (size_t i = c.size; i < storage.size(); ++i)
            ASSERT_EQ(storage[i], '\x5a') << "written at " << i;
    }
}

TEST(StrFormatBounded, ALongResultInA1024ByteBuffer) {
    constexpr size_t kSize = 1024;
    std::vector<char> storage(kSize + 256, '\x5a');
    std::string text(3000, 'q');
    int result = Strsnprintf(storage.data(), kSize, "head %s %2000d tail", text.c_str(), 5);
    EXPECT_EQ(result, 1024);
    EXPECT_EQ(storage[kSize - 1], '\0');
    // Of the 1023 usable characters "head " takes 5, leaving 1018 for the letters; the number and
    // " tail" no longer fit.
    EXPECT_EQ(std::string(storage.data()), "head " + std::string(kSize - 1 - 5, 'q'));
    for (size_t i = kSize; i < storage.size(); ++i)
        ASSERT_EQ(storage[i], '\x5a') << "written at " << i;
}

TEST(StrFormatBounded, RefusalIsReportedEvenAfterTheCut) {
    char buffer[4];
    // The buffer is full after "abc", yet the rest of the format is still examined, which is how
    // the "%f" is found.
    EXPECT_EQ(Strsnprintf(buffer, sizeof buffer, "abcdef%d%f", 1, 2), -1);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(Strsnprintf(buffer, sizeof buffer, "a%fbc", 1), -1);
    EXPECT_STREQ(buffer, "a");
}

TEST(StrFormatBounded, NoRoomWritesNothing) {
    char byte = '\x5a';
    // With size 0 not even a terminator may be stored, and the result is 1 all the same.
    EXPECT_EQ(Strsnprintf(&byte, 0, "abc"), 1);
    EXPECT_EQ(byte, '\x5a');
    EXPECT_EQ(Strsnprintf(&byte, 0, "%f"), -1);
    EXPECT_EQ(byte, '\x5a');
    EXPECT_EQ(Strsnprintf(nullptr, 10, "abc"), 1);
}

TEST(StrFormatBounded, MatchesTheUnboundedFormWhenItFits) {
    const char* f = "%5d|%-8s|%x|%c|%ld|%08.3d|%#o";
    // Both buffers must hold the whole text, 34 characters and a terminator, or the unbounded call
    // would overrun its own.
    char bounded[64];
    char unbounded[64];
    int a = Strsnprintf(bounded, sizeof bounded, f, -12, "name", 255, 'z', 9, -5, 8);
    int b = Strsprintf(unbounded, f, -12, "name", 255, 'z', 9, -5, 8);
    EXPECT_EQ(a, b);
    EXPECT_STREQ(bounded, unbounded);
    EXPECT_STREQ(bounded, "  -12|name    |ff|z|9|-0000005|010");
}
