// Printing a window to PDF: the pages, their drawing at the printer's scale as poppler renders
// it, bands, the job's order, and PDF files that cannot be written.
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/config/ini.h"
#include "picture/prt_control.h"
#include "support/modal_answer.h"
#include "support/trace_recorder.h"
#include "task/hook/tsk_hook.h"
#include "tests/foundation/paths/scratch_dir.h"
#include "tests/window/win_fixture.h"

namespace {

enum : uint32_t { black = 0x07000000u, red = 0x01FF0000u, blue = 0x030000FFu };
// The printer of these tests: a PDF file at 600 dots per inch; poppler renders it at 100.
constexpr int kDpi = 600;
constexpr int kRenderDpi = 100;

// A window whose pages hold a known line, rectangle and text; page 2 has a second rectangle.
class PrintProbe : public ProbeWindow {
public:
    short PrtThread() override {
        calls.push_back("PrtThread");
        for (short page = 1; page <= pages; ++page) {
            pageTop = (page - 1) * PrtControlGet()->PrtPageHeightGet();
            LRCT area{pageTop, 0, 0, 0};
            if (!PrtPage(page, &area))
                return 0;
        }
        return 1;
    }
    void PrtUpdate(LRCT* area) override {
        areas.push_back(*area);
        scene(pageTop, pageTop > 0);
    }
    void PrtDone(short result) override { calls.push_back("PrtDone " + std::to_string(result)); }

    void scene(int32_t v, bool second) {
        WinTool tool;
        WinToolSystemGet(&tool);
        tool.penType = eWinPenFore;
        tool.penWidth = 24; // dots: the width is not scaled
        tool.widthScaled = 0;
        tool.brushType = eWinBrushHollow;
        tool.foreColor = black;
        WinToolSet(&tool);
        WinMoveTo(LPNT{v + 1008, 1008});
        WinDrawLine(LPNT{v + 1008, 5040});
        tool.penType = eWinPenHollow;
        tool.brushType = eWinBrushFore;
        tool.foreColor = red;
        WinToolSet(&tool);
        LRCT box{v + 2016, 1008, v + 4032, 3024};
        WinDrawRect(&box);
        if (second) {
            tool.foreColor = blue;
            WinToolSet(&tool);
            LRCT other{v + 2016, 4032, v + 3024, 5040};
            WinDrawRect(&other);
        }
        WinFont font;
        WinFontDefaultGet(&font);
        font.size = 48;
        font.foreColor = black;
        WinFontSet(&font);
        WinDrawText(LPNT{v + 5040, 1008}, "Zelkor", -1);
    }

