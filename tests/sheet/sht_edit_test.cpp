// In-place editing of cells from the sheet's side: when an edit starts and with what, and what
// the sheet does with the editor's result. The editor itself is the window's in-place text
// editor; here a stand-in records the sheet's requests and answers as the editor would.
#include "tests/sheet/sheet_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "graphics/text/tir_editor.h"
#include "task/timers/tmr_timer.h"

namespace {

using Texts = std::vector<std::string>;

// Stands in for the window's in-place editor: records every start and ends an open edit with
// the text typed so far when the window ends them all.
class EditSheet : public TestSheet {
public:
    // Writes the request as one line of text for the tests to compare. `text` may be null, which
    // counts as empty; otherwise `length` decides how much is taken. The returned 1 is the same
    // number that both ending methods pass to WinEditTextInRectDone.
    short WinEditTextInRectCreate(short id, LPNT at, eUtlAnchor anchor, uint16_t flags, LPNT click,
                                  short limit, short length, const char* text) override {
        char line[160];
        snprintf(line, sizeof line,
                 "Create %d at %d,%d anchor %d flags 0x%04X click %d,%d limit %d", id, at.v, at.h,
                 static_cast<int>(anchor), flags, click.v, click.h, limit);
        starts.push_back(std::string(line) + " '" +
                         (text ? std::string(text, static_cast<size_t>(length)) : "") + "'");
        open = true;
        typed = text ? std::string(text, static_cast<size_t>(length)) : "";
        return 1;
    }
    // Ends an open edit as a commit: cancelled is 0, so `typed` is handed to the sheet, and h and
    // v are both 0, so the selection is not asked to move. With no edit open it reports nothing.
    void WinEditTextInRectDestroyAll() override {
        if (!open)
            return;
        // Cleared before the report, because the sheet may change cells while handling it and come
        // back here; the guard above then stops a second report.
        open = false;
        WinEditTextInRectDone(1, 0, typed.c_str(), static_cast<short>(typed.size()), 0, 0);
    }
    // The editor ends by a key: (cancelled, h, v) as the editor reports them.
    void end(const std::string& text, short cancelled, short h, short v) {
        // A failed assertion leaves this method but not the calling test, so the sheet gets no
        // result for an edit that never started.
        ASSERT_TRUE(open);
        open = false;
        // Negative steps go forward: h -1 moves one column right, v -1 one row down and v 1 one
        // row up. From cell (2,0), h -1 leads to (2,1).
        WinEditTextInRectDone(1, cancelled, text.c_str(), static_cast<short>(text.size()), h, v);
    }
    // One line for each start request, oldest first, with the initial text in quotes at the end.
    Texts starts;
    bool open = false;
    // Begins as the cell's text. Tests assign to it in place of keystrokes, and
    // WinEditTextInRectDestroyAll commits whatever it holds.
    std::string typed;
};

// Holds its own sheet instead of using SheetTest's, since the sheet under test has to be an
// EditSheet or a class derived from it. Idle passes are run by hand through WinIdleExpiry, so a
// test decides exactly when a scheduled edit may start.
class ShtEdit : public testing::Test {
protected:
    // Builds a sheet of three rows by three columns, one string for each row with tabs between the
    // cells. Cell (1,1) is left empty on purpose. The rectangle is in logical units, 14 to a
    // pixel.
    EditSheet& make() {
        sheet = std::make_unique<EditSheet>();
        LRCT rect{100 * 14, 100 * 14, 400 * 14, 500 * 14};
        sheet->ShtMove(&rect);
        sheet->ShtShow();
        sheet->fill({"a\tb\tc", "d\t\tf", "g\th\ti"});
        sheet->WinUpdateDoNow();
        // Filling may already have recorded calls; clearing them leaves just those that the test
        // itself causes.
        sheet->calls.clear();
        return *sheet;
    }
    // The sheet is destroyed first, so that windows whose deletion was put off are swept before
    // the next test begins.
    void TearDown() override {
        sheet.reset();
        WinDelayedDeleteSweep();
    }
    // The top-left corner of a visible cell as the sheet passes it to the editor.
    std::string corner(short row, short col) {
        // Holds for an unscrolled sheet with default row heights and column widths. The vertical
        // value comes first, as in the recorded line.
        const int v = sheet->ShtHeadingHeight() + row * sheet->ShtRowHeightDefault();
        const int h = sheet->ShtHeadingWidth() + col * sheet->ShtColWidthDefault();
        return std::to_string(v) + "," + std::to_string(h);
    }
    // The expected record of a start. The click point equals the cell's corner even when the edit
    // was opened by a double click in the cell's middle.
    std::string start(short row, short col, const char* text, const char* flags = "0x1F00") {
        return "Create 1 at " + corner(row, col) + " anchor 5 flags " + flags + " click " +
               corner(row, col) + " limit 15000 '" + text + "'";
    }
    // Qt wants x before y, so the column part comes first. The sum is made in logical units and
    // divided by 14 last, which rounds just once.
    QPoint middle(short row, short col) {
        return QPoint((sheet->ShtHeadingWidth() + col * sheet->ShtColWidthDefault() +
                       sheet->ShtColWidthDefault() / 2) /
                          14,
                      (sheet->ShtHeadingHeight() + row * sheet->ShtRowHeightDefault() +
                       sheet->ShtRowHeightDefault() / 2) /
                          14);
    }
    // The Qt widget behind the sheet's window; events sent to it reach the sheet through its
    // normal input handling rather than by direct calls.
    QWidget* widget() { return xvtWindowFind(sheet->WinXvtGet())->widget(); }
    void select(short row, short col) { sheet->ShtSheetSelectSet(ShtSelCells, row, col, row, col); }
    short selectedRow() {
        short row;
        sheet->ShtSheetSelectGet(&row, nullptr, nullptr, nullptr);
        return row;
    }
    short selectedCol() {
        short col;
        sheet->ShtSheetSelectGet(nullptr, &col, nullptr, nullptr);
        return col;
    }

