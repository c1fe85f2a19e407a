// The sheet's clipboard keys as a person uses them: Control with C, X and V given to the sheet's
// Qt widget, the text other programs find on the application's clipboard, and the beep when
// nothing could be done.
#include "tests/sheet/sheet_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include <functional>

#include "picture/clp_clipboard.h"
#include "window/toolkit/xvt_beep_p.h"

namespace {

using Texts = std::vector<std::string>;

// Drives the sheet through its widget and compares three things: the text on the application's
// clipboard, the cells, and the callbacks or beeps that came of it.
class ShtClipboard : public SheetTest {
protected:
    // The clipboard belongs to the whole application, so a text from an earlier test would still
    // be there.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override {
        // Closes the framework's clipboard before the sheets go, also when a test ended early.
        ClpClose();
        SheetTest::TearDown();
    }

    // a b c / d _ f / g h i, with (1, 1) empty.
    TestSheet& lettered() {
        TestSheet& sheet = make(400, 300);
        sheet.fill({"a\tb\tc", "d\t\tf", "g\th\ti"});
        sheet.ShtColHeadingSet(1, "Value", 5, nullptr);
        sheet.WinUpdateDoNow();
        // Drops whatever the filling noted, so a test sees only the calls of its own actions.
        sheet.calls.clear();
        return sheet;
    }
    static void click(TestSheet& sheet, short row, short col,
                      Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(widget(sheet), Qt::LeftButton, modifiers, middle(sheet, row, col));
    }
    static void control(TestSheet& sheet, Qt::Key key) {
        // The key goes straight to the sheet's widget, whichever widget has the focus.
        QTest::keyClick(widget(sheet), key, Qt::ControlModifier);
    }
    static std::string desktopText() { return QGuiApplication::clipboard()->text().toStdString(); }
    static void desktopPut(const std::string& text) {
        // Takes the string with its length, so zero bytes inside it are kept.
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
    static Texts rows(TestSheet& sheet) { return {sheet.row(0), sheet.row(1), sheet.row(2)}; }
};

TEST_F(ShtClipboard, ControlCPutsTheSelectionOnTheClipboardAsText) {
    TestSheet& sheet = lettered();
    click(sheet, 0, 1);
    // The shift click extends the selection from (0, 1) to (1, 2), a block of two by two cells.
    click(sheet, 1, 2, Qt::ShiftModifier);
    sheet.calls.clear();
    // The count runs on through the whole program, so tests compare it with an earlier reading and
    // not with zero.
    const int beeps = xvtBeepCount();
    control(sheet, Qt::Key_C);
    EXPECT_EQ("b\tc\n\tf\n", desktopText()) << "lines of tab-separated cells, an empty one kept";
    EXPECT_EQ((Texts{"a\tb\tc", "d\t\tf", "g\th\ti"}), rows(sheet)) << "copying changes nothing";
    EXPECT_TRUE(sheet.calls.empty());
    EXPECT_EQ(beeps, xvtBeepCount());

    // Every kind of selection, copied the same way.
    struct Case {
        eShtSelect kind;
        short top, left, bottom, right;
        const char* text;
    };
    const Case cases[] = {
        {ShtSelCells, 2, 0, 2, 0, "g\n"},
        {ShtSelCols, 0, 2, 0, 2, "c\nf\ni\n"},
        {ShtSelRows, 1, 0, 1, 0, "d\t\tf\n"},
        {ShtSelAll, 0, 0, 0, 0, "a\tb\tc\nd\t\tf\ng\th\ti\n"},
    };
    for (const Case& c : cases) {
        // The kind decides which numbers count: the column case has top and bottom at 0 and still
        // copies all three rows, and the row case has left and right at 0 and copies the full row.
        sheet.ShtSheetSelectSet(c.kind, c.top, c.left, c.bottom, c.right);
        control(sheet, Qt::Key_C);
        EXPECT_EQ(c.text, desktopText()) << "kind " << c.kind;
    }
    // The framework's own clipboard users read the same text with the program's line ends.
    ASSERT_EQ(1, ClpOpen(0));
    unsigned size = 0;
    // The text is still read after ClpClose, and the caller releases it with free. The size does
    // not count a terminator.
    char* text = ClpTextGet(&size);
    ClpClose();
    EXPECT_EQ("a\tb\tc\nd\t\tf\ng\th\ti\n", std::string(text, size));
    std::free(text);
}

TEST_F(ShtClipboard, ControlXCopiesThenEmptiesTheSelectionsUnprotectedCells) {
    TestSheet& sheet = lettered();
    sheet.ShtCellProtectSet(0, 1, 1, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
    // Cleared after the protection is set, so the dirty flag checked at the end can only come from
    // the cut.
    sheet.ShtSheetDirtySet(0);
    sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 1, 1);
    sheet.calls.clear();
    control(sheet, Qt::Key_X);
    // The protected b is copied all the same; protection only keeps it from being emptied.
    EXPECT_EQ("a\tb\nd\t\n", desktopText());
    EXPECT_EQ((Texts{"\tb\tc", "\t\tf", "g\th\ti"}), rows(sheet))
        << "the protected cell keeps its text, the cells outside the selection theirs";
    // The callback comes for the cells that may be emptied, including (1, 1), which was empty
    // already, but not for the protected (0, 1).
    EXPECT_EQ((Texts{"Prog 0 0", "Prog 1 0", "Prog 1 1", "ProgDone 1"}), sheet.calls);
    char* heading;
    short length;
    void* data;
    // Column 1 has cells in the selection, so its heading would show a cut that reached too far.
    sheet.ShtColHeadingGet(1, heading, length, data);
    EXPECT_EQ("Value", std::string(heading, static_cast<size_t>(length))) << "headings stay";
    EXPECT_EQ(1, sheet.ShtSheetDirtyGet());
}

TEST_F(ShtClipboard, ControlVFillsFromTheCurrentCell) {
    TestSheet& sheet = lettered();
    // Another program's lines end with line feeds; the last line has none.
    desktopPut("1\t2\n3\t4");
    click(sheet, 1, 1);
    sheet.calls.clear();
    control(sheet, Qt::Key_V);
    EXPECT_EQ((Texts{"a\tb\tc", "d\t1\t2", "g\t3\t4"}), rows(sheet));
    // Cells are filled row by row, and the closing callback comes once for the whole paste.
    EXPECT_EQ((Texts{"Prog 1 1", "Prog 1 2", "Prog 2 1", "Prog 2 2", "ProgDone 1"}), sheet.calls);
    EXPECT_EQ(1, sheet.ShtCellDirtyGet(2, 2));

    // What does not fit a sheet that does not grow is left out; a virtual sheet grows for it.
    desktopPut("x\ty\r\nz\n");
    click(sheet, 2, 2);
    control(sheet, Qt::Key_V);
    short rowCount, colCount;
    sheet.ShtSheetSizeGet(&rowCount, &colCount);
    EXPECT_EQ(3, rowCount);
    EXPECT_EQ(3, colCount);
    EXPECT_EQ("g\t3\tx", sheet.row(2));

    sheet.ShtSheetVirtSet(1);
    click(sheet, 2, 2);
    // The clipboard still holds the same text, so only the virtual setting makes the difference.
    control(sheet, Qt::Key_V);
    EXPECT_EQ("y", sheet.text(2, 3));
    EXPECT_EQ("z", sheet.text(3, 2));

    // A copy comes back where it is pasted.
    sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 2);
    control(sheet, Qt::Key_C);
    // Row 4 lies below the last row filled so far, so this paste makes the sheet grow as well.
    click(sheet, 4, 0);
    control(sheet, Qt::Key_V);
    EXPECT_EQ((Texts{"a", "b", "c"}),
              (Texts{sheet.text(4, 0), sheet.text(4, 1), sheet.text(4, 2)}));
}

