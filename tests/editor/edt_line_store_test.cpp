// The line store on its own, measuring every character 10 units wide (a line break 0), so that
// the tables can say exactly where lines wrap.
#include "editor/edt_line_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class FixedStore : public EdtLineStore {
public:
    explicit FixedStore(int32_t width) : widthAvailable(width) {}
    int32_t widthAvailable;

protected:
    int32_t TextWidth(const char* text, short n) override {
        int32_t width = 0;
        for (short i = 0; i < n && text[i]; ++i)
            width += text[i] == '\n' ? 0 : 10;
        return width;
    }
    int32_t WidthAvailable() override { return widthAvailable; }
};

std::vector<std::string> linesOf(EdtLineStore& store) {
    std::vector<std::string> lines;
    for (int32_t i = 0; EdtLine* line = store.Line(i, false); ++i)
        lines.emplace_back(line->text ? std::string(line->text, size_t(line->length)) : "");
    return lines;
}

using Lines = std::vector<std::string>;

// Everything replaced by the text, as EdtSet does.
void set(EdtLineStore& store, const char* text) {
    store.SelectionReset();
    ASSERT_EQ(1, store.Replace(text, -1, EdtPosition{0, 0}, EdtPosition{32767, 32767}));
}

int32_t sumOfLengths(EdtLineStore& store) {
    int32_t total = 0;
    for (int32_t i = 0; EdtLine* line = store.Line(i, false); ++i)
        total += line->length;
    return total;
}

} // namespace

// A line fits while it is narrower than the width: 100 units take 9 characters.
TEST(EdtLineStore, TextsWrapAtTheWidth) {
    const struct {
        const char* text;
        int32_t width;
        Lines lines;
    } cases[] = {
        {"", 100, {""}},
        {"short", 100, {"short"}},
        {"abc\n", 100, {"abc\n", ""}},
        {"abc\ndef", 100, {"abc\n", "def"}},
        // A line that ends in a space keeps it, the next word moves down.
        {"aaaa bbbb cccc", 100, {"aaaa bbbb ", "cccc"}},
        {"aa bb cc dd ee ff", 100, {"aa bb cc ", "dd ee ff"}},
        // A word wider than the line is broken without a space.
        {"abcdefghijklmnop", 100, {"abcdefghi", "jklmnop"}},
        {"abcdefghijklmnopqrstuvwxyz", 100, {"abcdefghi", "jklmnopqr", "stuvwxyz"}},
        {"aaaaaaaaaaaa bb", 100, {"aaaaaaaaa", "aaa bb"}},
        // Paragraphs keep their own lines.
        {"aaaa bbbb cccc\nxx\n", 100, {"aaaa bbbb ", "cccc\n", "xx\n", ""}},
        {"\n\n", 100, {"\n", "\n", ""}},
        // A character too wide for the line stays on a line of its own.
        {"ab", 5, {"a", "b"}},
    };
    for (const auto& c : cases) {
        FixedStore store(c.width);
        set(store, c.text);
        EXPECT_EQ(c.lines, linesOf(store)) << c.text;
        EXPECT_EQ(int32_t(strlen(c.text)), store.count) << c.text;
        EXPECT_EQ(store.count, sumOfLengths(store)) << c.text;
    }
}

TEST(EdtLineStore, ReflowFollowsANewWidth) {
    FixedStore store(100);
    set(store, "aa bb cc dd ee ff\nend");
    ASSERT_EQ((Lines{"aa bb cc ", "dd ee ff\n", "end"}), linesOf(store));
    store.widthAvailable = 70;
    store.ReflowAll();
    EXPECT_EQ((Lines{"aa bb ", "cc dd ", "ee ff\n", "end"}), linesOf(store));
    store.widthAvailable = 1000;
    store.ReflowAll();
    EXPECT_EQ((Lines{"aa bb cc dd ee ff\n", "end"}), linesOf(store));
    EXPECT_EQ(21, store.count);
}

