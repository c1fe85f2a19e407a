// Tool palettes driven as a user drives them, on real windows in running layers: a click
// selects a cell, pressing on a cell with a pop-out opens the pop-out beside it and releasing
// over one of its cells selects that cell, the parent cell adopting its icons; the status line;
// selecting and asking values; the palette layer above the documents; the slot table.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "graphics/fonts/win_font.h"
#include "support/slot_index.h"
#include "support/window_probe.h"
#include "tests/window/layers/layer_fixture.h"
#include "window/palettes/pal_palette.h"

namespace {

// The framework's icons the cells show.
enum : short { Info = 1000, Note = 1001, Warning = 1002, Error = 1003, Product = 1010 };
constexpr int Cell = 32; // pixels a side

// A top palette that records what it is told.
class RecordingPalette : public PalPalette {
public:
    using PalPalette::PalPalette;
    void PalChange(void* data, short id, short value) override {
        changes.emplace_back(data, id, value);
    }
    void PalHideDone() override { ++hidesDone; }

    std::vector<std::tuple<void*, short, short>> changes;
    int hidesDone = 0;
};

class Palettes : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        WinFontInit();
        // Twelve cells of values 1 to 12 showing Info, Note while highlighted; cell 5 (the
        // middle of the second row) opens a pop-out of two cells, 20 and 21, whose icons the
        // parent cell adopts.
        for (short i = 0; i < 12; ++i)
            cells[i] = PalCell{Info, Note, static_cast<short>(i + 1), nullptr};
        cells[4] = PalCell{Warning, Warning, 5, &popOutDef};
        cells[12] = PalCell{0, 0, 0, nullptr};
        popOutCells[0] = PalCell{Error, Product, 20, nullptr};
        popOutCells[1] = PalCell{Product, Error, 21, nullptr};
        popOutCells[2] = PalCell{0, 0, 0, nullptr};
        popOutDef = PalDef{8, 0, 1, Cell, Cell, 2, 1, 20, popOutCells};
        def = PalDef{7, 1, 0, Cell, Cell, 3, 4, 1, cells};
    }
    void TearDown() override {
        delete palette;
        palette = nullptr;
        WinFontExit();
        LayerTest::TearDown();
    }

    RecordingPalette* make(ePalWinType type = ePalWinTypeFloating, WinWindow* parent = nullptr) {
        eWinWindow result = eWinWindowFailed;
        palette =
            new RecordingPalette(nullptr, type, parent, &def, LPNT{1400, 2800}, &data, 1, result);
        EXPECT_EQ(result, eWinWindowCreated);
        // Drawn now, as the event loop draws a window that has just appeared.
        palette->WinUpdateDoNow();
        return palette;
    }
    PalPalette* popOut() const { return palette->PalCellGet(4)->popOut; }

    static QWidget* client(WinWindow* window) { return WindowProbe(window->WinXvtGet()).client(); }
    static QPoint cellCentre(int index, int columns = 3) {
        return QPoint((index % columns) * Cell + Cell / 2, (index / columns) * Cell + Cell / 2);
    }
    // What the user's pointer hits: the widget that holds the pointer, else the widget under it.
    static void pointer(QWidget* under, QPoint at, bool release = false) {
        QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : under;
        const QPoint local = target->mapFromGlobal(under->mapToGlobal(at));
        if (release)
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
        else
            QTest::mouseMove(target, local);
    }

    // The icon as a window draws it on the system background, to compare cells with.
    QImage icon(short number) {
        // A window of the palette layer clears with the same system background.
        ProbeWindow* window = LayerTest::make(eWinLayerPalette);
        LRCT area{0, 0, Cell * 14, Cell * 14};
        window->WinRectClear(&area, WinColorSystemBack);
        window->WinDrawIcon(LPNT{0, 0}, number);
        return WindowProbe(window->WinXvtGet()).pixels().copy(0, 0, Cell, Cell);
    }
    static QImage cellImage(WinWindow* window, int index, int columns = 3) {
        return WindowProbe(window->WinXvtGet())
            .pixels()
            .copy((index % columns) * Cell, (index / columns) * Cell, Cell, Cell);
    }

    PalCell cells[13];
    PalCell popOutCells[3];
    PalDef popOutDef;
    PalDef def;
    int data = 0;
    RecordingPalette* palette = nullptr;
};

