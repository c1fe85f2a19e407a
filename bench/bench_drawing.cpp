// Lines, rectangles, 8-point polygons and 20-character texts drawn through a window's drawing
// operations (conversion, lazy tools, the toolkit) into a hidden window, against the same
// shapes drawn with one QPainter kept open on an image of the same size and device pixel ratio.
// The program measures at ratio 1, then runs itself again at ratio 2 and passes that run's
// figures on; its last line is the ratio-1 figure. At ratio 1 it also draws one drawing of all
// four shapes at the zooms 1:4 to 4:1 and prints how the time grows with the zoom.
#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/bench_timing.h"
#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_window_p.h"
#include "window/win_window.h"

namespace {

const int shapeCount = 100000;
const int repetitions = 5;
const int width = 640;
const int height = 480;
const char text[] = "Twenty characters ok";
// The argument that makes the program the run at ratio 2.
const char ratioTwoArgument[] = "--ratio-2";

class BenchWindow : public WinWindow {
public:
    BenchWindow()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
};

int32_t ignore(intptr_t, EVENT*) {
    return 0;
}

// Device positions that wander over the image.
int px(int i) {
    return (i * 7) % (width - 60);
}
int py(int i) {
    return (i * 13) % (height - 60);
}

// Each shape three ways: through the window, through the toolkit's operations alone (the same
// device values, tools sent once), and with the open QPainter.
struct Shape {
    const char* name;
    std::function<void()> framework;
    std::function<void()> toolkit;
    std::function<void()> raw;
};

// One drawing of the window at zooms 1:4 to 4:1: 500 of each shape over the window's logical
// area at 1:1. Zooming in, more of the drawing falls outside the window; nothing of it should
// cost more than the pixels it covers.
void zoomGrowth(BenchWindow& window) {
    const short zooms[][2] = {{1, 4}, {1, 2}, {1, 1}, {2, 1}, {4, 1}};
    const int count = 500;
    auto L = [](int v, int h) { return LPNT{v * 14, h * 14}; };
    const auto drawing = [&] {
        for (int i = 0; i < count; ++i) {
            const int v = py(i);
            const int h = px(i);
            window.WinMoveTo(L(v, h));
            window.WinDrawLine(L(py(i + 1), px(i + 1)));
            LRCT r{v * 14, h * 14, (v + 40) * 14, (h + 50) * 14};
            window.WinDrawRect(&r);
            LPNT points[8] = {L(v, h + 10),      L(v, h + 30),      L(v + 10, h + 40),
                              L(v + 30, h + 40), L(v + 40, h + 30), L(v + 40, h + 10),
                              L(v + 30, h),      L(v + 10, h)};
            window.WinDrawPolygon(points, 8);
            window.WinDrawText(L(v + 20, h), text, 20);
        }
    };
    double times[5] = {};
    for (int z = 0; z < 5; ++z) {
        window.WinScaleSet(zooms[z][0], zooms[z][1]);
        drawing();
        std::vector<double> passes;
        for (int r = 0; r < repetitions; ++r)
            passes.push_back(timedNs(drawing));
        times[z] = median(passes);
        std::printf("zoom %d:%d: %.1f us a drawing of %d shapes\n", zooms[z][0], zooms[z][1],
                    times[z] / 1e3, 4 * count);
    }
    window.WinScaleSet(1, 1);
    growthPrint("of a drawing with the zoom, zoom", 0.25, times[0], 4, times[4]);
}

// Measures every shape at the window's device pixel ratio; the framework's time over the
// QPainter's, 0 when there is nothing to draw on. With `zooms`, the zoom growth follows.
double measure(bool zooms) {
    RCT rct{0, 0, height, width};
    const WINDOW win =
        xvt_win_create(W_PLAIN, &rct, "Drawing", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL, ignore, 0);
    if (win == NULL_WIN || xvtWindowFind(win)->backing().isNull()) {
        std::printf("no window\n");
        return 0;
    }
    const QImage& backing = xvtWindowFind(win)->backing();
    const qreal ratio = backing.devicePixelRatio();
    BenchWindow window;
    window.WinFrameTargetSet(win);
    window.WinToolsStaleSet();
    window.WinFrameSelect(eWinFrameWindow);
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.foreColor = 0x07000000u;
    tool.backColor = 0x0AC0C0C0u;
    window.WinToolSet(&tool);
    WinFont font;
    WinFontSystemGet(&font);
    std::snprintf(font.face, sizeof font.face, "%s", "DejaVu Sans");
    font.size = 10;
    font.foreColor = 0x07000000u;
    font.backColor = 0x0BFFFFFFu;
    window.WinFontSet(&font);

    QImage image(backing.size(), backing.format());
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Shapes aliased, text smooth: as the toolkit draws them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPen pen(QColor(0, 0, 0), 1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    QFont qfont(QStringLiteral("DejaVu Sans"));
    qfont.setPixelSize(13);
    painter.setFont(qfont);
    const QString qtext = QString::fromLatin1(text);

    auto L = [](int v, int h) { return LPNT{v * 14, h * 14}; };
    auto S = [](int value) { return static_cast<short>(value); };
    auto P = [](int v, int h) { return PNT{static_cast<short>(v), static_cast<short>(h)}; };
    std::vector<Shape> shapes;
    shapes.push_back({"WinDrawLine",
                      [&] {
                          window.WinMoveTo(L(py(0), px(0)));
                          for (int i = 1; i <= shapeCount; ++i)
                              window.WinDrawLine(L(py(i), px(i)));
                      },
                      [&] {
                          xvt_dwin_draw_set_pos(win, P(py(0), px(0)));
                          for (int i = 1; i <= shapeCount; ++i)
                              xvt_dwin_draw_line(win, P(py(i), px(i)));
                      },
                      [&] {
                          QPoint from(px(0), py(0));
                          for (int i = 1; i <= shapeCount; ++i) {
                              const QPoint to(px(i), py(i));
                              painter.drawLine(from, to);
                              from = to;
                          }
                      }});
    shapes.push_back({"WinDrawRect",
                      [&] {
                          for (int i = 0; i < shapeCount; ++i) {
                              LRCT r{py(i) * 14, px(i) * 14, (py(i) + 40) * 14, (px(i) + 50) * 14};
                              window.WinDrawRect(&r);
                          }
                      },
                      [&] {
                          for (int i = 0; i < shapeCount; ++i) {
                              const RCT r{S(py(i)), S(px(i)), S(py(i) + 40), S(px(i) + 50)};
                              xvt_dwin_draw_rect(win, &r);
                          }
                      },
                      [&] {
                          for (int i = 0; i < shapeCount; ++i)
                              painter.drawRect(px(i), py(i), 49, 39);
                      }});
    shapes.push_back(
        {"WinDrawPolygon",
         [&] {
             for (int i = 0; i < shapeCount; ++i) {
                 const int v = py(i);
                 const int h = px(i);
                 LPNT points[8] = {L(v, h + 10),      L(v, h + 30),      L(v + 10, h + 40),
                                   L(v + 30, h + 40), L(v + 40, h + 30), L(v + 40, h + 10),
                                   L(v + 30, h),      L(v + 10, h)};
                 window.WinDrawPolygon(points, 8);
             }
         },
         [&] {
             for (int i = 0; i < shapeCount; ++i) {
                 const int v = py(i);
                 const int h = px(i);
                 const PNT points[8] = {P(v, h + 10),      P(v, h + 30),      P(v + 10, h + 40),
                                        P(v + 30, h + 40), P(v + 40, h + 30), P(v + 40, h + 10),
                                        P(v + 30, h),      P(v + 10, h)};
                 xvt_dwin_draw_polygon(win, points, 8);
             }
         },
         [&] {
             for (int i = 0; i < shapeCount; ++i) {
                 const int v = py(i);
                 const int h = px(i);
                 const QPoint points[8] = {{h + 10, v},      {h + 30, v},      {h + 40, v + 10},
                                           {h + 40, v + 30}, {h + 30, v + 40}, {h + 10, v + 40},
                                           {h, v + 30},      {h, v + 10}};
                 painter.drawPolygon(points, 8);
             }
         }});
    shapes.push_back({"WinDrawText",
                      [&] {
                          for (int i = 0; i < shapeCount; ++i)
                              window.WinDrawText(L(py(i) + 20, px(i)), text, 20);
                      },
                      [&] {
                          for (int i = 0; i < shapeCount; ++i)
                              xvt_dwin_draw_text(win, S(px(i)), S(py(i) + 20), text, 20);
                      },
                      [&] {
                          for (int i = 0; i < shapeCount; ++i)
                              painter.drawText(px(i), py(i) + 20, qtext);
                      }});

    double frameworkTotal = 0;
    double toolkitTotal = 0;
    double rawTotal = 0;
    std::printf("device pixel ratio %g: %d shapes each, median of %d passes\n", ratio, shapeCount,
                repetitions);
    for (Shape& shape : shapes) {
        shape.framework();
        shape.toolkit();
        shape.raw();
        std::vector<double> frameworkTimes;
        std::vector<double> toolkitTimes;
        std::vector<double> rawTimes;
        for (int r = 0; r < repetitions; ++r) {
            frameworkTimes.push_back(timedNs(shape.framework));
            toolkitTimes.push_back(timedNs(shape.toolkit));
            rawTimes.push_back(timedNs(shape.raw));
        }
        const double f = median(frameworkTimes);
        const double t = median(toolkitTimes);
        const double q = median(rawTimes);
        frameworkTotal += f;
        toolkitTotal += t;
        rawTotal += q;
        std::printf("%-15s framework %8.1f ns  toolkit alone %8.1f ns  QPainter %8.1f ns  "
                    "ratio %.3f\n",
                    shape.name, f / shapeCount, t / shapeCount, q / shapeCount, f / q);
    }
    painter.end();
    std::printf("total           framework %.3f of QPainter, toolkit alone %.3f of QPainter\n",
                frameworkTotal / rawTotal, toolkitTotal / rawTotal);
    if (zooms)
        zoomGrowth(window);
    window.WinFrameTargetSet(NULL_WIN);
    xvt_vobj_destroy(win);
    std::fflush(stdout);
    return frameworkTotal / rawTotal;
}

} // namespace

int main(int argc, char** argv) {
    const bool ratioTwo = argc > 1 && std::strcmp(argv[1], ratioTwoArgument) == 0;
    // The ratio comes from the scale factor alone, whatever the desktop's screen says.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", ratioTwo ? "2" : "1");
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return 1;
    }
    DirInit();
    IniInit();
    WinFontInit();
    const double figure = measure(!ratioTwo);
    WinFontExit();
    if (figure == 0)
        return 1;
    if (ratioTwo) {
        std::printf("drawing at device pixel ratio 2: %.3f\n", figure);
        return 0;
    }

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ratioTwoArgument)});
    if (!second.waitForFinished(-1) || second.exitCode() != 0)
        std::printf("the run at device pixel ratio 2 failed\n");
    std::printf("ratio drawing %.3f\n", figure);
    return 0;
}
