/*
 * Checks the statement reader ParSource on texts held in memory and on files. The reader drops
 * comments in braces, turns control characters into blanks unless told to keep them, and ends
 * statements at a line end or at ';' depending on the mode. A reader must be opened before it
 * delivers characters, and ParStmtNext takes it past a statement end to the next statement. Most
 * tests fill a RamArray through MakeText, open it and compare characters, tokens, numbers and
 * offsets; the ParSourceFile tests do the same with temporary files.
 */
#include "foundation/source/par_source.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "foundation/containers/ram_array.h"
#include "foundation/paths/file_path.h"
#include "foundation/strings/str.h"

namespace {

// Copies by index up to the size of the string, so embedded NULs are kept. The tests declare the
// returned array before the reader, so it is destroyed after the reader.
std::unique_ptr<RamArray> MakeText(const std::string& text) {
    auto array = std::make_unique<RamArray>();
    array->RamInit(nullptr, static_cast<uint32_t>(text.size()));
    EXPECT_EQ(1, array->RamAllocate());
    for (size_t i = 0; i < text.size(); ++i) {
        (*array)[static_cast<uint32_t>(i)] = text[i];
    }
    return array;
}

// Reads the whole text statement by statement: the delivered characters, '|' at each
// statement end, up to the file end.
std::string Render(ParSource& reader) {
    std::string out;
    // The guard stops a reader that fails to reach the file end; the comparison with the expected
    // text then fails instead of the test hanging.
    for (int guard = 0; !reader.ParFileEnd() && guard < 100000; ++guard) {
        // The statement end has to be tested before the character is taken, because the current
        // character is 0 there and would land in the output as a NUL.
        if (reader.ParStmtEnd()) {
            out += '|';
            reader.ParStmtNext();
            continue;
        }
        out += reader.ParCharCurrent();
        reader.ParCharNext();
    }
    return out;
}

// The text is a std::string so that cases with embedded NULs can give an explicit length. With
// keepControls 0 a NUL becomes a blank; with 1 it is skipped while tabs and line ends survive.
struct ReadCase {
    const char* what;
    std::string text;
    ParMode mode;
    short keepControls;
    std::string expected;
};

TEST(ParSource, StatementReading) {
    // A '|' stands for a terminator that was really read. "a}b" has no line end and so renders
    // without one, and "a{b;c\nd;" gives just "a" because the text runs out inside the comment,
    // which swallows both semicolons.
    const ReadCase cases[] = {
        {"comment spans the line end", "ab{x\ny}c\n", ParModeLine, 0, "abc|"},
        {"a comment-only line is no statement", "{note}\nx\n", ParModeLine, 0, "x|"},
        {"an empty line is an empty statement", "a\n\nb\n", ParModeLine, 0, "a||b|"},
        {"comment after content keeps the terminator", "a{c}\nb\n", ParModeLine, 0, "a|b|"},
        {"first statement with a later comment", "a{c};b;", ParModeStatement, 0, "a|b|"},
        {"nested braces", "a{x{y}z}b;", ParModeStatement, 0, "ab|"},
        {"line end inside a statement is a blank", "a\nb;", ParModeStatement, 0, "a b|"},
        {"line end kept", "a\nb;", ParModeStatement, 1, "a\nb|"},
        {"a closing brace outside a comment is ordinary", "a}b", ParModeLine, 0, "a}b"},
        {"unbalanced opening brace comments out the rest", "a{b;c\nd;", ParModeStatement, 0, "a"},
        {"controls become blanks", std::string("a\tb\0c;", 6), ParModeStatement, 0, "a b c|"},
        {"kept controls, NUL skipped", std::string("a\tb\0c;", 6), ParModeStatement, 1, "a\tbc|"},
        {"semicolon is ordinary in line mode", "a;b\n", ParModeLine, 0, "a;b|"},
        {"any mode other than 1 ends statements at ';'", "a\nb;", static_cast<ParMode>(7), 0,
         "a b|"},
        {"high bytes are ordinary", "\xE9t\xE9\n", ParModeLine, 0, "\xE9t\xE9|"},
        {"empty text", "", ParModeLine, 0, ""},
        {"text of terminators only", "\n\n", ParModeLine, 0, "||"},
    };
    for (const auto& c : cases) {
        auto text = MakeText(c.text);
        ParSource reader(nullptr);
        ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), c.mode, 0, c.keepControls)) << c.what;
        EXPECT_EQ(c.expected, Render(reader)) << c.what;
        EXPECT_EQ(0, reader.ParCharCurrent()) << c.what;
        reader.ParClose();
    }
}

