// Menus: editing by tag, separators, copies between menus, the toolkit's tree, resources and
// the traces.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "menu_builder.h"
#include "support/trace_recorder.h"
#include "task/tsk_resources.h"
#include "window/menus/men_menu.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_res.h"

using namespace menutest;

namespace {

// ASSERT_TRUE needs a function returning void, which is why this is a helper without a result. A
// failure ends the helper and marks the test as failed.
void load(MenMenu& menu, const std::vector<Item>& items) {
    ASSERT_TRUE(menutest::fill(menu, items));
}

// The buffer is larger than the 1023 characters a formatted text can hold. An absent tag also
// gives the empty string, because MenItemTextGet empties the buffer before it looks, so an empty
// label alone does not prove that the item exists.
std::string label(MenMenu& menu, short tag) {
    char buffer[2048];
    menu.MenItemTextGet(tag, buffer, sizeof buffer);
    return buffer;
}

} // namespace

// In the shape strings, parentheses hold the sub-items, ! marks a disabled item, * a checked one
// and - a separator.
TEST(MenMenu, TagOperationsActOnTheFirstItemOfTheDepthFirstWalk) {
    // The walk visits sub-items before their item: 7 under 1 comes before the top-level 7,
    // and the top-level 8 comes before the 8 under the later item 2.
    MenMenu menu(nullptr);
    // The walk here is Inner 7, 1, Outer 7, Top 8, Deep 8, 2. Tags may repeat, and an operation
    // touches only the first match.
    load(menu, {{1, "P", {{7, "Inner"}}}, {7, "Outer"}, {8, "Top"}, {2, "Q", {{8, "Deep"}}}});
    EXPECT_EQ(1, menu.MenDisable(7));
    EXPECT_EQ(1, menu.MenCheckSet(8));
    EXPECT_EQ("1(7!) 7 8* 2(8)", shape(menu));
    EXPECT_EQ(0, menu.MenIsEnabled(7));
    EXPECT_EQ(1, menu.MenIsChecked(8));
    EXPECT_EQ(1, menu.MenItemTextSet(7, "Changed"));
    EXPECT_EQ("Changed", label(menu, 7));
    // With the inner 7 gone, the same tag now finds the outer one, so callers with repeated tags
    // get a different item after a deletion.
    EXPECT_EQ(1, menu.MenDelete(7));
    EXPECT_EQ("1 7 8* 2(8)", shape(menu));
    EXPECT_EQ("Outer", label(menu, 7));
}

TEST(MenMenu, AbsentTagsChangeNothingAndReturnZero) {
    MenMenu menu(nullptr);
    load(menu, {{1, "File", {{11, "Open"}, {0, nullptr}, {12, "Exit"}}}, {2, "Edit"}});
    // The shape taken now is compared at the end, so one check covers all the calls in between.
    const std::string before = shape(menu);
    char buffer[8] = "keep";
    EXPECT_EQ(0, menu.MenEnable(99));
    EXPECT_EQ(0, menu.MenDisable(99));
    EXPECT_EQ(0, menu.MenIsEnabled(99));
    EXPECT_EQ(0, menu.MenCheckSet(99));
    EXPECT_EQ(0, menu.MenCheckClear(99));
    EXPECT_EQ(0, menu.MenCheckToggle(99));
    EXPECT_EQ(0, menu.MenIsChecked(99));
    EXPECT_EQ(0, menu.MenAttachBefore(99, 5, 0, "x"));
    EXPECT_EQ(0, menu.MenAttachAfter(99, 5, 0, "x"));
    EXPECT_EQ(0, menu.MenAttachChild(99, 5, 0, "x"));
    EXPECT_EQ(0, menu.MenDelete(99));
    EXPECT_EQ(0, menu.MenDeleteChildren(99));
    EXPECT_EQ(0, menu.MenAttachSeparatorBefore(99));
    EXPECT_EQ(0, menu.MenAttachSeparatorAfter(99));
    EXPECT_EQ(0, menu.MenAttachSeparatorChild(99));
    EXPECT_EQ(0, menu.MenDeleteSeparatorBefore(99));
    EXPECT_EQ(0, menu.MenDeleteSeparatorAfter(99));
    EXPECT_EQ(0, menu.MenItemTextSet(99, "x"));
    EXPECT_EQ(0, menu.MenItemTextGet(99, buffer, sizeof buffer));
    EXPECT_STREQ("", buffer) << "the buffer is emptied first";
    MenMenu target(nullptr);
    load(target, {{5, "Target"}});
    // The position tag is looked up in the target, not in the source: 99 is missing there, so
    // nothing is copied. A null target returns zero in the same way.
    EXPECT_EQ(0, menu.MenCopyToMenuBefore(99, &target, 0));
    EXPECT_EQ(0, menu.MenCopyToMenuAfter(5, nullptr, 0));
    EXPECT_EQ("5", shape(target));
    EXPECT_EQ(before, shape(menu));
}