    // A pointer to the base class, so that a test can put in a sheet with other answers from the
    // module.
    std::unique_ptr<EditSheet> sheet;
};

TEST_F(ShtEdit, DoubleClickingTheSelectedCellOpensTheEditorOnIt) {
    EditSheet& s = make();
    // The first click merely selects the cell; the double click then finds it already selected,
    // which is what schedules the edit.
    QTest::mouseClick(widget(), Qt::LeftButton, {}, middle(1, 2));
    EXPECT_TRUE(s.starts.empty());
    QTest::mouseDClick(widget(), Qt::LeftButton, {}, middle(1, 2));
    // The sheet is not modal: the edit starts in the next idle pass.
    EXPECT_TRUE(s.starts.empty());
    s.WinIdleExpiry();
    EXPECT_EQ((Texts{start(1, 2, "f")}), s.starts);
    s.WinIdleExpiry();
    EXPECT_EQ(1u, s.starts.size()) << "one edit at a time";
}

TEST_F(ShtEdit, ReturnStoresTheTextAndGoesOnToTheCellBelow) {
    EditSheet& s = make();
    select(0, 0);
    // No edit is open yet, so Return itself moves the selection from row 0 to row 1 and schedules
    // an edit there.
    QTest::keyClick(widget(), Qt::Key_Return);
    EXPECT_EQ(1, selectedRow());
    s.WinIdleExpiry();
    ASSERT_EQ((Texts{start(1, 0, "d")}), s.starts);
    // Created after the edit has started, so the trace holds what the commit alone writes.
    TraceRecorder trace;
    s.end("dd", 0, 0, -1);
    EXPECT_EQ("dd", s.text(1, 0));
    EXPECT_EQ(1, s.ShtCellDirtyGet(1, 0));
    EXPECT_EQ((Texts{"CellChange 1 0"}), s.calls);
    EXPECT_EQ((Texts{"Callback: Edit: Row 1 Col 0"}), trace.texts("ShtCallback"));
    EXPECT_EQ(2, selectedRow());
    s.WinIdleExpiry();
    EXPECT_EQ(start(2, 0, "g"), s.starts.back());
    // Tab goes right, Shift+Return up.
    s.end("g", 0, -1, 0);
    EXPECT_EQ(1, selectedCol());
    s.WinIdleExpiry();
    // The edit is now in (2,1), which holds "h". Its unchanged text is committed with v 1, so the
    // selection goes up to (1,1).
    s.end("h", 0, 0, 1);
    EXPECT_EQ(1, selectedRow());
    EXPECT_EQ(1, selectedCol());
}

TEST_F(ShtEdit, AnUnchangedTextGoesOnOnlyFromACellThatHoldsText) {
    EditSheet& s = make();
    select(1, 1); // empty
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    s.end("", 0, 0, -1);
    EXPECT_EQ(1, selectedRow()) << "nothing typed into an empty cell: stay";
    EXPECT_TRUE(s.calls.empty());
    // Cell (0,1) holds "b". Committing the same text moves down from row 0 to row 1, unlike the
    // empty cell before.
    select(0, 1);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    s.end("b", 0, 0, -1);
    EXPECT_EQ(1, selectedRow());
    EXPECT_TRUE(s.calls.empty()) << "unchanged: the module hears nothing";
}

TEST_F(ShtEdit, ACancelledEditChangesNothing) {
    EditSheet& s = make();
    select(0, 0);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    s.end("a", 1, 0, 0);
    EXPECT_EQ("a", s.text(0, 0));
    EXPECT_EQ(0, selectedRow());
    EXPECT_TRUE(s.calls.empty());
}

TEST_F(ShtEdit, TheModuleCanStopTheMoveToTheNextCell) {
    // Answers 0 when told of a changed cell. The new text is stored all the same; what the answer
    // holds back is the step to the cell below.
    class Refusing : public EditSheet {
    public:
        short ShtUserCellChange(short, short) override { return 0; }
    };
    sheet = std::make_unique<Refusing>();
    LRCT rect{100 * 14, 100 * 14, 400 * 14, 500 * 14};
    sheet->ShtMove(&rect);
    sheet->fill({"a", "b"});
    select(0, 0);
    sheet->ShtEditSchedule();
    sheet->WinIdleExpiry();
    sheet->end("z", 0, 0, -1);
    EXPECT_EQ("z", sheet->text(0, 0));
    EXPECT_EQ(0, selectedRow());
}

// Scheduling is accepted in the first three cases and the refusal comes in the idle pass, so each
// attempt leaves two trace lines: the start and the reason.
TEST_F(ShtEdit, NoEditStartsWhereNoneMay) {
    EditSheet& s = make();
    TraceRecorder trace;
    s.ShtSheetSelectSet(ShtSelCells, 0, 0, 1, 1);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    select(2, 2);
    s.ShtCellProtectSet(2, 2, 1, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    // Gives the sheet rows up to 59, so that row 50 exists but lies below the visible part.
    for (short r = 3; r < 60; ++r)
        s.set(r, 0, "x");
    select(50, 0);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    EXPECT_TRUE(s.starts.empty());
    EXPECT_EQ(
        (Texts{"EditStart: Starting pending text edit ...", "... can't edit multi-cell selection",
               "EditStart: Starting pending text edit ...", "... can't edit cell",
               "EditStart: Starting pending text edit ...",
               "... can't edit cell that is off screen"}),
        trace.texts("ShtEdit"));
    // A protected sheet starts nothing, and setting it drops a pending edit.
    select(0, 0);
    s.ShtSheetProtectSet(1);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    // Lifting the protection and running another idle pass shows that the request made meanwhile
    // was dropped, not just held back.
    s.ShtSheetProtectSet(0);
    s.WinIdleExpiry();
    EXPECT_TRUE(s.starts.empty());
}

TEST_F(ShtEdit, AMultiLineCellTakesLineBreaks) {
    EditSheet& s = make();
    s.ShtCellMultiLineSet(0, 2, 1, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
    select(0, 2);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    // Allowing line breaks adds 0x2000 to the usual flags: 0x1F00 becomes 0x3F00.
    EXPECT_EQ((Texts{start(0, 2, "c", "0x3F00")}), s.starts);
}

TEST_F(ShtEdit, ChangingTheSheetEndsTheEditAndKeepsWhatWasTyped) {
    EditSheet& s = make();
    select(0, 1);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    s.typed = "typed";
    // The open edit belongs to (0,1). It must be committed before the insertion shifts that row to
    // 1; stored afterwards, "typed" would land in the new row.
    s.ShtRowAdd(0);
    EXPECT_FALSE(s.open);
    EXPECT_EQ("", s.text(0, 1)) << "the new row";
    EXPECT_EQ("typed", s.text(1, 1)) << "stored before the row went in";
    // Setting another cell leaves the edit open; setting the edited one ends it first.
    select(0, 0);
    s.ShtEditSchedule();
    s.WinIdleExpiry();
    s.typed = "kept";
    s.set(2, 2, "other");
    EXPECT_TRUE(s.open);
    // Ending the edit first stores "kept", which "set" then replaces. In the opposite order the
    // cell would be left with "kept".
    s.set(0, 0, "set");
    EXPECT_FALSE(s.open);
    EXPECT_EQ("set", s.text(0, 0));
}

TEST_F(ShtEdit, ArrowKeysDropAPendingEdit) {
    EditSheet& s = make();
    select(0, 0);
    s.ShtEditSchedule();
    // Pressed before the idle pass, while the edit is still pending: the selection moves to row 1
    // and no edit opens there either.
    QTest::keyClick(widget(), Qt::Key_Down);
    s.WinIdleExpiry();
    EXPECT_TRUE(s.starts.empty());
    EXPECT_EQ(1, selectedRow());
}

} // namespace

namespace {

// The same with the window's own in-place editor, typed into as a person would.
class ShtTyping : public SheetTest {
protected:
    // The window must be active before any typing, because type() and press() send their keys to
    // the application's focus widget.
    TestSheet& shown() {
        TestSheet& sheet = make(400, 300);
        sheet.fill({"a\tb\tc", "d\t\tf", "g\th\ti"});
        sheet.WinUpdateDoNow();
        QWidget* top = widget(sheet)->window();
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
        sheet.calls.clear();
        return sheet;
    }
    static QWidget* widget(WinWindow& window) {
        return xvtWindowFind(window.WinXvtGet())->widget();
    }
    static QPoint middle(TestSheet& sheet, short row, short col) {
        return QPoint((sheet.ShtHeadingWidth() + col * sheet.ShtColWidthDefault() +
                       sheet.ShtColWidthDefault() / 2) /
                          14,
                      (sheet.ShtHeadingHeight() + row * sheet.ShtRowHeightDefault() +
                       sheet.ShtRowHeightDefault() / 2) /
                          14);
    }
    // The open in-place editor of the sheet, null for none.
    static TirEditor* editor(TestSheet& sheet) {
        // Walks the sheet's children and stops at the last element instead of following its link.
        // An editor that has ended can remain in the list until the next sweep, so one waiting for
        // deletion does not count as open.
        DoubleList* children = sheet.ChildList();
        for (DoubleListElement* e = children->First(); e;
             e = e == children->Last() ? nullptr : e->LinkNext())
            if (auto* found =
                    dynamic_cast<TirEditor*>(static_cast<WinWindow*>(static_cast<TreeElement*>(e))))
                if (!found->WinDelayedDeletePending())
                    return found;
        return nullptr;
    }
    // An idle pass: pending edits start, ended editors go.
    static void idle() {
        // Timers run first, so a pending edit can open; then ended windows are deleted, and last
        // Qt delivers the events that both steps left behind.
        TmrDoIdleTimers();
        WinDelayedDeleteSweep();
        QApplication::processEvents();
    }
    static void type(const char* keys) {
        // The focus widget is looked up at each call, since focus passes between the sheet and a
        // new editor for every edit.
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QApplication::processEvents();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
};

TEST_F(ShtTyping, TypingInACellEditsItInPlaceAndReturnCommitsIt) {
    TestSheet& sheet = shown();
    QTest::mouseClick(widget(sheet), Qt::LeftButton, {}, middle(sheet, 1, 0));
    QTest::mouseDClick(widget(sheet), Qt::LeftButton, {}, middle(sheet, 1, 0));
    idle();
    TirEditor* open = editor(sheet);
    ASSERT_NE(nullptr, open);
    EXPECT_EQ(xvtWindowFind(open->WinXvtGet())->widget(), QApplication::focusWidget());
    // The whole text is selected: typing replaces it.
    type("R17");
    sheet.calls.clear();
    press(Qt::Key_Return);
    EXPECT_EQ("R17", sheet.text(1, 0));
    EXPECT_EQ((Texts{"CellChange 1 0"}), sheet.calls);
    short row, col;
    sheet.ShtSheetSelectGet(&row, &col, nullptr, nullptr);
    EXPECT_EQ(2, row) << "Return goes on to the cell below";
    EXPECT_EQ(0, col);

    // There the next edit opens by itself; Tab takes what was typed and goes right.
    idle();
    // The commit in (1,0) scheduled this edit in (2,0), so one idle pass opens it without a click.
    ASSERT_NE(nullptr, editor(sheet));
    type("g2");
    press(Qt::Key_Tab);
    EXPECT_EQ("g2", sheet.text(2, 0));
    sheet.ShtSheetSelectGet(&row, &col, nullptr, nullptr);
    EXPECT_EQ(1, col);

    // Escape gives up: the cell keeps its text and the selection stays.
    idle();
    ASSERT_NE(nullptr, editor(sheet));
    type("zzz");
    sheet.calls.clear();
    press(Qt::Key_Escape);
    // The pass deletes the ended editor and would also open a further edit if Escape had scheduled
    // one, so the null check below covers both.
    idle();
    EXPECT_EQ("h", sheet.text(2, 1));
    EXPECT_TRUE(sheet.calls.empty());
    EXPECT_EQ(nullptr, editor(sheet));
    sheet.ShtSheetSelectGet(&row, &col, nullptr, nullptr);
    EXPECT_EQ(2, row);
    EXPECT_EQ(1, col);
}

TEST_F(ShtTyping, ScrollingTheSheetEndsTheEditAndKeepsTheText) {
    TestSheet& sheet = shown();
    // Adds enough rows for the sheet to have something to scroll.
    for (short r = 3; r < 60; ++r)
        sheet.set(r, 0, "x");
    QTest::mouseClick(widget(sheet), Qt::LeftButton, {}, middle(sheet, 0, 1));
    QTest::mouseDClick(widget(sheet), Qt::LeftButton, {}, middle(sheet, 0, 1));
    idle();
    ASSERT_NE(nullptr, editor(sheet));
    type("new");
    // Row 0 leaves the view while its cell is being edited. The text must still reach (0,1), and
    // the scroll must still go its one row.
    sheet.WinVScroll(SC_LINE_DOWN, 0);
    idle();
    EXPECT_EQ(nullptr, editor(sheet));
    EXPECT_EQ("new", sheet.text(0, 1));
    EXPECT_EQ(1, sheet.ShtRowFirstGet());
}

} // namespace