TEST(EdtLineStore, WithoutAWidthNothingIsLaidOut) {
    FixedStore store(0);
    set(store, "aa bb cc dd ee ff");
    EXPECT_EQ((Lines{"aa bb cc dd ee ff"}), linesOf(store));
}

// Replacing ranges, from (line, column) to (line, column), in a store of 100 units.
TEST(EdtLineStore, ReplacingAcrossLinesAndBreaks) {
    const struct {
        const char* before;
        EdtPosition from, to;
        const char* text;
        Lines after;
    } cases[] = {
        {"abc\ndef", {0, 1}, {0, 2}, "X", {"aXc\n", "def"}},
        // Deleting a line break joins the paragraphs.
        {"abc\ndef", {0, 3}, {1, 0}, "", {"abcdef"}},
        {"abc\ndef\nghi", {0, 1}, {2, 1}, "", {"ahi"}},
        {"abc\ndef\nghi", {0, 1}, {2, 1}, "1\n2", {"a1\n", "2hi"}},
        // A break in a paragraph: the rest of it on a new line, the paragraphs below each keep
        // their own lines.
        {"abcdef\nxy\nz", {0, 3}, {0, 3}, "\n", {"abc\n", "def\n", "xy\n", "z"}},
        {"aaaa bbbb cccc\nxy", {0, 2}, {0, 2}, "\n", {"aa\n", "aa bbbb ", "cccc\n", "xy"}},
        // Text typed into the first line of a wrapped paragraph pushes words down.
        {"aaaa bbbb cccc", {0, 0}, {0, 0}, "zz ", {"zz aaaa ", "bbbb cccc"}},
        // Text removed from the first line pulls the next line's first word up.
        {"aaaa bbbb cccc", {0, 0}, {0, 5}, "", {"bbbb cccc"}},
        // Past the end: at the end.
        {"ab", {0, 9}, {7, 9}, "c", {"abc"}},
        {"", {3, 0}, {3, 0}, "x", {"x"}},
    };
    for (const auto& c : cases) {
        FixedStore store(100);
        set(store, c.before);
        store.selectionStart = c.from;
        store.selectionEnd = c.to;
        store.anchor = c.from;
        ASSERT_EQ(1, store.Replace(c.text, -1, c.from, c.to)) << c.before;
        EXPECT_EQ(c.after, linesOf(store)) << c.before << " <- " << c.text;
        EXPECT_EQ(store.count, sumOfLengths(store)) << c.before;
    }
}

TEST(EdtLineStore, ThePositionsFollowWrappingAndPulling) {
    FixedStore store(1000);
    set(store, "aaaa bbbb cccc");
    // The caret inside "cccc" goes down with the word when the width shrinks, and comes up
    // with it again.
    store.anchor = store.selectionStart = EdtPosition{0, 0};
    store.selectionEnd = EdtPosition{0, 12};
    store.widthAvailable = 100;
    store.ReflowAll();
    ASSERT_EQ((Lines{"aaaa bbbb ", "cccc"}), linesOf(store));
    EXPECT_EQ((EdtPosition{1, 2}), store.selectionEnd);
    EXPECT_EQ((EdtPosition{0, 0}), store.anchor);
    store.widthAvailable = 1000;
    store.ReflowAll();
    EXPECT_EQ((Lines{"aaaa bbbb cccc"}), linesOf(store));
    EXPECT_EQ((EdtPosition{0, 12}), store.selectionEnd);

    // A replaced range collapses the selection to its start; the typed word pushes the rest
    // of the line down.
    store.widthAvailable = 100;
    store.ReflowAll();
    store.anchor = store.selectionStart = store.selectionEnd = EdtPosition{0, 5};
    ASSERT_EQ(1, store.Replace("cc ", -1, EdtPosition{0, 5}, EdtPosition{0, 5}));
    EXPECT_EQ((Lines{"aaaa cc ", "bbbb cccc"}), linesOf(store));
    EXPECT_EQ((EdtPosition{0, 5}), store.selectionStart);
    EXPECT_EQ((EdtPosition{0, 5}), store.anchor);
}