TEST(MenMenu, EnableAndCheckMarks) {
    MenMenu menu(nullptr);
    // The fourth value of an item is its enabled state and the fifth its check mark; left out,
    // they give an enabled, unchecked item.
    load(menu, {{1, "A"}, {2, "B", {}, false}});
    EXPECT_EQ(1, menu.MenIsEnabled(1));
    EXPECT_EQ(0, menu.MenIsEnabled(2));
    EXPECT_EQ(1, menu.MenEnable(2));
    EXPECT_EQ(1, menu.MenDisable(1));
    EXPECT_EQ("1! 2", shape(menu));

    EXPECT_EQ(1, menu.MenCheckToggle(1));
    EXPECT_EQ(1, menu.MenIsChecked(1));
    EXPECT_EQ(1, menu.MenCheckToggle(1));
    EXPECT_EQ(0, menu.MenIsChecked(1));
    EXPECT_EQ(1, menu.MenCheckSet(2));
    // Setting a mark twice leaves it set. The result 1 says that the item was found, not that its
    // state changed.
    EXPECT_EQ(1, menu.MenCheckSet(2));
    EXPECT_EQ(1, menu.MenIsChecked(2));
    EXPECT_EQ(1, menu.MenCheckClear(2));
    EXPECT_EQ(0, menu.MenIsChecked(2));
}

