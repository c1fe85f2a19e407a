// The debug log on a real "Debug" window: which lines go where (window, file, history), the
// window's keys and close box, the settings of section "Dbg" and their bounds, the window's
// saved place, the log file shared with another running instance, and the wait at shutdown.
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/config/ini.h"
#include "foundation/debug/dbg_log.h"
#include "foundation/debug/dbg_log_p.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/utilities/utl_system.h"
#include "support/nobody_answers.h"
#include "support/window_probe.h"
#include "tests/foundation/paths/scratch_dir.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"

namespace {

void print(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DbgPrintInternal(tag, format, args);
    va_end(args);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DbgLog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static char name[] = "zelkor_dbg";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(xvt_app_create(1, argv));
    }

    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        setenv("XDG_CONFIG_HOME", (scratch.path + "/config").c_str(), 1);
        DirInit();
        DirStandardSet(eDirExecutable, scratch.path.c_str());
        ASSERT_EQ(IniInit(), 1);
    }

    void TearDown() override {
        DbgExit();
        IniExit();
        DirExit();
        unsetenv("XDG_CONFIG_HOME");
    }

    // Section "Dbg" of the settings file, then the log's start-up.
    void start(const std::string& section) {
        std::ofstream(scratch.path + "/zk.ini") << "[Dbg]\n" << section;
        ASSERT_EQ(DbgInit(), 1);
        ASSERT_NE(DbgWindowGet(), NULL_WIN);
    }

    std::string logPath() const { return scratch.path + "/debug.log"; }
    std::string fileSetting() const { return "file = " + logPath() + "\n"; }

    // The history's lines, oldest first, empty slots left out.
    static std::vector<std::string> history() {
        std::vector<std::string> lines;
        for (short age = 0; age < 80; ++age)
            if (*DbgHistoryGet(age))
                lines.push_back(DbgHistoryGet(age));
        return lines;
    }

    static QImage windowImage() { return WindowProbe(DbgWindowGet()).pixels().copy(); }
    // Pixels of the window that are not its background: where text was drawn.
    static int inked() {
        const QImage image = windowImage();
        const QRgb back = 0xFF000000u | static_cast<QRgb>(UtlAttrGet(eUtlAttrWindowBack));
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != back;
        return count;
    }
    static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(WindowProbe(DbgWindowGet()).client(), key, modifiers);
    }
    // The window's client area in screen pixels.
    static RCT screenRect() {
        RCT client{};
        xvt_vobj_get_client_rect(DbgWindowGet(), &client);
        PNT corners[2] = {{client.top, client.left}, {client.bottom, client.right}};
        xvt_vobj_translate_points(DbgWindowGet(), NULL_WIN, corners, 2);
        return RCT{corners[0].v, corners[0].h, corners[1].v, corners[1].h};
    }
    static RCT defaultRect() {
        const int w = static_cast<int>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH));
        const int h = static_cast<int>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT));
        return RCT{static_cast<int16_t>(h / 3), static_cast<int16_t>(w / 2),
                   static_cast<int16_t>(h - 5), static_cast<int16_t>(w - 5)};
    }

    ScratchDir scratch;
};

std::string text(const RCT& r) {
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) +
           "," + std::to_string(r.right);
}

TEST_F(DbgLog, LinesOfNamedTagsReachWindowFileAndHistoryAndOthersNowhere) {
    start("logging = true\nshowwindow = true\nmoduleA = Edt\nmoduleK = Pic\n" + fileSetting());
    EXPECT_EQ(xvt_vobj_is_visible(DbgWindowGet()), 1);
    EXPECT_EQ(inked(), 0);

    print("Edt", "opened %s", "a.sch");
    EXPECT_EQ(history(), std::vector<std::string>{"Edt: opened a.sch"});
    EXPECT_EQ(readFile(logPath()), "Edt: opened a.sch\n");
    EXPECT_GT(inked(), 0);

    // A tag no key names goes nowhere: not into the window, the file or the history.
    const QImage before = windowImage();
    print("Sht", "dropped %d", 1);
    print("Ed", "dropped too");
    EXPECT_EQ(windowImage(), before);
    EXPECT_EQ(history(), std::vector<std::string>{"Edt: opened a.sch"});
    EXPECT_EQ(readFile(logPath()), "Edt: opened a.sch\n");

    // A line without a tag has no prefix; texts passed as arguments are never formats.
    print(nullptr, "plain %d", 5);
    print("Pic", "%s", "100% done");
    EXPECT_EQ(history(),
              (std::vector<std::string>{"Edt: opened a.sch", "plain 5", "Pic: 100% done"}));
    EXPECT_EQ(readFile(logPath()), "Edt: opened a.sch\nplain 5\nPic: 100% done\n");
    EXPECT_NE(windowImage(), before);
}

