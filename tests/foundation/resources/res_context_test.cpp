// The resource manager: assembling images, the paged index, menus and window definitions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/resources/res_context_p.h"
#include "foundation/resources/res_library.h"
#include "foundation/resources/res_lookup.h"
#include "res_image_builder.h"
#include "task/tsk_resources.h"
#include "window/toolkit/xvt_res.h"

using namespace resimage;

namespace {

struct ContextFree {
    void operator()(ResContext* context) const { ResContextFree(context); }
};
using Context = std::unique_ptr<ResContext, ContextFree>;

// The result of opening is dropped on purpose of the callers: a refused image still gives a
// context, and they inspect its image pointer. Many pass a temporary string that is gone before
// the first lookup, so these tests also depend on the context not needing the caller's bytes after
// this call.
Context openImage(const std::string& bytes) {
    Context context(ResContextNew());
    ResContextOpenImage(context.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                        bytes.size());
    return context;
}

// unique_ptr skips its deleter for null, so the result of a failed load can be wrapped without a
// check. The tree belongs to the caller and is freed apart from the context it was loaded from.
struct MenuFree {
    void operator()(MENU_ITEM* tree) const { xvt_res_free_menu_tree(tree); }
};
using Menu = std::unique_ptr<MENU_ITEM, MenuFree>;
struct WinDefFree {
    void operator()(WIN_DEF* def) const { xvt_res_free_win_def(def); }
};
using WinDef = std::unique_ptr<WIN_DEF, WinDefFree>;

// Counts one level only, up to its end item, which is not counted. A null level gives 0, so a
// missing sub-menu or a failed load shows up as a wrong count instead of a crash.
int levelCount(const MENU_ITEM* level) {
    int count = 0;
    while (level && !xvt_res_menu_item_is_end(&level[count]))
        ++count;
    return count;
}

// Counts the entries before the W_NONE terminator. The window itself is entry 0, so a window with
// five controls gives 6. Null gives 0.
int entryCount(const WIN_DEF* def) {
    int count = 0;
    while (def && def[count].wtype != W_NONE)
        ++count;
    return count;
}

// The framework's own context, for the tests that read the framework's resources.
class FrameworkImage : public ::testing::Test {
protected:
    // Null selects the framework's context, which is shared state: each test creates it here and
    // releases it in TearDown, so the page buffer and index of one test do not carry over to the
    // next.
    void SetUp() override { ASSERT_EQ(TskResContextCreate(nullptr), 1); }
    void TearDown() override { TskResContextRelease(nullptr); }
};

TEST_F(FrameworkImage, TaskMenuBarHasFourItemsWithSeparatorsEnabled) {
    Menu menu(TskResMenuLoad(nullptr, 1100));
    ASSERT_TRUE(menu);
    ASSERT_EQ(levelCount(menu.get()), 4);
    const MENU_ITEM* bar = menu.get();
    EXPECT_EQ(bar[0].tag, 1101);
    EXPECT_STREQ(bar[0].text, "File");
    EXPECT_EQ(bar[1].tag, 1200);
    EXPECT_EQ(bar[1].child, nullptr);
    EXPECT_EQ(bar[2].tag, 1300);
    EXPECT_STREQ(bar[3].text, "Help");

    const MENU_ITEM* file = bar[0].child;
    ASSERT_EQ(levelCount(file), 4);
    EXPECT_STREQ(file[1].text, "Open Design...");
    EXPECT_EQ(file[3].tag, 1120);
    const MENU_ITEM* help = bar[3].child;
    ASSERT_EQ(levelCount(help), 3);
    EXPECT_EQ(help[2].tag, 1403);
    // Separators sit at index 2 of File and index 1 of Help. Their tag must read as 65535 and not
    // as -1, and they must come out enabled although they cannot be chosen.
    for (const MENU_ITEM* separator : {&file[2], &help[1]}) {
        EXPECT_EQ(separator->tag, 65535);
        EXPECT_EQ(separator->separator, 1u);
        EXPECT_EQ(separator->enabled, 1u);
        EXPECT_EQ(separator->checked, 0u);
        EXPECT_EQ(separator->child, nullptr);
    }
    EXPECT_EQ(file[0].separator, 0u);
    EXPECT_EQ(file[0].enabled, 1u);
}

TEST_F(FrameworkImage, EmptyMenuHasANestedItem) {
    Menu menu(TskResMenuLoad(nullptr, 1));
    // A failed load counts as 0 and stops the test here, before the items are dereferenced.
    ASSERT_EQ(levelCount(menu.get()), 1);
    EXPECT_EQ(menu.get()[0].tag, 2);
    ASSERT_EQ(levelCount(menu.get()[0].child), 1);
    EXPECT_EQ(menu.get()[0].child[0].tag, 3);
    EXPECT_STREQ(menu.get()[0].child[0].text, "Empty");
}

TEST_F(FrameworkImage, AlertWindowHasSixEntriesAndTheEnd) {
    WinDef def(TskResWinDefLoad(nullptr, 1703));
    ASSERT_TRUE(def);
    // Entry 0 is the dialog and entries 1 to 5 are its controls, two texts and three buttons.
    // Index 6 is then the terminator, which the end of the test reads directly.
    ASSERT_EQ(entryCount(def.get()), 6);
    const WIN_DEF* e = def.get();
    EXPECT_EQ(e[0].wtype, W_DOC);
    EXPECT_EQ(e[0].rct.top, 34);
    EXPECT_EQ(e[0].rct.left, 2);
    EXPECT_EQ(e[0].rct.bottom, 100);
    EXPECT_EQ(e[0].rct.right, 208);
    EXPECT_STREQ(e[0].text, "Message Alert");
    EXPECT_EQ(e[0].units, U_DIALOG);
    EXPECT_EQ(e[0].v.win.menu_rid, 0);
    EXPECT_EQ(e[0].v.win.flags, 0x810u); // bit 10 moves to bit 11
    EXPECT_EQ(e[1].wtype, WC_TEXT);
    EXPECT_EQ(e[1].v.ctl.ctrl_id, 1);
    EXPECT_EQ(e[1].v.ctl.flags, 0x10u); // stored bit 3 is the toolkit's bit 4
    EXPECT_EQ(e[2].v.ctl.flags, 0u);
    for (int i = 3; i <= 5; ++i) {
        EXPECT_EQ(e[i].wtype, WC_PUSHBUTTON);
        EXPECT_EQ(e[i].v.ctl.ctrl_id, i);
    }
    EXPECT_STREQ(e[5].text, "Button 3");
    EXPECT_EQ(e[5].rct.top, 48);
    EXPECT_EQ(e[5].rct.right, 200);
    EXPECT_EQ(e[6].wtype, W_NONE);
    EXPECT_EQ(e[6].text, nullptr);
}

TEST_F(FrameworkImage, DocumentationWindowHasATextEditWithoutFontOrLimit) {
    WinDef def(TskResWinDefLoad(nullptr, 1802));
    ASSERT_EQ(entryCount(def.get()), 2);
    const WIN_DEF& edit = def.get()[1];
    // Stored window bit 10 again, this time alone: 0x400 in the image becomes 0x800.
    EXPECT_EQ(def.get()[0].v.win.flags, 0x800u);
    EXPECT_EQ(edit.wtype, WC_TEXTEDIT);
    EXPECT_EQ(edit.v.tx.ctrl_id, 1);
    EXPECT_EQ(edit.v.tx.font_id, 0);
    EXPECT_EQ(edit.v.tx.limit, 0);
    EXPECT_EQ(edit.v.tx.value, 291);
    EXPECT_EQ(edit.v.tx.attrib, 0xF12u);
    EXPECT_EQ(edit.rct.top, 4);
    EXPECT_EQ(edit.rct.left, 8);
    EXPECT_EQ(edit.rct.bottom, 28);
    EXPECT_EQ(edit.rct.right, 157);
}

TEST_F(FrameworkImage, WindowsCarryTheirControls) {
    WinDef task(TskResWinDefLoad(nullptr, 1700));
    ASSERT_EQ(entryCount(task.get()), 1);
    EXPECT_EQ(task.get()[0].v.win.menu_rid, 1);
    EXPECT_EQ(task.get()[0].v.win.flags, 0x92u);

    WinDef font(TskResWinDefLoad(nullptr, 1800));
    ASSERT_EQ(entryCount(font.get()), 14);
    const WIN_DEF* e = font.get();
    EXPECT_STREQ(e[0].text, "Font");
    EXPECT_EQ(e[3].wtype, WC_EDIT);
    EXPECT_EQ(e[6].wtype, WC_LBOX);
    EXPECT_EQ(e[9].wtype, WC_GROUPBOX);
    EXPECT_STREQ(e[9].text, "Sample");
    EXPECT_EQ(e[13].v.ctl.ctrl_id, 13);
    EXPECT_EQ(e[13].v.ctl.flags, 0x4000u); // stored bit 8 is the toolkit's bit 14

    WinDef splash(TskResWinDefLoad(nullptr, 1706));
    ASSERT_EQ(entryCount(splash.get()), 5);
    EXPECT_EQ(splash.get()[0].wtype, W_DBL);
    EXPECT_EQ(splash.get()[3].wtype, WC_GROUPBOX);

    // These windows are only checked for loading at all: a count of 1 means that at least the
    // window's own entry was read.
    for (short number : {1, 2, 3, 4, 1701, 1702, 1704, 1707, 1801}) {
        WinDef def(TskResWinDefLoad(nullptr, number));
        EXPECT_GE(entryCount(def.get()), 1) << number;
    }
}

TEST_F(FrameworkImage, NumbersAboveTheSignedRangeFindNothing) {
    // short(40000) is 40000 - 65536 = -25536. The lookup must refuse it and not turn it back into
    // 40000.
    EXPECT_EQ(TskResMenuLoad(nullptr, short(40000)), nullptr);
    EXPECT_EQ(TskResWinDefLoad(nullptr, short(40000)), nullptr);
    EXPECT_EQ(TskResWinDefLoad(nullptr, 1100), nullptr); // a menu's number, not a window's
    EXPECT_EQ(TskResMenuLoad(nullptr, 1703), nullptr);
}

// Here the image really holds a menu numbered 40000, so a lookup that compared only the 16 bits
// would find it. Menu 7 in the same image proves that the null comes from the number and not from
// an unreadable image.
TEST(ResourceImage, NumberAbove32767IsNeverFound) {
    Context context = openImage(image({{ResTypeMenu, 40000, level({item(1, 0, 0, "A")})},
                                       {ResTypeMenu, 7, level({item(1, 0, 0, "B")})}}));
    EXPECT_EQ(ResContextMenuLoad(context.get(), short(40000)), nullptr);
    Menu found(ResContextMenuLoad(context.get(), 7));
    EXPECT_TRUE(found);
}

// Numbers 1 to 300 fill one page of 256 entries and a second of 44. Number n lies on page (n - 1)
// / 256, so 256 is the last entry of page 0 and 280 and 300 are both on page 1.
TEST(ResourceImage, ThreeHundredEntriesUseTwoPages) {
    std::vector<Resource> resources;
    for (uint16_t number = 1; number <= 300; ++number)
        resources.push_back({ResTypeMenu, number, level({item(number, 0, 0, "x")})});
    Context context = openImage(image(resources));
    ASSERT_TRUE(context->image);

    Menu second(ResContextMenuLoad(context.get(), 280));
    ASSERT_TRUE(second);
    EXPECT_EQ(second.get()[0].tag, 280);
    // One counted read for a number on page 1 shows that the lookup goes to the right page through
    // the directory and does not read page 0 on the way.
    EXPECT_EQ(context->pageCount, 2);
    EXPECT_EQ(context->pageSize, 256);
    EXPECT_EQ(context->directory[0].count, 256);
    EXPECT_EQ(context->directory[1].count, 44);
    EXPECT_EQ(context->pageInBuffer, 1);
    EXPECT_EQ(context->pageReads, 1u);

    Menu again(ResContextMenuLoad(context.get(), 300));
    ASSERT_TRUE(again);
    EXPECT_EQ(context->pageReads, 1u);

    // The buffer holds one page at a time: 300 was served from the page already there, while 256
    // replaces it and costs the second read.
    Menu first(ResContextMenuLoad(context.get(), 256));
    ASSERT_TRUE(first);
    EXPECT_EQ(context->pageInBuffer, 0);
    EXPECT_EQ(context->pageReads, 2u);
    EXPECT_EQ(ResContextMenuLoad(context.get(), 301), nullptr);
}

// Version 4 needs the magic 0xDEADC0DE, while version 3 opens with another value too. Versions 2
// and 5 are refused even when the magic is right.
TEST(ResourceImage, HeaderVersionAndMagic) {
    struct Case {
        uint32_t magic;
        uint16_t version;
        bool opens;
    } cases[] = {
        {0xDEADC0DEu, 4, true},  {0x12345678u, 3, true},  {0xDEADC0DEu, 3, true},
        {0x12345678u, 4, false}, {0xDEADC0DEu, 5, false}, {0xDEADC0DEu, 2, false},
    };
    for (const Case& c : cases) {
        Context context =
            openImage(image({{ResTypeMenu, 1, level({item(9, 0, 0, "A")})}}, c.version, c.magic));
        EXPECT_EQ(context->image != nullptr, c.opens) << std::hex << c.magic << " " << c.version;
        // A context whose image was refused must still accept lookups and answer them with null.
        Menu menu(ResContextMenuLoad(context.get(), 1));
        EXPECT_EQ(menu != nullptr, c.opens);
    }
}

TEST(ResourceImage, MenuFlagsKeysAndExtensions) {
    // An item record is tag, key, flags and text, then a count of extensions, each a number and a
    // text with its length in front. This one is put together by hand to have two extensions, the
    // second of them empty.
    std::string withExtensions;
    be16(withExtensions, 5); // tag
    be16(withExtensions, 0); // key
    be16(withExtensions, 1); // flags: disabled
    str(withExtensions, "Ext");
    be16(withExtensions, 2); // two extensions
    be16(withExtensions, 7);
    str(withExtensions, "abc");
    be16(withExtensions, 8);
    str(withExtensions, "");
    // Flag 0x10 says that a whole level follows the item. With "Sub" around it this gives three
    // levels below the bar item, which tests that the reader returns to the right place after
    // nested levels.
    std::string deep = level({item(30, 0, 0x10, "Deeper", level({item(31, 0, 0, "Deepest")}))});
    // Bit 0x1 disables, 0x2 makes checkable and 0x4 checks, so 0x6 is checkable and checked. "Sub"
    // stands after the item with extensions: it is read correctly only if exactly the bytes of
    // both extensions were skipped.
    Context context = openImage(image(
        {{ResTypeMenu, 2,
          level({item(1, 'N', 0x1, "Disabled"), item(2, 0, 0x2, "Checkable"),
                 item(3, 0, 0x6, "Checked"), withExtensions, item(20, 0, 0x10, "Sub", deep)})}}));
    Menu menu(ResContextMenuLoad(context.get(), 2));
    ASSERT_EQ(levelCount(menu.get()), 5);
    const MENU_ITEM* m = menu.get();
    EXPECT_EQ(m[0].enabled, 0u);
    EXPECT_EQ(m[0].mkey, 'N');
    EXPECT_EQ(m[1].enabled, 1u);
    EXPECT_EQ(m[1].checkable, 1u);
    EXPECT_EQ(m[1].checked, 0u);
    EXPECT_EQ(m[2].checkable, 1u);
    EXPECT_EQ(m[2].checked, 1u);
    EXPECT_STREQ(m[3].text, "Ext");
    EXPECT_EQ(m[3].tag, 5);
    EXPECT_EQ(m[3].enabled, 0u);
    ASSERT_EQ(levelCount(m[4].child), 1);
    ASSERT_EQ(levelCount(m[4].child[0].child), 1);
    EXPECT_STREQ(m[4].child[0].child[0].text, "Deepest");
}

TEST(ResourceImage, KindsBecomeToolkitTypes) {
    // Indexed by the stored kind, 0 to 20. Kinds 19 and 20 have no named toolkit constant here and
    // are compared as the plain values 24 and 25.
    const WIN_TYPE expected[] = {
        W_DOC,         W_PLAIN,        W_DBL,       W_NO_BORDER, W_MODAL,     W_MODELESS,
        WC_PUSHBUTTON, WC_RADIOBUTTON, WC_CHECKBOX, WC_HSCROLL,  WC_VSCROLL,  WC_EDIT,
        WC_TEXT,       WC_LBOX,        WC_TEXTEDIT, WC_ICON,     WC_LISTEDIT, WC_LISTBUTTON,
        WC_GROUPBOX,   WIN_TYPE(24),   WIN_TYPE(25)};
    for (uint16_t kind = 0; kind <= 20; ++kind) {
        Entry e;
        e.kind = kind;
        // Two kinds carry extra bytes after the common fields: 8 for kind 14 and 6 for kind 19 in
        // the current version. Reading too few or too many would shift every entry behind them.
        if (kind == 14)
            e.trailer = std::string(8, '\0');
        if (kind == 19)
            e.trailer = std::string(6, '\0');
        Entry after;
        after.kind = 6;
        after.id = 77;
        Context context = openImage(image({{ResTypeWindow, 10, window({e, after})}}));
        WinDef def(ResContextWinDefLoad(context.get(), 10));
        ASSERT_EQ(entryCount(def.get()), 2) << kind;
        EXPECT_EQ(def.get()[0].wtype, expected[kind]) << kind;
        EXPECT_EQ(def.get()[1].v.ctl.ctrl_id, 77) << kind; // the trailer was consumed
    }
}

// Kind 21 is the first one past the known range. The load still succeeds with the entries before
// it, but the valid button behind it is lost as well, because reading stops at the unknown entry.
TEST(ResourceImage, UnknownKindEndsTheArray) {
    Entry window0;
    Entry unknown;
    unknown.kind = 21;
    unknown.title = "gone";
    Entry button;
    button.kind = 6;
    button.title = "also gone";
    Context context = openImage(image({{ResTypeWindow, 3, window({window0, unknown, button})}}));
    WinDef def(ResContextWinDefLoad(context.get(), 3));
    ASSERT_TRUE(def);
    EXPECT_EQ(entryCount(def.get()), 1);
}

// Windows, dialogs and controls each have their own mapping from stored bits to toolkit bits, so
// all three are tried in one image. The `extra` field also depends on the type: it is the menu
// number for a window and the icon number for kinds 15 and 20.
TEST(ResourceImage, FlagsAreMappedPerType) {
    Entry win;
    win.kind = 0;
    win.flags = 0xFFFFFFFFu;
    win.extra = 1100;
    Entry dialog1;
    dialog1.kind = 4;
    dialog1.flags = 0x1;
    Entry dialog2;
    dialog2.kind = 5;
    dialog2.flags = 0xFFFFFFFEu;
    Entry icon;
    icon.kind = 15;
    icon.extra = 1003;
    icon.units = 7; // unknown unit kinds become pixels
    Entry kind20;
    kind20.kind = 20;
    kind20.extra = 42;
    std::vector<Entry> entries = {win, dialog1, dialog2, icon, kind20};
    // One control per stored bit, and the toolkit bit it must become.
    const uint32_t controlBits[] = {0, 2, 3, 4, 5, 9, 10, 13, 14, 15, 11, 12, 7, 8};
    // Each control has a single bit set, so a wrong mapping points to one stored bit. With the
    // five entries above, this makes 21 in all, and the control for bit n is entry 5 + n.
    for (uint32_t bit = 0; bit < 16; ++bit) {
        Entry control;
        control.kind = 6;
        control.id = uint16_t(100 + bit);
        control.flags = 1u << bit;
        entries.push_back(control);
    }
    Context context = openImage(image({{ResTypeWindow, 9, window(entries)}}));
    WinDef def(ResContextWinDefLoad(context.get(), 9));
    ASSERT_EQ(entryCount(def.get()), 21);
    const WIN_DEF* e = def.get();
    // With all bits set, 0 to 9 stay in place (0x3FF), bits 10 and 11 move up to 11 and 12
    // (0x1800), and the rest are dropped: 0x3FF + 0x1800 = 0x1BFF.
    EXPECT_EQ(e[0].v.win.flags, 0x1BFFu);
    EXPECT_EQ(e[0].v.win.menu_rid, 1100);
    // The dialog mapping crosses over: stored bit 0 becomes 0x2, and the second dialog, with every
    // bit except 0 set, gets just 0x1.
    EXPECT_EQ(e[1].v.dlg.flags, 0x2u);
    EXPECT_EQ(e[2].v.dlg.flags, 0x1u);
    EXPECT_EQ(e[3].v.ctl.icon_id, 1003);
    EXPECT_EQ(e[3].units, U_PIXELS);
    EXPECT_EQ(e[4].v.ctl.icon_id, 42);
    for (uint32_t bit = 0; bit < 16; ++bit) {
        // The table has 14 values, so stored bits 14 and 15 must give no flag and must not index
        // it. For example, bit 8 looks up 14 and expects 1 << 14 = 0x4000.
        uint32_t expected = bit < 14 ? 1u << controlBits[bit] : 0;
        EXPECT_EQ(e[5 + bit].v.ctl.flags, expected) << "stored bit " << bit;
    }
}

// Version 3 differs in the text-edit trailer, which is six 16-bit values (12 bytes) where version
// 4 has 8 bytes. The list and the button behind it come out right only if the reader picks the
// length by version.
TEST(ResourceImage, VersionThreeEntries) {
    Entry doc;
    doc.kind = 0;
    doc.left = 10;
    doc.top = 20;
    doc.width = 30;
    doc.height = 40;
    doc.flags = 0x0C01;
    doc.units = 1;
    doc.title = "Old";
    Entry edit;
    edit.kind = 14;
    edit.id = 4;
    std::string trailer;
    for (uint16_t v : {9, 8, 7, 0xC001, 5, 80}) // family, two values, style, value, limit
        be16(trailer, v);
    edit.trailer = trailer;
    Entry list;
    list.kind = 19;
    list.id = 5;
    list.trailer = std::string(6, '\x01');
    Entry button;
    button.kind = 6;
    button.id = 6;
    button.flags = 0x2;
    Context context =
        openImage(image({{ResTypeWindow, 1, window({doc, edit, list, button}, 3)}}, 3, 0));
    WinDef def(ResContextWinDefLoad(context.get(), 1));
    ASSERT_EQ(entryCount(def.get()), 4);
    const WIN_DEF* e = def.get();
    // Stored 0x0C01 is bits 0, 10 and 11. Bit 0 stays and the other two move up by one, giving
    // 0x1801 as in version 4.
    EXPECT_EQ(e[0].v.win.flags, 0x1801u);
    EXPECT_EQ(e[0].units, U_CHARS);
    // The record holds a position and a size, while the toolkit wants edges: bottom is 20 + 40 =
    // 60 and right is 10 + 30 = 40.
    EXPECT_EQ(e[0].rct.bottom, 60);
    EXPECT_EQ(e[0].rct.right, 40);
    EXPECT_STREQ(e[0].text, "Old");
    EXPECT_EQ(e[1].wtype, WC_TEXTEDIT);
    // The two top bits of the stored style 0xC001 are not passed on, which leaves 0x0001.
    EXPECT_EQ(e[1].v.tx.attrib, 0x0001u);
    EXPECT_EQ(e[1].v.tx.value, 5);
    EXPECT_EQ(e[1].v.tx.limit, 80);
    // The family number 9 in the trailer does not become a font id.
    EXPECT_EQ(e[1].v.tx.font_id, 0);
    EXPECT_EQ(e[2].wtype, WIN_TYPE(24));
    EXPECT_EQ(e[2].v.ctl.ctrl_id, 5);
    EXPECT_EQ(e[3].v.ctl.ctrl_id, 6);
    EXPECT_EQ(e[3].v.ctl.flags, 0x4u);
}

// Every cut of a valid image: resources wholly inside the cut still load, the others and every
// lookup of an image whose index is cut find nothing, and nothing crashes.
TEST(ResourceImage, TruncatedImagesLoadOnlyWhatTheyHold) {
    Entry doc;
    doc.title = "Window";
    Entry button;
    button.kind = 6;
    button.id = 1;
    button.title = "OK";
    std::vector<Resource> resources = {
        {ResTypeMenu, 1, level({item(1, 0, 0x10, "File", level({item(2, 0, 0, "Open")}))})},
        {ResTypeMenu, 2, level({item(3, 0, 0, "Help")})},
        {ResTypeWindow, 1, window({doc, button})},
        {ResTypeWindow, 2, window({doc})},
    };
    std::string full = image(resources);
    // A 12-byte header and four index entries of 12 bytes each: the bodies start at 60.
    uint32_t indexEnd = 12 + 12 * 4;
    // The bodies lie in index order: the end of each one in the image.
    std::vector<uint32_t> ends;
    uint32_t end = indexEnd;
    for (const Resource& r : resources)
        ends.push_back(end += uint32_t(r.body.size()));
    // The upper bound is included, so the last round uses the complete image and all four
    // resources must load.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        Context context = openImage(full.substr(0, cut));
        // The header alone is enough to open. A cut between 12 and 59 therefore gives an open
        // context in which every lookup fails.
        EXPECT_EQ(context->image != nullptr, cut >= 12) << cut;
        for (size_t i = 0; i < resources.size(); ++i) {
            // Both conditions count: a resource needs the complete index, not just its own entry,
            // and its own body to the last byte. A cut in a later body must not affect the earlier
            // resources.
            bool whole = cut >= indexEnd && cut >= ends[i];
            short number = short(resources[i].number);
            if (resources[i].type == ResTypeMenu) {
                Menu menu(ResContextMenuLoad(context.get(), number));
                EXPECT_EQ(menu != nullptr, whole) << "cut " << cut << " menu " << number;
            } else {
                WinDef def(ResContextWinDefLoad(context.get(), number));
                EXPECT_EQ(def != nullptr, whole) << "cut " << cut << " window " << number;
            }
        }
    }
}

