/*
 * Exercises a circular, doubly linked list that owns its elements and walks them with a cursor
 * that may be null. Tests fill a list with Item objects, run an operation, then compare the order
 * through ids, which also checks links and count, and the cursor through Current. Tables write
 * elements as ids, with 0 for null. An element detached from a list belongs to the test, which
 * deletes it. The last two tests log virtual calls, so the order in which operations call one
 * another is checked too.
 */
#include "foundation/containers/double_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// List element with a visible identity. Given a counter, it adds one on destruction, which shows
// how many elements a list has deleted; the counter is not owned and must outlive the Item.
struct Item : DoubleListElement {
    explicit Item(int id, int* deleted = nullptr) : id(id), deleted(deleted) {}
    ~Item() override {
        if (deleted)
            ++*deleted;
    }
    int id;
    int* deleted;
};

// Null becomes 0, so ids that are compared this way start at 1. The cast is unchecked and relies
// on every element here being an Item.
int idOf(DoubleListElement* element) {
    return element ? static_cast<Item*>(element)->id : 0;
}

// The ids from the first element to the tail, read from the links; checks on the way that the
// list is a sound circle whose prev links mirror its next links and whose count is right.
std::vector<int> ids(DoubleList& list) {
    std::vector<int> result;
    // First and Last must leave the cursor alone, since callers look at Current after calling ids.
    DoubleListElement* first = list.First();
    if (!first) {
        EXPECT_EQ(list.Last(), nullptr);
        EXPECT_EQ(list.NumberOfElements(), 0);
        return result;
    }
    DoubleListElement* element = first;
    // The body comes first because element starts out equal to first; a single element ends the
    // walk after one pass, its next link leading back to itself. The bound of 1000 stops the walk
    // if a broken circle never returns to first.
    do {
        EXPECT_EQ(element->LinkNext()->LinkPrev(), element);
        result.push_back(idOf(element));
        element = element->LinkNext();
    } while (element != first && result.size() <= 1000);
    EXPECT_EQ(first->LinkPrev(), list.Last());
    EXPECT_EQ((int)result.size(), list.NumberOfElements());
    return result;
}

// Elements 1, 2, 3, owned by the list.
class DoubleListOfThree : public ::testing::Test {
protected:
    DoubleListOfThree() {
        for (int i = 0; i < 3; ++i) {
            item[i] = new Item(i + 1, &deleted);
            list.AttachAtTail(item[i]);
        }
    }
    int deleted = 0;
    Item* item[3];
    // Declared after deleted and so destroyed before it: the items the list deletes at the end
    // still increment a live counter.
    DoubleList list;
};

TEST(DoubleListEmpty, EveryAccessYieldsNothing) {
    DoubleList list;
    Item loose(9);
    EXPECT_EQ(list.NumberOfElements(), 0);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.PeekNext(), nullptr);
    EXPECT_EQ(list.PeekPrev(), nullptr);
    EXPECT_EQ(list.DetachNext(), nullptr);
    EXPECT_EQ(list.DetachPrev(), nullptr);
    EXPECT_EQ(list.GoToIndex(0), nullptr);
    // Detach answers 1 when it removed nothing and 0 when it unlinked the element.
    EXPECT_EQ(list.Detach(&loose), 1);
    EXPECT_EQ(list.IsFirst(&loose), 0);
    // Cursor and first element are both null here, yet that must not count as standing at the
    // first.
    EXPECT_EQ(list.AtFirst(), 0);
    EXPECT_EQ(list.AtLast(), 0);
    EXPECT_EQ(list.Current(), nullptr);
}

// The constructor closes the element into a circle of one, linked to itself both ways. The cursor
// starts null and not on the element.
TEST(DoubleListConstruct, FromOneElementHoldsOnlyIt) {
    Item* only = new Item(7);
    DoubleList list(only);
    EXPECT_EQ(list.NumberOfElements(), 1);
    EXPECT_EQ(only->LinkNext(), only);
    EXPECT_EQ(only->LinkPrev(), only);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(ids(list), std::vector<int>({7}));
}