using Change = std::tuple<void*, short, short>;

TEST_F(Palettes, AClickSelectsACellAndPalChangeReportsIt) {
    make();
    EXPECT_EQ(palette->WinLayerGet(), eWinLayerPalette);
    EXPECT_EQ(palette->WinIsVisible(), 1);
    EXPECT_EQ(palette->PalCellCountGet(), 12);
    // The client area holds the grid and the status line under it, at the given place.
    RCT area{};
    xvt_vobj_get_client_rect(palette->WinXvtGet(), &area);
    EXPECT_EQ(area.right, 3 * Cell);
    EXPECT_GT(area.bottom, 4 * Cell);
    PNT corner{0, 0};
    xvt_vobj_translate_points(palette->WinXvtGet(), NULL_WIN, &corner, 1);
    EXPECT_EQ(corner.v, 100);
    EXPECT_EQ(corner.h, 200);

    const QImage info = icon(Info), note = icon(Note);
    EXPECT_EQ(cellImage(palette, 0), note);
    EXPECT_EQ(cellImage(palette, 8), info);

    QTest::mouseClick(client(palette), Qt::LeftButton, Qt::NoModifier, cellCentre(8));
    EXPECT_EQ(palette->changes, (std::vector<Change>{{&data, 7, 9}}));
    EXPECT_EQ(palette->PalValueGet(1), 9);
    EXPECT_EQ(cellImage(palette, 8), note);
    EXPECT_EQ(cellImage(palette, 0), info);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // Other buttons, the status line and the space beside the grid select nothing.
    QTest::mouseClick(client(palette), Qt::RightButton, Qt::NoModifier, cellCentre(2));
    QTest::mouseClick(client(palette), Qt::LeftButton, Qt::NoModifier, QPoint(10, 4 * Cell + 2));
    EXPECT_EQ(palette->changes.size(), 1u);
    EXPECT_EQ(palette->PalValueGet(3), 9);
}

