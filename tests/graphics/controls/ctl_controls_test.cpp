// The controls of a window on the offscreen platform: controls of a window resource and of
// CtlCreate, geometry in logical units, titles, check boxes, radio groups found by geometry,
// lists, scroll bars and the bold control font.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "graphics/fonts/win_font_p.h"
#include "support/trace_recorder.h"
#include "tests/graphics/controls/ctl_fixture.h"
#include "window/toolkit/xvt_scroll.h"

namespace {

using CtlControls = CtlModuleTest;

// Copies the group of the button `id` into a vector, so a test can compare it whole and in order.
// CtlRadioGroup returns an array that ends at -1: for ids 1, 2, 5, -1 the result is {1, 2, 5}. A
// null array gives an empty vector, so the comparison fails instead of the test crashing.
std::vector<short> groupOf(WinWindow& window, short id) {
    std::vector<short> ids;
    short* group = window.CtlRadioGroup(id);
    if (!group)
        return ids;
    for (const short* member = group; *member != -1; ++member)
        ids.push_back(*member);
    // The array is the caller's to release, with free and not delete. It can go here because its
    // ids are already copied.
    free(group);
    return ids;
}

// Rectangles are compared as text in the order top, left, bottom, right, so a failed expectation
// prints all four numbers of both sides.
std::string rectText(const LRCT& r) {
    return ProbeWindow::rect(r);
}

// The fonts are compared by family, size and the bold bit, not by id. The loop names all 11
// controls that the count expects, so a control added to the resource has to be added here too.
TEST_F(CtlControls, ResourceControlsAreCountedAndAllCarryTheBoldControlFont) {
    ProbeWindow& window = make(resControls);
    EXPECT_EQ(11, window.CtlCountGet());
    char family[64] = "";
    // This font stays with its owner and is not destroyed here, unlike the fonts xvt_ctl_get_font
    // hands out in the loop.
    const XVT_FNTID expected = WinFontControlGet();
    ASSERT_NE(NULL_FNTID, expected);
    xvt_font_get_family(expected, family, sizeof family);
    for (short id : {idName, idBold, idList, idSizeBox, idSmall, idMedium, idLarge, idOther, idOk,
                     idCancel, idLabel}) {
        ASSERT_EQ(1, window.CtlExists(id)) << id;
        const XVT_FNTID font = xvt_ctl_get_font(ctl(window, id));
        ASSERT_NE(NULL_FNTID, font) << id;
        char face[64] = "";
        xvt_font_get_family(font, face, sizeof face);
        EXPECT_STREQ(family, face) << id;
        EXPECT_EQ(xvt_font_get_size(expected), xvt_font_get_size(font)) << id;
        // The mask tests the bold bit alone, so other style bits do not matter.
        EXPECT_EQ(XVT_FS_BOLD, xvt_font_get_style(font) & XVT_FS_BOLD) << id;
        xvt_font_destroy(font);
    }
    // Asks the Qt widget itself, so the toolkit's own answer is not the only evidence.
    EXPECT_TRUE(widget(window, idOk)->font().bold());
    EXPECT_EQ(WC_EDIT, window.CtlType(idName));
    EXPECT_EQ(WC_GROUPBOX, window.CtlType(idSizeBox));
    EXPECT_EQ(0, window.CtlExists(99));
}

// Follows one button from creation to destruction. In between come the creations that must fail,
// which must leave the count as it was, and the trace lines each attempt leaves.
TEST_F(CtlControls, CreateFormatsTheTitleConvertsTheRectangleAndCountsTheControl) {
    ProbeWindow& window = make(resEmpty);
    ASSERT_EQ(0, window.CtlCountGet());
    TraceRecorder trace;

    // Logical top 140, left 280 are pixels 10 and 20; bottom 420 and right 1120 cover pixel
    // rows to 29 and columns to 79.
    LRCT rect{140, 280, 420, 1120};
    EXPECT_EQ(1, window.CtlCreate(3, WC_PUSHBUTTON, &rect, 0, "Item %d", 3));
    EXPECT_EQ(1, window.CtlCountGet());
    char title[32];
    EXPECT_STREQ("Item 3", xvt_vobj_get_title(ctl(window, 3), title, sizeof title));
    RCT device{};
    ASSERT_NE(nullptr, xvt_vobj_get_outer_rect(ctl(window, 3), &device));
    // Device bottom and right lie one past the last pixel: 420 / 14 = 30 and 1120 / 14 = 80, at 14
    // logical units to the pixel.
    EXPECT_EQ((std::vector<int>{10, 20, 30, 80}),
              (std::vector<int>{device.top, device.left, device.bottom, device.right}));
    LRCT back{};
    EXPECT_EQ(&back, window.CtlRectOuterGet(3, &back));
    EXPECT_EQ("140,280,420,1120", rectText(back));
    // The client rectangle has the same size but starts at the origin: 420 - 140 = 280 high and
    // 1120 - 280 = 840 wide.
    EXPECT_EQ("0,0,280,840", rectText(*window.CtlRectClientGet(3, &back)));
    // Created at run time, the control gets the control font as well.
    const XVT_FNTID font = xvt_ctl_get_font(ctl(window, 3));
    EXPECT_NE(NULL_FNTID, font);
    xvt_font_destroy(font);

    // Id 0 makes nothing; an id in use and a type the toolkit does not make fail.
    EXPECT_EQ(0, window.CtlCreate(0, WC_PUSHBUTTON, &rect, 0, "Zero"));
    EXPECT_EQ(0, window.CtlCreate(3, WC_CHECKBOX, &rect, 0, "Again"));
    EXPECT_EQ(0, window.CtlCreate(4, WC_TEXTEDIT, &rect, 0, "Text edit"));
    EXPECT_EQ(0, window.CtlCreate(5, WC_CHECKBOX, nullptr, 0, "No place"));
    EXPECT_EQ(1, window.CtlCountGet());
    // Each attempt is traced with its formatted title before its outcome is known. A success adds
    // no second line, a failure adds one.
    EXPECT_EQ(
        (Texts{"Ctrl Create: 3 Item 3", "Ctrl Create: 0 Zero",
               "... resource id must be greater than zero", "Ctrl Create: 3 Again", "... failed",
               "Ctrl Create: 4 Text edit", "... failed", "Ctrl Create: 5 No place", "... failed"}),
        trace.texts("WinControlMajor"));
    // Only the refusal of id 0 also appears under WinCreate; the other failures are traced under
    // WinControlMajor alone.
    EXPECT_EQ((Texts{"... resource id must be greater than zero"}), trace.texts("WinCreate"));

    // The title is formatted once and then used verbatim.
    EXPECT_EQ(1, window.CtlCreate(6, WC_TEXT, &rect, 0, "%s", "100%d"));
    // Formatting the result a second time would take the %d for a conversion with no argument
    // behind it.
    EXPECT_STREQ("100%d", xvt_vobj_get_title(ctl(window, 6), title, sizeof title));

    // Drops the lines of the creations, so the last expectation sees only those of CtlDestroy.
    trace.clear();
    window.CtlDestroy(3);
    EXPECT_EQ(0, window.CtlExists(3));
    // Controls 3 and 6 existed, so one is left.
    EXPECT_EQ(1, window.CtlCountGet());
    // A control that is not there leaves the count alone.
    window.CtlDestroy(3);
    EXPECT_EQ(1, window.CtlCountGet());
    // The second call is traced as well, although it found nothing to destroy.
    EXPECT_EQ((Texts{"Ctrl Destroy: 3", "Ctrl Destroy: 3"}), trace.texts("WinControlMajor"));
}

// With the offset taken off, top is 70 / 7 = 10 and left 140 / 7 = 20. The bottom is 350 units
// from the origin: its last 14 units begin at 336, which is pixel 48, so the edge is 49 and not
// 50. The right edge is likewise 546 / 7 = 78, so 79.
TEST_F(CtlControls, CreateFollowsTheWindowsOffsetAndScale) {
    ProbeWindow& window = make(resEmpty);
    window.WinScaleSet(2, 1);
    window.WinOffsetSet(70, 140);
    // Logical v 140, h 70 is the device origin, and a pixel is 7 units at 2:1; the bottom and
    // right edges cover the pixel of their last 14 units.
    LRCT rect{140 + 70, 70 + 140, 140 + 70 + 280, 70 + 140 + 420};
    ASSERT_EQ(1, window.CtlCreate(1, WC_CHECKBOX, &rect, 0, "Scaled"));
    RCT device{};
    xvt_vobj_get_outer_rect(ctl(window, 1), &device);
    EXPECT_EQ((std::vector<int>{10, 20, 49, 79}),
              (std::vector<int>{device.top, device.left, device.bottom, device.right}));
    LRCT back{};
    // The way back must undo the rounding at the far edges. Multiplying alone would give 49 * 7 +
    // 140 = 483 for the bottom, where 490 went in.
    EXPECT_EQ(rectText(rect), rectText(*window.CtlRectOuterGet(1, &back)));
}

// The length is that of a field to fill, not of a C string: exactly that many bytes are written,
// and a terminator is among them only if the title is shorter.
TEST_F(CtlControls, TitleGetCutsAtTheLengthAndZeroFillsAShorterTitle) {
    ProbeWindow& window = make(resControls);
    TraceRecorder trace;
    window.CtlTitleSet(idBold, "Bold %s", "face");
    EXPECT_EQ((Texts{"Ctrl Title: 4 Bold face"}), trace.texts("WinControlMinor"));
    EXPECT_EQ("Bold face", widget(window, idBold)->property("text").toString().toStdString());

    char buffer[16];
    const struct {
        short length;
        const char* expected; // the first `length` bytes
    } cases[] = {
        {12, "Bold face\0\0\0"}, // zero-filled to the length
        {9, "Bold face"},        // exactly the title: not terminated
        {4, "Bold"},             // cut
    };
    for (const auto& c : cases) {
        // The x marks show which bytes were written. The buffer has 16 bytes and the longest case
        // 12, so the byte checked after the length exists.
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(buffer, window.CtlTitleGet(idBold, buffer, c.length));
        // memcmp also compares the zero bytes of the fill, where a string comparison would stop at
        // the first of them.
        EXPECT_EQ(0, memcmp(c.expected, buffer, c.length)) << c.length;
        EXPECT_EQ('x', buffer[c.length]) << "nothing beyond the length, " << c.length;
    }
    memset(buffer, 'x', sizeof buffer);
    window.CtlTitleGet(idBold, buffer, 0);
    // A length of 0 writes nothing, not even a terminator.
    EXPECT_EQ('x', buffer[0]);
    EXPECT_EQ(nullptr, window.CtlTitleGet(idBold, nullptr, 5));

    // A missing control reads as the empty title, zero-filled.
    memset(buffer, 'x', sizeof buffer);
    window.CtlTitleGet(99, buffer, 6);
    EXPECT_EQ(0, memcmp("\0\0\0\0\0\0x", buffer, 7));
}

// At most 1023 characters of a title are delivered, however much is asked for. Of the 2000 bytes
// requested here, the remaining 977 are filled with zeros.
TEST_F(CtlControls, TitleGetNeverReadsMoreThanItsOwnBufferHolds) {
    ProbeWindow& window = make(resControls);
    // A field's text may be longer than any formatted title: the user types it.
    const std::string longTitle(1500, 'a');
    // Set through the toolkit, because CtlTitleSet would format the text first.
    xvt_vobj_set_title(ctl(window, idName), longTitle.c_str());
    std::vector<char> buffer(2100, 'x');
    window.CtlTitleGet(idName, buffer.data(), 2000);
    EXPECT_EQ(std::string(1023, 'a'), std::string(buffer.data(), 1023));
    EXPECT_EQ(std::string(2000 - 1023, '\0'), std::string(buffer.data() + 1023, 2000 - 1023));
    EXPECT_EQ('x', buffer[2000]);

    // A negative length stands for 1023 characters.
    std::fill(buffer.begin(), buffer.end(), 'x');
    window.CtlTitleSet(idName, "short");
    window.CtlTitleGet(idName, buffer.data(), -1);
    EXPECT_STREQ("short", buffer.data());
    // The zero fill reaches index 1022, the last of the 1023 bytes, and index 1023 keeps its mark.
    EXPECT_EQ('\0', buffer[1022]);
    EXPECT_EQ('x', buffer[1023]);
}

// CtlCheckBoxToggle returns the state after the change, and its trace line ends with the same
// value. The Qt widget is read beside CtlCheckBoxState to show that the control really changed.
TEST_F(CtlControls, CheckBoxesSetClearAndToggle) {
    ProbeWindow& window = make(resControls);
    TraceRecorder trace;
    auto* box = static_cast<QCheckBox*>(widget(window, idBold));
    window.CtlCheckBoxSet(idBold);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(1, window.CtlCheckBoxState(idBold));
    EXPECT_EQ(0, window.CtlCheckBoxToggle(idBold));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(1, window.CtlCheckBoxToggle(idBold));
    EXPECT_EQ(1, window.CtlCheckBoxState(idBold));
    window.CtlCheckBoxClear(idBold);
    EXPECT_EQ(0, window.CtlCheckBoxState(idBold));
    EXPECT_EQ((Texts{"Ctrl CheckBox Set: 4", "Ctrl CheckBox Tgl: 4 0", "Ctrl CheckBox Tgl: 4 1",
                     "Ctrl CheckBox Clr: 4"}),
              trace.texts("WinControlMinor"));
    // Changes made by the program are not reported as control events.
    EXPECT_TRUE(callsOf(window, "Control").empty());
}

// CtlRadioState answers for the whole group: asked about any member, it gives the id of the
// checked one, or -1 if none is checked.
TEST_F(CtlControls, RadioGroupsAreTheButtonsInsideTheGroupBoxOfTheButtonsCorner) {
    ProbeWindow& window = make(resControls);
    EXPECT_EQ((std::vector<short>{idSmall, idMedium, idLarge}), groupOf(window, idMedium));
    EXPECT_EQ((std::vector<short>{idOther}), groupOf(window, idOther));
    // The test has set nothing yet, so the small button is already checked when the window is
    // made.
    EXPECT_EQ(idSmall, window.CtlRadioState(idLarge));
    EXPECT_EQ(-1, window.CtlRadioState(idOther));

    TraceRecorder trace;
    // The outer button has a group of its own: the inner ones keep their state.
    window.CtlRadioSet(idOther);
    EXPECT_EQ(idOther, window.CtlRadioState(idOther));
    EXPECT_EQ(idSmall, window.CtlRadioState(idMedium));
    window.CtlRadioSet(idLarge);
    // Setting the large button must clear the small one of its group and leave the outer one
    // checked.
    EXPECT_EQ(0, xvt_ctl_is_checked(ctl(window, idSmall)));
    EXPECT_EQ(1, xvt_ctl_is_checked(ctl(window, idLarge)));
    EXPECT_EQ(1, xvt_ctl_is_checked(ctl(window, idOther)));
    EXPECT_EQ(idLarge, window.CtlRadioState(idSmall));
    EXPECT_EQ((Texts{"Ctrl Radio Set: 14", "Ctrl Radio Set: 13"}), trace.texts("WinControlMinor"));

    // Clearing the button through the toolkit leaves a group with nothing checked, which then
    // reads as -1.
    xvt_ctl_set_checked(ctl(window, idLarge), 0);
    EXPECT_EQ(-1, window.CtlRadioState(idSmall));
}

// Only a button's top-left corner decides. Button 2 starts on the box's last pixel and reaches
// down to 79 and across to 169, far outside, yet belongs to the group.
TEST_F(CtlControls, TheGroupBoxHoldsACornerOnItsTopAndLeftEdgesButNotOnItsBottomAndRight) {
    ProbeWindow& window = make(resEmpty);
    // Pixels 10 to 109 across, 10 to 59 down: logical 140 to 1540 and 140 to 840.
    LRCT box{140, 140, 840, 1540};
    ASSERT_EQ(1, window.CtlCreate(50, WC_GROUPBOX, &box, 0, "Box"));
    const struct {
        short id;
        int16_t top, left;
    } buttons[] = {
        {1, 10, 10},  // on the top-left corner
        {2, 59, 109}, // on the last pixel inside
        {3, 10, 110}, // on the right edge
        {4, 60, 10},  // on the bottom edge
        {5, 30, 40},  // inside
    };
    for (const auto& b : buttons) {
        // Every button is 20 pixels high and 60 wide; 14 logical units make a pixel.
        LRCT r{b.top * 14, b.left * 14, (b.top + 20) * 14, (b.left + 60) * 14};
        ASSERT_EQ(1, window.CtlCreate(b.id, WC_RADIOBUTTON, &r, 0, "R%d", b.id));
    }
    EXPECT_EQ((std::vector<short>{1, 2, 5}), groupOf(window, 5));
    // Buttons 3 and 4 both lie outside the box, but they do not form a group together: each stands
    // alone.
    EXPECT_EQ((std::vector<short>{3}), groupOf(window, 3));
    EXPECT_EQ((std::vector<short>{4}), groupOf(window, 4));
}

TEST_F(CtlControls, EnablingAndVisibilityAreTracedAndQueried) {
    ProbeWindow& window = make(resControls);
    TraceRecorder trace;
    EXPECT_EQ(1, window.CtlIsEnabled(idList));
    EXPECT_EQ(1, window.CtlIsVisible(idList));
    window.CtlDisable(idList);
    EXPECT_EQ(0, window.CtlIsEnabled(idList));
    EXPECT_FALSE(widget(window, idList)->isEnabled());
    window.CtlEnable(idList);
    EXPECT_EQ(1, window.CtlIsEnabled(idList));
    window.CtlHide(idList);
    EXPECT_EQ(0, window.CtlIsVisible(idList));
    window.CtlShow(idList);
    EXPECT_EQ(1, window.CtlIsVisible(idList));
    // Only the four changes leave a line; the queries between them are not traced.
    EXPECT_EQ((Texts{"Ctrl Disable: 7", "Ctrl Enable: 7", "Ctrl Hide: 7", "Ctrl Show: 7"}),
              trace.texts("WinControlMajor"));
    // A missing control reads as disabled and hidden.
    EXPECT_EQ(0, window.CtlIsEnabled(99));
    EXPECT_EQ(0, window.CtlIsVisible(99));
}

// Height and width are cut to zero separately. The first empty rectangle has no height but keeps
// its width of (1400 - 420) / 14 = 70 pixels; the second is inverted both ways and loses both.
TEST_F(CtlControls, MoveTakesLogicalRectanglesAndShrinksToNothingWithoutArea) {
    ProbeWindow& window = make(resControls);
    TraceRecorder trace;
    LRCT place{280, 140, 560, 1540}; // pixels 20, 10 to 40, 110
    window.CtlMove(idBold, &place);
    RCT device{};
    xvt_vobj_get_outer_rect(ctl(window, idBold), &device);
    EXPECT_EQ((std::vector<int>{20, 10, 40, 110}),
              (std::vector<int>{device.top, device.left, device.bottom, device.right}));

    // No area, even an inverted one: the control keeps its place and has no size.
    const LRCT empties[] = {{700, 420, 700, 1400}, {700, 420, 560, 280}};
    for (LRCT empty : empties) {
        window.CtlMove(idBold, &empty);
        xvt_vobj_get_outer_rect(ctl(window, idBold), &device);
        // Both rectangles start at 700 and 420, which are pixels 50 and 30.
        EXPECT_EQ(50, device.top);
        EXPECT_EQ(30, device.left);
        EXPECT_EQ(0, device.bottom - device.top);
        EXPECT_EQ(empty.right > empty.left ? 70 : 0, device.right - device.left);
        EXPECT_EQ(0, widget(window, idBold)->height());
    }
    EXPECT_EQ((Texts{"Ctrl Move: 4", "Ctrl Move: 4", "Ctrl Move: 4"}),
              trace.texts("WinControlMajor"));
}

// Works on one list throughout, so each step depends on the items and the selection the steps
// before it left.
TEST_F(CtlControls, ListsAddGetSelectAndRemoveItems) {
    ProbeWindow& window = make(resControls);
    TraceRecorder trace;
    window.CtlListSuspend(idList);
    // Position -1 appends. The third call inserts at index 1, between the other two, so the items
    // end up in the order 1, 2, 3.
    EXPECT_EQ(1, window.CtlListItemAdd(idList, -1, "Item %d", 1));
    EXPECT_EQ(1, window.CtlListItemAdd(idList, -1, "Item %d", 3));
    EXPECT_EQ(1, window.CtlListItemAdd(idList, 1, "Item %c", '2'));
    window.CtlListResume(idList);
    EXPECT_EQ((Texts{"Ctrl List Suspend: 7", "Ctrl List Resume: 7"}),
              trace.texts("WinControlMinor"));
    EXPECT_EQ(3, window.CtlListCount(idList));
    char text[16];
    EXPECT_EQ(1, window.CtlListItemGet(idList, 1, text, sizeof text));
    EXPECT_STREQ("Item 2", text);

    // Starts at 5 to show that the call writes -1 when nothing is selected, and does not merely
    // leave the variable alone.
    short index = 5;
    EXPECT_EQ(0, window.CtlListSelectedFirstIndex(idList, &index));
    EXPECT_EQ(-1, index);
    EXPECT_EQ(1, window.CtlListItemSelectedSet(idList, 2));
    EXPECT_EQ(1, window.CtlListItemIsSelected(idList, 2));
    EXPECT_EQ(1, window.CtlListSelectedCount(idList));
    EXPECT_EQ(1, window.CtlListSelectedFirstIndex(idList, &index));
    EXPECT_EQ(2, index);
    EXPECT_EQ(1, window.CtlListSelectedFirst(idList, text, sizeof text));
    EXPECT_STREQ("Item 3", text);
    SLIST selected = window.CtlListSelectedGet(idList);
    ASSERT_NE(nullptr, selected);
    EXPECT_EQ(1, xvt_slist_count(selected));
    // The string list is the caller's to destroy, as is the one CtlListGet returns below.
    xvt_slist_destroy(selected);
    EXPECT_EQ(1, window.CtlListItemSelectedClear(idList, 2));
    EXPECT_EQ(0, window.CtlListSelectedCount(idList));

    EXPECT_EQ(1, window.CtlListItemDelete(idList, 0));
    // Two items are left, so index 7 is out of range and nothing is removed.
    EXPECT_EQ(0, window.CtlListItemDelete(idList, 7));
    SLIST more = xvt_slist_create();
    xvt_slist_add_at_pos(more, -1, "A", 0);
    xvt_slist_add_at_pos(more, -1, "B", 0);
    // Inserting at 0 puts the new items before the old ones in their own order, A then B. The
    // source list still has to be destroyed here.
    EXPECT_EQ(1, window.CtlListAdd(idList, 0, more));
    xvt_slist_destroy(more);
    SLIST all = window.CtlListGet(idList);
    ASSERT_NE(nullptr, all);
    Texts items;
    for (SLIST_ELT e = xvt_slist_get_first(all); e; e = xvt_slist_get_next(all, e))
        items.push_back(xvt_slist_get(all, e, nullptr));
    xvt_slist_destroy(all);
    EXPECT_EQ((Texts{"A", "B", "Item 2", "Item 3"}), items);
    auto* list = static_cast<QListWidget*>(widget(window, idList));
    // The widget's own count agrees with the items read through the toolkit.
    EXPECT_EQ(4, list->count());
    EXPECT_EQ(1, window.CtlListClear(idList));
    EXPECT_EQ(0, window.CtlListCount(idList));
    // A missing control counts as an empty list.
    EXPECT_EQ(0, window.CtlListCount(99));
}

TEST_F(CtlControls, ScrollBarControlsTakeRangeAndPosition) {
    ProbeWindow& window = make(resEmpty);
    LRCT rect{140, 140, 140 + 14 * 16, 140 + 14 * 150};
    ASSERT_EQ(1, window.CtlCreate(8, WC_HSCROLL, &rect, 0, ""));
    window.CtlScrollRangeSet(8, HVSCROLL, 10, 90);
    short low = 0;
    short high = 0;
    window.CtlScrollRangeGet(8, HVSCROLL, &low, &high);
    EXPECT_EQ(10, low);
    EXPECT_EQ(90, high);
    window.CtlScrollPosSet(8, HVSCROLL, 40);
    EXPECT_EQ(40, window.CtlScrollPosGet(8, HVSCROLL));
    window.CtlScrollPosSet(8, HVSCROLL, 200);
    // A position past the range is held at its upper end, so 200 becomes 90.
    EXPECT_EQ(90, window.CtlScrollPosGet(8, HVSCROLL));
    // Either end can be left out: a null pointer for the low end still delivers the high one.
    window.CtlScrollRangeGet(8, HVSCROLL, nullptr, &high);
    EXPECT_EQ(90, high);
}

// The selection runs from the first position up to but not including the second: 1 to 3 of "Name"
// is "am". An end far beyond the text selects to its end.
TEST_F(CtlControls, EditTextSelectSelectsInTheField) {
    ProbeWindow& window = make(resControls);
    auto* edit = static_cast<QLineEdit*>(widget(window, idName));
    window.CtlEditTextSelect(idName, 1, 3);
    EXPECT_EQ("am", edit->selectedText().toStdString());
    window.CtlEditTextSelect(idName, 0, 0x7fff);
    EXPECT_EQ("Name", edit->selectedText().toStdString());
}

} // namespace