TEST(ParSource, ClosedReaderDeliversNothing) {
    // Before the first ParOpen the reader behaves as if it stood at the end of a text: moves have
    // no effect and both end tests give 1.
    ParSource reader(nullptr);
    EXPECT_EQ(1, reader.ParFileEnd());
    EXPECT_EQ(1, reader.ParStmtEnd());
    reader.ParCharNext();
    reader.ParCharNextEscape();
    reader.ParStmtNext();
    reader.ParSeek(5);
    reader.ParBackspace();
    EXPECT_EQ(0, reader.ParCharCurrent());
    EXPECT_EQ(1, reader.ParFileEnd());
    // The old content shows that a failed ParToken still writes an empty string, whereas a failed
    // ParShort leaves its output alone.
    char buffer[8] = "zzz";
    EXPECT_EQ(0, reader.ParToken(buffer, *reader.ParCharsAllGet(), 7));
    EXPECT_STREQ("", buffer);
    short value = 77;
    EXPECT_EQ(0, reader.ParShort(&value));
    EXPECT_EQ(77, value);
}

TEST(ParSource, ReadingPastTheEndIsHarmless) {
    auto text = MakeText("ab");
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeLine, 0, 0));
    // Fifteen moves on a two-character text: each kind of move is repeated at the end and has to
    // stay there.
    for (int i = 0; i < 5; ++i) {
        reader.ParCharNext();
        reader.ParStmtNext();
        reader.ParCharNextEscape();
    }
    EXPECT_EQ(0, reader.ParCharCurrent());
    EXPECT_EQ(1, reader.ParFileEnd());
    EXPECT_EQ(1, reader.ParStmtEnd());
}

TEST(ParSource, RawReadingDeliversEverything) {
    auto text = MakeText(std::string("x{a}\n;\0", 7));
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0));
    EXPECT_EQ('x', reader.ParCharCurrent());
    std::string got;
    // ParCharNextEscape steps one raw byte at a time, so braces, line ends and terminators are
    // delivered like ordinary characters.
    for (int i = 0; i < 6; ++i) {
        reader.ParCharNextEscape();
        got += reader.ParCharCurrent();
    }
    EXPECT_EQ(std::string("{a}\n;\0", 6), got);
    // The current character is now the text's own last NUL, which looks the same as the 0 given at
    // the end. Only ParFileEnd tells the two apart.
    EXPECT_EQ(0, reader.ParFileEnd());
    reader.ParCharNextEscape();
    EXPECT_EQ(0, reader.ParCharCurrent());
    EXPECT_EQ(1, reader.ParFileEnd());
}