TEST_F(Palettes, ThePopOutOpensBesideTheHeldCellAndItsChoiceIsAdopted) {
    make();
    QWidget* parent = client(palette);
    ASSERT_EQ(popOut()->WinIsVisible(), 0);
    EXPECT_EQ(popOut()->PalParentGet(), palette);
    EXPECT_EQ(popOut()->WinLayerGet(), eWinLayerPalette);

    QTest::mousePress(parent, Qt::LeftButton, Qt::NoModifier, cellCentre(4));
    ASSERT_EQ(popOut()->WinIsVisible(), 1);
    // The pop-out's top-left corner is the held cell's bottom-left corner.
    PNT cellCorner{2 * Cell, Cell};
    xvt_vobj_translate_points(palette->WinXvtGet(), NULL_WIN, &cellCorner, 1);
    PNT popOutCorner{0, 0};
    xvt_vobj_translate_points(popOut()->WinXvtGet(), NULL_WIN, &popOutCorner, 1);
    EXPECT_EQ(popOutCorner.v, cellCorner.v);
    EXPECT_EQ(popOutCorner.h, cellCorner.h);
    EXPECT_EQ(QWidget::mouseGrabber(), client(popOut()));
    EXPECT_EQ(cellImage(popOut(), 0, 2), icon(Product)); // its current choice is highlighted

    // Moving over the second cell highlights it; releasing there selects it.
    pointer(client(popOut()), cellCentre(1, 2));
    EXPECT_EQ(cellImage(popOut(), 1, 2), icon(Error));
    EXPECT_EQ(cellImage(popOut(), 0, 2), icon(Error));
    pointer(client(popOut()), cellCentre(1, 2), true);

    EXPECT_EQ(palette->changes, (std::vector<Change>{{&data, 8, 21}}));
    EXPECT_EQ(popOut()->WinIsVisible(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The parent cell shows the chosen cell's normal icon; the parent's own choice stays.
    EXPECT_EQ(palette->PalCellGet(4)->normal, Product);
    EXPECT_EQ(palette->PalCellGet(4)->selected, Error);
    EXPECT_EQ(cellImage(palette, 4), icon(Product));
    EXPECT_EQ(cellImage(palette, 0), icon(Note));
    // Any value of the pop-out answers its choice; the parent's values answer the parent's.
    EXPECT_EQ(palette->PalValueGet(20), 21);
    EXPECT_EQ(palette->PalValueGet(5), 1);
}

TEST_F(Palettes, ReleasingOverThePopOutCellSelectsNothing) {
    make();
    QWidget* parent = client(palette);
    QTest::mousePress(parent, Qt::LeftButton, Qt::NoModifier, cellCentre(4));
    pointer(parent, cellCentre(4) + QPoint(3, 0));
    pointer(parent, cellCentre(4) + QPoint(3, 0), true);
    EXPECT_TRUE(palette->changes.empty());
    EXPECT_EQ(popOut()->WinIsVisible(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(palette->PalValueGet(1), 1);
    EXPECT_EQ(palette->PalCellGet(4)->normal, Warning);
    EXPECT_EQ(cellImage(palette, 4), icon(Warning));
}

TEST_F(Palettes, LeavingThePopOutClosesItAndTheParentTracksAgain) {
    make();
    QWidget* parent = client(palette);
    QTest::mousePress(parent, Qt::LeftButton, Qt::NoModifier, cellCentre(4));
    // Below the held cell, between it and the pop-out's cells, the pop-out stays.
    pointer(parent, QPoint(Cell + 4, 2 * Cell + 2));
    EXPECT_EQ(popOut()->WinIsVisible(), 1);
    // Far from both it closes, and the parent holds the pointer again.
    pointer(parent, QPoint(-200, -200));
    EXPECT_EQ(popOut()->WinIsVisible(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), parent);
    pointer(parent, cellCentre(2));
    EXPECT_EQ(cellImage(palette, 2), icon(Note));
    pointer(parent, cellCentre(2), true);
    EXPECT_EQ(palette->changes, (std::vector<Change>{{&data, 7, 3}}));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(Palettes, ValueSetSelectsWhereverTheValueIs) {
    make();
    palette->PalValueSet(21);
    EXPECT_EQ(palette->changes, (std::vector<Change>{{&data, 8, 21}}));
    EXPECT_EQ(cellImage(palette, 4), icon(Product));
    palette->PalValueSet(12);
    EXPECT_EQ(palette->PalValueGet(12), 12);
    EXPECT_EQ(cellImage(palette, 11), icon(Note));
    // Unknown values, and the pop-out cell's own value, change nothing.
    palette->PalValueSet(99);
    palette->PalValueSet(5);
    EXPECT_EQ(palette->changes.size(), 2u);
    EXPECT_EQ(palette->PalValueGet(99), 0);
}

TEST_F(Palettes, TheStatusLineShowsItsTwoTexts) {
    make();
    QImage& pixels = WindowProbe(palette->WinXvtGet()).pixels();
    const QRgb back = pixels.pixel(0, 4 * Cell + 1);
    const auto inked = [&](int from, int to) {
        int count = 0;
        for (int y = 4 * Cell; y < pixels.height(); ++y)
            for (int x = from; x < to; ++x)
                count += pixels.pixel(x, y) != back;
        return count;
    };
    EXPECT_EQ(inked(0, 3 * Cell), 0);

    palette->PalStatusLeftSet("T%d", 4);
    palette->PalStatusRightSet("%s", "R");
    palette->WinUpdateDoNow();
    EXPECT_EQ(palette->PalStatusLeftGet(), std::string("T4"));
    // The left text starts 125 units (9 pixels) from the left, the right one ends as far from
    // the right edge.
    EXPECT_EQ(inked(0, 8), 0);
    EXPECT_GT(inked(9, 30), 0);
    EXPECT_GT(inked(3 * Cell - 30, 3 * Cell - 9), 0);
    EXPECT_EQ(inked(3 * Cell - 8, 3 * Cell), 0);

    palette->PalStatusLeftSet(nullptr);
    palette->PalStatusRightSet(nullptr);
    palette->WinUpdateDoNow();
    EXPECT_EQ(palette->PalStatusLeftGet(), nullptr);
    EXPECT_EQ(inked(0, 3 * Cell), 0);

    // A text is cut at 127 characters.
    palette->PalStatusRightSet("%s", std::string(300, 'x').c_str());
    EXPECT_EQ(std::string(palette->PalStatusRightGet()), std::string(127, 'x'));
}

TEST_F(Palettes, PalettesStayAboveDocumentsAndTheCloseBoxHides) {
    ProbeWindow* document = LayerTest::make(eWinLayerDocument);
    make();
    document->WinFront();
    const auto stackIndex = [](WinWindow* window) {
        HWND order[256];
        const int32_t count = std::min<int32_t>(xvt_native_z_order(order, 256), 256);
        for (int32_t i = 0; i < count; ++i)
            if (order[i] == native(window))
                return i;
        return -1;
    };
    EXPECT_LT(stackIndex(palette), stackIndex(document));
    // The hidden pop-out, made after its palette, lies above it in the palette layer.
    EXPECT_EQ(walk(), (std::vector<WinWindow*>{popOut(), palette, document}));

    WindowProbe(palette->WinXvtGet()).frame()->close();
    EXPECT_EQ(palette->WinIsVisible(), 0);
    EXPECT_EQ(palette->hidesDone, 1);
    EXPECT_NE(palette->WinXvtGet(), NULL_WIN);
    palette->PalShow();
    EXPECT_EQ(palette->WinIsVisible(), 1);
    palette->PalHide();
    EXPECT_EQ(palette->WinIsVisible(), 0);
    EXPECT_EQ(palette->hidesDone, 1);
}

TEST_F(Palettes, PlacesWithoutACellHitNothing) {
    // Three columns, two rows, five cells: the sixth place is empty.
    cells[5] = PalCell{0, 0, 0, nullptr};
    cells[4].popOut = nullptr;
    def.rows = 2;
    def.status = 0;
    make();
    RCT area{};
    xvt_vobj_get_client_rect(palette->WinXvtGet(), &area);
    EXPECT_EQ(area.bottom, 2 * Cell);
    QTest::mouseClick(client(palette), Qt::LeftButton, Qt::NoModifier, cellCentre(5));
    EXPECT_TRUE(palette->changes.empty());
    QTest::mouseClick(client(palette), Qt::LeftButton, Qt::NoModifier, cellCentre(4));
    EXPECT_EQ(palette->changes, (std::vector<Change>{{&data, 7, 5}}));
}

TEST_F(Palettes, AnEmbeddedPaletteNeedsItsParentWindow) {
    eWinWindow result = eWinWindowCreated;
    PalPalette orphan(nullptr, ePalWinTypeEmbedded, nullptr, &def, LPNT{0, 0}, nullptr, 1, result);
    EXPECT_EQ(result, eWinWindowSetupFailed);
    EXPECT_EQ(orphan.WinXvtGet(), NULL_WIN);

    ProbeWindow* document = LayerTest::make(eWinLayerDocument);
    PalPalette embedded(nullptr, ePalWinTypeEmbedded, document, &def, LPNT{140, 280}, nullptr, 1,
                        result);
    EXPECT_EQ(result, eWinWindowCreated);
    EXPECT_EQ(embedded.WinParent(), document);
    EXPECT_EQ(xvt_vobj_get_parent(embedded.WinXvtGet()), document->WinXvtGet());
    // A top palette has nobody to forward a change to.
    embedded.PalChange(nullptr, 7, 1);
}

TEST(PalSlots, ThePalettesOperationsFollowTheWindowsInOrder) {
    ExpectSlots({
        SLOT_ROW(214, PalPalette, PalHide),
        SLOT_ROW(215, PalPalette, PalShow),
        SLOT_ROW(216, PalPalette, PalValueSet),
        SLOT_ROW(217, PalPalette, PalValueGet),
        SLOT_ROW(218, PalPalette, PalStatusLeftSet),
        SLOT_ROW(219, PalPalette, PalStatusRightSet),
        SLOT_ROW(220, PalPalette, PalChange),
        SLOT_ROW(221, PalPalette, PalHideDone),
    });
    EXPECT_EQ(SlotIndex(&PalPalette::WinClose), 112);
    EXPECT_EQ(SlotIndex(&PalPalette::WinUpdate), 114);
    EXPECT_EQ(SlotIndex(&PalPalette::WinMouseUp), 115);
    EXPECT_EQ(SlotIndex(&PalPalette::WinMouseDown), 116);
    EXPECT_EQ(SlotIndex(&PalPalette::WinMouseMove), 118);
}

} // namespace