    short pages = 2;
    int32_t pageTop = 0;
    std::vector<LRCT> areas;
};

// Renders every page of a PDF at kRenderDpi; empty when poppler's renderer is not installed.
std::vector<QImage> render(const std::string& pdf, const std::string& dir) {
    std::vector<QImage> pages;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (program.isEmpty())
        return pages;
    const QString prefix = QString::fromStdString(dir + "/page");
    QProcess process;
    process.start(program, {QStringLiteral("-r"), QString::number(kRenderDpi),
                            QStringLiteral("-png"), QString::fromStdString(pdf), prefix});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return pages;
    for (int page = 1;; ++page) {
        const QImage image(prefix + QStringLiteral("-%1.png").arg(page));
        if (image.isNull())
            break;
        pages.push_back(image.convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

// A device position of the printer as a pixel of the rendering.
int px(int dots) {
    return (dots * kRenderDpi + kDpi / 2) / kDpi;
}

bool dark(QRgb c) {
    return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}
bool reddish(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool bluish(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80;
}

// The bounding box of the pixels inside `within` that pass the test.
template <class Test> QRect boxOf(const QImage& image, const QRect& within, Test test) {
    QRect box;
    const QRect area = within & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The device value the printer frame gives a logical one at 1:1 (rounded as it rounds).
int dots(int32_t logical) {
    return (logical * kDpi + 504) / 1008;
}

// The left bearing of a character of the default face, in dots of the printer.
int bearingDots(char c, int points) {
    WinFont font;
    WinFontDefaultGet(&font);
    QFont face(QString::fromLatin1(font.face));
    face.setPixelSize(points * kDpi / 72);
    return qRound(QFontMetricsF(face).leftBearing(QLatin1Char(c)));
}

class PrtPrint : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ZELKOR_PRINTER", "", 1);
        setenv("ZELKOR_PRINT_DIR", scratch.path.c_str(), 1);
        PrtInit();
        control = std::make_unique<PrtControl>();
        ASSERT_EQ(1, control->PrtIsAvailable());
        // Letter paper, no margins, 600 dots per inch.
        PRINT_RCD* record = control->PrtToolkitRecordGet();
        record->paperWidth = 215900;
        record->paperHeight = 279400;
        record->resolution = kDpi;
        control->PrtCacheUpdate();
        window = std::make_unique<PrintProbe>();
        ASSERT_EQ(eWinWindowCreated, window->WinCreateRes(resSentinel));
    }
    void TearDown() override {
        window.reset();
        control.reset();
        IniSetString(eIniFileSettings, "System", "PrinterUseBanding", "False");
        PrtExit();
    }
    void fileSet(const std::string& path) {
        PRINT_RCD* record = control->PrtToolkitRecordGet();
        std::strncpy(record->file, path.c_str(), sizeof record->file - 1);
    }

    ScratchDir scratch;
    std::unique_ptr<PrtControl> control;
    std::unique_ptr<PrintProbe> window;
};

TEST_F(PrtPrint, TwoPagesPrintToPdfAsThePrinterFramePlacesTheirDrawing) {
    ASSERT_EQ(11088, control->PrtPageHeightGet());
    ASSERT_EQ(8568, control->PrtPageWidthGet());
    const std::string pdf = scratch.path + "/Two Pages.pdf";
    ASSERT_EQ(1, window->PrtStart(control.get(), "Two Pages"));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(nullptr, window->PrtControlGet());

    ScratchDir renders;
    const std::vector<QImage> pages = render(pdf, renders.path);
    if (pages.empty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ASSERT_EQ(2u, pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const QImage& page = pages[i];
        EXPECT_EQ(QSize(850, 1100), page.size());

        // The line: 24 dots wide about the pen position's row, from h 1008 to h 5040.
        const QRect line = boxOf(page, QRect(0, px(dots(1008)) - 20, 850, 40), dark);
        EXPECT_NEAR(px(dots(1008) - 12), line.top(), 1);
        EXPECT_NEAR(px(dots(1008) + 12), line.bottom() + 1, 1);
        EXPECT_NEAR(px(dots(1008)), line.left(), 1);
        EXPECT_NEAR(px(dots(5040)), line.right() + 1, 1);

        // The rectangle: its bottom and right edges are the device positions of its last
        // 14-unit cell, plus one.
        const QRect box = boxOf(page, QRect(0, 150, 400, 300), reddish);
        EXPECT_NEAR(px(dots(2016)), box.top(), 1);
        EXPECT_NEAR(px(dots(1008)), box.left(), 1);
        EXPECT_NEAR(px(dots(4032 - 14) + 1), box.bottom() + 1, 1);
        EXPECT_NEAR(px(dots(3024 - 14) + 1), box.right() + 1, 1);

        // The text stands on its baseline; it has no descender. Its ink begins after the
        // left bearing of its "Z" in the printer's dots.
        const QRect text = boxOf(page, QRect(0, 380, 850, 200), dark);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_NEAR(px(dots(5040)), text.bottom() + 1, 2);
        EXPECT_NEAR(px(dots(1008) + bearingDots('Z', 48)), text.left(), 2);
        // 48 points of capital height are about two thirds of 48/72 inch.
        EXPECT_NEAR(kRenderDpi * 48 * 0.73 / 72, text.height(), 4);

        const QRect second = boxOf(page, QRect(400, 150, 450, 300), bluish);
        if (i == 0) {
            EXPECT_TRUE(second.isEmpty());
        } else {
            EXPECT_NEAR(px(dots(4032)), second.left(), 1);
            EXPECT_NEAR(px(dots(3024 - 14) + 1), second.bottom() + 1, 1);
        }
    }
}

TEST_F(PrtPrint, TheJobRunsInItsOrderAndEachPageIsOneBandWithoutBanding) {
    TraceRecorder traces;
    const short number = window->WinNumber();
    ASSERT_EQ(1, window->PrtStart(control.get(), "Order"));
    const std::vector<std::string> expected = {
        "Start(" + std::to_string(number) + "): Order",
        "... Height: 11088, Width: 8568",
        "... validated: result 1",
        "... Height: 11088, Width: 8568",
        "DoThread(" + std::to_string(number) + "): Order",
        "... Height: 11088, Width: 8568",
        "... print window created",
        "... Height: 11088, Width: 8568",
        "Page(" + std::to_string(number) + "): P1 L0 T:0 R8568 B11088",
        "... Height: 11088, Width: 8568",
        "Page(" + std::to_string(number) + "): P2 L0 T:11088 R8568 B22176",
        "... Height: 11088, Width: 8568",
        "Done(" + std::to_string(number) + "), 1"};
    EXPECT_EQ(expected, traces.texts("WinPrint"));
    EXPECT_EQ((std::vector<std::string>{"PrtThread", "PrtDone 1"}),
              std::vector<std::string>(window->calls.end() - 2, window->calls.end()));
    // A band is the page's device rectangle back in logical units: bottom and right end on
    // the last dot's cell.
    ASSERT_EQ(2u, window->areas.size());
    EXPECT_EQ("0,0,11088,8568", ProbeWindow::rect(window->areas[0]));
    EXPECT_EQ("11088,0,22176,8568", ProbeWindow::rect(window->areas[1]));
}

TEST_F(PrtPrint, WithBandingEachPageIsPrintedInStripsThatCoverItOnce) {
    ASSERT_EQ(1, IniSetString(eIniFileSettings, "System", "PrinterUseBanding", "True"));
    window->pages = 1;
    ASSERT_EQ(1, window->PrtStart(control.get(), "Bands"));
    // Each strip's device rows come back to logical units as every device rectangle does, its
    // bottom on the last row's 14-unit cell: strips follow one another without a gap.
    ASSERT_GT(window->areas.size(), 1u);
    EXPECT_EQ(0, window->areas.front().top);
    int32_t reached = 0;
    for (const LRCT& area : window->areas) {
        EXPECT_LE(area.top, reached);
        EXPECT_GT(area.bottom, reached);
        EXPECT_EQ(0, area.left);
        EXPECT_EQ(8568, area.right);
        reached = area.bottom;
    }
    EXPECT_EQ(11088, reached);

    // Each band draws the whole scene; what lands outside the band is cut, so the page
    // looks as it does without bands.
    ScratchDir renders;
    const std::vector<QImage> pages = render(scratch.path + "/Bands.pdf", renders.path);
    if (pages.empty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ASSERT_EQ(1u, pages.size());
    const QRect box = boxOf(pages[0], QRect(0, 150, 400, 300), reddish);
    EXPECT_NEAR(px(dots(2016)), box.top(), 1);
    EXPECT_NEAR(px(dots(4032 - 14) + 1), box.bottom() + 1, 1);
}

TEST_F(PrtPrint, TheDefaultPlaceIsTheTitleAsAFileNameInThePrintDirectory) {
    window->pages = 1;
    ASSERT_EQ(1, window->PrtStart(control.get(), "a/b"));
    EXPECT_TRUE(std::filesystem::exists(scratch.path + "/a_b.pdf"));
    ASSERT_EQ(1, window->PrtStart(control.get(), ""));
    EXPECT_TRUE(std::filesystem::exists(scratch.path + "/Zelkor.pdf"));
    // The record's own file comes first.
    fileSet(scratch.path + "/chosen.pdf");
    ASSERT_EQ(1, window->PrtStart(control.get(), "ignored"));
    EXPECT_TRUE(std::filesystem::exists(scratch.path + "/chosen.pdf"));
    EXPECT_FALSE(std::filesystem::exists(scratch.path + "/ignored.pdf"));
}

TEST_F(PrtPrint, APdfThatCannotBeCreatedIsNamedInAnAlertAndNothingPrints) {
    const std::string path = scratch.path + "/missing/out.pdf";
    fileSet(path);
    TraceRecorder traces;
    ModalAnswer answer("OK");
    EXPECT_EQ(0, window->PrtStart(control.get(), "Nowhere"));
    ASSERT_EQ(1u, answer.answered().size());
    EXPECT_NE(std::string::npos, answer.answered()[0].text.find(path));
    const std::vector<std::string> lines = traces.texts("WinPrint");
    EXPECT_NE(lines.end(),
              std::find(lines.begin(), lines.end(), "... unable to create print window"));
    EXPECT_EQ(0, std::count(window->calls.begin(), window->calls.end(), "PrtThread"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PrtPrint, APdfWhoseWritingFailsLeavesTheOldFileAndNoPartOfTheNewOne) {
    const std::string path = scratch.path + "/kept.pdf";
    std::ofstream(path) << "old";
    fileSet(path);
    // Files of this process may not grow beyond a few bytes: the PDF's writing fails.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    ModalAnswer answer("OK");
    window->PrtStart(control.get(), "Full");
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    ASSERT_EQ(1u, answer.answered().size());
    EXPECT_NE(std::string::npos, answer.answered()[0].text.find(path));
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("old", content);
    // Nothing else is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(1, files);
}

TEST_F(PrtPrint, WithoutCopiesNothingPrintsAndTheStartSucceeds) {
    control->PrtCopiesSet(0);
    TraceRecorder traces;
    EXPECT_EQ(1, window->PrtStart(control.get(), "None"));
    EXPECT_EQ("... no copies", traces.texts("WinPrint").back());
    EXPECT_TRUE(window->areas.empty());
    EXPECT_FALSE(std::filesystem::exists(scratch.path + "/None.pdf"));
}

// The default job body prints one test page.
TEST_F(PrtPrint, TheDefaultThreadPrintsTheTestPage) {
    ProbeWindow plain;
    ASSERT_EQ(eWinWindowCreated, plain.WinCreateRes(resSentinel));
    ASSERT_EQ(1, plain.PrtStart(control.get(), "Test Page"));
    ScratchDir renders;
    const std::vector<QImage> pages = render(scratch.path + "/Test Page.pdf", renders.path);
    if (pages.empty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ASSERT_EQ(1u, pages.size());
    // "Zelkor Test Page" from the point on; its "Z" stands on the baseline.
    const QRect text = boxOf(pages[0], pages[0].rect(), dark);
    EXPECT_NEAR(px(dots(1000) + bearingDots('Z', 20)), text.left(), 2);
    const QRect z = boxOf(pages[0], QRect(text.left(), text.top(), 6, text.height()), dark);
    EXPECT_NEAR(px(dots(1000)), z.bottom() + 1, 2);
}

// A job body that throws is a failed job: the print window goes, the idle pass comes back and
// the next job prints.
class ThrowingProbe : public PrintProbe {
public:
    short PrtThread() override { throw std::runtime_error("out of paper"); }
};

TEST_F(PrtPrint, AJobThatFailsLeavesPrintingAsItWas) {
    ThrowingProbe failing;
    ASSERT_EQ(1, TskIdleGet());
    {
        ModalAnswer answer("OK");
        EXPECT_EQ(0, failing.PrtStart(control.get(), "Failing"));
        ASSERT_EQ(1u, answer.answered().size());
        EXPECT_NE(std::string::npos, answer.answered()[0].text.find("PrtThread"));
    }
    EXPECT_EQ(1, TskIdleGet());
    EXPECT_EQ(nullptr, failing.PrtControlGet());
    EXPECT_EQ((std::vector<std::string>{"PrtDone 0"}), failing.calls);
    window->pages = 1;
    EXPECT_EQ(1, window->PrtStart(control.get(), "After"));
    EXPECT_TRUE(std::filesystem::exists(scratch.path + "/After.pdf"));
}

} // namespace