TEST(ParSource, TellSeekAndBackspace) {
    auto text = MakeText("abc def;ghi;");
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0));
    EXPECT_EQ(0, reader.ParTell());
    char token[16];
    ASSERT_EQ(1, reader.ParToken(token, *reader.ParCharsSrcNameGet(), 15));
    EXPECT_STREQ("abc", token);
    EXPECT_EQ(' ', reader.ParCharCurrent());
    // The token covers offsets 0 to 2, and the reader is left on the blank at 3.
    EXPECT_EQ(3, reader.ParTell());
    // Backspace undoes the whole token, not one character: the offset goes from 3 back to 0.
    reader.ParBackspace();
    EXPECT_EQ('a', reader.ParCharCurrent());
    EXPECT_EQ(0, reader.ParTell());

    reader.ParSeek(8);
    EXPECT_EQ('g', reader.ParCharCurrent());
    EXPECT_EQ(0, reader.ParStmtEnd());
    reader.ParSeek(7); // on the terminator: an empty statement ends at once
    EXPECT_EQ(1, reader.ParStmtEnd());
    EXPECT_EQ(0, reader.ParFileEnd());
    // Offsets outside the text are clamped: 100 goes to the end and -5 to the first character.
    reader.ParSeek(100);
    EXPECT_EQ(1, reader.ParFileEnd());
    EXPECT_EQ(0, reader.ParCharCurrent());
    reader.ParSeek(-5);
    EXPECT_EQ('a', reader.ParCharCurrent());
    EXPECT_EQ(0, reader.ParFileEnd());
}

TEST(ParSource, SeekKeepsTheCommentDepth) {
    auto text = MakeText("{a}b{c}d;");
    ParSource reader(nullptr);
    // Opening already skips a leading comment, so the first character delivered is 'b' at offset
    // 3.
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0));
    EXPECT_EQ('b', reader.ParCharCurrent());
    // One step passes the whole comment "{c}", from offset 3 to 'd' at offset 7.
    reader.ParCharNext();
    EXPECT_EQ('d', reader.ParCharCurrent());
    // Seeking into the middle of a comment reads its inside as text, and its closing brace
    // as an ordinary character: the depth was 0 at the seek.
    reader.ParSeek(5);
    EXPECT_EQ('c', reader.ParCharCurrent());
    reader.ParCharNext();
    EXPECT_EQ('}', reader.ParCharCurrent());
}

TEST(ParSource, SeeksAcrossBlocks) {
    // 100 bytes are held in blocks of 16.
    std::string letters;
    for (int i = 0; i < 100; ++i) {
        letters += static_cast<char>('a' + i % 26);
    }
    auto text = MakeText(letters);
    // With a single block the seeks below would cross no boundary and prove nothing.
    ASSERT_GT(text->RamGetNumBlocks(), 1);
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeLine, 0, 0));
    // The offsets jump in both directions and sit on either side of block edges: 15 and 16, 31 and
    // 32, 63 and 64. After 99, the last character, the next step must give 0.
    for (int offset : {99, 0, 50, 15, 16, 17, 31, 32, 98, 1, 64, 63}) {
        reader.ParSeek(offset);
        EXPECT_EQ(letters[offset], reader.ParCharCurrent()) << offset;
        EXPECT_EQ(offset, reader.ParTell());
        reader.ParCharNextEscape();
        EXPECT_EQ(offset + 1 < 100 ? letters[offset + 1] : '\0', reader.ParCharCurrent()) << offset;
    }
}

TEST(ParSource, AnArrayWithoutBlocksReadsAsBlanks) {
    RamArray text;
    // The declared count of 5 still sets the length of the text. Each position reads as a blank,
    // and no '|' follows because there is no line end.
    text.RamInit(nullptr, 5); // never allocated
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, &text, ParModeLine, 0, 0));
    EXPECT_EQ("     ", Render(reader));
}

// The after field is the character the reader stands on once the call returns, which shows how
// much the token consumed; '\0' means a statement or file end.
struct TokenCase {
    const char* what;
    const char* text;
    const char* set; // null: the source-name set; "": every character
    short maximum;
    short result;
    const char* token;
    char after;
};

