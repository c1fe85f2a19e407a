/*
 * Checks that an array of WIN_DEF entries given to xvt_win_create_def becomes a window with its
 * controls. Small helpers build zeroed entries, one for the window and one for each control, and
 * the test class ends the array and hands the new window to the fixture, which destroys it after
 * the test. Results are read back through the public calls and also from the window object and Qt
 * widgets behind the handle. An RCT is written top, left, bottom, right while a QRect takes x, y,
 * width, height, so expected values are reordered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/toolkit/xvt_window_fixture.h"
#include "window/toolkit/xvt_ctl.h"
#include "window/toolkit/xvt_res.h"

namespace {

class XvtWindowDef : public XvtWindowTest {
protected:
    // The definition is taken by value so that the all-zero entry that ends the array can be added
    // to the copy; no length is passed to the toolkit. The 7 is the application data that the
    // first test reads back. A failed creation may pass through here too, since adopt does not
    // keep NULL_WIN.
    WINDOW create(std::vector<WIN_DEF> def, WINDOW parent = NULL_WIN) {
        def.push_back(WIN_DEF{});
        return adopt(xvt_win_create_def(def.data(), parent, EM_ALL, &handler, 7));
    }
};

WIN_DEF window(WIN_TYPE type, RCT rct, const char* text, int16_t units = U_PIXELS,
               uint32_t flags = 0) {
    WIN_DEF entry{};
    entry.wtype = type;
    entry.rct = rct;
    // The field is a plain char*, hence the cast; the tests pass string literals, which must not
    // be written through it.
    entry.text = const_cast<char*>(text);
    entry.units = units;
    // Flags sit in a different member of the entry for dialogs than for other windows, so the type
    // decides which one is filled.
    if (type == W_MODAL || type == W_MODELESS)
        entry.v.dlg.flags = flags;
    else
        entry.v.win.flags = flags;
    return entry;
}

WIN_DEF control(WIN_TYPE type, int16_t id, RCT rct, const char* text, int16_t units = U_PIXELS) {
    WIN_DEF entry{};
    entry.wtype = type;
    entry.rct = rct;
    entry.text = const_cast<char*>(text);
    entry.units = units;
    entry.v.ctl.ctrl_id = id;
    return entry;
}

} // namespace

TEST_F(XvtWindowDef, TheFirstEntryMakesTheWindowAndTheControlEntriesItsControls) {
    const WINDOW win = create({window(W_DOC, RCT{10, 20, 60, 120}, "Defined"),
                               control(WC_PUSHBUTTON, 7, RCT{5, 5, 25, 65}, "OK"),
                               control(WC_TEXT, 9, RCT{30, 5, 40, 95}, "Label")});
    ASSERT_NE(NULL_WIN, win);
    EXPECT_EQ(W_DOC, xvt_vobj_get_type(win));
    EXPECT_EQ(7, xvt_vobj_get_data(win));
    char title[32];
    EXPECT_STREQ("Defined", xvt_vobj_get_title(win, title, sizeof title));
    // Top 10, left 20, bottom 60, right 120 give x 20, y 10, width 120 - 20 = 100 and height 60 -
    // 10 = 50. The client rectangle has the same size but starts at 0, 0.
    EXPECT_EQ(QRect(20, 10, 100, 50), frame(win)->geometry());
    RCT area{};
    ASSERT_NE(nullptr, xvt_vobj_get_client_rect(win, &area));
    EXPECT_EQ((RCT{0, 0, 50, 100}), area);
    ASSERT_EQ(1u, eventsOf(win, E_CREATE).size());

    // The window knows its controls' entries in their order, and each is a control by its id.
    const std::vector<XvtControlDef>& controls = xvtWindowFind(win)->controlDefs;
    ASSERT_EQ(2u, controls.size());
    EXPECT_EQ(WC_PUSHBUTTON, controls[0].type);
    EXPECT_EQ(7, controls[0].id);
    EXPECT_EQ(QRect(5, 5, 60, 20), controls[0].rect);
    EXPECT_EQ("OK", controls[0].text);
    EXPECT_EQ(9, controls[1].id);
    EXPECT_EQ("Label", controls[1].text);
    const WINDOW button = xvt_win_get_ctl(win, 7);
    const WINDOW label = xvt_win_get_ctl(win, 9);
    ASSERT_NE(NULL_WIN, button);
    ASSERT_NE(NULL_WIN, label);
    EXPECT_EQ(WC_PUSHBUTTON, xvt_vobj_get_type(button));
    EXPECT_EQ(WC_TEXT, xvt_vobj_get_type(label));
    EXPECT_STREQ("OK", xvt_vobj_get_title(button, title, sizeof title));
}

TEST_F(XvtWindowDef, DialogUnitsAndCharactersBecomePixelsWithTheDialogBaseUnits) {
    int32_t h = 0, v = 0;
    xvt_app_get_dialog_base_units(&h, &v);
    // With a base unit of zero every expected rectangle below would shrink to nothing and the
    // comparisons would prove little.
    ASSERT_GT(h, 0);
    ASSERT_GT(v, 0);
    const WINDOW dialogUnits = create({window(W_PLAIN, RCT{16, 8, 56, 108}, "Dlg", U_DIALOG),
                                       control(WC_TEXT, 1, RCT{8, 4, 16, 44}, "t", U_DIALOG)});
    ASSERT_NE(NULL_WIN, dialogUnits);
    // Multiplied first, then divided: left and right by quarters, top and bottom by eighths.
    EXPECT_EQ(QRect(8 * h / 4, 16 * v / 8, 108 * h / 4 - 8 * h / 4, 56 * v / 8 - 16 * v / 8),
              frame(dialogUnits)->geometry());
    // With h = 8 and v = 16, for example, left 4 and right 44 become 8 and 88, a width of 80, and
    // top 8 and bottom 16 become 16 and 32, a height of 16.
    EXPECT_EQ(QRect(4 * h / 4, 8 * v / 8, 44 * h / 4 - 4 * h / 4, 16 * v / 8 - 8 * v / 8),
              xvtWindowFind(dialogUnits)->controlDefs[0].rect);

    const WINDOW characters = create({window(W_PLAIN, RCT{2, 3, 6, 13}, "Chars", U_CHARS)});
    ASSERT_NE(NULL_WIN, characters);
    // Character units are whole base units with no division: columns 3 to 13 make a width of 10 *
    // h, rows 2 to 6 a height of 4 * v.
    EXPECT_EQ(QRect(3 * h, 2 * v, 10 * h, 4 * v), frame(characters)->geometry());
}

TEST_F(XvtWindowDef, DialogsChildrenAndHiddenWindowsComeFromTheirEntries) {
    const WINDOW parent = create({window(W_DOC, RCT{10, 10, 210, 310}, "Parent")});
    const WINDOW dialog =
        create({window(W_MODAL, RCT{50, 50, 150, 250}, "Modal", U_PIXELS, WSF_INVISIBLE)}, parent);
    ASSERT_NE(NULL_WIN, dialog);
    EXPECT_EQ(W_MODAL, xvt_vobj_get_type(dialog));
    // A dialog stays a top-level widget although it was given a parent.
    EXPECT_TRUE(frame(dialog)->isWindow());
    EXPECT_EQ(Qt::ApplicationModal, frame(dialog)->windowModality());
    EXPECT_EQ(0, xvt_vobj_is_visible(dialog));

    const WINDOW child = create({window(W_PLAIN, RCT{5, 6, 25, 46}, "Child")}, parent);
    ASSERT_NE(NULL_WIN, child);
    // With the same parent a plain window is embedded instead, and its Qt parent is the parent's
    // client widget, not its frame.
    EXPECT_FALSE(frame(child)->isWindow());
    EXPECT_EQ(client(parent), frame(child)->parentWidget());
    EXPECT_EQ(parent, xvt_vobj_get_parent(child));
}

TEST_F(XvtWindowDef, ADefinitionThatDoesNotStartWithAWindowMakesNothing) {
    EXPECT_EQ(NULL_WIN, xvt_win_create_def(nullptr, NULL_WIN, EM_ALL, &handler, 0));
    EXPECT_EQ(NULL_WIN, create({control(WC_PUSHBUTTON, 1, RCT{0, 0, 10, 10}, "x")}));
    // Here the array holds nothing but the ending entry that create adds.
    EXPECT_EQ(NULL_WIN, create({}));
    EXPECT_TRUE(seen.empty());
}