TEST(ResourceImage, DamagedImagesFindNothing) {
    std::string goodMenu = level({item(1, 0, 0, "A")});
    // Each body below promises more than it holds: here 1000 items with one present.
    std::string bigCount;
    be16(bigCount, 1000);
    bigCount += item(1, 0, 0, "A");
    // The flag announces a sub-menu, but the body ends after the item.
    std::string subMissing = level({item(1, 0, 0x10, "A")});
    std::string longText;
    be16(longText, 1);
    be16(longText, 1);
    be16(longText, 0);
    be16(longText, 0);
    // A text length of 60000 with five bytes behind it.
    be16(longText, 60000);
    longText += "short";
    std::string badExtensions;
    be16(badExtensions, 1);
    be16(badExtensions, 1);
    be16(badExtensions, 0);
    be16(badExtensions, 0);
    str(badExtensions, "A");
    // Three extensions are announced, and the first claims 200 bytes that are not there.
    be16(badExtensions, 3);
    be16(badExtensions, 1);
    be16(badExtensions, 200);
    Entry e;
    e.title = "A";
    std::string windowCount = window({e});
    // Numbers are stored high byte first, so these two bytes turn the count of 1 into 0x01F4 =
    // 500.
    windowCount[0] = '\x01';
    windowCount[1] = '\xF4';
    Entry edit;
    edit.kind = 14; // the trailer is missing
    std::string noTrailer = window({edit});

    struct Case {
        const char* what;
        uint16_t type;
        std::string body;
    } cases[] = {
        {"menu count past the end", ResTypeMenu, bigCount},
        {"sub-menu missing", ResTypeMenu, subMissing},
        {"text longer than the record", ResTypeMenu, longText},
        {"extension past the end", ResTypeMenu, badExtensions},
        {"entry count past the end", ResTypeWindow, windowCount},
        {"text-edit trailer missing", ResTypeWindow, noTrailer},
        {"empty body", ResTypeWindow, ""},
    };
    for (const Case& c : cases) {
        Context context = openImage(image({{c.type, 5, c.body}}));
        // Damage inside a body does not keep the image from opening; it is found when the resource
        // is loaded. Both loaders are then tried on each case, so one fails on the damage and the
        // other on the type.
        ASSERT_TRUE(context->image) << c.what;
        EXPECT_EQ(ResContextMenuLoad(context.get(), 5), nullptr) << c.what;
        EXPECT_EQ(ResContextWinDefLoad(context.get(), 5), nullptr) << c.what;
    }

    // Index entries pointing at or past the end, and an index outside the image.
    std::string outside = image({{ResTypeMenu, 5, goodMenu}});
    std::string pastEnd = outside;
    // The index entry starts at 12, and its bytes 8 to 11 are the body's position. 0x7F in the
    // highest byte puts it far behind the end.
    pastEnd[12 + 8] = '\x7F';
    Context pointing = openImage(pastEnd);
    EXPECT_EQ(ResContextMenuLoad(pointing.get(), 5), nullptr);
    std::string atEnd = outside;
    // The position now equals the image size, the boundary case: it is one past the last byte, so
    // there is nothing to read.
    atEnd[12 + 10] = char(outside.size() >> 8);
    atEnd[12 + 11] = char(outside.size() & 0xFF);
    Context ending = openImage(atEnd);
    EXPECT_EQ(ResContextMenuLoad(ending.get(), 5), nullptr);
    std::string indexOutside = outside;
    // This header byte is worth 256 times its value in the index position, so 0x40 adds 16384, far
    // more than this small image holds. No directory may be built from it.
    indexOutside[10] = '\x40';
    Context lost = openImage(indexOutside);
    EXPECT_EQ(ResContextMenuLoad(lost.get(), 5), nullptr);
    EXPECT_FALSE(lost->directory);

    // An image without resources is valid and opens, but number 0 must not match anything in its
    // empty index.
    Context none = openImage(image({}));
    ASSERT_TRUE(none->image);
    EXPECT_EQ(ResContextMenuLoad(none.get(), 0), nullptr);
    EXPECT_EQ(ResContextWinDefLoad(none.get(), 0), nullptr);
}