TEST(ParSource, Tokens) {
    // A token stops at the first character outside its set, at a statement end or at the maximum:
    // "abcdef" with maximum 4 gives "abcd" and leaves 'e'. Result 0 goes with an empty token. The
    // byte E9 ends the token "ab" even though the set's text names it.
    const TokenCase cases[] = {
        {"source name", "x1/y_2+3;", nullptr, 63, 1, "x1/y_2", '+'},
        {"leading blanks skipped", "   abc def;", nullptr, 63, 1, "abc", ' '},
        {"no member at the start", "+abc;", nullptr, 63, 0, "", '+'},
        {"every character up to a blank", "a+b=c d;", "", 63, 1, "a+b=c", ' '},
        {"every character up to the statement end", "a+b;c", "", 63, 1, "a+b", '\0'},
        {"cut at the maximum", "abcdef;", nullptr, 4, 1, "abcd", 'e'},
        {"maximum 0", "abc;", nullptr, 0, 0, "", 'a'},
        {"own set", "aabbc;", "ab", 63, 1, "aabb", 'c'},
        {"bytes above 127 are never members", "ab\xE9;", "ab\xE9", 63, 1, "ab", '\xE9'},
        {"at the file end", "", nullptr, 63, 0, "", '\0'},
    };
    for (const auto& c : cases) {
        auto text = MakeText(c.text);
        ParSource reader(nullptr);
        ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0)) << c.what;
        // A copy is taken so that ParCharSetInit changes this local set and not the one the reader
        // hands out.
        ParCharSet set = *reader.ParCharsSrcNameGet();
        if (c.set) {
            reader.ParCharSetInit(&set, c.set, 64);
        }
        // 64 bytes hold the largest maximum used, 63, plus the terminator. The fill with 'z' makes
        // a missing terminator visible.
        char buffer[64];
        std::memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(c.result, reader.ParToken(buffer, set, c.maximum)) << c.what;
        EXPECT_STREQ(c.token, buffer) << c.what;
        EXPECT_EQ(c.after, reader.ParCharCurrent()) << c.what;
    }
}

TEST(ParSource, CutTokenContinuesAtTheNextCall) {
    auto text = MakeText("abcdef;");
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0));
    char buffer[8];
    ASSERT_EQ(1, reader.ParToken(buffer, *reader.ParCharsSrcNameGet(), 4));
    EXPECT_STREQ("abcd", buffer);
    // Both calls return 1, so the result does not reveal that a token was cut. A caller has to
    // look at where the reader stands: on 'e' after the first call, at the statement end after the
    // second.
    ASSERT_EQ(1, reader.ParToken(buffer, *reader.ParCharsSrcNameGet(), 4));
    EXPECT_STREQ("ef", buffer);
    EXPECT_EQ(1, reader.ParStmtEnd());
}

TEST(ParSource, CharacterSets) {
    ParSource reader(nullptr);
    ParCharSet set;
    // An empty text means every character, not none, and is recorded in the any flag.
    reader.ParCharSetInit(&set, "", 10);
    EXPECT_EQ(1, set.any);
    reader.ParCharSetInit(&set, "A", 0); // capacity 0: an empty text
    EXPECT_EQ(1, set.any);
    reader.ParCharSetInit(&set, "AB C", 2); // only the first two bytes count
    EXPECT_EQ(0, set.any);
    // A word holds 16 characters: the index is code / 16 and the bit is code % 16, so 65 gives
    // word 4, bit 1.
    EXPECT_EQ((1u << 1) | (1u << 2), set.members[4]); // 'A' 65 and 'B' 66: word 4, bits 1, 2
    EXPECT_EQ(0u, set.members[2]);                    // no blank
    const ParCharSet* numbers = reader.ParCharsNumGet();
    EXPECT_EQ(0, numbers->any);
    EXPECT_EQ(1, reader.ParCharsAllGet()->any);
    EXPECT_EQ(0, reader.ParCharsSrcNameGet()->any);
    // '-' is 45 (word 2, bit 13), 'H' is 72 (word 4, bit 8).
    EXPECT_NE(0, numbers->members[2] & (1u << 13));
    // 'H' belongs to the number set because it ends hexadecimal numbers; without it "12H" would
    // break off after the digits.
    EXPECT_NE(0, numbers->members[4] & (1u << 8));
    EXPECT_EQ(0, numbers->members[4] & (1u << 7)); // 'G'
}

