/*
 * Checks a sorting tree by inserting heap-allocated keyed elements, flattening the tree into a
 * DoubleList and reading the names back in list order. Insert asks the subclass's Compare which
 * side an element belongs on, so the two comparison classes decide the order seen at the end.
 * Ownership travels with the elements: the tree deletes those it still holds, and after Flatten
 * the list does. Elements report their destruction through a shared counter, which shows that each
 * is deleted once.
 */
#include "foundation/containers/sort_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The counter is borrowed, so it must outlive every element that points to it; with null,
// deletions go uncounted.
struct Keyed : DoubleListElement {
    Keyed(int key, std::string name, int* deleted = nullptr)
        : key(key), name(std::move(name)), deleted(deleted) {}
    ~Keyed() override {
        if (deleted)
            ++*deleted;
    }
    int key;
    std::string name;
    int* deleted;
};

// Ascending by key: 1 when the first key is greater.
class ByKey : public SortTree {
public:
    int compares = 0;
    // Insert passes the new element as first and the one already in the tree as second. Equal keys
    // answer 0, which puts the newcomer ahead of its equals.
    short Compare(DoubleListElement* first, DoubleListElement* second) override {
        ++compares;
        return static_cast<Keyed*>(first)->key > static_cast<Keyed*>(second)->key ? 1 : 0;
    }
};

// Descending, answering -1 for "before": anything but 1 places the first element before.
class ByKeyDescending : public SortTree {
public:
    short Compare(DoubleListElement* first, DoubleListElement* second) override {
        // With 2 in the tree, inserting 9 answers -1 and goes before it; 4 then goes before 2 but
        // after 9, which gives 9, 4, 2.
        return static_cast<Keyed*>(first)->key < static_cast<Keyed*>(second)->key ? 1 : -1;
    }
};

std::vector<std::string> names(DoubleList& list) {
    std::vector<std::string> result;
    // Next continues from the list's current position, so the walk has to be rewound first.
    list.Reset();
    while (DoubleListElement* e = list.Next())
        result.push_back(static_cast<Keyed*>(e)->name);
    EXPECT_EQ((int)result.size(), list.NumberOfElements());
    return result;
}

using Names = std::vector<std::string>;

TEST(SortTree, SortsAscendingAndKeepsEqualKeysReversed) {
    struct Case {
        const char* title;
        std::vector<std::pair<int, std::string>> inserted;
        Names sorted;
    };
    // In the mixed case 5b goes before 5a and then after 2; 5c takes the same path and ends up
    // before 5b, hence 2, 5c, 5b, 5a.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"one", {{5, "a"}}, {"a"}},
        {"three keys", {{3, "3"}, {1, "1"}, {2, "2"}}, {"1", "2", "3"}},
        {"equal keys", {{7, "A"}, {7, "B"}}, {"B", "A"}},
        {"three equal", {{7, "A"}, {7, "B"}, {7, "C"}}, {"C", "B", "A"}},
        {"mixed",
         {{5, "5a"}, {2, "2"}, {8, "8"}, {5, "5b"}, {1, "1"}, {9, "9"}, {5, "5c"}},
         {"1", "2", "5c", "5b", "5a", "8", "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ByKey tree;
        for (const auto& item : c.inserted)
            tree.Insert(new Keyed(item.first, item.second));
        DoubleList list;
        tree.Flatten(&list);
        EXPECT_EQ(names(list), c.sorted);
    }
}

TEST(SortTree, AnyResultButOnePlacesBefore) {
    ByKeyDescending tree;
    for (int key : {2, 9, 4})
        tree.Insert(new Keyed(key, std::to_string(key)));
    DoubleList list;
    tree.Flatten(&list);
    EXPECT_EQ(names(list), Names({"9", "4", "2"}));
}

TEST(SortTree, FlattenAppendsAndEmptiesTheTree) {
    ByKey tree;
    DoubleList list;
    list.AttachAtTail(new Keyed(0, "existing"));
    tree.Insert(new Keyed(2, "2"));
    tree.Insert(new Keyed(1, "1"));
    tree.Flatten(&list);
    EXPECT_EQ(names(list), Names({"existing", "1", "2"}));
    // Refilled after flattening, the tree starts again from empty.
    tree.Insert(new Keyed(3, "3"));
    // The list still holds the earlier elements. Had the first Flatten left anything in the tree,
    // 1 or 2 would appear twice here.
    tree.Flatten(&list);
    EXPECT_EQ(names(list), Names({"existing", "1", "2", "3"}));
}

TEST(SortTree, ElementsFromAListStartAsLeaves) {
    // Elements moved from a list carry its links; inserting clears them.
    DoubleList source;
    for (int key : {4, 3, 2, 1})
        source.AttachAtTail(new Keyed(key, std::to_string(key)));
    ByKey tree;
    while (DoubleListElement* e = source.DetachNext())
        tree.Insert(e);
    DoubleList sorted;
    tree.Flatten(&sorted);
    EXPECT_EQ(names(sorted), Names({"1", "2", "3", "4"}));
}

TEST(SortTree, SortedInputFormsChainsThatFlattenAndDeleteWhole) {
    // Sorted input makes the tree one chain along its greater or its lesser side.
    const int count = 2000;
    for (int step : {1, -1}) {
        SCOPED_TRACE(step);
        // Declared outside the inner block, so it is still alive when both trees and the list
        // delete their elements.
        int deleted = 0;
        {
            ByKey flattened;
            ByKey destroyed;
            for (int i = 0; i < count; ++i) {
                flattened.Insert(new Keyed(i * step, std::to_string(i * step), &deleted));
                destroyed.Insert(new Keyed(i * step, "", &deleted));
            }
            DoubleList list;
            flattened.Flatten(&list);
            // Stops the test on a wrong count, because First and Last are dereferenced next.
            ASSERT_EQ(list.NumberOfElements(), count);
            // For step -1 the keys run from 0 down to -1999, so the smallest, -1999, comes first
            // and 0 last.
            EXPECT_EQ(static_cast<Keyed*>(list.First())->key, step > 0 ? 0 : -(count - 1));
            EXPECT_EQ(static_cast<Keyed*>(list.Last())->key, step > 0 ? count - 1 : 0);
        }
        // 2000 elements die with the list and 2000 with the unflattened tree, 4000 in all; a
        // flattened tree that still held its elements would delete them again.
        EXPECT_EQ(deleted, 2 * count);
    }
}

TEST(SortTree, DestructorDeletesWhatIsStillHeld) {
    int deleted = 0;
    {
        ByKey tree;
        for (int key : {5, 3, 8, 1, 4, 9})
            tree.Insert(new Keyed(key, "", &deleted));
    }
    EXPECT_EQ(deleted, 6);
}

TEST(SortTree, InsertComparesOnlyAlongThePath) {
    ByKey tree;
    for (int key : {4, 2, 6})
        tree.Insert(new Keyed(key, ""));
    // Building the tree has already cost two comparisons, one each for 2 and 6 against the root 4.
    tree.compares = 0;
    tree.Insert(new Keyed(5, ""));
    // 5 is compared with 4 and goes after it, then with 6 and goes before it; 2 is on the other
    // side and is not asked.
    EXPECT_EQ(tree.compares, 2);
}

} // namespace
