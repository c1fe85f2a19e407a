// The Parts example module as the host runs it: its library loaded from the tool folder and
// connected, a CSV file handed over as a file of the command line, the parts shown in a sheet
// inside the module's window, sorted, edited and exchanged with other programs.
#include "tests/sheet/sheet_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <dlfcn.h>

#include <fstream>

#include "foundation/paths/file_path.h"
#include "support/nobody_answers.h"
#include "task/timers/tmr_timer.h"
#include "window/layers/win_layers.h"

namespace {

using Texts = std::vector<std::string>;
// The types repeat those encoded in the symbol name that SetUp looks up: a reference to
// eTskVezoModule, a pointer to a TskVezoModule pointer, and a char. dlsym returns an untyped
// pointer, so the compiler cannot notice when the two drift apart; change them together.
typedef void (*Entry)(eTskVezoModule&, TskVezoModule**, char);

// The tests count on this order: R10 is row 0, C2 row 1, R9 row 2, D1 row 3 and C1 row 4. The
// blank line gives no row, the doubled quotes stand for one quote each, and the two bytes C2 B5
// are the UTF-8 micro sign.
const char* const partsList = "Reference,Value,Footprint,Quantity\r\n"
                              "R10,10k,R_0603,4\r\n"
                              "C2,100n,C_0402,12\r\n"
                              "\r\n"
                              "R9,4k7,R_0603,2\r\n"
                              "D1,\"LED, \"\"red\"\"\",LED_0805,3\r\n"
                              "C1,1\xc2\xb5,C_0805,1\r\n";

// Loads and connects the module afresh for each test and takes it down again. Tests give it files
// with hand, find what it opened with windows and sheetOf, and read the cells with column and
// heading. Those that need real mouse and keyboard input start with openActive.
class PartsModule : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = ZELKOR_FIXTURE_DIR "/../../bin/TOOLS/Parts.zkx";
        // RTLD_NOW resolves the library's symbols here, so an unresolved one shows up as a failed
        // load and not in the middle of a test. RTLD_LOCAL keeps its names from serving libraries
        // loaded later.
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A skip in SetUp leaves out the test body, but TearDown still runs, which is why it
        // checks both pointers.
        if (!library)
            GTEST_SKIP() << "the example modules are not built: " << dlerror();
        // The entry has C++ linkage, so it is found under its mangled name; a change to its
        // parameters changes this string too.
        auto entry = reinterpret_cast<Entry>(
            dlsym(library, "_Z11TskVezoMainR14eTskVezoModulePP13TskVezoModulec"));
        ASSERT_NE(nullptr, entry);
        // Starts as unconnected, so an entry that leaves the result untouched fails the assertion
        // below.
        eTskVezoModule result = eTskVezoModuleUnconnected;
        entry(result, &module, 0);
        ASSERT_EQ(eTskVezoModuleConnected, result);
        module->TskHandleSet(reinterpret_cast<uintptr_t>(library));
        ASSERT_EQ(1, TskResContextCreate(module));
    }
    // The order matters. The module quits first, the sweep then deletes windows whose deletion was
    // delayed, and the resource context goes while the module still exists. The library is closed
    // last, because the module's destructor and virtual functions are code inside it.
    void TearDown() override {
        if (module) {
            module->TskQuitDo();
            WinDelayedDeleteSweep();
            TskResContextRelease(module);
            delete module;
        }
        if (library)
            dlclose(library);
    }

    // Hands a file with the text to the module, as the host hands over the command line.
    void hand(const std::string& name, const std::string& text) {
        const std::string path = WinEnvironment::dir() + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before the module opens it. Binary mode writes the line ends just as the test
        // gives them.
        std::ofstream(path, std::ios::binary) << text;
        FilePath file;
        file.FileStringSet(path.c_str());
        module->TskInitFile(&file);
    }
    // The module's document windows, and the sheet inside one.
    std::vector<WinWindow*> windows() {
        std::vector<WinWindow*> found;
        DoubleList* roots = WinLayerList(eWinLayerDocument)->RootList();
        // Compares with Last before following the link, so the walk ends there whatever the last
        // element's link holds. An empty list gives a null First and no pass at all.
        for (DoubleListElement* e = roots->First(); e;
             e = e == roots->Last() ? nullptr : e->LinkNext()) {
            auto* window = static_cast<WinWindow*>(static_cast<TreeElement*>(e));
            // The document layer can hold windows of others, and a closed window stays listed
            // until the sweep; neither counts as open here.
            if (window->WinModule() == module && !window->WinDelayedDeletePending())
                found.push_back(window);
        }
        return found;
    }
    static ShtSheet* sheetOf(WinWindow* window) {
        // Looks at the first child only. The result is null when the window has no child or when
        // that child is not a sheet.
        DoubleListElement* child = window->ChildList()->First();
        return child ? dynamic_cast<ShtSheet*>(static_cast<TreeElement*>(child)) : nullptr;
    }
    static Texts column(ShtSheet* sheet, short col) {
        Texts out;
        short rows = 0;
        sheet->ShtSheetSizeGet(&rows, nullptr);
        // Reads as many cells as the sheet has rows, so comparing the result with a list also
        // checks the row count. A cell without text gives an empty string, and the length comes
        // from the sheet, not from a terminator.
        for (short r = 0; r < rows; ++r) {
            short owned;
            char* text;
            short length;
            void* data;
            sheet->ShtCellGet(r, col, owned, text, length, data);
            out.push_back(text ? std::string(text, static_cast<size_t>(length)) : "");
        }
        return out;
    }
    static std::string heading(ShtSheet* sheet, short col) {
        char* text;
        short length;
        void* data;
        sheet->ShtColHeadingGet(col, text, length, data);
        return text ? std::string(text, static_cast<size_t>(length)) : "";
    }

    // The parts list opened in its window, the window active: its sheet and the sheet's widget.
    void openActive() {
        hand("board.csv", partsList);
        // at throws when no window was opened, so the test fails here and does not read past an
        // empty vector.
        window = windows().at(0);
        sheet = sheetOf(window);
        ASSERT_NE(nullptr, sheet);
        client = xvtWindowFind(sheet->WinXvtGet())->widget();
        client->window()->activateWindow();
        // The window system grants activation some time after the request. Without the wait, key
        // presses and focus checks could come before the window has the keyboard.
        ASSERT_TRUE(QTest::qWaitForWindowActive(client->window()));
    }
    // The pixel in the middle of a cell.
    QPoint cell(short row, short col) {
        // Sizes are in units of 14 to a pixel. The sum takes the heading, the rows above and half
        // the row itself: with a heading and rows of 280 units, row 1 gives 280 + 140 + 280 = 700,
        // which is pixel 50. The real row and column sizes are used because the module's columns
        // differ in width. The result holds for a sheet that is not scrolled.
        int32_t v = sheet->ShtHeadingHeight() + sheet->ShtRowHeightGet(row) / 2;
        for (short r = 0; r < row; ++r)
            v += sheet->ShtRowHeightGet(r);
        int32_t h = sheet->ShtHeadingWidth() + sheet->ShtColWidthGet(col) / 2;
        for (short c = 0; c < col; ++c)
            h += sheet->ShtColWidthGet(c);
        return QPoint(h / 14, v / 14);
    }

    // Closed by TearDown after the module is deleted; null when the load failed.
    void* library = nullptr;
    TskVezoModule* module = nullptr;
    // Only openActive fills this and the two pointers below. The tests that do not call it use
    // local variables of the same names.
    WinWindow* window = nullptr;
    ShtSheet* sheet = nullptr;
    QWidget* client = nullptr;
};

