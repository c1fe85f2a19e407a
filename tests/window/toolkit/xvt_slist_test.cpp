/*
 * These tests check the string list and the memory calls of the toolkit through their C interface.
 * Most list tests build a list with one of the three adding calls, walk it from the first element
 * to the null that ends it, and compare the collected texts, or texts with data, against the
 * expected order. A list is released by its own destroy call at the end of the test. The last test
 * covers allocation, clearing and resizing of raw blocks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/toolkit/xvt.h"

namespace {

// The texts and data of the list, in order.
std::vector<std::pair<std::string, intptr_t>> contents(SLIST list) {
    std::vector<std::pair<std::string, intptr_t>> all;
    for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e)) {
        // Starts at a value the tests do not store, so data left unwritten shows up as a mismatch.
        intptr_t data = -1;
        const char* text = xvt_slist_get(list, e, &data);
        all.emplace_back(text, data);
    }
    return all;
}

// Drops the data for tests that care about order alone.
std::vector<std::string> texts(SLIST list) {
    std::vector<std::string> all;
    for (const auto& entry : contents(list))
        all.push_back(entry.first);
    return all;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(XvtSlist, AddAtElementInsertsBeforeItAndAppendsWithoutOne) {
    SLIST list = xvt_slist_create();
    ASSERT_NE(nullptr, list);
    char text[] = "second";
    EXPECT_EQ(1, xvt_slist_add_at_elt(list, nullptr, text, 2));
    text[0] = 'X'; // each element owns a copy of its text
    EXPECT_EQ(1, xvt_slist_add_at_elt(list, nullptr, "third", 3));
    // Inserting before the current first element makes the new one the head, so the list reads
    // first, second, third although "first" was added last.
    EXPECT_EQ(1, xvt_slist_add_at_elt(list, xvt_slist_get_first(list), "first", 1));
    EXPECT_EQ(3, xvt_slist_count(list));
    const std::vector<std::pair<std::string, intptr_t>> expected = {
        {"first", 1}, {"second", 2}, {"third", 3}};
    EXPECT_EQ(expected, contents(list));
    xvt_slist_destroy(list);
}

TEST(XvtSlist, AddAtPositionCountsFromTheFrontAndAppendsOutOfRange) {
    SLIST list = xvt_slist_create();
    xvt_slist_add_at_pos(list, 0, "b", 0);
    xvt_slist_add_at_pos(list, 0, "a", 0);
    // Position 2 equals the count of the list a, b, so "d" is appended. The next call uses
    // position 2 again and puts "c" in front of "d". Positions 99 and -1 both append.
    xvt_slist_add_at_pos(list, 2, "d", 0);
    xvt_slist_add_at_pos(list, 2, "c", 0);
    xvt_slist_add_at_pos(list, 99, "e", 0);
    xvt_slist_add_at_pos(list, -1, "f", 0);
    EXPECT_EQ((Texts{"a", "b", "c", "d", "e", "f"}), texts(list));
    xvt_slist_destroy(list);
}

TEST(XvtSlist, SortedAddingFollowsByteOrderOrIgnoresCase) {
    // In byte order capitals come before small letters, as 'A' is 65 and 'a' is 97. Without case,
    // equal texts keep their order of arrival: b, a, B, A, b gives a, A, b, B, b. With unique set
    // as well, B, A and the last b are refused as duplicates.
    const struct {
        short unique;
        short caseSensitive;
        Texts sorted;
    } cases[] = {
        {0, 1, {"A", "B", "a", "b", "b"}},
        {1, 1, {"A", "B", "a", "b"}},
        {0, 0, {"a", "A", "b", "B", "b"}},
        {1, 0, {"a", "b"}},
    };
    for (const auto& c : cases) {
        SLIST list = xvt_slist_create();
        for (const char* text : {"b", "a", "B", "A", "b"})
            xvt_slist_add_sorted(list, text, 0, c.unique, c.caseSensitive);
        // The two flags are printed on failure to identify the case.
        EXPECT_EQ(c.sorted, texts(list)) << c.unique << c.caseSensitive;
        xvt_slist_destroy(list);
    }
}

TEST(XvtSlist, SortedAddingRefusesADuplicateOnlyWhenUnique) {
    SLIST list = xvt_slist_create();
    // The data values 1, 2 and 3 tell the equal texts apart, so the list shows which of the calls
    // took effect.
    EXPECT_EQ(1, xvt_slist_add_sorted(list, "Drawing", 1, 1, 1));
    EXPECT_EQ(0, xvt_slist_add_sorted(list, "Drawing", 2, 1, 1));
    EXPECT_EQ(1, xvt_slist_add_sorted(list, "Drawing", 3, 0, 1));
    // Equal texts keep the order they were added in.
    const std::vector<std::pair<std::string, intptr_t>> expected = {{"Drawing", 1}, {"Drawing", 3}};
    EXPECT_EQ(expected, contents(list));
    xvt_slist_destroy(list);
}

TEST(XvtSlist, DataIsReadAndChangedThroughTheElement) {
    SLIST list = xvt_slist_create();
    xvt_slist_add_at_elt(list, nullptr, "window", 7);
    SLIST_ELT elt = xvt_slist_get_first(list);
    // The pointer leads into the element itself, so writing through it changes what a later get
    // returns.
    intptr_t* data = xvt_slist_get_data(elt);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(7, *data);
    *data = 9;
    intptr_t read = 0;
    EXPECT_STREQ("window", xvt_slist_get(list, elt, &read));
    EXPECT_EQ(9, read);
    EXPECT_STREQ("window", xvt_slist_get(list, elt, nullptr));
    xvt_slist_destroy(list);
}

TEST(XvtSlist, RemovingUnlinksTheElementFromAnyPlace) {
    SLIST list = xvt_slist_create();
    for (const char* text : {"a", "b", "c", "d"})
        xvt_slist_add_at_elt(list, nullptr, text, 0);
    // The removals cover a middle element, then the head, then the tail: a, b, c, d becomes a, c,
    // d, then c, d, then c.
    SLIST_ELT second = xvt_slist_get_next(list, xvt_slist_get_first(list));
    EXPECT_EQ(1, xvt_slist_rem(list, second));
    EXPECT_EQ(1, xvt_slist_rem(list, xvt_slist_get_first(list)));
    EXPECT_EQ((Texts{"c", "d"}), texts(list));
    SLIST_ELT last = xvt_slist_get_next(list, xvt_slist_get_first(list));
    EXPECT_EQ(1, xvt_slist_rem(list, last));
    // The list still appends at its real end.
    xvt_slist_add_at_elt(list, nullptr, "e", 0);
    // If removing the tail left the list's end pointing at the old element, "e" would not appear
    // after "c".
    EXPECT_EQ((Texts{"c", "e"}), texts(list));
    EXPECT_EQ(2, xvt_slist_count(list));
    xvt_slist_destroy(list);
}

TEST(XvtSlist, ForeignElementsAndNullArgumentsAreRefused) {
    SLIST list = xvt_slist_create();
    SLIST other = xvt_slist_create();
    xvt_slist_add_at_elt(list, nullptr, "mine", 0);
    xvt_slist_add_at_elt(other, nullptr, "theirs", 0);
    // A valid element, but of another list: the calls have to check membership and not just null.
    SLIST_ELT foreign = xvt_slist_get_first(other);
    EXPECT_EQ(0, xvt_slist_add_at_elt(list, foreign, "x", 0));
    EXPECT_EQ(0, xvt_slist_rem(list, foreign));
    EXPECT_EQ(0, xvt_slist_add_at_elt(list, nullptr, nullptr, 0));
    EXPECT_EQ(0, xvt_slist_add_sorted(nullptr, "x", 0, 0, 0));
    EXPECT_EQ(0, xvt_slist_rem(list, nullptr));
    // The counts confirm that the refused calls changed neither list.
    EXPECT_EQ(1, xvt_slist_count(list));
    EXPECT_EQ(1, xvt_slist_count(other));
    EXPECT_EQ(0, xvt_slist_count(nullptr));
    EXPECT_EQ(nullptr, xvt_slist_get_first(nullptr));
    EXPECT_EQ(nullptr, xvt_slist_get(list, nullptr, nullptr));
    EXPECT_EQ(nullptr, xvt_slist_get_data(nullptr));
    xvt_slist_destroy(nullptr);
    xvt_slist_destroy(list);
    xvt_slist_destroy(other);
}

TEST(XvtMem, ZeroSizedBlocksAreRealAndZallocClears) {
    // The C standard lets malloc(0) return null, which a caller could take for a failed
    // allocation; this call has to return a block that can be freed.
    void* empty = xvt_mem_alloc(0);
    EXPECT_NE(nullptr, empty);
    xvt_mem_free(empty);
    auto* block = static_cast<unsigned char*>(xvt_mem_zalloc(64));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(0, block[i]);
    block[63] = 5;
    // Growing from 64 to 4096 bytes may move the block, so the returned pointer replaces the old
    // one. The last byte of the old size must survive the move.
    block = static_cast<unsigned char*>(xvt_mem_realloc(block, 4096));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(5, block[63]);
    xvt_mem_free(block);
    xvt_mem_free(nullptr);
}
