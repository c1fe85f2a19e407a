// A parts-list sized table in a sheet against the same table in a QTableWidget: both windows of
// the same size and the same row height, column width and font, each filled with 30,000 rows
// of 10 texts, sorted by the third column, then scrolled down through the whole table a page
// at a time with every page painted.
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QString>
#include <QTableWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/strings/str.h"
#include "graphics/fonts/win_font.h"
#include "sheet/sht_sheet.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_resources.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

// Must stay within a short, at most 32,767, because the sheet's rows are counted with short
// variables.
const short rowCount = 30000;
const short colCount = 10;
const int width = 800;
const int height = 600;
const short plainWindow = 1702; // the framework's plain document window

// The texts of a parts list: references, values and footprints in no particular order.
std::vector<std::string> texts() {
    // One flat list, row after row: the text of row r, column c is at r * 10 + c, so row 2, column
    // 3 is at 23. Both fill loops rely on this order.
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(rowCount) * colCount);
    // A fixed seed gives the same texts in each run, so results can be compared between runs.
    uint32_t seed = 20240611u;
    const char* const kinds[] = {"R", "C", "L", "U", "D", "Q", "J", "TP"};
    char text[32];
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < colCount; ++c) {
            // The product wraps at 32 bits, which is well defined for unsigned values. The shift
            // drops the low 12 bits, as they repeat after short cycles in such a generator (the
            // lowest just alternates), and leaves n below 1,048,576.
            seed = seed * 1664525u + 1013904223u;
            const unsigned n = seed >> 12;
            switch (c) {
            case 0:
                std::snprintf(text, sizeof text, "%s%u", kinds[n % 8], r + 1);
                break;
            case 2:
                // The sort key. n = 1437 gives 437k. Since 1000 is even, n % 1000 is odd just when
                // n is, so a number always has the same suffix; that leaves at most 1,000
                // different texts for 30,000 rows, and the sort meets many equal keys.
                std::snprintf(text, sizeof text, "%u%s", n % 1000, (n & 1) ? "k" : "n");
                break;
            case 3:
                std::snprintf(text, sizeof text, "SMD_%04u", n % 2000);
                break;
            default:
                std::snprintf(text, sizeof text, "v%u.%u", n % 97, (n >> 8) % 13);
                break;
            }
            out.emplace_back(text);
        }
    return out;
}

// Times in milliseconds for one run of each step; pages counts the scroll steps that moved and
// were painted, and is no part of the total.
struct Steps {
    double fill = 0;
    double sort = 0;
    double scroll = 0;
    int pages = 0;
    double total() const { return fill + sort + scroll; }
};