TEST_F(PartsModule, ACsvFileOpensAsAPartsListInASheet) {
    hand("board.csv", partsList);
    const std::vector<WinWindow*> opened = windows();
    ASSERT_EQ(1u, opened.size());
    char title[80];
    opened[0]->WinTitleGet(title, sizeof title);
    EXPECT_STREQ("Parts - board.csv", title);
    EXPECT_EQ(1, opened[0]->WinIsVisible());
    ShtSheet* sheet = sheetOf(opened[0]);
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ((Texts{"Reference", "Value", "Footprint", "Quantity"}),
              (Texts{heading(sheet, 0), heading(sheet, 1), heading(sheet, 2), heading(sheet, 3)}));
    // Five rows from seven lines: the first line became the headings and the blank one was
    // dropped.
    EXPECT_EQ((Texts{"R10", "C2", "R9", "D1", "C1"}), column(sheet, 0));
    // In the cell the micro sign is the single byte B5, converted from the file's two UTF-8 bytes.
    EXPECT_EQ((Texts{"10k", "100n", "4k7", "LED, \"red\"", "1\xb5"}), column(sheet, 1))
        << "quotes, commas and UTF-8 read as a person wrote them";
    EXPECT_EQ(ShtCellAlignRight, sheet->ShtCellAlignGet(0, 3));
    EXPECT_EQ(0, sheet->ShtSheetDirtyGet()) << "loading is no change";
    // Every column is wide enough for its texts.
    EXPECT_GT(sheet->ShtColWidthGet(3), sheet->WinTextWidth("Quantity", 8));
}