TEST(ParSource, ShortNumbers) {
    auto text = MakeText("12H -42 abc;");
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0));
    short value = 0;
    StrStringError();
    ASSERT_EQ(1, reader.ParShort(&value));
    // ParShort takes the 'H' into its token but converts in decimal, so "12H" gives 12 and raises
    // the string error. ParLong reads the same text as 18.
    EXPECT_EQ(12, value);
    EXPECT_EQ(1, StrStringError());
    ASSERT_EQ(1, reader.ParShort(&value));
    EXPECT_EQ(-42, value);
    EXPECT_EQ(0, StrStringError());
    value = 5;
    // The blank before "abc" is skipped even though the call fails. Lower-case 'a' is not in the
    // number set, so the reader stays on it and the value is untouched.
    EXPECT_EQ(0, reader.ParShort(&value));
    EXPECT_EQ(5, value);
    EXPECT_EQ('a', reader.ParCharCurrent());
}

struct LongCase {
    const char* text;
    short result;
    int32_t value;
};

TEST(ParSource, LongNumbers) {
    // A final H or B selects base 16 or 2: "1FH" is 16 + 15 = 31 and "101B" is 4 + 1 = 5.
    // Conversion stops at the first digit the base does not know, so "19B" gives 1 and "12A3"
    // gives 12. Values wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1, FFFFFFFFH gives -1.
    // "H" and "-" consist of number characters, so they succeed with value 0.
    const LongCase cases[] = {
        {"12H;", 1, 18}, {"1FH;", 1, 31},   {"101B;", 1, 5},       {"-12;", 1, -12},
        {"19B;", 1, 1},  {"-1AH;", 1, -26}, {"7;", 1, 7},          {"H;", 1, 0},
        {"-;", 1, 0},    {"12A3;", 1, 12},  {"4294967297;", 1, 1}, {"FFFFFFFFH;", 1, -1},
        {"abc;", 0, 99}, {";", 0, 99},
    };
    for (const auto& c : cases) {
        auto text = MakeText(c.text);
        ParSource reader(nullptr);
        ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0)) << c.text;
        // 99 is kept when no number is found, which separates a failure from a number that
        // converts to 0.
        int32_t value = 99;
        EXPECT_EQ(c.result, reader.ParLong(&value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(ParSource, BackspaceAfterANumber) {
    auto text = MakeText("ab 123;");
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0));
    reader.ParCharNext();
    reader.ParCharNext();
    int32_t value = 0;
    ASSERT_EQ(1, reader.ParLong(&value));
    EXPECT_EQ(123, value);
    // Backspace returns to where ParLong was called, before the blank it skipped: offset 2, not
    // offset 3 where the digits begin.
    reader.ParBackspace();
    EXPECT_EQ(' ', reader.ParCharCurrent());
    EXPECT_EQ(2, reader.ParTell());
}

// Gives each test its own temporary directory, which is removed with its files when the fixture is
// destroyed.
class ParSourceFile : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir.path().toStdString() + "/" + name;
        // Binary mode writes the bytes unchanged, so NULs and line ends reach the reader exactly
        // as given.
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ParSourceFile, ReadsAFile) {
    std::string big;
    // The statements add up to 25890 bytes (60 + 630 + 7200 + 18000 for one to four digits), so
    // this text is far longer than the others here.
    for (int i = 0; i < 3000; ++i) {
        big += "stmt" + std::to_string(i) + ";";
    }
    FilePath file;
    ASSERT_EQ(1, file.FileStringSet(write("big.txt", big).c_str()));
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(&file, 0, nullptr, ParModeStatement, 0, 0));
    int statements = 0;
    std::string last;
    while (!reader.ParFileEnd()) {
        char token[32];
        if (reader.ParToken(token, *reader.ParCharsSrcNameGet(), 31)) {
            last = token;
        }
        // ParStmtEnd also gives 1 at the file end, so the second condition limits the count to
        // statements closed by a ';'.
        if (reader.ParStmtEnd() && !reader.ParFileEnd()) {
            ++statements;
        }
        reader.ParStmtNext();
    }
    EXPECT_EQ(3000, statements);
    EXPECT_EQ("stmt2999", last);
    reader.ParClose();
    // A reader may be opened again.
    ASSERT_EQ(0, reader.ParOpen(&file, 0, nullptr, ParModeStatement, 0, 0));
    EXPECT_EQ('s', reader.ParCharCurrent());
}