// Also reports the sheet's row height, column width and font through its last three parameters.
// runTable() needs them, so this has to run first.
Steps runSheet(const std::vector<std::string>& cells, int& rowPixels, int& colPixels, QFont& font) {
    Steps steps;
    ShtSheet sheet(nullptr, nullptr, plainWindow);
    // Places the sheet 40 pixels in from the top and left; the size is still 600 x 800 pixels, in
    // units of 14 a pixel.
    LRCT rect{40 * 14, 40 * 14, (40 + height) * 14, (40 + width) * 14};
    sheet.ShtMove(&rect);
    sheet.ShtShow();
    rowPixels = sheet.ShtRowHeightDefault() / 14;
    colPixels = sheet.ShtColWidthDefault() / 14;
    WinFont sheetFont;
    sheet.ShtSheetFontGet(&sheetFont);
    font = QFont(QString::fromLatin1(sheetFont.face));
    font.setPointSize(sheetFont.size);
    QWidget* widget = xvtWindowFind(sheet.WinXvtGet())->widget();
    // Brings the first update forward, so that it does not fall into the fill time.
    sheet.WinUpdateDoNow();

    steps.fill = timedMs([&] {
        size_t i = 0;
        // The index i runs on through both loops in step with texts(). The cast of the length to
        // short loses nothing, as the texts come from a 32-byte buffer.
        for (short r = 0; r < rowCount; ++r)
            for (short c = 0; c < colCount; ++c, ++i)
                sheet.ShtCellSet(r, c, 1, cells[i].data(), static_cast<short>(cells[i].size()),
                                 nullptr, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
        sheet.WinRectInvalidate(nullptr);
        sheet.WinUpdateDoNow();
        // repaint() paints before it returns, whereas update() would only queue the work and leave
        // it outside the measured time.
        widget->repaint();
    });
    // The sheet sorts by the cells from the first column on: the third goes first for it.
    steps.sort = timedMs([&] {
        // The columns go from 0 1 2 3 to 2 0 1 3 and, after the sort, back again. Both moves count
        // in the sort time.
        sheet.ShtColMove(2, 0);
        sheet.ShtSheetSort(ShtSortCells);
        sheet.ShtColMove(0, 2);
        sheet.WinUpdateDoNow();
        widget->repaint();
    });
    steps.scroll = timedMs([&] {
        for (;;) {
            // Read before the scroll: when a page down leaves the first row where it was, the end
            // is reached, and that last try is neither painted nor counted.
            const short first = sheet.ShtRowFirstGet();
            sheet.WinVScroll(SC_PAGE_DOWN, 0);
            if (sheet.ShtRowFirstGet() == first)
                break;
            sheet.WinUpdateDoNow();
            widget->repaint();
            ++steps.pages;
        }
    });
    return steps;
}

Steps runTable(const std::vector<std::string>& cells, int rowPixels, int colPixels,
               const QFont& font) {
    Steps steps;
    QTableWidget table;
    table.setFont(font);
    table.resize(width, height);
    // Lowered before the default size is set, since Qt would raise a row height below the header's
    // minimum and the rows would no longer match the sheet's.
    table.verticalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setDefaultSectionSize(rowPixels);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.horizontalHeader()->setDefaultSectionSize(colPixels);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.show();
    // Handles the events of the first show now, so that they stay out of the fill time.
    QApplication::processEvents();

    steps.fill = timedMs([&] {
        table.setRowCount(rowCount);
        table.setColumnCount(colCount);
        size_t i = 0;
        // The table takes ownership of each item passed to setItem() and deletes it, so nothing is
        // freed here.
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < colCount; ++c, ++i)
                table.setItem(r, c,
                              new QTableWidgetItem(QString::fromLatin1(
                                  cells[i].data(), static_cast<int>(cells[i].size()))));
        // The cells are drawn on the viewport, so that is the widget to repaint, not the table
        // itself.
        table.viewport()->repaint();
    });
    steps.sort = timedMs([&] {
        // The items hold strings, so the order is that of text, not of numbers: 10n comes before
        // 9k.
        table.sortItems(2);
        table.viewport()->repaint();
    });
    QScrollBar* bar = table.verticalScrollBar();
    steps.scroll = timedMs([&] {
        for (;;) {
            const int first = bar->value();
            // The scroll bar stops at its maximum, so an unchanged value marks the end, the same
            // test as in runSheet().
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            if (bar->value() == first)
                break;
            table.viewport()->repaint();
            ++steps.pages;
        }
    });
    return steps;
}

} // namespace

int main(int argc, char** argv) {
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return 1;
    }
    DirInit();
    IniInit();
    StrInit();
    TmrInit();
    TskResContextCreate(nullptr);
    WinFontInit();
    if (!WinLayeringStart()) {
        std::printf("no window layers\n");
        return 1;
    }

    // Built once before any timing and read by both sides, so making the texts costs neither of
    // them anything.
    const std::vector<std::string> cells = texts();
    int rowPixels = 0;
    int colPixels = 0;
    QFont font;
    const Steps sheet = runSheet(cells, rowPixels, colPixels, font);
    const Steps table = runTable(cells, rowPixels, colPixels, font);

    std::printf("%d rows of %d texts in %d x %d pixels, rows %d and columns %d pixels\n", rowCount,
                colCount, width, height, rowPixels, colPixels);
    std::printf("%-28s %12s %14s %8s\n", "step", "sheet ms", "QTableWidget ms", "ratio");
    const auto line = [](const char* what, double a, double b) {
        std::printf("%-28s %12.1f %14.1f %8.3f\n", what, a, b, a / b);
    };
    line("fill", sheet.fill, table.fill);
    line("sort by the third column", sheet.sort, table.sort);
    char scrolled[64];
    // Shows both page counts, because the two views need not fit the same number of rows on a
    // page, and the scroll times then cover different numbers of paints.
    std::snprintf(scrolled, sizeof scrolled, "scroll and paint (%d, %d pages)", sheet.pages,
                  table.pages);
    line(scrolled, sheet.scroll, table.scroll);
    line("total", sheet.total(), table.total());

    // Shuts down in the reverse order of the start-up above. The sheet is already gone, destroyed
    // when runSheet() returned.
    WinDelayedDeleteSweep();
    WinLayeringEnd();
    WinFontExit();
    TskResContextRelease(nullptr);
    TmrExit();
    StrExit();
    IniExit();
    DirExit();
    // A ratio of sums, so the longest step decides most of it: a step of 900 ms outweighs one of
    // 100 ms nine to one.
    std::printf("ratio sheet %.3f\n", sheet.total() / table.total());
    return 0;
}