TEST_F(DbgLog, HistoryKeepsTheLastEightyLinesInOrderEachCutToEightyCharacters) {
    start("logging = true\n" + fileSetting());
    // The window is hidden: lines still reach the file and the history, and nothing is drawn.
    EXPECT_EQ(xvt_vobj_is_visible(DbgWindowGet()), 0);

    std::string longLine;
    for (int i = 0; i < 200; ++i)
        longLine += static_cast<char>('a' + i % 26);
    print(nullptr, "%s", longLine.c_str());
    EXPECT_EQ(history(), std::vector<std::string>{longLine.substr(0, 80)});
    EXPECT_EQ(readFile(logPath()), longLine + "\n");

    std::vector<std::string> expected;
    for (int i = 1; i <= 80; ++i) {
        print(nullptr, "line %d", i);
        expected.push_back("line " + std::to_string(i));
    }
    // The 81st line took the oldest slot.
    EXPECT_EQ(history(), expected);
    EXPECT_EQ(DbgHistoryGet(79), std::string("line 80"));
    EXPECT_EQ(DbgHistoryGet(80), nullptr);
    EXPECT_EQ(inked(), 0);

    // Shown again, the window draws the history on control-R.
    DbgShowInternal();
    EXPECT_EQ(xvt_vobj_is_visible(DbgWindowGet()), 1);
    EXPECT_EQ(inked(), 0);
    type(Qt::Key_R, Qt::ControlModifier);
    EXPECT_GT(inked(), 0);
}

TEST_F(DbgLog, ControlKeysSwitchLoggingAndTheCloseBoxOnlyHides) {
    start("showwindow = true\nmoduleA = Edt\n" + fileSetting());
    print("Edt", "before");
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(readFile(logPath()), "");
    EXPECT_EQ(inked(), 0);

    type(Qt::Key_S, Qt::ControlModifier);
    print("Edt", "on");
    type(Qt::Key_Q, Qt::ControlModifier);
    print("Edt", "off");
    EXPECT_EQ(history(), std::vector<std::string>{"Edt: on"});
    EXPECT_EQ(readFile(logPath()), "Edt: on\n");
    EXPECT_GT(inked(), 0);

    // The close box hides the window; lines go on to the file and the history only.
    const WINDOW window = DbgWindowGet();
    WindowProbe(window).frame()->close();
    EXPECT_EQ(DbgWindowGet(), window);
    EXPECT_EQ(xvt_vobj_is_valid(window), 1);
    EXPECT_EQ(xvt_vobj_is_visible(window), 0);
    type(Qt::Key_S, Qt::ControlModifier);
    const QImage hidden = windowImage();
    print("Edt", "while hidden");
    EXPECT_EQ(windowImage(), hidden);
    EXPECT_EQ(history(), (std::vector<std::string>{"Edt: on", "Edt: while hidden"}));
    DbgShowInternal();
    EXPECT_EQ(xvt_vobj_is_visible(window), 1);
    print("Edt", "shown");
    EXPECT_NE(windowImage(), hidden);
}

TEST_F(DbgLog, TheWindowWrapsToTheTopWhenItIsFull) {
    start("logging = true\nshowwindow = true\n");
    short leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(DbgWindowGet(), &leading, &ascent, &descent);
    const int lineHeight = leading + ascent + descent;
    ASSERT_GT(lineHeight, 0);
    // Far more lines than the window holds: it is filled from the top again and again, and the
    // slot under the newest line is always blank.
    for (int i = 0; i < 200; ++i)
        print(nullptr, "line %d", i);
    const QImage image = windowImage();
    const QRgb back = 0xFF000000u | static_cast<QRgb>(UtlAttrGet(eUtlAttrWindowBack));
    int longestBlank = 0;
    for (int y = 0, run = 0; y < image.height(); ++y) {
        bool blank = true;
        for (int x = 0; x < image.width() && blank; ++x)
            blank = image.pixel(x, y) == back;
        run = blank ? run + 1 : 0;
        longestBlank = std::max(longestBlank, run);
    }
    EXPECT_GE(longestBlank, lineHeight);
    EXPECT_LT(longestBlank, 3 * lineHeight);
}

TEST_F(DbgLog, SettingsOutsideTheirBoundsTakeTheDefaults) {
    const std::string tag119(119, 'a');
    const std::string tag120(120, 'b');
    start("logging = maybe\nmoduleA = " + tag119 + "\nmoduleB = " + tag120 + "\n");
    // "maybe" is no boolean: logging stays off until control-S.
    print(tag119.c_str(), "dropped");
    EXPECT_TRUE(history().empty());
    type(Qt::Key_S, Qt::ControlModifier);

    print(tag119.c_str(), "kept");
    print(tag120.c_str(), "cut tag");
    print(tag120.substr(0, 119).c_str(), "prefix of the cut tag");
    EXPECT_EQ(history(), std::vector<std::string>{(tag119 + ": kept").substr(0, 80)});
}

