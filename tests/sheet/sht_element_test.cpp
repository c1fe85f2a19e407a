// The records of a sheet on their own: texts of elements, the lookup cache of a line with its
// counters and its trace, and the dense renumbering of inserts, removals and moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sheet/sht_element.h"
#include "support/trace_recorder.h"

namespace {

// A line of `count` elements with sizes 10 * index.
struct Line {
    // Find with its create flag set makes all the elements up to the last index in one call. The
    // sizes are taken from the first indices, so an element can still be recognised after
    // renumbering.
    explicit Line(short count) : line(ShtElementMake) {
        line.Find(static_cast<short>(count - 1), 1, 0);
        for (ShtElement* e = line.First(); e; e = line.After(e))
            e->size = static_cast<short>(10 * e->index);
    }
    // The sizes in list order, which tell where each element went.
    std::vector<short> sizes() {
        std::vector<short> out;
        for (ShtElement* e = line.First(); e; e = line.After(e))
            out.push_back(e->size);
        return out;
    }
    // Compares each index with its position from 0, so a gap, a duplicate or a swapped pair fails;
    // an empty line counts as dense.
    bool dense() {
        short n = 0;
        for (ShtElement* e = line.First(); e; e = line.After(e))
            if (e->index != n++)
                return false;
        return true;
    }
    ShtLine line;
};

TEST(ShtElement, AnOwnedTextIsACopyUpToTheLengthOrAZero) {
    ShtElement e;
    // Seven characters are offered but the zero sits at position 3, so the owned text stops there
    // with length 3.
    char text[] = "abc\0def";
    EXPECT_EQ(1, e.TextSet(1, text, 7));
    EXPECT_EQ(3, e.textLength) << "cut at the zero";
    EXPECT_NE(text, e.text);
    EXPECT_EQ(1, e.textOwned);
    text[0] = 'X';
    EXPECT_EQ('a', e.text[0]);
    EXPECT_EQ(0, e.TextSet(1, "abc", 3)) << "the same owned text again changes nothing";
    EXPECT_EQ(1, e.TextSet(1, "abd", 3));
}

TEST(ShtElement, ABorrowedTextKeepsTheCallersPointer) {
    ShtElement e;
    const char* text = "borrowed";
    EXPECT_EQ(1, e.TextSet(0, text, 8));
    EXPECT_EQ(text, e.text);
    EXPECT_EQ(0, e.textOwned);
    EXPECT_EQ(0, e.TextSet(0, text, 8));
    EXPECT_EQ(1, e.TextSet(0, nullptr, 0));
    EXPECT_EQ(nullptr, e.text);
    EXPECT_EQ(0, e.textLength);
}

TEST(ShtLineCache, AMissWalksFromTheNearestOfHeadLastFoundAndTail) {
    // A line of 100 with the last element found at 60: below 30 from the head, below 60
    // backwards from it, below 80 forwards from it, else backwards from the tail.
    struct Case {
        short target;
        uint32_t steps;
    };
    // With the last found at 60, target 29 lies under half of it and costs 29 links from the head,
    // while 30 costs 60 - 30 = 30 backwards. The middle between 60 and the tail at 99 is 79.5: 79
    // costs 19 forwards, 80 costs 99 - 80 = 19 from the tail.
    const Case cases[] = {{20, 20}, {29, 29}, {30, 30}, {40, 20}, {59, 1},
                          {61, 1},  {79, 19}, {80, 19}, {90, 9},  {99, 0}};
    for (const Case& c : cases) {
        // Each case needs a new line, as a lookup moves the last found element. The counters are
        // shared by all lines and are reset after the lookup of 60, so only the target is counted.
        Line l(100);
        ASSERT_NE(nullptr, l.line.Find(60, 0, 0));
        ShtLookupStatsReset();
        ShtElement* found = l.line.Find(c.target, 0, 0);
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(c.target, found->index);
        const ShtLookupStats stats = ShtLookupStatsGet();
        EXPECT_EQ(1u, stats.misses) << c.target;
        EXPECT_EQ(c.steps, stats.steps) << c.target;
        EXPECT_EQ(100u, stats.lengthSum);
    }
}

TEST(ShtLineCache, SteppingForwardAndBackCostsOneLinkEach) {
    Line l(50);
    l.line.Find(0, 0, 0);
    ShtLookupStatsReset();
    for (short i = 1; i < 50; ++i)
        l.line.Find(i, 0, 0);
    for (short i = 48; i >= 0; --i)
        l.line.Find(i, 0, 0);
    // Forwards, 1 to 48 cost one link each and 49 costs none; backwards, 48 to 0 cost one each.
    // That is 48 + 49 = 97 links for 98 misses.
    const ShtLookupStats stats = ShtLookupStatsGet();
    EXPECT_EQ(0u, stats.hits);
    EXPECT_EQ(98u, stats.misses);
    EXPECT_EQ(97u, stats.steps) << "the last element is reached from the tail, for nothing";
}

TEST(ShtLineCache, TheLastFoundAndTheCurrentElementAreHits) {
    Line l(100);
    ShtElement* current = l.line.Find(10, 0, 0);
    l.line.CurrentSet(current);
    l.line.Find(70, 0, 0);
    ShtLookupStatsReset();
    EXPECT_EQ(70, l.line.Find(70, 0, 0)->index);
    EXPECT_EQ(current, l.line.Find(10, 0, 0));
    // This second lookup of 70 tells whether the hit on 10 replaced the last found element: if it
    // had, 70 would miss and the hits would stop at 2.
    EXPECT_EQ(70, l.line.Find(70, 0, 0)->index) << "a hit on the current one keeps the last found";
    const ShtLookupStats stats = ShtLookupStatsGet();
    EXPECT_EQ(3u, stats.hits);
    EXPECT_EQ(0u, stats.misses);
}

TEST(ShtLineCache, RandomAccessFindsEveryIndex) {
    Line l(300);
    uint32_t seed = 12345;
    ShtLookupStatsReset();
    for (int i = 0; i < 1000; ++i) {
        // The unsigned product wraps, so the same seed gives the same sequence in every run. The
        // low eight bits are dropped, as they repeat with short periods in such a generator.
        seed = seed * 1103515245u + 12345u;
        const short index = static_cast<short>((seed >> 8) % 300);
        const uint32_t before = ShtLookupStatsGet().steps;
        ShtElement* found = l.line.Find(index, 0, 0);
        ASSERT_NE(nullptr, found);
        ASSERT_EQ(index, found->index);
        EXPECT_LE(ShtLookupStatsGet().steps - before, 150u) << "no walk crosses half the line";
    }
    const ShtLookupStats stats = ShtLookupStatsGet();
    EXPECT_EQ(1000u, stats.hits + stats.misses);
    EXPECT_EQ(300u * stats.misses, stats.lengthSum);
}

TEST(ShtLineCache, TheCountersAreTracedAndRestartedAfter2000) {
    Line l(100);
    TraceRecorder trace;
    l.line.Find(10, 0, 0);
    ShtLookupStatsReset();
    for (int i = 0; i < 2000; ++i)
        l.line.Find(10, 0, 0);
    EXPECT_TRUE(trace.texts("ShtStats").empty()) << "2000 is not yet more than 1999";
    // The check comes before the counting: this lookup finds 2000 counted, traces them, restarts
    // and then counts itself.
    l.line.Find(10, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"Cache: Hits: 2000  Misses: 0  Avg Miss: 0  Pct Miss: 0"}),
              trace.texts("ShtStats"));
    EXPECT_EQ(1u, ShtLookupStatsGet().hits) << "restarted, then counted the lookup";

    // Alternating 10 and 30: forwards 20 links from 10, then 10 from the head.
    trace.clear();
    ShtLookupStatsReset();
    for (int i = 0; i < 1000; ++i) {
        l.line.Find(30, 0, 0);
        l.line.Find(10, 0, 0);
    }
    l.line.Find(30, 0, 0);
    // A thousand walks of 20 and a thousand of 10 give 30000 links over 2000 misses, 15 on
    // average, which is also 15 percent of a line of 100.
    EXPECT_EQ(
        (std::vector<std::string>{"Cache: Hits: 0  Misses: 2000  Avg Miss: 15  Pct Miss: 15"}),
        trace.texts("ShtStats"));
}