TEST(MenMenu, AttachPlacesNewEnabledItemsWithFormattedTexts) {
    MenMenu menu(nullptr);
    load(menu, {{1, "File", {{11, "Open"}, {12, "Exit"}}}, {2, "Edit"}});
    // The text is a printf format: with "all" and 3 it becomes "Save all 3%", the doubled percent
    // sign giving a single one.
    EXPECT_EQ(1, menu.MenAttachBefore(12, 13, 'S', "Save %s %d%%", "all", 3));
    EXPECT_EQ(1, menu.MenAttachAfter(11, 14, 0, "Close"));
    // A new child goes behind the existing ones, so 21 and then 22 end up in the order of the
    // calls.
    EXPECT_EQ(1, menu.MenAttachChild(2, 21, 0, "Cut"));
    EXPECT_EQ(1, menu.MenAttachChild(2, 22, 0, "Copy"));
    EXPECT_EQ(1, menu.MenAttachBefore(1, 3, 0, "First"));
    EXPECT_EQ(1, menu.MenAttachAfter(2, 4, 0, "Last"));
    // Under 1, item 13 was put before 12 and then 14 directly after 11, which gives 11 14 13 12.
    EXPECT_EQ("3 1(11 14 13 12) 2(21 22) 4", shape(menu));
    EXPECT_EQ("Save all 3%", label(menu, 13));

    // The start values differ from the expected ones, so an output that is never written fails its
    // check.
    short tag = 0, key = 0, enabled = 0, checked = 1, separator = 1;
    char* text = nullptr;
    MenMenuItem* item = nullptr;
    // Read the new item back through the item interface.
    menu.SetCurrentNode(nullptr);
    for (TreeElement* node = menu.DepthFirst(); node; node = menu.DepthFirst()) {
        auto* candidate = static_cast<MenMenuItem*>(node);
        // Outputs that are not wanted may be null. The loop only reads items, because the walk's
        // position is kept in the menu itself and the next DepthFirst call continues from it.
        candidate->MenMenuItemGet(&tag, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (tag == 13)
            item = candidate;
    }
    ASSERT_NE(nullptr, item);
    item->MenMenuItemGet(&tag, &text, &key, &enabled, &checked, &separator);
    EXPECT_EQ(13, tag);
    EXPECT_STREQ("Save all 3%", text);
    EXPECT_EQ('S', key);
    EXPECT_EQ(1, enabled);
    EXPECT_EQ(0, checked);
    EXPECT_EQ(0, separator);

    // Formatted texts hold at most 1023 characters; a null format gives the empty text.
    const std::string longText(2000, 'x');
    // The 2000 characters are cut to 1023 and the call still returns 1, so the result does not
    // tell the caller about the cut.
    EXPECT_EQ(1, menu.MenItemTextSet(4, "%s", longText.c_str()));
    EXPECT_EQ(std::string(1023, 'x'), label(menu, 4));
    EXPECT_EQ(1, menu.MenItemTextSet(4, nullptr));
    EXPECT_EQ("", label(menu, 4));
}

TEST(MenMenu, DeleteRemovesItemsWithTheirSubItems) {
    MenMenu menu(nullptr);
    load(menu, {{1, "File", {{11, "Open", {{111, "Recent"}}}, {12, "Exit"}}}, {2, "Edit"}});
    EXPECT_EQ(1, menu.MenDelete(11));
    EXPECT_EQ("1(12) 2", shape(menu));
    // Item 111 went with its parent 11. Zero here means that the tag is absent, although a
    // disabled item gives the same answer.
    EXPECT_EQ(0, menu.MenIsEnabled(111));
    // Only the sub-items go; item 1 itself stays, now without a pop-up.
    EXPECT_EQ(1, menu.MenDeleteChildren(1));
    EXPECT_EQ("1 2", shape(menu));
    EXPECT_EQ(1, menu.MenDeleteChildren(2)) << "an item without sub-items";
    EXPECT_EQ(1, menu.MenDelete(1));
    EXPECT_EQ(1, menu.MenDelete(2));
    EXPECT_EQ("", shape(menu));
}

TEST(MenMenu, SeparatorsAreAttachedAndDeletedBesideTheirSiblings) {
    MenMenu menu(nullptr);
    load(menu, {{1, "File", {{11, "Open"}, {12, "Exit"}}}, {2, "Edit"}});
    // Separators are placed relative to a tagged item, one on each side of 12 and one as the only
    // child of 2.
    EXPECT_EQ(1, menu.MenAttachSeparatorBefore(12));
    EXPECT_EQ(1, menu.MenAttachSeparatorAfter(12));
    EXPECT_EQ(1, menu.MenAttachSeparatorChild(2));
    EXPECT_EQ("1(11 - 12 -) 2(-)", shape(menu));
    // All separators share one tag, so an operation on that tag reaches the first separator of the
    // walk, not a chosen one.
    EXPECT_EQ(1, menu.MenIsEnabled(MenTagSeparator));
    ToolkitTree tree(menu.MenTreeGet());
    // The first separator is the second entry under File, after Open. In the toolkit's tree it has
    // the shared tag and a null text.
    EXPECT_EQ(MenTagSeparator, tree.get()[0].child[1].tag);
    EXPECT_EQ(nullptr, tree.get()[0].child[1].text);
    EXPECT_EQ("", label(menu, MenTagSeparator));

    // No sibling on that side, or one that is not a separator: nothing happens.
    EXPECT_EQ(0, menu.MenDeleteSeparatorBefore(11)) << "the first item of a pop-up";
    EXPECT_EQ(0, menu.MenDeleteSeparatorBefore(2)) << "preceded by a pop-up";
    EXPECT_EQ(0, menu.MenDeleteSeparatorAfter(2)) << "the last item";
    EXPECT_EQ(1, menu.MenDeleteSeparatorBefore(12));
    EXPECT_EQ(0, menu.MenDeleteSeparatorBefore(12)) << "now preceded by 11";
    // Only the neighbour of 12 is removed. The separator under 2 has the same tag but stays, as
    // the shape below shows.
    EXPECT_EQ(1, menu.MenDeleteSeparatorAfter(12));
    EXPECT_EQ(0, menu.MenDeleteSeparatorAfter(12));
    EXPECT_EQ("1(11 12) 2(-)", shape(menu));
}

TEST(MenMenu, SeparatorUnderAnotherParentIsNotDeleted) {
    // The item before 21 in the walk is the top-level separator, which is not its sibling.
    MenMenu menu(nullptr);
    load(menu, {{1, "File"}, {0, nullptr}, {2, "Edit", {{21, "Cut"}, {22, "Copy"}}}, {0, nullptr}});
    // The walk is 1, separator, 21, 22, 2, separator. Going by it, the wrong separator would be
    // taken for 21; by siblings, 21 has nothing before it.
    EXPECT_EQ(0, menu.MenDeleteSeparatorBefore(21));
    EXPECT_EQ(0, menu.MenDeleteSeparatorAfter(22));
    EXPECT_EQ("1 - 2(21 22) -", shape(menu));
    // Here the walk would mislead the other way: 22 comes directly before 2, but its preceding
    // sibling is the separator, which is deleted.
    EXPECT_EQ(1, menu.MenDeleteSeparatorBefore(2)) << "a pop-up's own sibling";
    EXPECT_EQ(1, menu.MenDeleteSeparatorAfter(2));
    EXPECT_EQ("1 2(21 22)", shape(menu));
}

TEST(MenMenu, ItemTextIsCutToTheBuffer) {
    MenMenu menu(nullptr);
    load(menu, {{1, "Window"}});
    char buffer[8] = "zzzzzzz";
    // The size includes the terminating null, so 4 leaves room for three characters of "Window". A
    // size of 1 still succeeds and gives the empty string.
    EXPECT_EQ(1, menu.MenItemTextGet(1, buffer, 4));
    EXPECT_STREQ("Win", buffer);
    EXPECT_EQ(1, menu.MenItemTextGet(1, buffer, 1));
    EXPECT_STREQ("", buffer);
    std::strcpy(buffer, "keep");
    // With size zero not even the terminator fits, so the buffer is left untouched and the result
    // is 0. A null buffer is refused as well.
    EXPECT_EQ(0, menu.MenItemTextGet(1, buffer, 0));
    EXPECT_STREQ("keep", buffer);
    EXPECT_EQ(0, menu.MenItemTextGet(1, nullptr, 8));
}

TEST(MenMenu, CopyAfterKeepsSourceOrderOffsetsTagsAndKeepsStates) {
    MenMenu source(nullptr);
    load(source, {{1, "One", {{11, "Sub"}, {0, nullptr}}},
                  {2, "Two", {}, false},
                  {3, "Three", {}, true, true}});
    MenMenu target(nullptr);
    load(target, {{4, "Four"}, {5, "Five"}, {6, "Six"}});
    // Tag 5 is the position in the target and 100 is added to each copied tag, in sub-items too: 1
    // becomes 101 and 11 becomes 111. The separator stays a separator.
    EXPECT_EQ(1, source.MenCopyToMenuAfter(5, &target, 100));
    // The copies follow 5 in source order. Placing each one directly behind 5 would have reversed
    // them to 103 102 101. The disabled and checked states come along.
    EXPECT_EQ("4 5 101(111 -) 102! 103* 6", shape(target));
    EXPECT_EQ("Two", label(target, 102));
    EXPECT_EQ("1(11 -) 2! 3*", shape(source)) << "the source stays as it was";
}

TEST(MenMenu, CopyBeforeTakesLabelsVerbatimIntoPopUpsAndIntoItself) {
    MenMenu source(nullptr);
    // This label is full of format characters. The attach calls take a printf format, so a copy
    // that passed the label as one would read arguments that do not exist.
    load(source, {{1, "100% %s %d"}, {2, "Two"}});
    MenMenu target(nullptr);
    load(target, {{9, "Menu", {{5, "Five"}}}});
    // Position 5 lies inside the pop-up of 9, so the copies become its siblings there and not
    // top-level items.
    EXPECT_EQ(1, source.MenCopyToMenuBefore(5, &target, 10));
    EXPECT_EQ("9(11 12 5)", shape(target));
    EXPECT_EQ("100% %s %d", label(target, 11));

    // Into itself: the copies are not copied again.
    EXPECT_EQ(1, source.MenCopyToMenuBefore(2, &source, 50));
    // The copies land between 1 and 2, in the path of a walk over the top level. If they were
    // picked up as well, 51 would return as 101.
    EXPECT_EQ("1 51 52 2", shape(source));
}

TEST(MenMenu, ToolkitTreeRoundTrip) {
    MenMenu menu(nullptr);
    load(menu, {{1, "File", {{11, "Open"}, {0, nullptr}, {12, "Exit", {}, false}}},
                {2, "Edit", {{21, "More", {{211, "Deep", {}, true, true}}}}}});
    // Attached at the end of the File pop-up, this becomes its fourth entry and is the one item
    // with a key, which is checked in the tree below.
    menu.MenAttachChild(1, 13, 'Q', "Quit");
    ToolkitTree tree(menu.MenTreeGet());
    ASSERT_TRUE(tree);
    const MENU_ITEM* bar = tree.get();
    // levelShape writes the toolkit's array in the same notation as shape, so the two forms can be
    // compared directly.
    EXPECT_EQ("1(11 - 12! 13) 2(21(211*))", levelShape(bar));
    EXPECT_STREQ("File", bar[0].text);
    EXPECT_EQ(1u, bar[0].checkable);
    EXPECT_EQ(1u, bar[0].child[1].separator);
    EXPECT_EQ(1u, bar[0].child[1].enabled);
    EXPECT_EQ('Q', bar[0].child[3].mkey);
    // An item without sub-items has a null child pointer, not an empty list.
    EXPECT_EQ(nullptr, bar[0].child[0].child);

    MenMenu back(nullptr);
    // The tree is read back into a second menu, so anything the shape shows that was lost in
    // either direction appears in the comparison.
    ASSERT_EQ(eMenMenuLoaded, back.MenTreeAppend(tree.get()));
    EXPECT_EQ(levelShape(bar), shape(back));
    EXPECT_EQ("Quit", label(back, 13));

    MenMenu empty(nullptr);
    ToolkitTree none(empty.MenTreeGet());
    ASSERT_TRUE(none);
    // An empty menu still gives a tree, whose first entry is already the end mark. Null is not the
    // sign of an empty menu.
    EXPECT_TRUE(xvt_res_menu_item_is_end(none.get()));
}

TEST(MenMenu, ConstructionGivesTagZeroTheSeparatorTag) {
    // The arguments are tag, text, key, enabled, checked and separator, the same order in which
    // MenMenuItemGet returns them. Tag 0 is replaced by 31999 even though this item is no
    // separator and keeps its text.
    MenMenuItem item(0, "Zero", 0, 0, 1, 0);
    short tag = 0, enabled = 1, checked = 0, separator = 1;
    char* text = nullptr;
    item.MenMenuItemGet(&tag, &text, nullptr, &enabled, &checked, &separator);
    EXPECT_EQ(31999, tag);
    EXPECT_STREQ("Zero", text);
    EXPECT_EQ(0, enabled);
    EXPECT_EQ(1, checked);
    EXPECT_EQ(0, separator);

    MenMenuItem rule(5, "ignored", 0, 1, 0, 1);
    // text still points to "Zero" from the item above, so a null afterwards proves that the getter
    // wrote it: a separator drops the text it was given.
    rule.MenMenuItemGet(nullptr, &text, nullptr, nullptr, nullptr, &separator);
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(1, separator);
}

// Loading a menu by number needs the resource context, so it is created before each test and
// released after it.
class MenResources : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, TskResContextCreate(nullptr)); }
    void TearDown() override { TskResContextRelease(nullptr); }
};