TEST(EdtLineStore, PositionsAreClamped) {
    FixedStore store(100);
    set(store, "abc\nde");
    const struct {
        EdtPosition in, out;
    } cases[] = {
        {{-1, 5}, {0, 0}}, {{0, -3}, {0, 0}}, {{0, 2}, {0, 2}},
        {{0, 4}, {0, 3}},  {{0, 99}, {0, 3}}, {{1, 1}, {1, 1}},
        {{1, 9}, {1, 2}},  {{2, 0}, {1, 2}},  {{900, 0}, {1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, store.Clamp(c.in)) << c.in.line << "," << c.in.column;
    FixedStore empty(100);
    EXPECT_EQ((EdtPosition{0, 0}), empty.Clamp(EdtPosition{4, 4}));
}

TEST(EdtLineStore, LinesAreFoundFromEitherEndAndCreatedOnRequest) {
    FixedStore store(100);
    set(store, "a\nb\nc\nd\ne");
    const char expected[] = "abcde";
    for (int32_t i : {4, 0, 2, 3, 1, 4, 0})
        EXPECT_EQ(expected[i], store.Line(i, false)->text[0]) << i;
    EXPECT_EQ(nullptr, store.Line(5, false));
    EXPECT_EQ(nullptr, store.Line(-1, true));
    EdtLine* created = store.Line(7, true);
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(8, store.LineCount());
    EXPECT_EQ(0, created->length);
    EXPECT_EQ(created, store.Line(7, false));
}

TEST(EdtLineStore, TruncationKeepsTheFirstCharacters) {
    const struct {
        const char* text;
        short n;
        Lines lines;
    } cases[] = {
        {"abcdef", 3, {"abc"}},
        {"abc\ndef\nghi", 4, {"abc\n", ""}},
        {"abc\ndef\nghi", 6, {"abc\n", "de"}},
        {"aaaa bbbb cccc", 12, {"aaaa bbbb ", "cc"}},
        {"abc", 0, {""}},
        {"abc", 9, {"abc"}},
    };
    for (const auto& c : cases) {
        FixedStore store(100);
        set(store, c.text);
        store.Truncate(c.n);
        store.ReflowAll();
        EXPECT_EQ(c.lines, linesOf(store)) << c.text << " " << c.n;
        EXPECT_EQ(store.count, sumOfLengths(store)) << c.text;
    }
}

TEST(EdtLineStore, RemovingTheLineBreaksJoinsTheParagraphs) {
    FixedStore store(100);
    set(store, "a\nb\nc");
    store.BreaksRemove();
    store.ReflowAll();
    EXPECT_EQ((Lines{"abc"}), linesOf(store));
    EXPECT_EQ(3, store.count);
}

TEST(EdtLineStore, LinesGrowWithRoomToSpare) {
    EdtLine line;
    EXPECT_EQ(0, line.Insert("", -1, 0));
    EXPECT_EQ(nullptr, line.text);
    EXPECT_EQ(3, line.Insert("abc", -1, 0));
    EXPECT_EQ(24, line.capacity);
    EXPECT_EQ(2, line.Insert("XY", 2, 99));
    EXPECT_STREQ("abcXY", line.text);
    char* kept = line.text;
    EXPECT_EQ(1, line.Insert("-", 1, -4));
    EXPECT_EQ(kept, line.text) << "moved in place while there is room";
    EXPECT_STREQ("-abcXY", line.text);
    EXPECT_EQ(0, line.Delete(4, 4));
    EXPECT_EQ(0, line.Delete(9, 12));
    EXPECT_EQ(2, line.Delete(4, 99));
    EXPECT_STREQ("-abc", line.text);
    EXPECT_EQ(4, line.length);
}
