#include "drw_symbols.h"

#include <algorithm>

namespace {

// Symbols are drawn in this colour, with lines two pixels wide that follow the zoom.
constexpr uint32_t kPartColor = 0x00A00000;

// The upright symbols, about their origins: the frames enclose them (multiples of a pixel, 14
// units, so that the recorded picture holds them exactly) and the pins lie on the grid.
const LRCT kFrames[3] = {
    {-84, -266, 84, 266},   // resistor: pins half an inch apart, left and right
    {-140, -266, 140, 266}, // capacitor: the same pins
    {-28, -140, 266, 140},  // ground: its pin is its origin, the bars below it
};

// The picture transform of each orientation (turns + 4 when mirrored). A mirrored part is
// flipped left to right, which is the picture's top-to-bottom flip turned half round.
const ePicMirrorRotate kTransforms[8] = {
    ePicRotateNone,      ePicRotateLeft,        ePicRotate180, ePicRotateRight,
    ePicMirrorRotate180, ePicMirrorRotateRight, ePicMirror,    ePicMirrorRotateLeft,
};

void line(WinWindow* window, int32_t v0, int32_t h0, int32_t v1, int32_t h1) {
    window->WinMoveTo(LPNT{v0, h0});
    window->WinDrawLine(LPNT{v1, h1});
}

void drawUpright(WinWindow* window, int kind) {
    switch (kind) {
    case 0: { // a zig-zag between two leads
        const LPNT points[] = {{0, -252}, {0, -168}, {-56, -140}, {56, -84}, {-56, -28},
                               {56, 28},  {-56, 84}, {56, 140},   {0, 168},  {0, 252}};
        window->WinMoveTo(points[0]);
        for (const LPNT& point : points)
            window->WinDrawLine(point);
        break;
    }
    case 1: // two plates between two leads
        line(window, 0, -252, 0, -42);
        line(window, 0, 42, 0, 252);
        line(window, -126, -42, 126, -42);
        line(window, -126, 42, 126, 42);
        break;
    default: // a lead down to three bars
        line(window, 0, 0, 126, 0);
        line(window, 126, -126, 126, 126);
        line(window, 182, -84, 182, 84);
        line(window, 238, -42, 238, 42);
        break;
    }
}

int orientationIndex(const DrwElement& part) {
    return (part.turns & 3) + (part.mirrored ? 4 : 0);
}

} // namespace

int DrwSymbols::kindIndex(DrwKind kind) {
    return kind == DrwKind::Resistor ? 0 : kind == DrwKind::Capacitor ? 1 : 2;
}

WinTool DrwSymbols::Tool() {
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.penType = eWinPenFore;
    tool.penWidth = 2;
    tool.widthScaled = 1;
    tool.brushType = eWinBrushHollow;
    tool.foreColor = kPartColor;
    return tool;
}

bool DrwSymbols::Make(WinWindow* window) {
    if (made)
        return true;
    // Recorded at the design's origin, whatever the window shows at the moment.
    int32_t h = 0;
    int32_t v = 0;
    window->WinOffsetGet(&h, &v);
    window->WinOffsetSet(0, 0);
    WinTool kept;
    window->WinToolGet(&kept);
    bool ok = true;
    for (int kind = 0; kind < 3 && ok; ++kind) {
        LRCT frame = kFrames[kind];
        if (!window->WinPictureCaptureStart(&frame)) {
            ok = false;
            break;
        }
        WinTool tool = Tool();
        window->WinToolSet(&tool);
        drawUpright(window, kind);
        std::shared_ptr<PicPicture> upright(window->WinPictureCaptureStop());
        if (!upright) {
            ok = false;
            break;
        }
        // Each copy turns about the frame's top-left corner P, and plays with its own frame's
        // corner at the point it is drawn at: the origin lands there when the copy is drawn
        // at the origin's place less (its corner - P - T(-P)).
        const LPNT p{frame.top, frame.left};
        for (int index = 0; index < 8 && ok; ++index) {
            Orientation& o = symbols[kind].orientations[index];
            if (index == 0) {
                o.picture = upright;
                o.corner = p;
                continue;
            }
            o.picture.reset(upright->PicDuplicate(kTransforms[index]));
            LRCT turned;
            if (!o.picture || o.picture->PicRectGet(&turned) != ePicErrNone) {
                ok = false;
                break;
            }
            const LPNT t = DrwOrient(LPNT{-p.v, -p.h}, static_cast<short>(index & 3), index >= 4);
            o.corner = LPNT{turned.top - p.v - t.v, turned.left - p.h - t.h};
        }
    }
    window->WinToolSet(&kept);
    window->WinOffsetSet(h, v);
    made = ok;
    return made;
}

void DrwSymbols::Draw(WinWindow* window, const DrwElement& part) const {
    if (!made || !DrwIsPart(part.kind))
        return;
    const Orientation& o = symbols[kindIndex(part.kind)].orientations[orientationIndex(part)];
    WinTool tool = Tool();
    window->WinToolSet(&tool);
    window->WinDrawPicture(LPNT{part.at.v + o.corner.v, part.at.h + o.corner.h}, o.picture.get());
}

LRCT DrwSymbols::Bounds(const DrwElement& part) {
    const LRCT& frame = kFrames[kindIndex(part.kind)];
    const LPNT a = DrwOrient(LPNT{frame.top, frame.left}, part.turns, part.mirrored);
    const LPNT b = DrwOrient(LPNT{frame.bottom, frame.right}, part.turns, part.mirrored);
    return LRCT{part.at.v + std::min(a.v, b.v), part.at.h + std::min(a.h, b.h),
                part.at.v + std::max(a.v, b.v), part.at.h + std::max(a.h, b.h)};
}

std::vector<LPNT> DrwSymbols::Pins(const DrwElement& part) {
    std::vector<LPNT> offsets;
    if (part.kind == DrwKind::Ground)
        offsets = {LPNT{0, 0}};
    else
        offsets = {LPNT{0, -252}, LPNT{0, 252}};
    std::vector<LPNT> pins;
    for (const LPNT& offset : offsets) {
        const LPNT turned = DrwOrient(offset, part.turns, part.mirrored);
        pins.push_back(LPNT{part.at.v + turned.v, part.at.h + turned.h});
    }
    return pins;
}