TEST_F(MenResources, TaskMenuLoadsFromTheFrameworkResources) {
    // Started before the menu is made, so that the constructor's trace is recorded too.
    TraceRecorder traces;
    MenMenu menu(nullptr);
    EXPECT_EQ(eMenMenuLoaded, menu.MenCreateRes(1100));
    // Only top-level items count: 1101, 1200, 1300 and 1400, not the entries of their pop-ups.
    EXPECT_EQ(4, menu.RootCount());
    EXPECT_EQ("1101(1102 1103 - 1120) 1200 1300 1400(1401 - 1403)", shape(menu));
    EXPECT_EQ("Open Design...", label(menu, 1103));
    EXPECT_EQ("About...", label(menu, 1403));
    const std::string number = std::to_string(menu.MenNumber());
    // The two label calls account for the two Text Get lines; counting the roots and building the
    // shape leave no trace.
    EXPECT_EQ(std::vector<std::string>(
                  {"Constructor(" + number + ")", "Create(" + number + "): 1100",
                   "Text Get(" + number + "): 1103", "Text Get(" + number + "): 1403"}),
              traces.texts("Men"));

    // Loading appends after the items already there.
    EXPECT_EQ(eMenMenuLoaded, menu.MenCreateRes(1));
    EXPECT_EQ("1101(1102 1103 - 1120) 1200 1300 1400(1401 - 1403) 2(3)", shape(menu));
}

