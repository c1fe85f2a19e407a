// The ground of the sheet tests: the window tests' start-up, and a sheet made from the
// framework's plain document window (no scroll bars, so the client area is the window) that
// records its callbacks and opens its state to the tests.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sheet/sht_sheet.h"
#include "support/trace_recorder.h"
#include "tests/window/win_fixture.h"
#include "window/toolkit/xvt_window_p.h"

// A sheet that writes down each callback it overrides, with its arguments, in calls, so a test can
// compare a whole sequence at once. The using lines make inherited members public for the tests.
class TestSheet : public ShtSheet {
public:
    explicit TestSheet(WinWindow* parent = nullptr, short resource = resSentinel)
        : ShtSheet(nullptr, parent, resource) {}

    using ShtSheet::cellFind;
    using ShtSheet::shtCols;
    using ShtSheet::shtDirtyCells;
    using ShtSheet::ShtEditSchedule;
    using ShtSheet::shtRows;
    using ShtSheet::shtSel;
    using ShtSheet::shtVScrollMax;

    void ShtUserSelect() override { note("Select"); }
    short ShtUserCellChange(short row, short col) override {
        note("CellChange " + std::to_string(row) + " " + std::to_string(col));
        return 1;
    }
    void ShtUserRightMouseDown(short row, short col) override {
        note("RightDown " + std::to_string(row) + " " + std::to_string(col));
    }
    void ShtUserRightMouseUp(short row, short col) override {
        note("RightUp " + std::to_string(row) + " " + std::to_string(col));
    }
    void ShtUserRowMove(short from, short to) override {
        note("RowMove " + std::to_string(from) + " " + std::to_string(to));
    }
    void ShtUserRowMoveDone() override { note("RowMoveDone"); }
    void ShtUserColMove(short from, short to) override {
        note("ColMove " + std::to_string(from) + " " + std::to_string(to));
    }
    void ShtUserColMoveDone() override { note("ColMoveDone"); }
    short ShtProgCellChange(short row, short col) override {
        note("Prog " + std::to_string(row) + " " + std::to_string(col));
        // Runs after the call is noted and before the answer, so a test can act on the sheet in
        // the middle of an operation.
        if (onProg)
            onProg(row, col);
        // Counts down before comparing. With progLeft at 2 the first call leaves 1 and answers 1,
        // the second leaves 0 and answers 0, and later calls answer 1 again. From -1 the count
        // moves away from zero.
        return --progLeft == 0 ? 0 : 1;
    }
    void ShtProgCellChangeDone(short result) override {
        note("ProgDone " + std::to_string(result));
    }

    // The text of a cell, empty for none.
    std::string text(short row, short col) {
        short owned;
        char* data;
        short length;
        void* user;
        ShtCellGet(row, col, owned, data, length, user);
        return data ? std::string(data, static_cast<size_t>(length)) : std::string();
    }
    // The length is passed as a short, so a text may have at most 32767 bytes.
    void set(short row, short col, const std::string& value) {
        ShtCellSet(row, col, 1, value.c_str(), static_cast<short>(value.size()), nullptr,
                   ShtCellUpdateInval, ShtCellShowLeave, ShtCellShowLeave);
    }
    // Fills rows of tab-separated texts from (0, 0).
    void fill(const std::vector<std::string>& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            size_t from = 0;
            short col = 0;
            for (;;) {
                // With no further tab the length becomes huge and substr cuts it at the end of the
                // string. For "d\t\tf" the pieces are "d", an empty text and "f", so the middle
                // cell is set to an empty text and not skipped.
                const size_t tab = rows[r].find('\t', from);
                set(static_cast<short>(r), col++, rows[r].substr(from, tab - from));
                if (tab == std::string::npos)
                    break;
                from = tab + 1;
            }
        }
    }
    // The texts of row r's cells, tab-separated, as many as the row holds.
    std::string row(short r) {
        ShtLine* line = static_cast<ShtLine*>(shtRows->Find(r, 0, 0));
        std::string out;
        if (!line)
            return "<none>";
        for (ShtElement* cell = line->First(); cell; cell = line->After(cell)) {
            if (cell != line->First())
                out += '\t';
            // A cell without text adds nothing, but its tab was already written, so the cells stay
            // countable.
            if (cell->text)
                out.append(cell->text, static_cast<size_t>(cell->textLength));
        }
        return out;
    }
    short cellCount(short r) {
        ShtLine* line = static_cast<ShtLine*>(shtRows->Find(r, 0, 0));
        // -1 tells a row that is not stored from one that holds no cells.
        return line ? line->Count() : -1;
    }

    std::vector<std::string> calls;
    int progLeft = -1; // the callback that answers 0, counted from 1; -1 never
    std::function<void(short, short)> onProg;

private:
    void note(const std::string& call) { calls.push_back(call); }
};

// Owns the sheets a test makes and turns cells into pixels for mouse events.
class SheetTest : public testing::Test {
protected:
    // A shown sheet whose client area is `width` by `height` pixels.
    TestSheet& make(int width = 400, int height = 300, WinWindow* parent = nullptr) {
        // The vector holds pointers, so the returned reference stays valid when a later call makes
        // the vector grow.
        sheets.push_back(std::make_unique<TestSheet>(parent));
        TestSheet& sheet = *sheets.back();
        EXPECT_EQ(1, sheet.ShtInited());
        // In the order top, left, bottom, right, in units of 14 to a pixel. For 400 by 300 the
        // bottom is 400 * 14 = 5600 and the right 500 * 14 = 7000.
        LRCT rect{100 * 14, 100 * 14, (100 + height) * 14, (100 + width) * 14};
        sheet.ShtMove(&rect);
        sheet.ShtShow();
        // Paints at once, so a test starts with a drawn sheet and no update left over.
        sheet.WinUpdateDoNow();
        return sheet;
    }
    void TearDown() override {
        // The sheets go first; the sweep then removes windows whose deletion was delayed, so none
        // reaches the next test.
        sheets.clear();
        WinDelayedDeleteSweep();
    }

    static QImage& image(WinWindow& window) { return xvtWindowFind(window.WinXvtGet())->backing(); }
    static QWidget* widget(WinWindow& window) {
        return xvtWindowFind(window.WinXvtGet())->widget();
    }
    // The pixel in the middle of a cell of default sizes (-1: the heading).
    static QPoint middle(TestSheet& sheet, short row, short col) {
        // Multiplies by the default size, so it misses once a row or column was resized or the
        // sheet scrolled. With a heading and rows of 280 units, row 2 gives 280 + 560 + 140 = 980,
        // pixel 70.
        const int y = row < 0 ? sheet.ShtHeadingHeight() / 2
                              : sheet.ShtHeadingHeight() + row * sheet.ShtRowHeightDefault() +
                                    sheet.ShtRowHeightDefault() / 2;
        const int x = col < 0 ? sheet.ShtHeadingWidth() / 2
                              : sheet.ShtHeadingWidth() + col * sheet.ShtColWidthDefault() +
                                    sheet.ShtColWidthDefault() / 2;
        return QPoint(x / 14, y / 14);
    }

    std::vector<std::unique_ptr<TestSheet>> sheets;
};