TEST_F(PartsModule, TheSortMenuOrdersThePartsByAnyColumn) {
    hand("board.csv", partsList);
    WinWindow* window = windows().at(0);
    ShtSheet* sheet = sheetOf(window);
    ASSERT_NE(nullptr, sheet);
    struct Case {
        short tag;
        short col;
        Texts order;
    };
    // Plain text order would fail these lists: it puts R10 before R9, 100n before 10k and 12
    // before 2. The footprint case must stay last, because the check after the loop reads the
    // order it leaves. The quantity sort before it gives C1, R9, D1, R10, C2, so R9 already stands
    // ahead of R10 when their equal footprints meet.
    const Case cases[] = {
        {111, 0, {"C1", "C2", "D1", "R9", "R10"}},
        {112, 1, {"1\xb5", "4k7", "10k", "100n", "LED, \"red\""}},
        {114, 3, {"1", "2", "3", "4", "12"}},
        {113, 2, {"C_0402", "C_0805", "LED_0805", "R_0603", "R_0603"}},
    };
    for (const Case& c : cases) {
        // Gives the window the menu tag directly, so no menu has to be opened.
        window->WinMenuHit(nullptr, c.tag, 0, 0);
        EXPECT_EQ(c.order, column(sheet, c.col)) << c.tag;
        EXPECT_EQ(
            (Texts{"Reference", "Value", "Footprint", "Quantity"}),
            (Texts{heading(sheet, 0), heading(sheet, 1), heading(sheet, 2), heading(sheet, 3)}))
            << "the columns stay where they were";
    }
    // Rows keep their parts together: after sorting by footprint, R9 comes before R10.
    EXPECT_EQ((Texts{"C2", "C1", "D1", "R9", "R10"}), column(sheet, 0));
}

TEST_F(PartsModule, ACellIsEditedInPlaceWithTheModulesOwnEditorWindows) {
    openActive();
    QTest::mouseClick(client, Qt::LeftButton, {}, cell(1, 1));
    QTest::mouseDClick(client, Qt::LeftButton, {}, cell(1, 1));
    // The editor is not expected straight after the double click; idle timers and pending Qt
    // events run first, and only then is the focus checked.
    TmrDoIdleTimers();
    QApplication::processEvents();
    ASSERT_NE(nullptr, QApplication::focusWidget());
    ASSERT_NE(client, QApplication::focusWidget()) << "the editor has the keyboard";
    // Capturing starts before the typing, because the module reports the change on standard output
    // as the edit ends with Return.
    testing::internal::CaptureStdout();
    QTest::keyClicks(QApplication::focusWidget(), "220n");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ("220n", column(sheet, 1)[1]);
    // The message counts rows from 1, so the sheet's row 1, C2, is reported as row 2.
    EXPECT_EQ("Parts: row 2, Value changed\n", said);
    EXPECT_EQ(1, sheet->ShtSheetDirtyGet());
}