TEST_F(MenResources, MissingResourceGivesTwoAndKeepsTheMenu) {
    MenMenu menu(nullptr);
    load(menu, {{1, "Kept"}});
    // Started after the menu is made and filled, so the list below begins with the first load.
    TraceRecorder traces;
    EXPECT_EQ(eMenMenuNoResource, menu.MenCreateRes(4242));
    // The number alone does not decide: one that belongs to another kind of resource counts as
    // missing for a menu.
    EXPECT_EQ(eMenMenuNoResource, menu.MenCreateRes(1703)) << "a window's number";
    const std::string number = std::to_string(menu.MenNumber());
    EXPECT_EQ(std::vector<std::string>(
                  {"Create(" + number + "): 4242", "... unable to load from resource",
                   "Create(" + number + "): 1703", "... unable to load from resource"}),
              traces.texts("Men"));
    // A failed load neither clears the menu nor adds to it.
    EXPECT_EQ("1", shape(menu));
}

TEST(MenTraces, EveryOperationTracesUnderItsOwnFormat) {
    TraceRecorder traces;
    // Held by pointer so that the menu can be destroyed before the comparison, which puts the
    // destructor's line into the list. The other menu is still alive then and has no such line.
    auto menu = std::make_unique<MenMenu>(nullptr);
    const std::string n = std::to_string(menu->MenNumber());
    load(*menu, {{1, "File", {{11, "Open"}}}, {2, "Edit"}});
    MenMenu other(nullptr);
    const std::string o = std::to_string(other.MenNumber());
    load(other, {{5, "Five"}});
    char buffer[16];
    menu->MenEnable(1);
    menu->MenDisable(1);
    // Asking for the enabled state or the check mark leaves no trace, so these two calls have no
    // line in the list.
    menu->MenIsEnabled(1);
    menu->MenCheckSet(11);
    menu->MenCheckClear(11);
    // Toggling gives one line of its own and no extra Check Set or Check Clear line.
    menu->MenCheckToggle(11);
    menu->MenIsChecked(11);
    menu->MenAttachBefore(11, 10, 0, "x");
    menu->MenAttachAfter(11, 12, 0, "x");
    menu->MenAttachChild(2, 21, 0, "x");
    menu->MenAttachSeparatorBefore(12);
    menu->MenAttachSeparatorAfter(12);
    menu->MenAttachSeparatorChild(2);
    menu->MenDeleteSeparatorBefore(12);
    menu->MenDeleteSeparatorAfter(12);
    menu->MenItemTextGet(1, buffer, sizeof buffer);
    menu->MenItemTextSet(1, "y");
    menu->MenDelete(10);
    menu->MenDeleteChildren(2);
    // Copies are traced under the number of the source menu, and the text names the position and
    // the offset but not the target.
    menu->MenCopyToMenuBefore(5, &other, 7);
    menu->MenCopyToMenuAfter(5, &other, 8);
    menu->MenWindowAttach(nullptr);
    menu->MenWindowDetach();
    menu.reset();
    EXPECT_EQ(std::vector<std::string>({
                  "Constructor(" + n + ")",
                  "Constructor(" + o + ")",
                  "Enable(" + n + "): 1",
                  "Disable(" + n + "): 1",
                  "Check Set(" + n + "): 11",
                  "Check Clear(" + n + "): 11",
                  "Check Toggle(" + n + "): 11",
                  "Attach(" + n + "): 10 Before 11",
                  "Attach(" + n + "): 12 After 11",
                  "Attach(" + n + "): 21 as Child of 2",
                  "Attach(" + n + "): Separator Before 12",
                  "Attach(" + n + "): Separator After 12",
                  "Attach(" + n + "): Separator as Child of 2",
                  "Delete(" + n + "): Separator Before 12",
                  "Delete(" + n + "): Separator After 12",
                  "Text Get(" + n + "): 1",
                  "Text Set(" + n + "): 1",
                  "Delete(" + n + "): 10",
                  "DeleteAllChild(" + n + "): 2",
                  "CopyToMenuBefore(" + n + "): 5 offset 7",
                  "CopyToMenuAfter(" + n + "): 5 offset 8",
                  "Attach(" + n + "): Window to Menu",
                  "Detach(" + n + "): Window from Menu",
                  "Destructor(" + n + ")",
              }),
              traces.texts("Men"));
}