// A table of raw-data resources, as zkrc makes them: directory 10000, then the chunks.
struct Table {
    // The entries point into these strings and the table points into the entries, so a Table must
    // outlive every use of its table, and a copy would still point into the original.
    std::vector<std::string> data;
    std::vector<ResLibraryEntry> entries;
    ResLibraryTable table{ResLibraryMagic, 0, nullptr};

    Table(const std::string& directory, const std::vector<std::string>& chunks,
          uint16_t first = 10001) {
        data.push_back(directory);
        for (const std::string& chunk : chunks)
            data.push_back(chunk);
        // Pointers are taken only after all strings are in place: a later push_back could move the
        // strings, and with them the bytes of short ones. For the same reason table.entries is set
        // after the last entry is added.
        entries.push_back({ResKindRawData, 10000, uint32_t(directory.size()),
                           reinterpret_cast<const unsigned char*>(data[0].data())});
        for (size_t i = 0; i < chunks.size(); ++i)
            entries.push_back({ResKindRawData, uint16_t(first + i), uint32_t(data[i + 1].size()),
                               reinterpret_cast<const unsigned char*>(data[i + 1].data())});
        table.count = uint32_t(entries.size());
        table.entries = entries.data();
    }
};

TEST(ResourceTable, ChunksAreJoinedUpToTheImageSize) {
    std::string bytes = image({{ResTypeMenu, 3, level({item(1, 0, 0, "Joined")})}});
    // The cuts fall at awkward places: byte 5 is inside the header, and byte 25 is one byte into
    // the body, after 12 bytes of header and 12 of index. No chunk is 512 bytes long, so joining
    // has to use each chunk's own size.
    std::vector<std::string> chunks = {bytes.substr(0, 5), bytes.substr(5, 20),
                                       bytes.substr(25) + "surplus"};
    Table table(std::to_string(bytes.size()) + " 10001 512 ", chunks);
    Context context(ResContextNew());
    ASSERT_EQ(ResContextOpenTable(context.get(), &table.table), 1);
    // The directory's size decides where the image ends, so the "surplus" bytes of the last chunk
    // are left out.
    EXPECT_EQ(context->stream.size, bytes.size());
    Menu menu(ResContextMenuLoad(context.get(), 3));
    ASSERT_TRUE(menu);
    EXPECT_STREQ(menu.get()[0].text, "Joined");
}