TEST_F(ParSourceFile, EmptyFileIsAnEmptyText) {
    FilePath file;
    ASSERT_EQ(1, file.FileStringSet(write("empty.txt", "").c_str()));
    ParSource reader(nullptr);
    // An empty file opens successfully with 0, unlike an unreadable one, which gives -1; the
    // reader simply starts at the file end.
    ASSERT_EQ(0, reader.ParOpen(&file, 0, nullptr, ParModeLine, 0, 0));
    EXPECT_EQ(1, reader.ParFileEnd());
    EXPECT_EQ(0, reader.ParCharCurrent());
}

TEST_F(ParSourceFile, TextWithNulBytes) {
    FilePath file;
    ASSERT_EQ(1, file.FileStringSet(write("nul.txt", std::string("a\0b\n\0\0\n", 7)).c_str()));
    ParSource reader(nullptr);
    ASSERT_EQ(0, reader.ParOpen(&file, 0, nullptr, ParModeLine, 0, 0));
    // The NULs neither end the text nor disappear: with controls not kept, each of the three
    // becomes a blank.
    EXPECT_EQ("a b|  |", Render(reader));
}

TEST_F(ParSourceFile, UnreadableFilesFail) {
    auto text = MakeText("old;");
    const std::string base = dir.path().toStdString();
    FilePath missing;
    ASSERT_EQ(1, missing.FileStringSet((base + "/missing.txt").c_str()));
    // A directory opens as a stream on Linux, but cannot be read.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    FilePath directory;
    ASSERT_EQ(1, directory.FileStringSet((base + "/folder.txt").c_str()));

    ParSource reader(nullptr);
    // The two files fail at different stages: the missing one cannot be opened, the directory
    // opens but fails on reading.
    for (FilePath* file : {&missing, &directory}) {
        // A working text is opened first in each round, so the checks below show that the failed
        // open also gave up the earlier text.
        ASSERT_EQ(0, reader.ParOpen(nullptr, 0, text.get(), ParModeStatement, 0, 0));
        EXPECT_EQ(-1, reader.ParOpen(file, 0, nullptr, ParModeStatement, 0, 0))
            << file->FileStringGet();
        // The failed open left the reader closed.
        EXPECT_EQ(1, reader.ParFileEnd());
        EXPECT_EQ(1, reader.ParStmtEnd());
        EXPECT_EQ(0, reader.ParCharCurrent());
    }
    // With neither a file nor an array there is nothing to read, which counts as a failure and not
    // as an empty text.
    EXPECT_EQ(-1, reader.ParOpen(nullptr, 0, nullptr, ParModeStatement, 0, 0));
}

TEST_F(ParSourceFile, ChoosingAFileFails) {
    FilePath named;
    ASSERT_EQ(1, named.FileStringSet(write("named.txt", "a;").c_str()));
    FilePath unnamed;
    ParSource reader(nullptr);
    EXPECT_EQ(-1, reader.ParOpen(&unnamed, 0, nullptr, ParModeStatement, 0, 0));
    // A second argument of 1 fails even for a named, readable file. The last line opens the same
    // file with 0, so the argument and not the file causes the failure.
    EXPECT_EQ(-1, reader.ParOpen(&named, 1, nullptr, ParModeStatement, 0, 0));
    EXPECT_EQ(1, reader.ParFileEnd());
    EXPECT_EQ(0, reader.ParOpen(&named, 0, nullptr, ParModeStatement, 0, 0));
}

} // namespace