TEST(ShtLine, FindWithCreateMakesEveryElementUpToTheIndex) {
    ShtLine line(ShtElementMake);
    // Without the create flag a missing index gives null; a negative index gives null even with
    // it. The third argument becomes the size of each element made.
    EXPECT_EQ(nullptr, line.Find(3, 0, 77));
    EXPECT_EQ(nullptr, line.Find(-1, 1, 77));
    ShtElement* made = line.Find(3, 1, 77);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(3, made->index);
    EXPECT_EQ(4, line.Count());
    for (ShtElement* e = line.First(); e; e = line.After(e))
        EXPECT_EQ(77, e->size);
}

TEST(ShtLine, InsertRemoveAndMoveKeepTheIndicesDense) {
    struct Case {
        const char* what;
        std::function<void(ShtLine&)> change;
        std::vector<short> sizes;
    };
    // All cases start from sizes 0, 10, 20, 30, and the target of a move is the index afterwards.
    // Move 1 to 5 takes out 10, pads positions 3 and 4 with elements of size 5 and puts 10 at 5. A
    // source past the end puts a new element at the target instead. Remove only unlinks; the
    // caller deletes.
    const std::vector<Case> cases = {
        {"insert at 1", [](ShtLine& l) { l.Insert(1, 5); }, {0, 5, 10, 20, 30}},
        {"insert past the end", [](ShtLine& l) { l.Insert(5, 5); }, {0, 10, 20, 30, 5, 5}},
        {"remove 1", [](ShtLine& l) { delete l.Remove(1); }, {0, 20, 30}},
        {"remove the last", [](ShtLine& l) { delete l.Remove(3); }, {0, 10, 20}},
        {"move 3 to 1", [](ShtLine& l) { l.Move(3, 1, 5); }, {0, 30, 10, 20}},
        {"move 0 to 2", [](ShtLine& l) { l.Move(0, 2, 5); }, {10, 20, 0, 30}},
        {"move 1 to 5", [](ShtLine& l) { l.Move(1, 5, 5); }, {0, 20, 30, 5, 5, 10}},
        {"move from past the end", [](ShtLine& l) { l.Move(7, 1, 5); }, {0, 5, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        Line l(4);
        c.change(l.line);
        EXPECT_EQ(c.sizes, l.sizes()) << c.what;
        EXPECT_TRUE(l.dense()) << c.what;
    }
}

TEST(ShtLine, RemovingTheCachedElementsMovesTheCacheOn) {
    Line l(5);
    l.line.CurrentSet(l.line.Find(2, 0, 0));
    delete l.line.Remove(2);
    EXPECT_EQ(30, l.line.Current()->size) << "to the next element";
    EXPECT_EQ(2, l.line.CurrentIndex());
    l.line.Find(3, 0, 0);
    l.line.CurrentSet(l.line.Find(3, 0, 0));
    // Element 40 is both the current and the last found one here. Remove has to move both off it,
    // or the lookups after the delete would follow a freed element.
    delete l.line.Remove(3);
    EXPECT_EQ(30, l.line.Current()->size) << "at the end, to the previous one";
    EXPECT_EQ(30, l.line.Find(2, 0, 0)->size);
    EXPECT_EQ(nullptr, l.line.Find(3, 0, 0));
}

} // namespace