TEST(ResourceTable, BadDirectoriesAndMissingChunksLeaveTheContextEmpty) {
    std::string bytes = image({{ResTypeMenu, 3, level({item(1, 0, 0, "x")})}});
    std::string size = std::to_string(bytes.size());
    // The cases fail at different stages: reading the directory text, its range limits (70000 is
    // above 65535), collecting chunks, and checking the header. In the first, one 16-byte chunk
    // cannot fill the announced size and 10002 does not exist. In the last, all 12 bytes arrive
    // but are no valid header.
    struct Case {
        const char* what;
        std::string directory;
        std::vector<std::string> chunks;
    } cases[] = {
        {"missing chunk", size + " 10001 16 ", {bytes.substr(0, 16)}},
        {"no numbers", "", {bytes}},
        {"not a number", "abc 10001", {bytes}},
        {"no chunk number", size, {bytes}},
        {"larger than 16-bit positions", "70000 10001", {bytes}},
        {"chunk number beyond 16 bits", size + " 70000", {bytes}},
        {"bad header", "12 10001", {std::string(12, 'x')}},
    };
    for (const Case& c : cases) {
        Table table(c.directory, c.chunks);
        Context context(ResContextNew());
        EXPECT_EQ(ResContextOpenTable(context.get(), &table.table), 0) << c.what;
        EXPECT_EQ(context->image, nullptr) << c.what;
        EXPECT_EQ(ResContextMenuLoad(context.get(), 3), nullptr) << c.what;
    }
    Context context(ResContextNew());
    EXPECT_EQ(ResContextOpenTable(context.get(), nullptr), 0);
}

