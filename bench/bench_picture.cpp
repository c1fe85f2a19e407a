// Pictures: 10,000 mixed primitives (lines, rectangles, rounded rectangles, ovals, 8-point
// polygons, texts, with the colours changing every few shapes) recorded into a picture by a
// window's capture and played back into a hidden window, against the same shapes recorded into
// a QPicture with a QPainter and replayed onto an image of the same size.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_timing.h"
#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "picture/pic_picture.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_window_p.h"
#include "window/win_window.h"

namespace {

// With six kinds in turn, 10,000 shapes are 1,667 each of the first four kinds and 1,666 each of
// the last two.
const int shapeCount = 10000;
const int repetitions = 7;
const int width = 640;
const int height = 480;
const char text[] = "Twenty characters ok";
const uint32_t colours[] = {0x07000000u, 0x01FF0000u, 0x030000FFu, 0x0200FF00u};

int32_t ignore(intptr_t, EVENT*) {
    return 0;
}

// Both drawing functions take their positions from px() and py(), which keeps the two sides
// comparable. The 60 pixels held back leave room for a shape 50 wide and 40 high: h is at most
// 579, so the right edge is at most 629 of 640.
int px(int i) {
    return (i * 7) % (width - 60);
}
int py(int i) {
    return (i * 13) % (height - 60);
}

// Drops the top byte and reads the rest as red, green and blue: 0x01FF0000 gives 255, 0, 0.
QColor qcolour(uint32_t colour) {
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// The shapes through a window's drawing operations.
void drawFramework(WinWindow& window) {
    WinTool tool;
    WinToolSystemGet(&tool);
    // Shapes are filled with the same grey that drawQt() sets as its brush; a change to one needs
    // the same change in the other.
    tool.brushType = eWinBrushBack;
    tool.backColor = 0x0AC0C0C0u;
    WinFont font;
    WinFontSystemGet(&font);
    std::snprintf(font.face, sizeof font.face, "%s", "DejaVu Sans");
    font.size = 10;
    auto L = [](int v, int h) { return LPNT{v * 14, h * 14}; };
    for (int i = 0; i < shapeCount; ++i) {
        // A new colour every 8 shapes, back to the first after 32. The font carries its own
        // colour, so it is set along with the tool.
        if (i % 8 == 0) {
            tool.foreColor = colours[(i / 8) % 4];
            window.WinToolSet(&tool);
            font.foreColor = tool.foreColor;
            window.WinFontSet(&font);
        }
        const int v = py(i);
        const int h = px(i);
        // Top, left, bottom, right at 14 units a pixel: 40 pixels high and 50 wide, or 560 x 700
        // units.
        LRCT r{v * 14, h * 14, (v + 40) * 14, (h + 50) * 14};
        switch (i % 6) {
        case 0:
            window.WinMoveTo(L(v, h));
            window.WinDrawLine(L(v + 40, h + 50));
            break;
        case 1:
            window.WinDrawRect(&r);
            break;
        case 2:
            // A corner size of 10 pixels, 140 units, stands against a radius of 5 in drawQt().
            window.WinDrawRoundrect(&r, 14 * 10, 14 * 10);
            break;
        case 3:
            window.WinDrawOval(&r);
            break;
        case 4: {
            LPNT points[8] = {L(v, h + 10),      L(v, h + 30),      L(v + 10, h + 40),
                              L(v + 30, h + 40), L(v + 40, h + 30), L(v + 40, h + 10),
                              L(v + 30, h),      L(v + 10, h)};
            window.WinDrawPolygon(points, 8);
            break;
        }
        default:
            window.WinDrawText(L(v + 20, h), text, 20);
            break;
        }
    }
}

// The same shapes with a QPainter.
void drawQt(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font("DejaVu Sans");
    font.setPointSize(10);
    painter.setFont(font);
    // Converted once outside the loop, so the time per shape holds no conversion of the text.
    const QString qtext = QString::fromLatin1(text);
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    for (int i = 0; i < shapeCount; ++i) {
        // Keeps the rhythm of drawFramework(). One call is enough here, as a QPainter draws its
        // text with the pen too.
        if (i % 8 == 0)
            painter.setPen(QPen(qcolour(colours[(i / 8) % 4]), 1));
        const int v = py(i);
        const int h = px(i);
        switch (i % 6) {
        case 0:
            // Qt takes x before y, so h comes first, the reverse of LPNT.
            painter.drawLine(h, v, h + 50, v + 40);
            break;
        case 1:
            // A one-pixel outline reaches one pixel past the given width and height, so 49 x 39
            // covers the 50 x 40 pixels of the window's rectangle.
            painter.drawRect(h, v, 49, 39);
            break;
        case 2:
            painter.drawRoundedRect(h, v, 49, 39, 5, 5);
            break;
        case 3:
            painter.drawEllipse(h, v, 49, 39);
            break;
        case 4: {
            const QPoint points[8] = {{h + 10, v},      {h + 30, v},      {h + 40, v + 10},
                                      {h + 40, v + 30}, {h + 30, v + 40}, {h + 10, v + 40},
                                      {h, v + 30},      {h, v + 10}};
            painter.drawPolygon(points, 8);
            break;
        }
        default:
            painter.drawText(h, v + 20, qtext);
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return 1;
    }
    DirInit();
    IniInit();
    WinFontInit();

    RCT rct{0, 0, height, width};
    const WINDOW win =
        xvt_win_create(W_PLAIN, &rct, "Pictures", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL, ignore, 0);
    // The handle is tested first, since the lookup is of use only for a real window. The backing
    // image must exist because the QImage below copies its size, format and pixel ratio.
    if (win == NULL_WIN || xvtWindowFind(win)->backing().isNull()) {
        std::printf("no window\n");
        return 1;
    }
    WinWindow window(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff);
    window.WinFrameTargetSet(win);
    window.WinToolsStaleSet();
    window.WinFrameSelect(eWinFrameWindow);
    WinTool tool;
    WinFont font;
    window.WinToolSet(WinToolSystemGet(&tool));
    window.WinFontSet(WinFontSystemGet(&font));
    const QImage& backing = xvtWindowFind(win)->backing();
    QImage image(backing.size(), backing.format());
    // Without the ratio the replay would cover fewer pixels on a scaled display: at a ratio of 2,
    // a line of 100 units has to fill 200 image pixels, as it does in the window's backing.
    image.setDevicePixelRatio(backing.devicePixelRatio());

    LRCT frame{0, 0, height * 14, width * 14};
    unsigned pictureSize = 0;
    // Makes a whole new picture at each call and hands it to the caller. pictureSize is
    // overwritten each time, so the size printed at the end is that of the last capture.
    auto capture = [&] {
        window.WinPictureCaptureStart(&frame);
        drawFramework(window);
        std::unique_ptr<PicPicture> picture(window.WinPictureCaptureStop());
        pictureSize = picture ? picture->PicSize() : 0;
        return picture;
    };
    std::unique_ptr<PicPicture> kept = capture();
    // The assignment frees the picture of the pass before, so the capture time includes that.
    // qtRecord likewise drops its old recording inside its time.
    auto frameworkCapture = [&] { kept = capture(); };
    // Plays whatever picture was captured last; kept goes on owning it.
    auto frameworkPlay = [&] { window.WinDrawPicture(LPNT{0, 0}, kept.get()); };

    QPicture recorded;
    // The painter's destructor at the end of the lambda finishes the recording, which must happen
    // before qtReplay reads it.
    auto qtRecord = [&] {
        recorded = QPicture();
        QPainter painter(&recorded);
        drawQt(painter);
    };
    // Clearing the image is part of the replay time.
    auto qtReplay = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPicture(0, 0, recorded);
    };
    // Has to come before the first qtReplay, which would otherwise replay an empty picture.
    qtRecord();

    std::vector<double> captureTimes, playTimes, recordTimes, replayTimes;
    frameworkPlay();
    qtReplay();
    // Order matters within a pass: each playback uses the recording made just before it.
    for (int r = 0; r < repetitions; ++r) {
        captureTimes.push_back(timedNs(frameworkCapture));
        playTimes.push_back(timedNs(frameworkPlay));
        recordTimes.push_back(timedNs(qtRecord));
        replayTimes.push_back(timedNs(qtReplay));
    }
    const double captureTime = median(captureTimes);
    const double playTime = median(playTimes);
    const double recordTime = median(recordTimes);
    const double replayTime = median(replayTimes);
    std::printf("%d mixed primitives, median of %d passes; picture of %u bytes\n", shapeCount,
                repetitions, pictureSize);
    std::printf("capture  %8.1f ns per shape   QPicture record %8.1f ns per shape\n",
                captureTime / shapeCount, recordTime / shapeCount);
    std::printf("playback %8.1f ns per shape   QPicture replay %8.1f ns per shape\n",
                playTime / shapeCount, replayTime / shapeCount);
    window.WinFrameTargetSet(NULL_WIN);
    xvt_vobj_destroy(win);
    WinFontExit();
    // Adds the medians of recording and playing on each side before dividing, so the slower of the
    // two steps weighs more. Below 1 the framework is quicker.
    std::printf("ratio picture %.3f\n", (captureTime + playTime) / (recordTime + replayTime));
    return 0;
}
