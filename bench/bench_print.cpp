// Printing a 20-page window to PDF through PrtStart (the job, the printer frame, the window's
// drawing operations, the print window), against a plain QPrinter and QPainter loop that draws
// the same shapes at the same device positions into a PDF of the same paper and resolution.
// Each page holds 500 lines, 50 filled rectangles and 40 texts.
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_timing.h"
#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "picture/prt_control.h"
#include "window/toolkit/xvt.h"
#include "window/win_window.h"

namespace {

const int pages = 20;
const int lines = 500;
const int rectangles = 50;
const int texts = 40;
const int repetitions = 9;
const int resolution = 600;
const char text[] = "Twenty characters ok";

// Logical positions on a Letter page (11088 x 8568 units): lines across, down and slanting,
// rectangles and texts spread over the page.
int32_t lineV(int i) {
    return 700 + (i * 37) % 9800;
}
int32_t lineH(int i) {
    return 500 + (i * 53) % 6500;
}
int32_t boxV(int i) {
    return 800 + (i * 211) % 9000;
}
int32_t boxH(int i) {
    return 600 + (i * 157) % 6000;
}
int32_t textV(int i) {
    return 1000 + (i * 263) % 9500;
}
int32_t textH(int i) {
    return 700 + (i * 97) % 5000;
}
// The end of line i, relative to its start: across, down or slanting.
LPNT lineEnd(int i) {
    switch (i % 3) {
    case 0:
        return LPNT{0, 1400};
    case 1:
        return LPNT{1400, 0};
    default:
        return LPNT{900, 1100};
    }
}

class PrintWindow : public WinWindow {
public:
    PrintWindow()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}

    short PrtThread() override {
        for (short page = 1; page <= pages; ++page) {
            pageTop = (page - 1) * PrtControlGet()->PrtPageHeightGet();
            LRCT area{pageTop, 0, 0, 0};
            if (!PrtPage(page, &area))
                return 0;
        }
        return 1;
    }
    void PrtUpdate(LRCT*) override {
        WinTool tool;
        WinToolSystemGet(&tool);
        tool.foreColor = 0x07000000u;
        tool.penWidth = 2;
        tool.widthScaled = 0;
        tool.brushType = eWinBrushHollow;
        WinToolSet(&tool);
        for (int i = 0; i < lines; ++i) {
            const LPNT from{pageTop + lineV(i), lineH(i)};
            const LPNT by = lineEnd(i);
            WinMoveTo(from);
            WinDrawLine(LPNT{from.v + by.v, from.h + by.h});
        }
        tool.penType = eWinPenHollow;
        tool.brushType = eWinBrushFore;
        tool.foreColor = 0x01FF0000u;
        WinToolSet(&tool);
        for (int i = 0; i < rectangles; ++i) {
            LRCT box{pageTop + boxV(i), boxH(i), pageTop + boxV(i) + 700, boxH(i) + 1000};
            WinDrawRect(&box);
        }
        WinFont font;
        WinFontSystemGet(&font);
        std::snprintf(font.face, sizeof font.face, "%s", "DejaVu Sans");
        font.size = 10;
        font.foreColor = 0x07000000u;
        WinFontSet(&font);
        for (int i = 0; i < texts; ++i)
            WinDrawText(LPNT{pageTop + textV(i), textH(i)}, text, 20);
    }

    int32_t pageTop = 0;
};

// The printer frame's device value of a logical one at 1:1.
int dots(int32_t logical) {
    return (logical * resolution + 504) / 1008;
}

// The same pages with QPrinter and QPainter alone.
bool plainPrint(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(resolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(), QPageLayout::Millimeter));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize((10 * resolution + 36) / 72);
    const QString qtext = QString::fromLatin1(text);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.setPen(QPen(QColor(0, 0, 0), 2, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < lines; ++i) {
            const LPNT by = lineEnd(i);
            painter.drawLine(dots(lineH(i)), dots(lineV(i)), dots(lineH(i) + by.h),
                             dots(lineV(i) + by.v));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 0, 0));
        // A rectangle's last row and column are those of its last 14-unit cell.
        for (int i = 0; i < rectangles; ++i)
            painter.drawRect(QRect(QPoint(dots(boxH(i)), dots(boxV(i))),
                                   QPoint(dots(boxH(i) + 1000 - 14), dots(boxV(i) + 700 - 14))));
        painter.setPen(QColor(0, 0, 0));
        painter.setFont(font);
        for (int i = 0; i < texts; ++i)
            painter.drawText(dots(textH(i)), dots(textV(i)), qtext);
    }
    return painter.end();
}

} // namespace

int main(int argc, char** argv) {
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("no temporary directory\n");
        return 1;
    }
    // The default record prints to a PDF file in the temporary directory.
    setenv("ZELKOR_PRINTER", "", 1);
    setenv("ZELKOR_PRINT_DIR", dir.path().toLocal8Bit().constData(), 1);
    DirInit();
    IniInit();
    WinFontInit();
    PrtInit();
    PrtControl control;
    PRINT_RCD* record = control.PrtToolkitRecordGet();
    if (!record) {
        std::printf("no printer set-up\n");
        return 1;
    }
    record->paperWidth = 215900;
    record->paperHeight = 279400;
    record->resolution = resolution;
    control.PrtCacheUpdate();
    PrintWindow window;

    const QString plainPath = dir.filePath(QStringLiteral("plain.pdf"));
    bool ok = true;
    auto framework = [&] { ok = window.PrtStart(&control, "framework") == 1 && ok; };
    auto plain = [&] { ok = plainPrint(plainPath) && ok; };
    framework();
    plain();
    std::vector<double> frameworkTimes;
    std::vector<double> plainTimes;
    for (int r = 0; r < repetitions; ++r) {
        frameworkTimes.push_back(timedMs(framework));
        plainTimes.push_back(timedMs(plain));
    }
    if (!ok) {
        std::printf("printing failed\n");
        return 1;
    }
    const double f = median(frameworkTimes);
    const double q = median(plainTimes);
    const qint64 frameworkSize = QFileInfo(dir.filePath(QStringLiteral("framework.pdf"))).size();
    const qint64 plainSize = QFileInfo(plainPath).size();
    std::printf("%d pages of %d lines, %d rectangles and %d texts, median of %d runs\n", pages,
                lines, rectangles, texts, repetitions);
    std::printf("PrtStart   %8.1f ms  %8lld bytes\n", f, static_cast<long long>(frameworkSize));
    std::printf("QPrinter   %8.1f ms  %8lld bytes\n", q, static_cast<long long>(plainSize));
    PrtExit();
    WinFontExit();
    std::printf("ratio print %.3f\n", f / q);
    return 0;
}
