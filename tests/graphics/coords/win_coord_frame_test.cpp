// Conversions of a coordinate frame, with exact values at the scales 1:1, 2:1, 1:2, 2:3 and 3:2.
#include <gtest/gtest.h>

#include "graphics/coords/win_coord_frame.h"

namespace {

// A window frame at num:den on a 96 dots-per-inch screen with the given offset.
WinCoordFrame screenFrame(short num, short den, int32_t offsetH = 0, int32_t offsetV = 0) {
    // The scale and offsets go in first because the derive call computes the multipliers and
    // divisors from the scale. A scale changed afterwards has no effect on conversions until the
    // frame is derived again.
    WinCoordFrame frame;
    frame.scaleNumerator = num;
    frame.scaleDenominator = den;
    frame.offsetH = offsetH;
    frame.offsetV = offsetV;
    WinFrameDeriveScreen(&frame, 96);
    return frame;
}

struct Scale {
    short num;
    short den;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as Scale. Without it a Scale in a failure message would appear as raw bytes.
void PrintTo(const Scale& s, std::ostream* os) {
    *os << s.num << ":" << s.den;
}

// Compares field by field, since the rectangle is a plain struct and no equality operator is
// relied on here. The failing case is printed separately through text().
bool sameRect(const LRCT& a, const LRCT& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The order is top, left, bottom, right, the same as in the brace initialisers of the tables, so a
// printed rectangle can be compared with its row directly.
std::string text(const LRCT& r) {
    return "{" + std::to_string(r.top) + ", " + std::to_string(r.left) + ", " +
           std::to_string(r.bottom) + ", " + std::to_string(r.right) + "}";
}

// Widens to the long rectangle so that both kinds print alike. Tests further down compare RCT
// values through this text, which gives an exact comparison and a readable failure at once.
std::string text(const RCT& r) {
    return text(LRCT{r.top, r.left, r.bottom, r.right});
}

} // namespace

// The expected values follow from adding half the divisor, with the sign of x, to x * m and then
// dividing with truncation toward zero. For 7 * 72 / 1008 that is (504 + 504) / 1008 = 1, while 6
// gives (432 + 504) / 1008 = 0. Truncation after the signed half is what makes negative values
// mirror positive ones.
TEST(WinQuotient, RoundsHalvesAwayFromZeroWithTheSignOfX) {
    struct Case {
        // x is the value, m the multiplier and d the divisor. Going from device to logical swaps
        // the frame's multiplier and divisor, which is why rows such as 3024 over 144 appear
        // beside 72 over 1008.
        int32_t x, m, d, expected;
    } cases[] = {
        {7, 72, 1008, 1},   // exactly half a pixel
        {-7, 72, 1008, -1}, // and its mirror
        {6, 72, 1008, 0},
        {-6, 72, 1008, 0},
        {0, 72, 1008, 0},
        {-3, 3024, 144, -63}, // (-9072 - 72) / 144 = -63.5, truncated
        {5, 3024, 144, 105},
        {2, 300, 72, 8},
        {1, 300, 72, 4},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {1, 1, 3, 0},
        // The product leaves 32 bits: formed in 64 bits all the same.
        {40000000, 144, 1008, 5714286},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinQuotient(c.x, c.m, c.d), c.expected) << c.x << " * " << c.m << " / " << c.d;
}

// A logical inch is 1008 units, 14 for each of 72 points. A screen frame therefore gets 72 *
// numerator over 1008 * denominator: 2:3 gives 144 over 3024, left unreduced. The exact fields
// matter, because the size of the divisor also decides the clip limit and the rounding half.
TEST(WinFrameDerive, EachFrameKindDerivesItsOwnFields) {
    WinCoordFrame window = screenFrame(2, 3);
    EXPECT_EQ(window.hMultiplier, 144);
    EXPECT_EQ(window.hDivisor, 3024);
    EXPECT_EQ(window.vMultiplier, 144);
    EXPECT_EQ(window.vDivisor, 3024);
    EXPECT_EQ(window.fontMultiplier, 144);
    EXPECT_EQ(window.fontDivisor, 288); // 3 x the screen's 96
    EXPECT_EQ(window.penMultiplier, 2);
    EXPECT_EQ(window.penDivisor, 3);

    WinCoordFrame picture;
    picture.scaleNumerator = 2;
    picture.scaleDenominator = 3;
    // Deriving a picture frame overwrites the scale it was given with 1:1, so a picture is laid
    // out unzoomed. The caller's 2:3 is gone afterwards, and the multipliers are the plain 72 over
    // 1008.
    WinFrameDerivePicture(&picture, 96);
    EXPECT_EQ(picture.scaleNumerator, 1);
    EXPECT_EQ(picture.scaleDenominator, 1);
    EXPECT_EQ(picture.hMultiplier, 72);
    EXPECT_EQ(picture.hDivisor, 1008);
    EXPECT_EQ(picture.fontDivisor, 96);
    EXPECT_EQ(picture.penMultiplier, 1);

    WinCoordFrame printer;
    printer.scaleNumerator = 2;
    printer.scaleDenominator = 3;
    // The printer's own resolution replaces 72 in the multiplier, separately for each axis: 2 *
    // 300 = 600 across and 2 * 600 = 1200 down. The font ratio is the bare zoom, with no screen
    // resolution in it.
    WinFrameDerivePrinter(&printer, 300, 600);
    EXPECT_EQ(printer.hMultiplier, 600);
    EXPECT_EQ(printer.hDivisor, 3024);
    EXPECT_EQ(printer.vMultiplier, 1200);
    EXPECT_EQ(printer.vDivisor, 3024);
    EXPECT_EQ(printer.fontMultiplier, 2);
    EXPECT_EQ(printer.fontDivisor, 3);
    EXPECT_EQ(printer.penMultiplier, 2);
    EXPECT_EQ(printer.penDivisor, 3);
    // An inch of logical space is an inch of paper at 1:1.
    printer.scaleNumerator = 1;
    printer.scaleDenominator = 1;
    // The frame still holds the fields derived for 2:3, so it must be derived again before
    // converting. The general entry point takes the frame kind, the screen resolution and then
    // both printer resolutions; the printer kind uses the last two.
    WinFrameDerive(&printer, eWinFramePrinter, 96, 300, 600);
    EXPECT_EQ(WinFrameToDeviceH(printer, 1008), 300);
    EXPECT_EQ(WinFrameToDeviceV(printer, 1008), 600);

    WinCoordFrame bitmap;
    bitmap.scaleNumerator = 3;
    bitmap.scaleDenominator = 2;
    // A bitmap frame derives like a screen frame and keeps its zoom: 3 * 72 = 216 over 2 * 1008 =
    // 2016, with a font divisor of 2 * 120 = 240. The printer resolutions of 300 leave no trace in
    // it.
    WinFrameDerive(&bitmap, eWinFrameBitmap, 120, 300, 300);
    EXPECT_EQ(bitmap.hMultiplier, 216);
    EXPECT_EQ(bitmap.hDivisor, 2016);
    EXPECT_EQ(bitmap.fontDivisor, 240);
}

// One logical coordinate and its device value on both axes, offsets applied.
struct PointCase {
    // Shared by the tables of both directions. The fields keep this order in each, so the expected
    // value is the last number for logical to device and the third for device to logical.
    Scale scale;
    int32_t offset;  // both offsets
    int32_t logical; // both components
    int32_t device;
};

// The offset is subtracted before scaling, and the rounding applies to the difference. At 1:1 with
// offset 100, 93 becomes -7, which is exactly half a pixel and rounds to -1, while 94 becomes -6
// and gives 0.
TEST(WinFrameConversion, LogicalToDevicePoints) {
    const PointCase cases[] = {
        // 1:1, 14 units per pixel.
        {{1, 1}, 0, 6, 0},
        {{1, 1}, 0, 7, 1},
        {{1, 1}, 0, 13, 1},
        {{1, 1}, 0, 20, 1},
        {{1, 1}, 0, 21, 2},
        {{1, 1}, 0, -6, 0},
        {{1, 1}, 0, -7, -1},
        {{1, 1}, 0, -21, -2},
        {{1, 1}, 100, 107, 1},
        {{1, 1}, 100, 106, 0},
        {{1, 1}, 100, 93, -1}, // -7 from the offset
        {{1, 1}, 100, 94, 0},
        // 2:1, 7 units per pixel.
        {{2, 1}, 0, 3, 0},
        {{2, 1}, 0, 4, 1},
        {{2, 1}, 0, -3, 0},
        {{2, 1}, 0, -4, -1},
        {{2, 1}, 0, 14, 2},
        {{2, 1}, -50, -36, 2},
        // 1:2, 28 units per pixel.
        {{1, 2}, 0, 13, 0},
        {{1, 2}, 0, 14, 1},
        {{1, 2}, 0, -14, -1},
        {{1, 2}, 0, 140, 5},
        {{1, 2}, 28, 0, -1},
        // 2:3, 21 units per pixel.
        {{2, 3}, 0, 10, 0},
        {{2, 3}, 0, 11, 1},
        {{2, 3}, 0, -11, -1},
        {{2, 3}, 0, 31, 1},
        {{2, 3}, 0, 32, 2},
        {{2, 3}, 210, 200, 0},
        {{2, 3}, 210, 199, -1},
        // 3:2, 9 1/3 units per pixel.
        {{3, 2}, 0, 4, 0},
        {{3, 2}, 0, 5, 1},
        {{3, 2}, 0, -5, -1},
        {{3, 2}, 0, 13, 1},
        {{3, 2}, 0, 14, 2},
        {{3, 2}, 1000, 1028, 3},
    };
    for (const PointCase& c : cases) {
        const WinCoordFrame frame = screenFrame(c.scale.num, c.scale.den, c.offset, c.offset);
        const LPNT device = WinFramePntToDevice(frame, LPNT{c.logical, c.logical});
        EXPECT_EQ(device.v, c.device) << c.scale.num << ":" << c.scale.den << " offset " << c.offset
                                      << " logical " << c.logical;
        EXPECT_EQ(device.h, c.device) << c.scale.num << ":" << c.scale.den << " offset " << c.offset
                                      << " logical " << c.logical;
    }
}

TEST(WinFrameConversion, OffsetsAndAxesAreIndependent) {
    // Offset h 140, offset v -140.
    const WinCoordFrame frame = screenFrame(1, 1, 140, -140);
    // Points are written v first, then h. Vertically 140 - (-140) = 280 units, or 20 pixels;
    // horizontally 140 - 140 = 0. Different offsets are needed here, since equal ones would hide
    // swapped axes.
    const LPNT device = WinFramePntToDevice(frame, LPNT{140, 140});
    EXPECT_EQ(device.v, 20);
    EXPECT_EQ(device.h, 0);
    const LPNT back = WinFramePntToLogical(frame, PNT{20, 0});
    EXPECT_EQ(back.v, 140);
    EXPECT_EQ(back.h, 140);
}

// The offset is added after the quotient has been truncated. At 3:2 with offset 7, device 5 gives
// (5 * 2016 + 108) / 216 = 47, then 54. Converting there and back need not return the starting
// value.
TEST(WinFrameConversion, DeviceToLogicalPoints) {
    const PointCase cases[] = {
        // {scale, offset, expected logical, device}
        {{1, 1}, 0, 14, 1},
        {{1, 1}, 0, -14, -1},
        {{1, 1}, 0, 0, 0},
        {{1, 1}, 0, 140, 10},
        {{1, 1}, -50, -36, 1},
        {{2, 1}, 0, 7, 1},
        {{2, 1}, 0, -7, -1},
        {{2, 1}, 0, 21, 3},
        {{1, 2}, 0, 28, 1},
        {{1, 2}, 0, -28, -1},
        {{1, 2}, 1000, 1140, 5},
        // The half-multiplier takes the sign of the device value; truncation toward zero.
        {{2, 3}, 0, -63, -3},
        {{2, 3}, 0, 105, 5},
        {{2, 3}, 0, 21, 1},
        {{3, 2}, 0, 9, 1},
        {{3, 2}, 0, 19, 2},
        {{3, 2}, 0, 28, 3},
        {{3, 2}, 0, -19, -2},
        {{3, 2}, 7, 54, 5},
    };
    for (const PointCase& c : cases) {
        const WinCoordFrame frame = screenFrame(c.scale.num, c.scale.den, c.offset, c.offset);
        const LPNT logical = WinFramePntToLogical(frame, LPNT{c.device, c.device});
        EXPECT_EQ(logical.v, c.logical)
            << c.scale.num << ":" << c.scale.den << " device " << c.device;
        EXPECT_EQ(logical.h, c.logical)
            << c.scale.num << ":" << c.scale.den << " device " << c.device;
        // The single-axis functions must agree with the point conversion, offset included.
        EXPECT_EQ(WinFrameToLogicalH(frame, c.device), c.logical);
        EXPECT_EQ(WinFrameToLogicalV(frame, c.device), c.logical);
    }
}

// Top and left convert as points. Bottom and right follow a different rule: step back 14 units,
// convert, then add one pixel. At 1:2, 140 - 14 = 126 units is 4.5 pixels, which rounds to 5 and
// gives 6. An empty rectangle at the origin stays empty, because -14 converts to -1 and the added
// pixel brings it back to 0.
TEST(WinFrameConversion, RectanglesCoverTheirLastPixel) {
    struct Case {
        Scale scale;
        int32_t offsetH, offsetV;
        LRCT logical;
        LRCT device;
    } cases[] = {
        {{1, 1}, 0, 0, {0, 0, 14, 14}, {0, 0, 1, 1}},
        {{1, 1}, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{1, 1}, 0, 0, {140, 280, 420, 560}, {10, 20, 30, 40}},
        {{1, 1}, -140, 140, {140, -140, 280, 0}, {0, 0, 10, 10}},
        {{2, 1}, 0, 0, {0, 0, 14, 14}, {0, 0, 1, 1}},
        {{2, 1}, 0, 0, {14, 14, 28, 28}, {2, 2, 3, 3}},
        {{1, 2}, 0, 0, {0, 0, 140, 140}, {0, 0, 6, 6}},
        {{2, 3}, 0, 0, {0, 0, 210, 210}, {0, 0, 10, 10}},
        {{2, 3}, 0, 0, {21, 21, 42, 42}, {1, 1, 2, 2}},
        {{3, 2}, 0, 0, {0, 0, 14, 14}, {0, 0, 1, 1}},
        {{3, 2}, 0, 0, {0, 0, 28, 28}, {0, 0, 3, 3}},
        // Inverted edges are kept until the toolkit's limit is applied.
        {{1, 1}, 0, 0, {1400, 0, 700, 14}, {100, 0, 50, 1}},
    };
    for (const auto& c : cases) {
        const WinCoordFrame frame = screenFrame(c.scale.num, c.scale.den, c.offsetH, c.offsetV);
        const LRCT device = WinFrameRectToDevice(frame, c.logical);
        EXPECT_TRUE(sameRect(device, c.device)) << c.scale.num << ":" << c.scale.den << " "
                                                << text(c.logical) << " gave " << text(device);
    }
}

// The far edges step back one pixel, convert and add 14 units, whatever the zoom. At 1:2 the edge
// 6 gives 5 * 28 + 14 = 154, although 140 units led to 6 in the other direction, so a rectangle
// may grow on a round trip.
TEST(WinFrameConversion, DeviceRectanglesToLogical) {
    struct Case {
        Scale scale;
        int32_t offset;
        RCT device;
        LRCT logical;
    } cases[] = {
        // The last pixel row and column are covered in full.
        {{1, 1}, 0, {10, 20, 30, 40}, {140, 280, 420, 560}},
        {{1, 1}, 0, {0, 0, 1, 1}, {0, 0, 14, 14}},
        {{1, 1}, 70, {0, 0, 1, 1}, {70, 70, 84, 84}},
        {{2, 1}, 0, {2, 2, 3, 3}, {14, 14, 28, 28}},
        {{1, 2}, 0, {0, 0, 6, 6}, {0, 0, 154, 154}},
        {{2, 3}, 0, {1, 1, 2, 2}, {21, 21, 35, 35}},
        {{3, 2}, 0, {-2, -2, 3, 3}, {-19, -19, 33, 33}},
    };
    for (const auto& c : cases) {
        const WinCoordFrame frame = screenFrame(c.scale.num, c.scale.den, c.offset, c.offset);
        const LRCT logical = WinFrameRectToLogical(frame, c.device);
        EXPECT_TRUE(sameRect(logical, c.logical)) << c.scale.num << ":" << c.scale.den << " "
                                                  << text(c.device) << " gave " << text(logical);
    }
}

// The limit keeps the product with the divisor well inside 32 bits for huge clip rectangles. It is
// applied to the device edge first, so the usual far-edge rule then runs on the limited value:
// 1065220 - 1 pixels of 14 units, plus 14.
TEST(WinFrameConversion, ClipRectanglesAreLimitedBeforeConversion) {
    // At 1:1 both divisors are 1008: (2147483647 / 1008) / 2 = 1065220.
    const WinCoordFrame frame = screenFrame(1, 1);
    const LRCT logical = WinFrameClipRectToLogical(frame, LRCT{0, 0, 2000000000, 1065220});
    EXPECT_EQ(logical.bottom, 1065219 * 14 + 14);
    EXPECT_EQ(logical.right, 1065219 * 14 + 14);
    EXPECT_EQ(logical.top, 0);
    // At 1:2 the divisors are 2016: the limit is 532610; the axes use their own divisor.
    WinCoordFrame tall = screenFrame(1, 2);
    // Only the horizontal fields are put back to 1:1, by hand and without deriving again, so that
    // the two axes have different limits. The bottom is then cut to 532610 and the right to
    // 1065220.
    tall.hDivisor = 1008;
    tall.hMultiplier = 72;
    const LRCT mixed = WinFrameClipRectToLogical(tall, LRCT{0, 0, 600000, 2000000});
    EXPECT_EQ(mixed.bottom, 532609 * 28 + 14);
    EXPECT_EQ(mixed.right, 1065219 * 14 + 14);
    // Values inside the limits convert as any device rectangle.
    const LRCT plain = WinFrameClipRectToLogical(frame, LRCT{10, 20, 30, 40});
    EXPECT_TRUE(sameRect(plain, LRCT{140, 280, 420, 560}));
}

// Toolkit coordinates are 16 bits wide, so device values above 32767 are cut to it before
// narrowing; otherwise 40000 would wrap to a negative number. For rectangles, a bottom or right
// that lies before its top or left is also raised to it.
TEST(WinFrameToolkit, DeviceValuesAreLimitedAbove32767) {
    const WinCoordFrame frame = screenFrame(1, 1);
    const PNT p = WinFramePntToToolkit(frame, LPNT{14 * 40000, 14 * 32767});
    EXPECT_EQ(p.v, 32767);
    EXPECT_EQ(p.h, 32767);
    const PNT q = WinFramePntToToolkit(frame, LPNT{-14 * 32768, 14 * 32766});
    EXPECT_EQ(q.v, -32768); // nothing is done at the lower end
    EXPECT_EQ(q.h, 32766);

    struct Case {
        LRCT logical;
        RCT device;
    } cases[] = {
        {{0, 0, 14, 14}, {0, 0, 1, 1}},
        // Right beyond the limit.
        {{0, 0, 140, 14 * 40000}, {0, 0, 10, 32767}},
        // A bottom above its top reaches the toolkit as an empty rectangle at the top.
        {{1400, 0, 700, 14}, {100, 0, 100, 1}},
        {{0, 1400, 14, 700}, {0, 100, 1, 100}},
        // Top beyond the limit and bottom below it: both at the limit.
        {{14 * 40000, 0, 14 * 30000, 14}, {32767, 0, 32767, 1}},
    };
    for (const auto& c : cases) {
        const RCT device = WinFrameRectToToolkit(frame, c.logical);
        EXPECT_EQ(text(device), text(c.device)) << text(c.logical);
    }
    // The clamp on its own, with device values: bottom 4 is raised to top 5, and right 40000 is
    // cut to 32767.
    EXPECT_EQ(text(WinDeviceRectClamp(LRCT{5, 5, 4, 40000})), text(RCT{5, 5, 5, 32767}));
}

// A distance is scaled and rounded like a coordinate but without the offset, so the large offsets
// here must not show. At 2:3, 3 pixels are 63.5 units, truncated to 63, and -3 mirrors it.
TEST(WinFrameDistance, DistancesIgnoreTheOffset) {
    const WinCoordFrame frame = screenFrame(1, 1, 1000, 1000);
    EXPECT_EQ(WinFrameDistToDeviceH(frame, 21), 2);
    EXPECT_EQ(WinFrameDistToDeviceV(frame, -7), -1);
    EXPECT_EQ(WinFrameDistToLogicalH(frame, 3), 42);
    EXPECT_EQ(WinFrameDistToLogicalV(frame, -3), -42);
    const WinCoordFrame zoomed = screenFrame(2, 3, 500, 500);
    EXPECT_EQ(WinFrameDistToLogicalH(zoomed, 3), 63);
    EXPECT_EQ(WinFrameDistToLogicalH(zoomed, -3), -63);
    EXPECT_EQ(WinFrameDistToDeviceV(zoomed, 32), 2);
}

// Snapping converts a distance to whole pixels and back. At 3:2, 14 units are 1.5 pixels, round to
// 2 and return as 19, so the result can be larger than the input; 20 and 21 also end at 19. A
// distance under half a pixel snaps to 0.
TEST(WinFrameSnap, DistancesSnapToWholeDeviceUnits) {
    struct Case {
        Scale scale;
        int32_t w, snapped;
    } cases[] = {
        {{1, 1}, 6, 0},    {{1, 1}, 7, 14},   {{1, 1}, 13, 14}, {{1, 1}, 14, 14}, {{1, 1}, 20, 14},
        {{1, 1}, 21, 28},  {{1, 1}, -7, -14}, {{2, 1}, 10, 7},  {{2, 1}, 11, 14}, {{1, 2}, 13, 0},
        {{1, 2}, 14, 28},  {{2, 3}, 13, 21},  {{3, 2}, 10, 9},  {{3, 2}, 14, 19}, {{3, 2}, 20, 19},
        {{3, 2}, -10, -9}, {{3, 2}, 21, 19},
    };
    for (const auto& c : cases) {
        // The offset of 5 must not affect the result, since widths and heights are distances.
        const WinCoordFrame frame = screenFrame(c.scale.num, c.scale.den, 5, 5);
        EXPECT_EQ(WinFrameSnapWidth(frame, c.w), c.snapped)
            << c.scale.num << ":" << c.scale.den << " " << c.w;
        EXPECT_EQ(WinFrameSnapHeight(frame, c.w), c.snapped)
            << c.scale.num << ":" << c.scale.den << " " << c.w;
    }
}

// These conversions take no frame: 14 units are one pixel whatever the zoom. Device values are cut
// at 32767, while logical results may exceed 16 bits, as 32767 * 14 = 458738 does. In the
// rectangle, 20 units round to 1 pixel and 21, being exactly 1.5, to 2.
TEST(WinUnscaled, FixedRatioWithoutTheFourteenUnitRule) {
    EXPECT_EQ(WinUnscaledToDevice(6), 0);
    EXPECT_EQ(WinUnscaledToDevice(7), 1);
    EXPECT_EQ(WinUnscaledToDevice(-7), -1);
    EXPECT_EQ(WinUnscaledToDevice(14 * 40000), 32767);
    EXPECT_EQ(WinUnscaledToLogical(3), 42);
    EXPECT_EQ(WinUnscaledToLogical(-3), -42);
    EXPECT_EQ(WinUnscaledToLogical(32767), 458738);
    EXPECT_EQ(text(WinUnscaledRectToDevice(LRCT{7, 13, 20, 21})), text(RCT{1, 1, 1, 2}));
    EXPECT_EQ(text(WinUnscaledRectToDevice(LRCT{0, 0, 14 * 40000, 14})), text(RCT{0, 0, 32767, 1}));
    EXPECT_EQ(text(WinUnscaledRectToLogical(RCT{1, -2, 3, 4})), text(LRCT{14, -28, 42, 56}));
}

// On a printer, width 2 at 300 dots per inch becomes 2 * 300 / 72, rounded to 8 dots. The mode
// decides which widths are enlarged: all, only those above 1, or none. The zoom follows, so at 1:2
// these 8 dots become 4; zooming first would reduce the pen to width 1 and leave it unenlarged.
TEST(WinPenWidth, ZoomAndPrinterModes) {
    struct Case {
        Scale scale;
        short printer;
        eWinPrinterLines mode;
        short width;
        short device;
    } cases[] = {
        // The screen follows the zoom only, whatever the mode.
        {{1, 1}, 0, eWinPrinterLinesAll, 2, 2},
        {{2, 1}, 0, eWinPrinterLinesNone, 1, 2},
        {{1, 2}, 0, eWinPrinterLinesNone, 1, 1},
        {{1, 2}, 0, eWinPrinterLinesNone, 3, 2},
        {{2, 3}, 0, eWinPrinterLinesNone, 2, 1},
        {{2, 3}, 0, eWinPrinterLinesNone, 3, 2},
        {{3, 2}, 0, eWinPrinterLinesNone, 1, 2},
        // A 300 dots-per-inch printer at 1:1.
        {{1, 1}, 1, eWinPrinterLinesOverOnePixel, 1, 1},
        {{1, 1}, 1, eWinPrinterLinesOverOnePixel, 2, 8},
        {{1, 1}, 1, eWinPrinterLinesAll, 1, 4},
        {{1, 1}, 1, eWinPrinterLinesAll, 2, 8},
        {{1, 1}, 1, eWinPrinterLinesNone, 1, 1},
        {{1, 1}, 1, eWinPrinterLinesNone, 2, 2},
        // Dots first, then the zoom.
        {{2, 1}, 1, eWinPrinterLinesAll, 1, 8},
        {{1, 2}, 1, eWinPrinterLinesOverOnePixel, 2, 4},
        {{1, 2}, 1, eWinPrinterLinesOverOnePixel, 1, 1},
    };
    for (const auto& c : cases) {
        WinCoordFrame frame;
        frame.scaleNumerator = c.scale.num;
        frame.scaleDenominator = c.scale.den;
        // Either derivation sets the pen ratio to the plain zoom. The resolution reaches the pen
        // width through the last argument of the call below, and the printer flag decides whether
        // it counts.
        if (c.printer)
            WinFrameDerivePrinter(&frame, 300, 300);
        else
            WinFrameDeriveScreen(&frame, 96);
        EXPECT_EQ(WinFramePenWidth(frame, c.width, c.printer, c.mode, 300), c.device)
            << c.scale.num << ":" << c.scale.den << " printer " << c.printer << " mode " << c.mode
            << " width " << c.width;
    }
}

// The whole name has to match apart from case: a shortened "Al" or a lengthened "Alls" is not
// accepted. Unknown, empty and null names all fall back to None, so a caller gets a usable mode
// from any setting.
TEST(WinPenWidth, ModeNamesCompareWithoutCase) {
    EXPECT_EQ(WinPrinterLinesParse("All"), eWinPrinterLinesAll);
    EXPECT_EQ(WinPrinterLinesParse("aLL"), eWinPrinterLinesAll);
    EXPECT_EQ(WinPrinterLinesParse("OverOnePixel"), eWinPrinterLinesOverOnePixel);
    EXPECT_EQ(WinPrinterLinesParse("overonepixel"), eWinPrinterLinesOverOnePixel);
    EXPECT_EQ(WinPrinterLinesParse("None"), eWinPrinterLinesNone);
    EXPECT_EQ(WinPrinterLinesParse("Al"), eWinPrinterLinesNone);
    EXPECT_EQ(WinPrinterLinesParse("Alls"), eWinPrinterLinesNone);
    EXPECT_EQ(WinPrinterLinesParse(""), eWinPrinterLinesNone);
    EXPECT_EQ(WinPrinterLinesParse(nullptr), eWinPrinterLinesNone);
}