// Null links mark an element that is in no list; Detach brings them back to this state.
TEST(DoubleListConstruct, ElementStartsUnlinked) {
    Item element(1);
    EXPECT_EQ(element.LinkNext(), nullptr);
    EXPECT_EQ(element.LinkPrev(), nullptr);
}

// Stepping past the tail gives null once and leaves the cursor null, the same state as after
// Reset. A loop over Next therefore ends by itself, and the call after it begins a new round at 1.
TEST_F(DoubleListOfThree, NextRunsOnceRoundThenStartsOver) {
    list.Reset();
    EXPECT_EQ(idOf(list.Next()), 1);
    EXPECT_EQ(idOf(list.Next()), 2);
    EXPECT_EQ(idOf(list.Next()), 3);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(idOf(list.Next()), 1);
}

TEST_F(DoubleListOfThree, PrevRunsBackwardsOnceRoundThenStartsOver) {
    list.Reset();
    EXPECT_EQ(idOf(list.Prev()), 3);
    EXPECT_EQ(idOf(list.Prev()), 2);
    EXPECT_EQ(idOf(list.Prev()), 1);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(idOf(list.Prev()), 3);
}

// Index 0 is the first element, wherever the cursor was. Index 4 is the telling case: five
// unchecked steps of Next would run 1, 2, 3, null, 1 and land on the first element again.
TEST_F(DoubleListOfThree, GoToIndexStopsAtTheEnd) {
    // {index, expected id (0 for null)}; past the end never wraps round to the first.
    const std::vector<std::pair<short, int>> cases = {{0, 1}, {1, 2}, {2, 3},    {3, 0},
                                                      {4, 0}, {7, 0}, {32767, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        list.GoTo(item[1]);
        EXPECT_EQ(idOf(list.GoToIndex(c.first)), c.second);
        EXPECT_EQ(idOf(list.Current()), c.second);
    }
}

TEST_F(DoubleListOfThree, FirstLastAndPositionQueries) {
    EXPECT_EQ(list.First(), item[0]);
    EXPECT_EQ(list.Last(), item[2]);
    EXPECT_EQ(list.IsFirst(item[0]), 1);
    EXPECT_EQ(list.IsFirst(item[1]), 0);
    EXPECT_EQ(list.IsLast(item[2]), 1);
    EXPECT_EQ(list.IsLast(item[0]), 0);
    // {cursor, AtFirst, AtLast}
    const std::vector<std::tuple<DoubleListElement*, short, short>> cases = {
        {nullptr, 0, 0}, {item[0], 1, 0}, {item[1], 0, 0}, {item[2], 0, 1}};
    // With a null cursor both queries answer 0. GoTo gives back what it was passed, null included.
    for (const auto& c : cases) {
        SCOPED_TRACE(idOf(std::get<0>(c)));
        EXPECT_EQ(list.GoTo(std::get<0>(c)), std::get<0>(c));
        EXPECT_EQ(list.AtFirst(), std::get<1>(c));
        EXPECT_EQ(list.AtLast(), std::get<2>(c));
    }
}

// Peeking steps the cursor and then steps it back, so the ends matter. At 3, Next gives null and
// Prev from null returns to 3; from a null cursor, Next gives 1 and Prev goes back to null.
TEST_F(DoubleListOfThree, PeekLeavesTheCursorWhereItWas) {
    // {cursor, PeekNext, PeekPrev} as ids, 0 for null.
    const std::vector<std::tuple<int, int, int>> cases = {
        {0, 1, 3}, {1, 2, 0}, {2, 3, 1}, {3, 0, 2}};
    for (const auto& c : cases) {
        const int at = std::get<0>(c);
        SCOPED_TRACE(at);
        DoubleListElement* cursor = at ? item[at - 1] : nullptr;
        list.GoTo(cursor);
        EXPECT_EQ(idOf(list.PeekNext()), std::get<1>(c));
        EXPECT_EQ(list.Current(), cursor);
        EXPECT_EQ(idOf(list.PeekPrev()), std::get<2>(c));
        EXPECT_EQ(list.Current(), cursor);
    }
}

// The element's links lead to itself, but peeking from it must answer null and not follow them
// round to 1 again.
TEST(DoubleListPeek, SingleElementBothWays) {
    DoubleList list(new Item(1));
    EXPECT_EQ(idOf(list.PeekNext()), 1);
    EXPECT_EQ(list.Current(), nullptr);
    list.Next();
    EXPECT_EQ(list.PeekNext(), nullptr);
    EXPECT_EQ(list.PeekPrev(), nullptr);
    EXPECT_EQ(idOf(list.Current()), 1);
}

// Without a cursor, attaching before puts the element at the head and attaching after puts it at
// the tail, although Prev from null would go to the tail and Next to the head. With the cursor on
// 2 the results are 1, 9, 2, 3 and 1, 2, 9, 3. The cursor never moves to the new element.
TEST_F(DoubleListOfThree, AttachBesideTheCursor) {
    struct Case {
        int cursor; // id, 0 for null
        bool before;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {0, true, {9, 1, 2, 3}},  {1, true, {9, 1, 2, 3}},  {2, true, {1, 9, 2, 3}},
        {3, true, {1, 2, 9, 3}},  {0, false, {1, 2, 3, 9}}, {1, false, {1, 9, 2, 3}},
        {2, false, {1, 2, 9, 3}}, {3, false, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " before " << c.before);
        DoubleList target;
        Item* held[3];
        for (int i = 0; i < 3; ++i) {
            held[i] = new Item(i + 1);
            target.AttachAtTail(held[i]);
        }
        DoubleListElement* cursor = c.cursor ? held[c.cursor - 1] : nullptr;
        target.GoTo(cursor);
        Item* added = new Item(9);
        if (c.before)
            target.AttachBeforeCurrent(added);
        else
            target.AttachAfterCurrent(added);
        EXPECT_EQ(ids(target), c.order);
        EXPECT_EQ(target.Current(), cursor);
    }
}

// The first attachment, at either end, finds no neighbours and has to start the circle itself.
TEST(DoubleListAttach, AtHeadAndTail) {
    DoubleList list;
    list.AttachAtHead(new Item(2));
    list.AttachAtHead(new Item(1));
    list.AttachAtTail(new Item(3));
    EXPECT_EQ(ids(list), std::vector<int>({1, 2, 3}));
    DoubleList other;
    other.AttachAtTail(new Item(1));
    EXPECT_EQ(ids(other), std::vector<int>({1}));
}

// Detaching the cursor's own element makes the cursor null; detaching another leaves it, as when 1
// goes while the cursor is on 3. Removing 1 or 3 also changes which element is first or last, and
// ids compares that with the links.
TEST_F(DoubleListOfThree, DetachUnlinksAndClearsTheCursorOnlyOnTheElement) {
    struct Case {
        int detached;
        int cursor;
        std::vector<int> order;
        int cursorAfter;
    };
    const std::vector<Case> cases = {
        {1, 1, {2, 3}, 0}, {2, 2, {1, 3}, 0}, {3, 3, {1, 2}, 0},
        {1, 3, {2, 3}, 3}, {3, 1, {1, 2}, 1}, {2, 0, {1, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "detach " << c.detached << " cursor " << c.cursor);
        DoubleList target;
        Item* held[3];
        for (int i = 0; i < 3; ++i) {
            held[i] = new Item(i + 1);
            target.AttachAtTail(held[i]);
        }
        target.GoTo(c.cursor ? held[c.cursor - 1] : nullptr);
        Item* gone = held[c.detached - 1];
        EXPECT_EQ(target.Detach(gone), 0);
        EXPECT_EQ(gone->LinkNext(), nullptr);
        EXPECT_EQ(gone->LinkPrev(), nullptr);
        EXPECT_EQ(ids(target), c.order);
        EXPECT_EQ(idOf(target.Current()), c.cursorAfter);
        // Once detached, the element is no longer deleted by target's destructor.
        delete gone;
    }
}

// No neighbour is left to become the tail, so tail and cursor must both turn null; otherwise they
// would point to the element deleted below.
TEST(DoubleListDetach, OnlyElementLeavesEmptyList) {
    Item* only = new Item(1);
    DoubleList list(only);
    list.Next();
    EXPECT_EQ(list.Detach(only), 0);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.NumberOfElements(), 0);
    delete only;
}

// The element loose lives on the stack, so the list must not take it over: its destructor would
// delete it.
TEST_F(DoubleListOfThree, DetachOfAnElementInNoListChangesNothing) {
    Item loose(9);
    EXPECT_EQ(list.Detach(&loose), 1);
    EXPECT_EQ(list.Detach(nullptr), 1);
    EXPECT_EQ(ids(list), std::vector<int>({1, 2, 3}));
}

// The cursor stays null after each removal, so the next call starts at the new front: 1, 2, 3,
// then null.
TEST_F(DoubleListOfThree, DetachNextFromNullCursorTakesTheFront) {
    for (int expected = 1; expected <= 3; ++expected) {
        DoubleListElement* element = list.DetachNext();
        ASSERT_EQ(idOf(element), expected);
        EXPECT_EQ(list.Current(), nullptr);
        delete element;
    }
    EXPECT_EQ(list.DetachNext(), nullptr);
    EXPECT_EQ(list.NumberOfElements(), 0);
}

TEST_F(DoubleListOfThree, DetachPrevFromNullCursorTakesTheBack) {
    for (int expected = 3; expected >= 1; --expected) {
        DoubleListElement* element = list.DetachPrev();
        ASSERT_EQ(idOf(element), expected);
        EXPECT_EQ(list.Current(), nullptr);
        delete element;
    }
    EXPECT_EQ(list.DetachPrev(), nullptr);
}

// The neighbour goes and the cursor stays: with the cursor on 1, DetachNext removes 2 and 1
// remains current. With no neighbour on that side nothing is removed and the cursor ends null,
// unlike PeekNext and PeekPrev, which put it back.
TEST_F(DoubleListOfThree, DetachBesideTheCursor) {
    struct Case {
        int cursor;
        bool next;
        int detached; // 0 for null
        std::vector<int> order;
        int cursorAfter;
    };
    const std::vector<Case> cases = {
        {1, true, 2, {1, 3}, 1},  {2, true, 3, {1, 2}, 2},  {3, true, 0, {1, 2, 3}, 0},
        {3, false, 2, {1, 3}, 3}, {2, false, 1, {2, 3}, 2}, {1, false, 0, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " next " << c.next);
        DoubleList target;
        Item* held[3];
        for (int i = 0; i < 3; ++i) {
            held[i] = new Item(i + 1);
            target.AttachAtTail(held[i]);
        }
        target.GoTo(held[c.cursor - 1]);
        DoubleListElement* element = c.next ? target.DetachNext() : target.DetachPrev();
        EXPECT_EQ(idOf(element), c.detached);
        EXPECT_EQ(ids(target), c.order);
        EXPECT_EQ(idOf(target.Current()), c.cursorAfter);
        delete element;
    }
}

// The list stays usable afterwards. A cursor left on 2 would point to a deleted element, and a
// tail left behind would spoil the attachment of 4.
TEST_F(DoubleListOfThree, DestroyAllDeletesEveryElement) {
    list.GoTo(item[1]);
    list.DestroyAll();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(ids(list), std::vector<int>());
    list.AttachAtTail(new Item(4, &deleted));
    EXPECT_EQ(ids(list), std::vector<int>({4}));
}

TEST(DoubleListOwnership, DestructorDeletesTheElements) {
    int deleted = 0;
    {
        DoubleList list;
        for (int i = 0; i < 5; ++i)
            list.AttachAtTail(new Item(i, &deleted));
    }
    EXPECT_EQ(deleted, 5);
}

// Moving takes elements from the source until it is empty. With one list on both sides each
// element would come back at the tail and the source would never run out, so the call must change
// nothing, not even the cursor.
TEST_F(DoubleListOfThree, AttachListAtTailOfItselfChangesNothing) {
    list.GoTo(item[1]);
    list.AttachListAtTail(&list);
    EXPECT_EQ(ids(list), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(list.Current(), item[1]);
}

// The elements change owner and are not copied: other ends up empty, so its destructor deletes
// none of them. Both cursors become null, although list stood on 1 and other on 6.
TEST_F(DoubleListOfThree, AttachListAtTailMovesEverythingInOrder) {
    DoubleList other;
    for (int id = 4; id <= 6; ++id)
        other.AttachAtTail(new Item(id, &deleted));
    other.GoTo(other.Last());
    list.GoTo(item[0]);
    list.AttachListAtTail(&other);
    EXPECT_EQ(ids(list), std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(ids(other), std::vector<int>());
    EXPECT_EQ(other.Current(), nullptr);

    DoubleList empty;
    list.AttachListAtTail(&empty);
    EXPECT_EQ(list.NumberOfElements(), 6);
}

// Records every operation it is asked for and forwards it, so the calls that one operation
// makes on its own list through the virtual table can be seen.
class RecordingList : public DoubleList {
public:
    // Destroyed before the DoubleList part. Virtual calls made by the base destructor no longer
    // reach these overrides, so nothing is logged after that.
    std::vector<std::string> calls;

    int32_t NumberOfElements() override {
        // The comma logs first and forwards second, so a call appears before the ones it makes.
        // The qualified name bypasses the virtual table, which keeps the override from calling
        // itself, while calls made inside the base version still arrive here.
        return note("NumberOfElements"), DoubleList::NumberOfElements();
    }
    void Reset() override { note("Reset"), DoubleList::Reset(); }
    DoubleListElement* GoTo(DoubleListElement* e) override {
        return note("GoTo"), DoubleList::GoTo(e);
    }
    DoubleListElement* GoToIndex(short i) override {
        return note("GoToIndex"), DoubleList::GoToIndex(i);
    }
    DoubleListElement* Current() override { return note("Current"), DoubleList::Current(); }
    DoubleListElement* First() override { return note("First"), DoubleList::First(); }
    DoubleListElement* Last() override { return note("Last"), DoubleList::Last(); }
    DoubleListElement* Next() override { return note("Next"), DoubleList::Next(); }
    DoubleListElement* Prev() override { return note("Prev"), DoubleList::Prev(); }
    DoubleListElement* PeekNext() override { return note("PeekNext"), DoubleList::PeekNext(); }
    DoubleListElement* PeekPrev() override { return note("PeekPrev"), DoubleList::PeekPrev(); }
    short IsFirst(DoubleListElement* e) override { return note("IsFirst"), DoubleList::IsFirst(e); }
    short IsLast(DoubleListElement* e) override { return note("IsLast"), DoubleList::IsLast(e); }
    short AtFirst() override { return note("AtFirst"), DoubleList::AtFirst(); }
    short AtLast() override { return note("AtLast"), DoubleList::AtLast(); }
    DoubleListElement* DetachNext() override {
        return note("DetachNext"), DoubleList::DetachNext();
    }
    DoubleListElement* DetachPrev() override {
        return note("DetachPrev"), DoubleList::DetachPrev();
    }
    short Detach(DoubleListElement* e) override { return note("Detach"), DoubleList::Detach(e); }
    void DestroyAll() override { note("DestroyAll"), DoubleList::DestroyAll(); }
    void AttachAtHead(DoubleListElement* e) override {
        note("AttachAtHead"), DoubleList::AttachAtHead(e);
    }
    void AttachAtTail(DoubleListElement* e) override {
        note("AttachAtTail"), DoubleList::AttachAtTail(e);
    }
    void AttachBeforeCurrent(DoubleListElement* e) override {
        note("AttachBeforeCurrent"), DoubleList::AttachBeforeCurrent(e);
    }
    void AttachAfterCurrent(DoubleListElement* e) override {
        note("AttachAfterCurrent"), DoubleList::AttachAfterCurrent(e);
    }
    void AttachListAtTail(DoubleList* o) override {
        note("AttachListAtTail"), DoubleList::AttachListAtTail(o);
    }

private:
    void note(const char* name) { calls.push_back(name); }
};

using Calls = std::vector<std::string>;

// Each operation runs on a fresh list of 1 and 2 with a null cursor, and the log must match
// exactly. GoToIndex(1) resets and calls Next twice. DestroyAll repeats First and Detach until a
// third First gives null. The two attachments beside the cursor fall back to head and tail because
// there is no cursor.
TEST(DoubleListVirtualCalls, OperationsCallTheirOwnClassThroughTheTable) {
    struct Case {
        const char* name;
        void (*run)(RecordingList&);
        Calls calls;
    };
    const std::vector<Case> cases = {
        {"GoToIndex",
         [](RecordingList& l) { l.GoToIndex(1); },
         {"GoToIndex", "Reset", "Next", "Next"}},
        {"PeekNext", [](RecordingList& l) { l.PeekNext(); }, {"PeekNext", "Next", "Prev"}},
        {"PeekPrev", [](RecordingList& l) { l.PeekPrev(); }, {"PeekPrev", "Prev", "Next"}},
        {"DetachNext",
         [](RecordingList& l) { delete l.DetachNext(); },
         {"DetachNext", "Next", "Prev", "Detach"}},
        {"DetachPrev",
         [](RecordingList& l) { delete l.DetachPrev(); },
         {"DetachPrev", "Prev", "Next", "Detach"}},
        {"AttachAtTail",
         [](RecordingList& l) { l.AttachAtTail(new Item(9)); },
         {"AttachAtTail", "AttachAtHead"}},
        {"AttachBeforeCurrent",
         [](RecordingList& l) { l.AttachBeforeCurrent(new Item(9)); },
         {"AttachBeforeCurrent", "AttachAtHead"}},
        {"AttachAfterCurrent",
         [](RecordingList& l) { l.AttachAfterCurrent(new Item(9)); },
         {"AttachAfterCurrent", "AttachAtTail", "AttachAtHead"}},
        {"DestroyAll",
         [](RecordingList& l) { l.DestroyAll(); },
         {"DestroyAll", "First", "Detach", "First", "Detach", "First"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingList list;
        list.AttachAtTail(new Item(1));
        list.AttachAtTail(new Item(2));
        list.calls.clear();
        c.run(list);
        EXPECT_EQ(list.calls, c.calls);
    }
}

// Detaching the cursor's element makes the source's cursor null, so each Next starts at the new
// front; the third gives null and ends the loop. The target appends every element and is reset
// once at the end.
TEST(DoubleListVirtualCalls, AttachListAtTailDrivesBothLists) {
    RecordingList target;
    RecordingList source;
    source.AttachAtTail(new Item(1));
    source.AttachAtTail(new Item(2));
    source.calls.clear();
    target.AttachListAtTail(&source);
    EXPECT_EQ(source.calls, Calls({"Reset", "Next", "Detach", "Next", "Detach", "Next"}));
    EXPECT_EQ(target.calls, Calls({"AttachListAtTail", "AttachAtTail", "AttachAtHead",
                                   "AttachAtTail", "AttachAtHead", "Reset"}));
    // Read last, because ids calls First, Last and NumberOfElements, which target would log too.
    EXPECT_EQ(ids(target), std::vector<int>({1, 2}));
}

} // namespace
