// The sheet's model through its operations: cells, rows and columns made on demand, dirty
// bits, deletion and insertion, moves, clearing and filling with their callbacks, sorting,
// the text exchange, sizes, virtual growth and the flags.
#include "tests/sheet/sheet_fixture.h"

#include <cstdlib>

#include "sheet/sht_sort.h"

namespace {

using Texts = std::vector<std::string>;

class ShtModel : public SheetTest {};

std::string headingOf(ShtSheet& sheet, short row) {
    char* text;
    short length;
    void* data;
    if (!sheet.ShtRowHeadingGet(row, text, length, data))
        return "<none>";
    return text ? std::string(text, static_cast<size_t>(length)) : "";
}

// The sheet allocates the buffer and the caller frees it with free. The length comes from size,
// not from a closing zero, and a null pointer is taken as an empty result.
std::string buffer(ShtSheet& sheet, short selectionOnly) {
    char* data = nullptr;
    unsigned short size = 0;
    EXPECT_EQ(1, sheet.ShtSheetToBuffer(data, size, selectionOnly));
    std::string out = data ? std::string(data, size) : "";
    free(data);
    return out;
}

short rowsOf(ShtSheet& sheet) {
    short rows = 0;
    sheet.ShtSheetSizeGet(&rows, nullptr);
    return rows;
}

short colsOf(ShtSheet& sheet) {
    short cols = 0;
    sheet.ShtSheetSizeGet(nullptr, &cols);
    return cols;
}

TEST_F(ShtModel, SettingACellMakesEveryRowAndColumnUpToIt) {
    TestSheet& sheet = make();
    EXPECT_EQ(1, sheet.ShtCellSet(5, 3, 1, "x", 1, nullptr, ShtCellUpdateInval, ShtCellShowLeave,
                                  ShtCellShowLeave));
    EXPECT_EQ(6, rowsOf(sheet));
    EXPECT_EQ(4, colsOf(sheet));
    // Rows 0 to 4 are there because indices have no gaps, but just the row that was set gets
    // cells, from column 0 to the one asked for.
    for (short r = 0; r < 5; ++r)
        EXPECT_EQ(0, sheet.cellCount(r)) << "row " << r << " holds no cells";
    EXPECT_EQ(4, sheet.cellCount(5));
    for (short r = 0; r <= 5; ++r)
        EXPECT_EQ(sheet.ShtRowHeightDefault(), sheet.ShtRowHeightGet(r));
    for (short c = 0; c <= 3; ++c)
        EXPECT_EQ(sheet.ShtColWidthDefault(), sheet.ShtColWidthGet(c));
    EXPECT_EQ("x", sheet.text(5, 3));
}

TEST_F(ShtModel, ReadingNeverMakesAnything) {
    TestSheet& sheet = make();
    // The outputs start with wrong values, so the checks below prove that the call writes each of
    // them for a cell that is not there.
    short owned = 0;
    char* text = reinterpret_cast<char*>(1);
    short length = 5;
    void* data = &owned;
    EXPECT_EQ(1, sheet.ShtCellGet(2, 2, owned, text, length, data));
    EXPECT_EQ(1, owned);
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(0, length);
    EXPECT_EQ(nullptr, data);
    char mark = 'x';
    uint32_t colour = 1;
    EXPECT_EQ(0, sheet.ShtCellMarkGet(2, 2, mark, colour));
    EXPECT_EQ(0, sheet.ShtCellProtectGet(2, 2));
    EXPECT_EQ(0, sheet.ShtCellFlagsGet(2, 2));
    EXPECT_EQ("<none>", headingOf(sheet, 2));
    EXPECT_EQ(0, rowsOf(sheet));
    EXPECT_EQ(0, colsOf(sheet));
}

TEST_F(ShtModel, TheSameOwnedTextAgainChangesNothingAndInvalidatesNothing) {
    TestSheet& sheet = make();
    sheet.set(1, 1, "abc");
    TraceRecorder trace;
    sheet.set(1, 1, "abc");
    EXPECT_TRUE(trace.texts("ShtInvalUpdate").empty());
    sheet.set(1, 1, "abd");
    EXPECT_FALSE(trace.texts("ShtInvalUpdate").empty());
}

TEST_F(ShtModel, DirtyBitsAreCountedOnceAndKeepTheSheetDirty) {
    TestSheet& sheet = make();
    EXPECT_EQ(0, sheet.ShtSheetDirtyGet());
    sheet.set(0, 0, "a");
    sheet.set(0, 0, "b");
    EXPECT_EQ(1, sheet.shtDirtyCells) << "the same cell twice counts once";
    // This clears the sheet's own flag only. A cell still counted as dirty makes the sheet report
    // 1 until that cell is cleared too.
    sheet.ShtSheetDirtySet(0);
    EXPECT_EQ(1, sheet.ShtSheetDirtyGet()) << "an element is still dirty";
    sheet.ShtCellDirtySet(0, 0, 0, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
    EXPECT_EQ(0, sheet.ShtSheetDirtyGet());
    EXPECT_EQ(0, sheet.ShtCellDirtyGet(0, 0));

    // A dirty cell that goes with its row leaves no trace in the count.
    sheet.set(2, 0, "c");
    sheet.ShtSheetDirtySet(0);
    EXPECT_EQ(1, sheet.ShtSheetDirtyGet());
    // The count has to drop with the deleted cell. Otherwise it would stay above zero with no cell
    // left to clear, and the sheet would remain dirty.
    sheet.ShtRowDel(2);
    sheet.ShtSheetDirtySet(0);
    EXPECT_EQ(0, sheet.shtDirtyCells);
    EXPECT_EQ(0, sheet.ShtSheetDirtyGet());
}

TEST_F(ShtModel, DeletingRenumbersWhatFollows) {
    TestSheet& sheet = make();
    sheet.fill({"a0\ta1\ta2", "b0\tb1\tb2", "c0\tc1\tc2", "d0\td1\td2"});
    for (short r = 0; r < 4; ++r)
        sheet.ShtRowHeadingSet(r, std::string(1, static_cast<char>('A' + r)).c_str(), 1, nullptr);

    sheet.ShtRowDel(1);
    EXPECT_EQ(3, rowsOf(sheet));
    EXPECT_EQ((Texts{"A", "C", "D"}),
              (Texts{headingOf(sheet, 0), headingOf(sheet, 1), headingOf(sheet, 2)}));
    EXPECT_EQ("c0\tc1\tc2", sheet.row(1));

    sheet.ShtColDel(0);
    EXPECT_EQ(2, colsOf(sheet));
    EXPECT_EQ("c1\tc2", sheet.row(1));
    EXPECT_EQ("c2", sheet.text(1, 1));

    // -1: every selected row.
    sheet.ShtSheetSelectSet(ShtSelRows, 0, 0, 1, 0);
    // Rows 0 and 1 are A and C by now, and D must stay. Deleting by rising index would take A and
    // then D, which would have moved up to 1.
    sheet.ShtRowDel(-1);
    EXPECT_EQ(1, rowsOf(sheet));
    EXPECT_EQ("D", headingOf(sheet, 0));
    EXPECT_EQ("d1\td2", sheet.row(0));
}

TEST_F(ShtModel, AColumnIsInsertedOnlyIntoRowsThatReachIt) {
    TestSheet& sheet = make();
    sheet.fill({"0\t1\t2\t3\t4", "0\t1"});
    // Row 0 has five cells and gets an empty one at 2. Row 1 ends at column 1, so it has nothing
    // to push aside and keeps its two cells, while the sheet as a whole goes from five columns to
    // six.
    sheet.ShtColAdd(2);
    EXPECT_EQ(6, colsOf(sheet));
    EXPECT_EQ("0\t1\t\t2\t3\t4", sheet.row(0));
    EXPECT_EQ("0\t1", sheet.row(1));
    sheet.ShtRowAdd(1);
    EXPECT_EQ(3, rowsOf(sheet));
    EXPECT_EQ("", sheet.row(1));
    EXPECT_EQ("0\t1", sheet.row(2));
    // -1 without a selection appends.
    sheet.ShtRowAdd(-1);
    EXPECT_EQ(4, rowsOf(sheet));
}

TEST_F(ShtModel, MovesCarryHeadingsAndCells) {
    struct Case {
        short from;
        short to;
        const char* order; // the first cells of the rows after the row move
    };
    // The target is the row's index after the move. Moving B from 1 to 5 in four rows leaves C and
    // D at 1 and 2 and makes empty rows at 3 and 4, written here as zero characters.
    const Case cases[] = {{0, 2, "BCAD"}, {3, 0, "DABC"}, {1, 5, "ACD\0\0B"}, {2, 2, "ABCD"}};
    for (const Case& c : cases) {
        TestSheet& sheet = make();
        sheet.fill({"A", "B", "C", "D"});
        sheet.ShtRowMove(c.from, c.to);
        std::string order;
        for (short r = 0; r < rowsOf(sheet); ++r)
            order += sheet.text(r, 0).empty() ? std::string(1, '\0') : sheet.text(r, 0);
        // The length is given because a string built from the pointer alone would end at the first
        // zero character; only the case that moves row 1 ends with six rows.
        EXPECT_EQ(std::string(c.order, c.from == 1 ? 6 : 4), order) << c.from << " " << c.to;
    }

    TestSheet& sheet = make();
    sheet.fill({"a\tb\tc", "d\te"});
    sheet.ShtColHeadingSet(0, "first", 5, nullptr);
    sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 0);
    // Row 1 has two cells, so taking d out leaves e alone, and an empty cell is added at 1 before
    // d goes to 2. The column heading goes along and the selection is dropped.
    sheet.ShtColMove(0, 2);
    EXPECT_EQ("b\tc\ta", sheet.row(0));
    EXPECT_EQ("e\t\td", sheet.row(1)) << "a short row is padded to the target";
    EXPECT_EQ(ShtSelNone, sheet.ShtSheetSelectGet(nullptr, nullptr, nullptr, nullptr));
    char* text;
    short length;
    void* data;
    ASSERT_EQ(1, sheet.ShtColHeadingGet(2, text, length, data));
    EXPECT_EQ("first", std::string(text, static_cast<size_t>(length)));
}

TEST(ShtNaturalCompare, DigitRunsCompareAsNumbersAndEmptyTextsComeLast) {
    struct Case {
        const char* a;
        const char* b;
        short order;
    };
    // A run of digits counts as one 16-bit number: 65536 wraps to 0 and 65537 to 1, and leading
    // zeros make no difference. When the numbers are equal the comparison goes on behind them, so
    // a1b comes before a01c by the letters. Byte 0xE9 sorts before a, as a negative char does, and
    // an empty text comes after any other.
    const Case cases[] = {
        {"a9", "a10", -1},    {"a10", "a9", 1},    {"", "a", 1},    {"a", "", -1},
        {"", "", 0},          {"abc", "abd", -1},  {"a", "ab", -1}, {"ab", "a", 1},
        {"a01", "a1", 0},     {"a1b", "a01c", -1}, {"10", "9", 1},  {"x65536", "x0", 0},
        {"x65537", "x2", -1}, {"\xe9", "a", -1},   {"A", "a", -1},  {"R10", "R10", 0},
        {"C1", "C1a", -1},    {"1 k", "1k", -1},
    };
    for (const Case& c : cases) {
        const short a = static_cast<short>(strlen(c.a));
        const short b = static_cast<short>(strlen(c.b));
        EXPECT_EQ(c.order, ShtNaturalCompare(c.a, a, c.b, b)) << c.a << " vs " << c.b;
        // A sort needs both directions to agree, so every pair is also compared the other way
        // round.
        EXPECT_EQ(-c.order, ShtNaturalCompare(c.b, b, c.a, a)) << c.b << " vs " << c.a;
    }
}

TEST_F(ShtModel, SortingOrdersRowsNaturallyWithEmptyRowsLast) {
    TestSheet& sheet = make();
    sheet.fill({"a10", "a9", ""});
    sheet.ShtSheetSort(ShtSortCells);
    EXPECT_EQ((Texts{"a9", "a10", ""}),
              (Texts{sheet.text(0, 0), sheet.text(1, 0), sheet.text(2, 0)}));
}

TEST_F(ShtModel, SortingByCellsGoesOnToTheNextCellOnATie) {
    TestSheet& sheet = make();
    sheet.fill({"R2\t10k", "C1\t100n", "R1\t4k7", "R1\t1k", "C10\t1u"});
    // The selection neither limits the rows sorted nor sets the first column compared: all five
    // rows are ordered from column 0. The two R1 rows tie there, and 1k against 4k7 in column 1
    // decides.
    sheet.ShtSheetSelectSet(ShtSelCells, 1, 1, 2, 1);
    sheet.ShtSheetDirtySet(0);
    sheet.ShtSheetSort(ShtSortCells);
    EXPECT_EQ((Texts{"C1\t100n", "C10\t1u", "R1\t1k", "R1\t4k7", "R2\t10k"}),
              (Texts{sheet.row(0), sheet.row(1), sheet.row(2), sheet.row(3), sheet.row(4)}));
    EXPECT_EQ(ShtSelNone, sheet.ShtSheetSelectGet(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1, sheet.ShtSheetDirtyGet());
    // Sorting changes the order of the rows, so they have to be renumbered for a lookup by index
    // to find the right one.
    for (short r = 0; r < 5; ++r)
        EXPECT_EQ(r, sheet.shtRows->Find(r, 0, 0)->index);
}

TEST_F(ShtModel, SortingByHeadingsCarriesTheCells) {
    TestSheet& sheet = make();
    sheet.fill({"x", "y", "z"});
    sheet.ShtRowHeadingSet(0, "n12", 3, nullptr);
    sheet.ShtRowHeadingSet(1, "n2", 2, nullptr);
    sheet.ShtRowHeadingSet(2, "n1", 2, nullptr);
    sheet.ShtSheetSort(ShtSortHeadings);
    EXPECT_EQ((Texts{"n1", "n2", "n12"}),
              (Texts{headingOf(sheet, 0), headingOf(sheet, 1), headingOf(sheet, 2)}));
    EXPECT_EQ((Texts{"z", "y", "x"}),
              (Texts{sheet.text(0, 0), sheet.text(1, 0), sheet.text(2, 0)}));
}

TEST_F(ShtModel, ALongSortedSheetSortsAgainInOrder) {
    TestSheet& sheet = make();
    // The rows are in order from the start, the input on which a quicksort with a badly chosen
    // pivot is slowest and recurses deepest. Row r keeps its text only if the digits compare as
    // numbers: as plain text P10 would come before P2.
    for (short r = 0; r < 5000; ++r) {
        const std::string text = "P" + std::to_string(r);
        sheet.ShtCellSet(r, 0, 1, text.c_str(), static_cast<short>(text.size()), nullptr,
                         ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
    }
    sheet.ShtSheetSort(ShtSortCells);
    sheet.ShtSheetSort(ShtSortCells);
    for (short r = 0; r < 5000; r += 499)
        EXPECT_EQ("P" + std::to_string(r), sheet.text(r, 0));
}

TEST_F(ShtModel, TheBufferHoldsTabsBetweenCellsAndAReturnAfterEveryRow) {
    TestSheet& sheet = make();
    sheet.fill({"A\tB", "C\tD"});
    const std::string text = buffer(sheet, 0);
    EXPECT_EQ(8u, text.size());
    EXPECT_EQ("A\tB\rC\tD\r", text);

    sheet.ShtSheetSelectSet(ShtSelCells, 1, 1, 1, 1);
    EXPECT_EQ("D\r", buffer(sheet, 1));
    sheet.ShtSheetSelectSet(ShtSelNone, 0, 0, 0, 0);
    EXPECT_EQ("", buffer(sheet, 1)) << "no selection: an empty buffer";

    // Rows shorter than the sheet still give every column.
    sheet.set(2, 3, "E");
    EXPECT_EQ("A\tB\t\t\rC\tD\t\t\r\t\t\tE\r", buffer(sheet, 0));
}

TEST_F(ShtModel, TheBufferRefusesMoreThan64000Bytes) {
    TestSheet& sheet = make();
    // 999 characters and the return are 1000 bytes a row, so 64 rows come to exactly 64000, which
    // is still accepted. The row added after that needs 2 more bytes and is refused.
    const std::string wide(999, 'w');
    for (short r = 0; r < 64; ++r)
        sheet.ShtCellSet(r, 0, 1, wide.c_str(), 999, nullptr, ShtCellUpdateNone, ShtCellShowLeave,
                         ShtCellShowLeave);
    EXPECT_EQ(64000u, buffer(sheet, 0).size());
    sheet.ShtCellSet(64, 0, 1, "x", 1, nullptr, ShtCellUpdateNone, ShtCellShowLeave,
                     ShtCellShowLeave);
    // A refusal sets both outputs to null and zero, so the caller has nothing to free.
    char* data = reinterpret_cast<char*>(1);
    unsigned short size = 9;
    EXPECT_EQ(0, sheet.ShtSheetToBuffer(data, size, 0));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, size);
}

TEST_F(ShtModel, ImportingSplitsFieldsAtTabsAndRowsAtLineEnds) {
    struct Case {
        const char* what;
        std::string text;
        Texts rows;
    };
    // A tab at the end of a row makes an empty field after it, but a line end at the very end of
    // the text makes no further row.
    const std::vector<Case> cases = {
        {"line feed", "1\t2\n3", {"1\t2", "3"}},
        {"carriage return", "1\t2\r3\t4\r", {"1\t2", "3\t4"}},
        {"both together end one row", "1\r\n2\r\n", {"1", "2"}},
        {"an empty field", "\t2\n3\t", {"\t2", "3\t"}},
    };
    for (const Case& c : cases) {
        TestSheet& sheet = make();
        // The last two arguments say whether to start at the selection and whether the sheet may
        // grow.
        EXPECT_EQ(1, sheet.ShtSheetFromBuffer(c.text.data(),
                                              static_cast<unsigned short>(c.text.size()), 0, 1))
            << c.what;
        Texts rows;
        for (short r = 0; r < rowsOf(sheet); ++r)
            rows.push_back(sheet.row(r));
        EXPECT_EQ(c.rows, rows) << c.what;
    }
}

TEST_F(ShtModel, ImportingWithoutGrowthStaysInsideTheSheet) {
    TestSheet& sheet = make();
    // Setting even an empty text at (1, 1) makes a sheet of 2 by 2.
    sheet.set(1, 1, "");
    sheet.ShtCellProtectSet(0, 1, 1, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
    sheet.calls.clear();
    // c and f fall beyond the last column and g beyond the last row, so they are dropped, and b
    // meets the protected cell. Only a, d and e are written, and only those are reported.
    const std::string text = "a\tb\tc\nd\te\tf\ng";
    EXPECT_EQ(
        1, sheet.ShtSheetFromBuffer(text.data(), static_cast<unsigned short>(text.size()), 0, 0));
    EXPECT_EQ(2, rowsOf(sheet));
    EXPECT_EQ(2, colsOf(sheet));
    EXPECT_EQ("a\t", sheet.row(0)) << "the protected cell keeps its text";
    EXPECT_EQ("d\te", sheet.row(1));
    EXPECT_EQ((Texts{"Prog 0 0", "Prog 1 0", "Prog 1 1", "ProgDone 1"}), sheet.calls);

    // At the selection; a callback answering 0 stops the import there.
    sheet.ShtSheetSelectSet(ShtSelCells, 1, 1, 1, 1);
    sheet.calls.clear();
    sheet.progLeft = 1;
    // The cell is written before its callback is asked, so X is in place although the import
    // stops. The call still returns 1; the stop shows only in the 0 given to ProgDone.
    EXPECT_EQ(1, sheet.ShtSheetFromBuffer("X\tY", 3, 1, 1));
    EXPECT_EQ("d\tX", sheet.row(1));
    EXPECT_EQ((Texts{"Prog 1 1", "ProgDone 0"}), sheet.calls);

    sheet.ShtSheetSelectSet(ShtSelNone, 0, 0, 0, 0);
    EXPECT_EQ(0, sheet.ShtSheetFromBuffer("Z", 1, 1, 1)) << "no selection to start at";
}

TEST_F(ShtModel, ClearingARowSkipsProtectedCellsAndReportsEveryOtherOnce) {
    TestSheet& sheet = make();
    sheet.fill({"p\tq\tr\ts"});
    sheet.ShtCellProtectSet(0, 0, 1, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
    sheet.ShtCellMarkSet(0, 1, '*', 0x01FF0000u, ShtCellUpdateNone, ShtCellShowLeave,
                         ShtCellShowLeave);
    TraceRecorder trace;
    // Column 0 is protected and gets neither a clear nor a report. In column 1 the clear takes the
    // mark and its colour away with the text, as the last checks show.
    EXPECT_EQ(1, sheet.ShtRowClear(0));
    EXPECT_EQ((Texts{"Prog 0 1", "Prog 0 2", "Prog 0 3", "ProgDone 1"}), sheet.calls);
    EXPECT_EQ((Texts{"Callback: Row Clear: Row 0 Col 1", "Callback: Row Clear: Row 0 Col 2",
                     "Callback: Row Clear: Row 0 Col 3"}),
              trace.texts("ShtCallback"));
    EXPECT_EQ("p\t\t\t", sheet.row(0));
    char mark;
    uint32_t colour;
    sheet.ShtCellMarkGet(0, 1, mark, colour);
    EXPECT_EQ(0, mark);
    EXPECT_EQ(0u, colour);
}

TEST_F(ShtModel, AClearStoppedByItsCallbackLeavesTheRestAndMaySeeTheSheetChange) {
    TestSheet& sheet = make();
    sheet.fill({"a\tx", "b\ty", "c\tz"});
    // The callback deletes the row after the one just cleared: the walk looks the rows up
    // again and goes on with what is there.
    sheet.onProg = [&](short row, short) {
        if (row == 0)
            sheet.ShtRowDel(1);
    };
    // The second report answers 0. Clearing row 0 reports first and its callback deletes b, so
    // index 1 is then c: it is cleared and reported, and the walk ends with 0. A pointer to the
    // next row kept across the callback would lead to the deleted b.
    sheet.progLeft = 2;
    EXPECT_EQ(0, sheet.ShtColClear(1));
    EXPECT_EQ((Texts{"Prog 0 1", "Prog 1 1", "ProgDone 0"}), sheet.calls);
    EXPECT_EQ("a\t", sheet.row(0));
    EXPECT_EQ("c\t", sheet.row(1));
}

TEST_F(ShtModel, ClearingTheSelectionWithHeadings) {
    TestSheet& sheet = make();
    sheet.fill({"a\tb\tc", "d\te\tf", "g\th\ti"});
    sheet.ShtRowHeadingSet(1, "one", 3, nullptr);
    sheet.ShtSheetSelectSet(ShtSelCells, 1, 1, 2, 2);
    // The first argument limits the clear to the selection, the second adds the headings, here
    // that of row 1. Row 0 and column 0 lie outside and keep their texts.
    EXPECT_EQ(1, sheet.ShtSheetClear(1, 1));
    EXPECT_EQ((Texts{"a\tb\tc", "d\t\t", "g\t\t"}),
              (Texts{sheet.row(0), sheet.row(1), sheet.row(2)}));
    EXPECT_EQ("", headingOf(sheet, 1));
    EXPECT_EQ(1020, sheet.WinCursorGet());
    sheet.ShtSheetSelectSet(ShtSelNone, 0, 0, 0, 0);
    EXPECT_EQ(0, sheet.ShtSheetClear(1, 0)) << "nothing to clear without a selection";
    EXPECT_EQ(1, sheet.ShtSheetClear(0, 0));
    EXPECT_EQ((Texts{"\t\t", "\t\t", "\t\t"}), (Texts{sheet.row(0), sheet.row(1), sheet.row(2)}));
}

TEST_F(ShtModel, FillingCopiesTheFirstRowOrColumnOfTheSelection) {
    TestSheet& sheet = make();
    sheet.fill({"a\tb\tc", "d\te\tf", "g\th\ti"});
    sheet.ShtRowHeadingSet(0, "H", 1, nullptr);
    sheet.ShtCellProtectSet(2, 1, 1, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
    sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 2, 1);
    sheet.calls.clear();
    // Going column by column, row 0 is copied into rows 1 and 2: a twice, then b once, as (2, 1)
    // is protected, keeps h and is not reported. The argument 1 copies the row heading as well.
    EXPECT_EQ(1, sheet.ShtSheetFillDown(1));
    EXPECT_EQ((Texts{"a\tb\tc", "a\tb\tf", "a\th\ti"}),
              (Texts{sheet.row(0), sheet.row(1), sheet.row(2)}));
    EXPECT_EQ((Texts{"Prog 1 0", "Prog 2 0", "Prog 1 1", "ProgDone 1"}), sheet.calls);
    EXPECT_EQ("H", headingOf(sheet, 2));

    sheet.ShtSheetSelectSet(ShtSelCells, 0, 0, 0, 2);
    EXPECT_EQ(1, sheet.ShtSheetFillRight(0));
    EXPECT_EQ("a\ta\ta", sheet.row(0));

    // A whole column of a virtual sheet is refused.
    sheet.ShtSheetVirtSet(1);
    sheet.ShtSheetSelectSet(ShtSelCols, 0, 0, 0, 0);
    EXPECT_EQ(0, sheet.ShtSheetFillDown(0));
}

TEST_F(ShtModel, TheUsedSizeCountsOnlyNonEmptyCells) {
    TestSheet& sheet = make();
    sheet.set(1, 4, "x");
    sheet.set(3, 2, "y");
    // This makes cells as far as row 6 and column 6, but an empty text does not count as used. The
    // last used row is 3 and the last used column 4, in different cells, which gives sizes 4 and
    // 5.
    sheet.set(6, 6, "");
    short rows = 0;
    short cols = 0;
    sheet.ShtSheetSizeUsedGet(&rows, &cols);
    EXPECT_EQ(4, rows);
    EXPECT_EQ(5, cols);
    sheet.ShtSheetDelete();
    EXPECT_EQ(0, rowsOf(sheet));
    EXPECT_EQ(0, colsOf(sheet));
}

TEST_F(ShtModel, AVirtualSheetGrowsToTwiceItsViewAndShrinksToWhatIsUsed) {
    TestSheet& sheet = make(400, 300);
    sheet.set(1, 1, "x");
    sheet.ShtSheetVirtSet(1);
    const int32_t area = 300 * 14 - sheet.ShtHeadingHeight();
    const short rows = rowsOf(sheet);
    EXPECT_GE(rows * sheet.ShtRowHeightDefault(), 2 * area);
    // The upper bound keeps the growth from overshooting: with two rows fewer the sheet would be
    // under twice the view.
    EXPECT_LT((rows - 2) * sheet.ShtRowHeightDefault(), 2 * area);
    EXPECT_GE(colsOf(sheet) * sheet.ShtColWidthDefault(), 2 * (400 * 14 - sheet.ShtHeadingWidth()));
    sheet.ShtSheetVirtSet(0);
    EXPECT_EQ(2, rowsOf(sheet));
    EXPECT_EQ(2, colsOf(sheet));
    EXPECT_EQ("x", sheet.text(1, 1));
}

TEST_F(ShtModel, AutoSizeFitsRowsAndColumnsToTheirTexts) {
    TestSheet& sheet = make();
    sheet.fill({"a\tb", "two\nlines\tlong text here"});
    sheet.ShtSheetAutoSize(ShtAutoSizeFit, ShtAutoSizeFit, ShtHeaderSizeLeave);
    int32_t height, leading, ascent, descent;
    WinFont font;
    sheet.ShtSheetFontGet(&font);
    // The font has to be set before measuring, so that the metrics and text widths are those the
    // sheet sizes with.
    sheet.WinFontSet(&font);
    sheet.WinFontMetrics(&height, &leading, &ascent, &descent);
    // A row is as high as its tallest cell, one font height a line plus 14 units. A column is as
    // wide as its widest single line plus 14 and 200; in column 0 that line is the second one of
    // the cell in row 1.
    EXPECT_EQ(height + 14, sheet.ShtRowHeightGet(0));
    EXPECT_EQ(2 * height + 14, sheet.ShtRowHeightGet(1));
    EXPECT_EQ(sheet.WinTextWidth("lines", 5) + 14 + 200, sheet.ShtColWidthGet(0));
    EXPECT_EQ(sheet.WinTextWidth("long text here", 14) + 14 + 200, sheet.ShtColWidthGet(1));
    sheet.ShtSheetAutoSize(ShtAutoSizeDefault, ShtAutoSizeDefault, ShtHeaderSizeDefault);
    EXPECT_EQ(sheet.ShtRowHeightDefault(), sheet.ShtRowHeightGet(1));
    EXPECT_EQ(sheet.ShtColWidthDefault(), sheet.ShtColWidthGet(1));
    EXPECT_EQ(sheet.ShtColWidthDefault(), sheet.ShtHeadingWidth());
}

TEST_F(ShtModel, TheFlagsAreStoredAndTheAxisSwapChangesNothingElse) {
    TestSheet& sheet = make();
    sheet.fill({"a\tb"});
    EXPECT_EQ(1, sheet.ShtSheetGridLinesGet());
    EXPECT_EQ(0, sheet.ShtSheetVirtGet());
    EXPECT_EQ(0, sheet.ShtSheetProtectGet());
    short rows, cols;
    sheet.ShtSheetUserMoveOkayGet(&rows, &cols);
    EXPECT_EQ(0, rows + cols);
    sheet.ShtSheetUserSizeOkayGet(&rows, &cols);
    EXPECT_EQ(2, rows + cols);
    sheet.ShtSheetAxisSwapSet(1);
    EXPECT_EQ(1, sheet.ShtSheetAxisSwapGet());
    // The swap is only stored: export and cell access still go by row and column as before.
    EXPECT_EQ("a\tb\r", buffer(sheet, 0));
    EXPECT_EQ("a", sheet.text(0, 0));
    sheet.ShtCellFlagsSet(0, 1, 0x55);
    sheet.ShtRowFlagsSet(3, 7);
    EXPECT_EQ(0x55, sheet.ShtCellFlagsGet(0, 1));
    EXPECT_EQ(7, sheet.ShtRowFlagsGet(3));
    EXPECT_EQ(4, rowsOf(sheet)) << "setting row flags makes the row";
}

TEST_F(ShtModel, TheSelectionIsReportedWithinTheSheetAndSteppedThroughRowByRow) {
    TestSheet& sheet = make();
    sheet.fill({"a\tb\tc", "d\te\tf", "g\th\ti"});
    short top, left, bottom, right;
    // Column 9 is brought back to the last column, 2, and the corners are then ordered, so (2, 9)
    // and (1, 1) give rows 1 to 2 and columns 1 to 2.
    sheet.ShtSheetSelectSet(ShtSelCells, 2, 9, 1, 1);
    EXPECT_EQ(ShtSelCells, sheet.ShtSheetSelectGet(&top, &left, &bottom, &right));
    EXPECT_EQ((std::vector<short>{1, 1, 2, 2}), (std::vector<short>{top, left, bottom, right}))
        << "corners kept inside the sheet and ordered";
    Texts visited;
    short row = -1;
    short col = -1;
    // Starting from -1, -1 gives the first selected cell. Each call moves the pair on along the
    // row, then to the next row, until a 0 ends the loop.
    while (sheet.ShtSheetSelectNext(&row, &col))
        visited.push_back(sheet.text(row, col));
    EXPECT_EQ((Texts{"e", "f", "h", "i"}), visited);

    sheet.ShtSheetSelectSet(ShtSelCols, 0, 2, 0, 2);
    EXPECT_EQ(ShtSelCols, sheet.ShtSheetSelectGet(&top, &left, &bottom, &right));
    EXPECT_EQ((std::vector<short>{0, 2, 2, 2}), (std::vector<short>{top, left, bottom, right}));
    visited.clear();
    row = col = -1;
    while (sheet.ShtSheetSelectNext(&row, &col))
        visited.push_back(sheet.text(row, col));
    EXPECT_EQ((Texts{"c", "f", "i"}), visited);

    sheet.ShtSheetSelectSet(ShtSelNone, 0, 0, 0, 0);
    row = col = -1;
    EXPECT_EQ(0, sheet.ShtSheetSelectNext(&row, &col));
}

TEST_F(ShtModel, TheFontSetsTheDefaultSizes) {
    TestSheet& sheet = make();
    WinFont font;
    sheet.ShtSheetFontGet(&font);
    EXPECT_EQ(12, font.size) << "the configured default";
    sheet.WinFontSet(&font);
    int32_t height, leading, ascent, descent;
    sheet.WinFontMetrics(&height, &leading, &ascent, &descent);
    // Rows take the font's height and columns the width of ten digits. The headings follow from
    // these, with the full row height and half the column width.
    EXPECT_EQ(height, sheet.ShtRowHeightDefault());
    EXPECT_EQ(sheet.WinTextWidth("1234567890", 10), sheet.ShtColWidthDefault());
    EXPECT_EQ(sheet.ShtRowHeightDefault(), sheet.ShtHeadingHeight());
    EXPECT_EQ(sheet.ShtColWidthDefault() / 2, sheet.ShtHeadingWidth());

    font.size = 20;
    sheet.ShtSheetFontSet(&font);
    EXPECT_GT(sheet.ShtRowHeightDefault(), height);
}

} // namespace