TEST(ResourceTable, ContextOfTheFrameworkLibrary) {
    void* context = ResContextCreate(nullptr);
    ASSERT_TRUE(context);
    EXPECT_EQ(ResContextIsOpen(context), 1);
    Menu menu(ResMenuLoad(context, 1100));
    EXPECT_EQ(levelCount(menu.get()), 4);
    WinDef def(ResWinDefLoad(context, 1703));
    EXPECT_EQ(entryCount(def.get()), 6);
    // The menu and the window definition are still held here and are freed at the end of the test,
    // so loaded trees must not depend on the context that produced them.
    ResContextRelease(context);
    ResContextRelease(nullptr);
    EXPECT_EQ(ResContextIsOpen(nullptr), 0);
}

// After the release, lookups must find no context and return null instead of using the freed one.
// The second release has nothing left to free and must do no harm.
TEST(ResourceTable, ReleasingTheFrameworkContextForgetsIt) {
    ASSERT_EQ(TskResContextCreate(nullptr), 1);
    TskResContextRelease(nullptr);
    EXPECT_EQ(TskResMenuLoad(nullptr, 1100), nullptr);
    EXPECT_EQ(TskResWinDefLoad(nullptr, 1703), nullptr);
    TskResContextRelease(nullptr);
}

} // namespace