// The action of the window's menu bar: the item of the menu, both as the user reads them.
QAction* menuItem(WinWindow* window, const QString& menu, const QString& item) {
    QMenuBar* bar = xvtWindowFind(window->WinXvtGet())->menuBar.data();
    if (!bar)
        return nullptr;
    // Compares without the ampersands that mark mnemonics, but an item's shortcut after the tab
    // belongs to its text and must be passed too. Top entries without a menu are passed over, and
    // no match gives null.
    for (QAction* top : bar->actions())
        if (top->menu() && top->text().remove('&') == menu)
            for (QAction* action : top->menu()->actions())
                if (action->text().remove('&') == item)
                    return action;
    return nullptr;
}

TEST_F(PartsModule, EditCopyAndControlCGiveTheSelectionToOtherProgramsAsText) {
    openActive();
    EXPECT_EQ(client, QApplication::focusWidget()) << "the sheet has the keyboard from the start";
    QClipboard* clipboard = QGuiApplication::clipboard();

    QAction* copy = menuItem(window, "Edit", "Copy\tCtrl+C");
    ASSERT_NE(nullptr, copy);
    // Selects rows 0 to 1; the column numbers of 0 do not narrow it, as the copied lines hold all
    // four columns.
    sheet->ShtSheetSelectSet(ShtSelRows, 0, 0, 1, 0);
    copy->trigger();
    EXPECT_EQ("R10\t10k\tR_0603\t4\nC2\t100n\tC_0402\t12\n", clipboard->text().toStdString());

    // A click on the value of C1 and Control+C: the micro sign reaches other programs as it is.
    QTest::mouseClick(client, Qt::LeftButton, {}, cell(4, 1));
    // The cell's single byte B5 must come out as the two UTF-8 bytes again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QString::fromUtf8("1\xc2\xb5\n"), clipboard->text());

    // Another program's value pasted over R10's, and C2's quantity cut: the module hears both.
    clipboard->setText(QStringLiteral("47k"));
    testing::internal::CaptureStdout();
    QTest::mouseClick(client, Qt::LeftButton, {}, cell(0, 1));
    // Paste goes through the menu and cut through the keyboard, so both ways are covered in one
    // captured output, in the order they happened.
    menuItem(window, "Edit", "Paste\tCtrl+V")->trigger();
    QTest::mouseClick(client, Qt::LeftButton, {}, cell(1, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ("Parts: row 1, Value changed\nParts: row 2, Quantity changed\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ("47k", column(sheet, 1)[0]);
    EXPECT_EQ("", column(sheet, 3)[1]);
    // The cut replaced the pasted 47k on the clipboard with the old quantity and a line end.
    EXPECT_EQ("12\n", clipboard->text().toStdString());
    ASSERT_NE(nullptr, menuItem(window, "Edit", "Cut\tCtrl+X"));
    EXPECT_EQ(1, sheet->ShtSheetDirtyGet());
}

TEST_F(PartsModule, OtherFilesAreLeftAloneAndAMissingListIsReported) {
    hand("notes.txt", "R1,10k,R_0603,1\n");
    EXPECT_TRUE(windows().empty());
    // Set up before the unreadable file is handed over, so that the message raised in that call is
    // there to be counted.
    NobodyAnswers nobody;
    // Built by hand because the hand helper would create the file.
    FilePath missing;
    missing.FileStringSet((WinEnvironment::dir() + "/gone.csv").c_str());
    module->TskInitFile(&missing);
    EXPECT_TRUE(windows().empty());
    const Texts told = nobody.told();
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(std::string::npos, told[0].find("gone.csv cannot be read")) << told[0];
}

} // namespace