TEST(MenTraces, MenusAreNumberedInConstructionOrderAndTheManagerTraces) {
    MenMenu first(nullptr);
    MenMenu second(nullptr);
    // Numbers are handed out one after another, so a menu constructed between these two would
    // break the check.
    EXPECT_EQ(first.MenNumber() + 1, second.MenNumber());
    // Both menus exist already and are destroyed only after the comparison, so only the manager's
    // two lines are recorded.
    TraceRecorder traces;
    EXPECT_EQ(1, MenInit());
    MenExit();
    EXPECT_EQ(std::vector<std::string>({"Initializing", "Exiting"}), traces.texts("Men"));
}

TEST(MenuWindowHandler, CommandStoresItsTagAsTheWindowsData) {
    char program[] = "zelkor";
    char* arguments[] = {program, nullptr};
    // The toolkit application must exist before a window can be made, and this test has no fixture
    // to create it.
    ASSERT_EQ(1, xvt_app_create(1, arguments));
    const RCT rect{10, 10, 20, 20};
    const WINDOW win = xvt_win_create(W_DOC, &rect, "Handler", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL,
                                      MenuWindowHandler, 0);
    ASSERT_NE(NULL_WIN, win);
    EVENT event{};
    event.type = E_COMMAND;
    event.v.cmd.tag = 1234;
    // The handler is called directly with a hand-made event, so no event loop is needed and the
    // result can be read at once.
    EXPECT_EQ(1, MenuWindowHandler(win, &event));
    EXPECT_EQ(1234, xvt_vobj_get_data(win));
    // Another event type is also answered with 1 but must leave the stored tag alone, so the last
    // command stays readable as the window's data.
    event.type = E_UPDATE;
    EXPECT_EQ(1, MenuWindowHandler(win, &event));
    EXPECT_EQ(1234, xvt_vobj_get_data(win));
    xvt_vobj_destroy(win);
}
