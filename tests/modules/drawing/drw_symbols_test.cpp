// The Drawing module's part symbols: drawn once and turned through the pictures' copies, each
// orientation lands with its pins exactly where wires are drawn to them and stays inside the
// rectangle that selection and hit tests use.
#include "drw_symbols.h"

#include <gtest/gtest.h>

#include "tests/picture/pic_window_fixture.h"

namespace {

// The canvas shows the design from this logical point on, at 1:1.
constexpr int32_t kOrigin = -1008;

QPoint pixelOf(const LPNT& p) {
    return QPoint((p.h - kOrigin) / 14, (p.v - kOrigin) / 14);
}

bool partColoured(QRgb c) {
    return qRed(c) > 120 && qGreen(c) < 80 && qBlue(c) < 80;
}

TEST(DrwSymbols, EveryOrientationHasItsPinsWhereWiresEndAndStaysInItsBounds) {
    Canvas canvas(160, 160);
    DrwSymbols symbols;
    ASSERT_TRUE(symbols.Make(canvas.window));
    canvas.window->WinOffsetSet(kOrigin, kOrigin);
    for (DrwKind kind : {DrwKind::Resistor, DrwKind::Capacitor, DrwKind::Ground}) {
        for (int orientation = 0; orientation < 8; ++orientation) {
            DrwElement part;
            part.kind = kind;
            part.at = LPNT{0, 0};
            part.turns = static_cast<short>(orientation & 3);
            part.mirrored = orientation >= 4;
            const std::string which = "kind " + std::to_string(static_cast<int>(kind)) +
                                      ", turns " + std::to_string(part.turns) +
                                      (part.mirrored ? ", mirrored" : "");
            canvas.clear();
            symbols.Draw(canvas.window, part);
            const QImage image = canvas.pixels();
            QRect inked;
            for (int v = 0; v < image.height(); ++v)
                for (int h = 0; h < image.width(); ++h)
                    if (partColoured(image.pixel(h, v)))
                        inked |= QRect(h, v, 1, 1);
            ASSERT_FALSE(inked.isNull()) << which;
            // Two-pixel lines reach a pixel beyond the points they join.
            const LRCT bounds = DrwSymbols::Bounds(part);
            const QRect allowed = QRect(pixelOf(LPNT{bounds.top, bounds.left}),
                                        pixelOf(LPNT{bounds.bottom, bounds.right}))
                                      .adjusted(-1, -1, 1, 1);
            EXPECT_TRUE(allowed.contains(inked)) << which;
            for (const LPNT& pin : DrwSymbols::Pins(part)) {
                const QPoint p = pixelOf(pin);
                // A line leaves out its last pixel: the pin's, or the one beside it inward.
                const bool reached = partColoured(image.pixel(p)) ||
                                     partColoured(image.pixel(p + QPoint(1, 0))) ||
                                     partColoured(image.pixel(p - QPoint(1, 0))) ||
                                     partColoured(image.pixel(p + QPoint(0, 1))) ||
                                     partColoured(image.pixel(p - QPoint(0, 1)));
                EXPECT_TRUE(reached) << which << ": no line ends at the pin";
                // The pin is an end of the symbol: on the edge of what it draws.
                EXPECT_TRUE(p.x() <= inked.left() + 1 || p.x() >= inked.right() - 1 ||
                            p.y() <= inked.top() + 1 || p.y() >= inked.bottom() - 1)
                    << which;
            }
        }
    }
}

} // namespace