TEST_F(ShtClipboard, WhatCannotBeDoneBeepsAndChangesNothing) {
    const std::string bigCell(16383, 'x');
    struct Case {
        const char* what;
        std::function<void(TestSheet&)> prepare;
        Qt::Key key;
        // A null pointer leaves the comparison out, as for the text of 32767 bytes.
        const char* clipboardAfter; // the desktop's text afterwards
    };
    const Case cases[] = {
        {"copying without a selection", [](TestSheet&) { desktopPut("kept"); }, Qt::Key_C, "kept"},
        {"copying 32767 bytes",
         [&](TestSheet& sheet) {
             // The two cells and their line ends make 16383 + 1 + 16382 + 1 = 32767 bytes, one
             // more than the largest text that can be copied. The case before leaves "kept" on the
             // clipboard, so the empty text expected here means the refused copy leaves nothing
             // behind.
             sheet.set(0, 0, bigCell);
             sheet.set(1, 0, bigCell.substr(1));
             sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 1, 0);
         },
         Qt::Key_C, ""},
        {"cutting from a protected sheet",
         [](TestSheet& sheet) {
             desktopPut("kept");
             // The selection is made before the protection; the expected "kept" shows that a
             // refused cut does not copy either.
             sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 1, 1);
             sheet.ShtSheetProtectSet(1);
         },
         Qt::Key_X, "kept"},
        {"pasting into a protected sheet",
         [](TestSheet& sheet) {
             desktopPut("1\t2");
             sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 0);
             sheet.ShtSheetProtectSet(1);
         },
         Qt::Key_V, "1\t2"},
        {"pasting without a selection", [](TestSheet&) { desktopPut("1\t2"); }, Qt::Key_V, "1\t2"},
        {"pasting a picture",
         [](TestSheet& sheet) {
             QImage picture(4, 4, QImage::Format_RGB32);
             picture.fill(Qt::red);
             QGuiApplication::clipboard()->setImage(picture);
             sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 0);
         },
         Qt::Key_V, ""},
        {"pasting another program's own format",
         [](TestSheet& sheet) {
             auto* data = new QMimeData;
             // The length is given because the bytes include a zero, which would otherwise end the
             // array early.
             data->setData("application/x-other", QByteArray("\x01\x00\x02", 3));
             // The clipboard takes ownership of the data, so it is not deleted here.
             QGuiApplication::clipboard()->setMimeData(data);
             sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 0);
         },
         Qt::Key_V, ""},
        {"pasting a text of 32767 bytes",
         [](TestSheet& sheet) {
             desktopPut(std::string(32767, 'y'));
             sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 0);
         },
         Qt::Key_V, nullptr},
        {"pasting an empty text",
         [](TestSheet& sheet) {
             desktopPut("");
             sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 0);
         },
         Qt::Key_V, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSheet& sheet = lettered();
        c.prepare(sheet);
        // Read after prepare, which may itself set cells; the calls and the beep count are reset
        // or read at the same point, so only the key press is measured.
        const Texts before = rows(sheet);
        sheet.calls.clear();
        const int beeps = xvtBeepCount();
        control(sheet, c.key);
        EXPECT_EQ(beeps + 1, xvtBeepCount());
        EXPECT_EQ(before, rows(sheet));
        EXPECT_TRUE(sheet.calls.empty());
        if (c.clipboardAfter)
            EXPECT_EQ(c.clipboardAfter, desktopText());
        // Each case gets a sheet of its own, and the previous one is gone before the next is made.
        sheets.clear();
    }
}

TEST_F(ShtClipboard, TheLargestTextIsCopiedAndControlBytesArePastedAsPlainFields) {
    TestSheet& sheet = make(400, 300);
    // Two cells and two line ends: 32766 bytes.
    const std::string cell(16382, 'x');
    sheet.set(0, 0, cell);
    sheet.set(1, 0, cell);
    sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 1, 0);
    const int beeps = xvtBeepCount();
    control(sheet, Qt::Key_C);
    EXPECT_EQ(cell + "\n" + cell + "\n", desktopText());
    EXPECT_EQ(beeps, xvtBeepCount());

    // A zero byte ends a cell's text; other control characters are kept as they are.
    desktopPut(std::string("p\x01q\tr\0s\ts", 9));
    sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 0);
    // Only column 0 was filled, and a sheet that is not virtual does not grow for a paste, so the
    // other two fields need columns first.
    sheet.ShtColAdd(1);
    sheet.ShtColAdd(2);
    control(sheet, Qt::Key_V);
    EXPECT_EQ(beeps, xvtBeepCount());
    EXPECT_EQ("p\x01q", sheet.text(0, 0));
    EXPECT_EQ("r", sheet.text(0, 1));
    EXPECT_EQ("s", sheet.text(0, 2));
}

} // namespace