TEST_F(DbgLog, TheSavedPlaceIsUsedWhenTheToolkitCanPlaceIt) {
    const struct {
        const char* saved;
        bool used;
    } cases[] = {
        {nullptr, false},          {"50 100 300 400", true},    {"300 100 50 400", false},
        {"50 400 300 100", false}, {"50 100 40000 400", false}, {"junk", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "none");
        std::ofstream(scratch.path + "/zkstate.ini")
            << (c.saved ? std::string("[Dbg]\nDebug WindowPos = ") + c.saved + "\n" : "");
        start("");
        EXPECT_EQ(text(screenRect()), c.used ? "100,50,400,300" : text(defaultRect()));
        DbgExit();
    }
}

TEST_F(DbgLog, ThePlaceIsSavedAtShutdownForTheNextStart) {
    start("");
    const RCT moved{120, 60, 320, 360};
    xvt_vobj_move(DbgWindowGet(), &moved);
    DbgExit();
    EXPECT_EQ(DbgWindowGet(), NULL_WIN);
    LRCT saved{};
    ASSERT_EQ(IniGetRect(eIniFileState, "Dbg", "Debug WindowPos", nullptr, &saved), 1);
    EXPECT_EQ(saved.left, 60);
    EXPECT_EQ(saved.top, 120);
    start("");
    EXPECT_EQ(text(screenRect()), text(moved));
}

TEST_F(DbgLog, EachRunBeginsANewLogUnlessAnotherInstanceWritesToIt) {
    // Nobody else holds the file: the old run's lines go.
    std::ofstream(logPath()) << "old run\n";
    start("logging = true\n" + fileSetting());
    EXPECT_EQ(readFile(logPath()), "");
    print(nullptr, "first");
    DbgExit();
    EXPECT_EQ(readFile(logPath()), "first\n");

    // Another instance is running and writing to the same file: its lines stay, and both
    // append.
    const int other = open(logPath().c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_SH), 0);
    ASSERT_EQ(write(other, "other 1\n", 8), 8);
    start("logging = true\n" + fileSetting());
    print(nullptr, "second");
    ASSERT_EQ(write(other, "other 2\n", 8), 8);
    print(nullptr, "third");
    close(other);
    EXPECT_EQ(readFile(logPath()), "first\nother 1\nsecond\nother 2\nthird\n");
}

TEST_F(DbgLog, ALogFileThatCannotBeOpenedIsReportedOnceAndTheLogGoesOn) {
    testing::internal::CaptureStderr();
    start("logging = true\nfile = " + scratch.path + "/missing/debug.log\n");
    print(nullptr, "one");
    print(nullptr, "two");
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(history(), (std::vector<std::string>{"one", "two"}));
    const std::string report =
        "Debug log: cannot open the log file '" + scratch.path + "/missing/debug.log'";
    const size_t first = told.find(report);
    EXPECT_NE(first, std::string::npos) << told;
    EXPECT_EQ(told.find(report, first + 1), std::string::npos) << told;
}

TEST_F(DbgLog, ShutdownWaitsForTheDeveloperOnlyWhenHoldingAShownWindow) {
    // Shown and holding: shutdown goes on once space is pressed in the window, or the window is
    // closed.
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "space bar");
        start("showwindow = true\nhold = true\n");
        QWidget* client = WindowProbe(DbgWindowGet()).client();
        QWidget* frame = WindowProbe(DbgWindowGet()).frame();
        bool answered = false;
        QTimer::singleShot(100, [&] {
            answered = true;
            type(Qt::Key_A);
            if (byCloseBox)
                frame->close();
            else
                QTest::keyClick(client, Qt::Key_Space);
        });
        DbgExit();
        EXPECT_TRUE(answered);
        EXPECT_EQ(DbgWindowGet(), NULL_WIN);
        QTest::qWait(150);
    }

    // Hidden, it does not wait; nor does it when nobody can answer.
    start("hold = true\n");
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    DbgExit();
    EXPECT_FALSE(fired);

    start("showwindow = true\nhold = true\n");
    NobodyAnswers nobody;
    DbgExit();
    EXPECT_FALSE(fired);
    EXPECT_EQ(nobody.told(),
              std::vector<std::string>{"unattended wait \"Debug\": Close this window or Press the "
                                       "SpaceBar to continue shutdown ...  -> continued"});
    QTest::qWait(10);
}

} // namespace
