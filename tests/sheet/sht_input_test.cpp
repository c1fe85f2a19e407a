// The sheet as a person uses it: clicks, Shift-clicks, drags and keys given to the window's Qt
// widget on the offscreen platform, and what the module hears of them.
#include "tests/sheet/sheet_fixture.h"

#include <QTest>
#include <QWidget>

namespace {

using Texts = std::vector<std::string>;

// The sheet is driven by real widget events: the helpers turn rows and columns into pixels, send
// the events through QTest and read back the selection and the image. colEnd and rowEnd add up
// sizes from index 0, so their results fit the window only while the view starts at the first
// column and row.
class ShtInput : public SheetTest {
protected:
    // Each text is the cell's own row and column, so a text found elsewhere later tells which cell
    // moved there. The pending update is drawn and the recorded calls are emptied last, so a test
    // sees only what its own input causes.
    TestSheet& filled(short rows = 20, short cols = 4) {
        TestSheet& sheet = make(400, 300);
        for (short r = 0; r < rows; ++r)
            for (short c = 0; c < cols; ++c) {
                const std::string text = std::to_string(r) + ":" + std::to_string(c);
                sheet.ShtCellSet(r, c, 1, text.c_str(), static_cast<short>(text.size()), nullptr,
                                 ShtCellUpdateInval, ShtCellShowLeave, ShtCellShowLeave);
            }
        sheet.WinUpdateDoNow();
        sheet.calls.clear();
        return sheet;
    }
    // Where a column ends and a row ends, logical.
    static int colEnd(TestSheet& sheet, short col) {
        int32_t x = sheet.ShtHeadingWidth();
        for (short c = 0; c <= col; ++c)
            x += sheet.ShtColWidthGet(c);
        return x;
    }
    static int rowEnd(TestSheet& sheet, short row) {
        int32_t y = sheet.ShtHeadingHeight();
        for (short r = 0; r <= row; ++r)
            y += sheet.ShtRowHeightGet(r);
        return y;
    }
    // The last pixel of a column and of a row.
    static int colRight(TestSheet& sheet, short col) { return colEnd(sheet, col) / 14 - 1; }
    // Ends are logical and exclusive, 14 units to a pixel: an end at 1400 is pixel 100, the first
    // of the next row, so the last pixel of this one is 99.
    static int rowBottom(TestSheet& sheet, short row) { return rowEnd(sheet, row) / 14 - 1; }
    static void click(TestSheet& sheet, QPoint at, Qt::KeyboardModifiers modifiers = {},
                      Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(widget(sheet), button, modifiers, at);
    }
    static void drag(TestSheet& sheet, QPoint from, QPoint to) {
        // The stop halfway gives the sheet one move with the button down before the move to the
        // target, as a hand would.
        QTest::mousePress(widget(sheet), Qt::LeftButton, {}, from);
        QTest::mouseMove(widget(sheet), QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(widget(sheet), to);
        QTest::mouseRelease(widget(sheet), Qt::LeftButton, {}, to);
    }
    static void key(TestSheet& sheet, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(widget(sheet), key, modifiers);
    }
    // The corners are in the order top, left, bottom, right, with both ends included. GoogleTest
    // uses the stream operator to print them when a comparison fails.
    struct Selection {
        eShtSelect kind;
        short top, left, bottom, right;
        bool operator==(const Selection& o) const {
            return kind == o.kind && top == o.top && left == o.left && bottom == o.bottom &&
                   right == o.right;
        }
        friend std::ostream& operator<<(std::ostream& out, const Selection& s) {
            return out << s.kind << " " << s.top << "," << s.left << " to " << s.bottom << ","
                       << s.right;
        }
    };
    static Selection selection(TestSheet& sheet) {
        Selection s;
        s.kind = sheet.ShtSheetSelectGet(&s.top, &s.left, &s.bottom, &s.right);
        return s;
    }
    // What a full drawing of the sheet shows now.
    static QImage fresh(TestSheet& sheet) {
        // A null rectangle invalidates the whole window. The copy is deep, so later drawing into
        // the window's image leaves it alone.
        sheet.WinRectInvalidate(nullptr);
        sheet.WinUpdateDoNow();
        return image(sheet).copy();
    }
};

TEST_F(ShtInput, AClickSelectsACellAndAShiftClickExtendsFromIt) {
    TestSheet& sheet = filled();
    click(sheet, middle(sheet, 1, 1));
    EXPECT_EQ((Selection{ShtSelCells, 1, 1, 1, 1}), selection(sheet));
    EXPECT_EQ((Texts{"Select"}), sheet.calls);
    click(sheet, middle(sheet, 4, 1), Qt::ShiftModifier);
    EXPECT_EQ((Selection{ShtSelCells, 1, 1, 4, 1}), selection(sheet))
        << "a four-row block from the first cell";
    // The fixed corner is the cell of the last plain click, not the top left of the block: (1, 1)
    // with row 0 and column 2 gives rows 0 to 1 and columns 1 to 2.
    click(sheet, middle(sheet, 0, 2), Qt::ShiftModifier);
    EXPECT_EQ((Selection{ShtSelCells, 0, 1, 1, 2}), selection(sheet)) << "still from (1, 1)";
    EXPECT_EQ((Texts{"Select", "Select", "Select"}), sheet.calls);
    // Clicking the same cell again changes nothing, and the module hears nothing.
    click(sheet, middle(sheet, 2, 3));
    sheet.calls.clear();
    click(sheet, middle(sheet, 2, 3));
    EXPECT_TRUE(sheet.calls.empty());

    // What the window shows is what a full drawing of the selection shows.
    sheet.WinUpdateDoNow();
    // The image has to be copied before fresh() runs, as that redraws the same window.
    const QImage shown = image(sheet).copy();
    EXPECT_EQ(shown, fresh(sheet));
}

TEST_F(ShtInput, HeadingsSelectRowsColumnsAndTheCornerEverything) {
    TestSheet& sheet = filled(10, 3);
    // Index -1 stands for the heading, so (3, -1) is a row heading and (-1, -1) the corner. A row
    // selection spans all three columns, and a column selection all ten rows.
    click(sheet, middle(sheet, 3, -1));
    EXPECT_EQ((Selection{ShtSelRows, 3, 0, 3, 2}), selection(sheet));
    click(sheet, middle(sheet, 5, -1), Qt::ShiftModifier);
    EXPECT_EQ((Selection{ShtSelRows, 3, 0, 5, 2}), selection(sheet));
    click(sheet, middle(sheet, -1, 1));
    EXPECT_EQ((Selection{ShtSelCols, 0, 1, 9, 1}), selection(sheet));
    click(sheet, middle(sheet, -1, -1));
    EXPECT_EQ(ShtSelAll, selection(sheet).kind);
    click(sheet, middle(sheet, -1, -1));
    EXPECT_EQ(ShtSelNone, selection(sheet).kind) << "the corner twice: all, then nothing";
    // A cell is selected first so that the click in the empty area at x 390 has something to undo.
    click(sheet, middle(sheet, 2, 2));
    click(sheet, QPoint(390, middle(sheet, 2, 2).y()));
    EXPECT_EQ(ShtSelNone, selection(sheet).kind) << "beyond the last column";
    sheet.WinUpdateDoNow();
    const QImage shown = image(sheet).copy();
    EXPECT_EQ(shown, fresh(sheet));
}

TEST_F(ShtInput, TheRightButtonOnlyTellsTheModule) {
    TestSheet& sheet = filled();
    click(sheet, middle(sheet, 2, 3), {}, Qt::RightButton);
    EXPECT_EQ((Texts{"RightDown 2 3", "RightUp 2 3"}), sheet.calls);
    EXPECT_EQ(ShtSelNone, selection(sheet).kind);
}

TEST_F(ShtInput, DraggingAColumnEdgeResizesItWithinItsLimits) {
    TestSheet& sheet = filled();
    // edge is the last pixel of column 1 and left its first, as column 0 still has the default
    // width. The press has to land in the heading, hence y.
    const int edge = colRight(sheet, 1);
    const int left = (sheet.ShtHeadingWidth() + sheet.ShtColWidthDefault()) / 14;
    const int y = middle(sheet, -1, 1).y();
    const QImage before = image(sheet).copy();

    // Wider: the pointer gives the new right edge.
    QTest::mousePress(widget(sheet), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(widget(sheet), QPoint(edge + 20, y));
    sheet.WinUpdateDoNow();
    // While dragging, an inverted line runs down the whole window at the pointer.
    for (int v = 0; v < 300; v += 37)
        EXPECT_NE(before.pixel(edge + 20, v), image(sheet).pixel(edge + 20, v)) << v;
    QTest::mouseRelease(widget(sheet), Qt::LeftButton, {}, QPoint(edge + 20, y));
    EXPECT_EQ((edge + 20 - left) * 14, sheet.ShtColWidthGet(1));
    sheet.WinUpdateDoNow();
    const QImage shown = image(sheet).copy();
    EXPECT_EQ(shown, fresh(sheet)) << "the feedback is gone";

    // Narrower than 250 units stops at 250.
    drag(sheet, QPoint(colRight(sheet, 1), y), QPoint(left + 2, y));
    // Two pixels from the left edge would be 28 units, so the limit decides.
    EXPECT_EQ(250, sheet.ShtColWidthGet(1));
    EXPECT_EQ(ShtSelNone, selection(sheet).kind) << "sizing selects nothing";

    // Not while column sizing is off.
    sheet.ShtSheetUserSizeOkaySet(1, 0);
    // The two flags are given as rows, then columns: here only rows may be sized.
    drag(sheet, QPoint(colRight(sheet, 1), y), QPoint(colRight(sheet, 1) + 30, y));
    EXPECT_EQ(250, sheet.ShtColWidthGet(1));
}

TEST_F(ShtInput, DraggingARowEdgeStopsAtTheDefaultHeight) {
    TestSheet& sheet = filled();
    const int x = middle(sheet, 0, -1).x();
    const int top = rowEnd(sheet, 1);
    const int pointer = rowBottom(sheet, 2) + 9;
    drag(sheet, QPoint(x, rowBottom(sheet, 2)), QPoint(x, pointer));
    EXPECT_EQ(pointer * 14 - top, sheet.ShtRowHeightGet(2));
    // Two pixels below row 1 would leave the row almost nothing. A row stops at the default
    // height, where a column stops at a fixed 250.
    drag(sheet, QPoint(x, rowBottom(sheet, 2)), QPoint(x, rowBottom(sheet, 1) + 2));
    EXPECT_EQ(sheet.ShtRowHeightDefault(), sheet.ShtRowHeightGet(2));
}

TEST_F(ShtInput, ThePointerShowsWhereABoundaryCanBeDragged) {
    TestSheet& sheet = filled();
    QTest::mouseMove(widget(sheet), QPoint(colRight(sheet, 0), middle(sheet, -1, 0).y()));
    // Cursor 1100 goes with a column boundary, 1102 with a row boundary and 1020 with the inside
    // of a cell or a boundary that may not be dragged.
    EXPECT_EQ(1100, sheet.WinCursorGet());
    QTest::mouseMove(widget(sheet), middle(sheet, 3, 3));
    EXPECT_EQ(1020, sheet.WinCursorGet());
    QTest::mouseMove(widget(sheet), QPoint(middle(sheet, 0, -1).x(), rowBottom(sheet, 3)));
    EXPECT_EQ(1102, sheet.WinCursorGet());
    sheet.ShtSheetUserSizeOkaySet(0, 1);
    QTest::mouseMove(widget(sheet), QPoint(middle(sheet, 0, -1).x(), rowBottom(sheet, 4)));
    EXPECT_EQ(1020, sheet.WinCursorGet());
}

TEST_F(ShtInput, DraggingSelectedColumnsMovesThemAsABlock) {
    TestSheet& sheet = filled(3, 5);
    sheet.ShtSheetUserMoveOkaySet(0, 1);
    // Columns 0 and 1, dropped on the right half of column 3: they land after it.
    click(sheet, middle(sheet, -1, 0));
    // Shift is held so that the press extends the selection to columns 0 and 1 and starts the drag
    // of both.
    QTest::mousePress(widget(sheet), Qt::LeftButton, Qt::ShiftModifier, middle(sheet, -1, 1));
    const QPoint drop = middle(sheet, -1, 3) + QPoint(10, 0);
    QTest::mouseMove(widget(sheet), middle(sheet, -1, 2));
    QTest::mouseMove(widget(sheet), drop);
    EXPECT_EQ(1022, sheet.WinCursorGet());
    sheet.calls.clear();
    QTest::mouseRelease(widget(sheet), Qt::LeftButton, Qt::ShiftModifier, drop);
    // Both moves read 0 to 3: after the first the order is 1 2 3 0 4, which puts old column 1 at
    // index 0, and the second gives 2 3 0 1 4. The done call comes once, after the whole block.
    EXPECT_EQ((Texts{"ColMove 0 3", "ColMove 0 3", "ColMoveDone"}), sheet.calls);
    EXPECT_EQ("0:2\t0:3\t0:0\t0:1\t0:4", sheet.row(0));
    EXPECT_EQ("2:2\t2:3\t2:0\t2:1\t2:4", sheet.row(2));
    sheet.WinUpdateDoNow();
    const QImage shown = image(sheet).copy();
    EXPECT_EQ(shown, fresh(sheet)) << "the marker is gone";
}

TEST_F(ShtInput, DraggingARowBackMovesItBeforeTheTarget) {
    TestSheet& sheet = filled(6, 2);
    sheet.ShtSheetUserMoveOkaySet(1, 0);
    TraceRecorder trace;
    // Three pixels above the middle is the upper half of row 1, so row 4 lands before it and rows
    // 1 to 3 each go down by one.
    drag(sheet, middle(sheet, 4, -1), middle(sheet, 1, -1) - QPoint(0, 3));
    EXPECT_EQ((Texts{"Select", "RowMove 4 1", "RowMoveDone"}), sheet.calls);
    EXPECT_EQ((Texts{"Callback: Row Move: 4 is now 1"}), trace.texts("ShtCallback"));
    EXPECT_EQ("4:0\t4:1", sheet.row(1));
    EXPECT_EQ("3:0\t3:1", sheet.row(4));
    // Without moves allowed a drag only selects.
    sheet.ShtSheetUserMoveOkaySet(0, 0);
    drag(sheet, middle(sheet, 4, -1), middle(sheet, 1, -1));
    EXPECT_EQ("3:0\t3:1", sheet.row(4));
}

TEST_F(ShtInput, ArrowKeysMoveASingleCellSelection) {
    TestSheet& sheet = filled(40, 6);
    click(sheet, middle(sheet, 2, 2));
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        short row;
        short col;
    };
    // Each entry gives the cell after its key, going on from the entry before and starting at (2,
    // 2). Home and End leave the cell where it is here, Tab and Return go forward and their Shift
    // forms back, and at row 0 or column 0 an arrow towards the edge stays put.
    const Step steps[] = {
        {Qt::Key_Down, {}, 3, 2},   {Qt::Key_Right, {}, 3, 3},
        {Qt::Key_Up, {}, 2, 3},     {Qt::Key_Left, {}, 2, 2},
        {Qt::Key_Home, {}, 2, 2},   {Qt::Key_End, {}, 2, 2},
        {Qt::Key_Tab, {}, 2, 3},    {Qt::Key_Backtab, Qt::ShiftModifier, 2, 2},
        {Qt::Key_Return, {}, 3, 2}, {Qt::Key_Return, Qt::ShiftModifier, 2, 2},
        {Qt::Key_Up, {}, 1, 2},     {Qt::Key_Up, {}, 0, 2},
        {Qt::Key_Up, {}, 0, 2},     {Qt::Key_Left, {}, 0, 1},
        {Qt::Key_Left, {}, 0, 0},   {Qt::Key_Left, {}, 0, 0},
    };
    for (const Step& step : steps) {
        key(sheet, step.key, step.modifiers);
        EXPECT_EQ((Selection{ShtSelCells, step.row, step.col, step.row, step.col}),
                  selection(sheet))
            << "after key " << step.key;
    }
    // Going down past the view brings the cell into it.
    for (int i = 0; i < 30; ++i)
        key(sheet, Qt::Key_Down);
    // The steps above ended at (0, 0), so 30 more end at row 30. The first visible row has to have
    // moved past 10 but not past 30, or the cell would be out of view.
    EXPECT_EQ(30, selection(sheet).top);
    EXPECT_GT(sheet.ShtRowFirstGet(), 10);
    EXPECT_LE(sheet.ShtRowFirstGet(), 30);
    sheet.WinUpdateDoNow();
    const QImage shown = image(sheet).copy();
    EXPECT_EQ(shown, fresh(sheet));
}

TEST_F(ShtInput, PageKeysScrollWhateverIsSelected) {
    TestSheet& sheet = filled(80, 2);
    // No click comes before this, so the keys work without a selection, and the last check shows
    // that they make none.
    key(sheet, Qt::Key_PageDown);
    const short page = sheet.ShtRowFirstGet();
    EXPECT_GT(page, 10);
    key(sheet, Qt::Key_PageDown);
    EXPECT_GT(sheet.ShtRowFirstGet(), page);
    key(sheet, Qt::Key_PageUp);
    EXPECT_EQ(page, sheet.ShtRowFirstGet()) << "a page back is a page forward undone";
    EXPECT_EQ(ShtSelNone, selection(sheet).kind);
}

} // namespace
