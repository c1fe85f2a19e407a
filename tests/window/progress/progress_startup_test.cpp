// The splash box and the debug log in the program's own start-up: the module host's test host
// runs in a folder of its own with a module that reports what start-up shows while it runs
// (the box, its text and a picture of the screen) and writes to the debug log.
#include <QImage>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/foundation/paths/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path fixtures = ZELKOR_FIXTURE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines the host printed for the watcher, without their "T Fix: " prefix.
std::vector<std::string> watcherLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    const std::string prefix = "T Fix: ";
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}

TEST(ProgressStartup, TheSplashBoxShowsThroughStartUpAndTheLogFollowsItsSettings) {
    ScratchDir scratch;
    const fs::path bin = fs::path(scratch.path) / "bin";
    fs::create_directories(bin);
    fs::copy_file(fixtures / "tsk_host" / "tsk_test_host", bin / "tsk_test_host");
    const fs::path log = fs::path(scratch.path) / "debug.log";
    const fs::path shot = fs::path(scratch.path) / "shot.png";
    std::ofstream(bin / "zk.ini") << "[System]\nToolFolder = " << (fixtures / "progress").string()
                                  << "\n[Dbg]\nlogging = true\nshowwindow = true\nmoduleF = Fix\n"
                                  << "file = " << log.string() << "\n";

    const std::string command = "cd '" + bin.string() +
                                "' && QT_QPA_PLATFORM=offscreen SPLASH_WATCHER_SHOT='" +
                                shot.string() + "' timeout 60 ./tsk_test_host >'" + scratch.path +
                                "/out.txt' 2>'" + scratch.path + "/err.txt'";
    const int status = std::system(command.c_str());
    const std::string output = readFile(fs::path(scratch.path) / "out.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    // The splash box opens before the modules load and keeps its kind while the loading and
    // the phases show their texts in it; it is gone when the modules are woken.
    const std::vector<std::string> lines = watcherLines(output);
    ASSERT_EQ(lines.size(), 5u) << output;
    EXPECT_EQ(lines[0], "connected: box kind 1 visible 1 text 'Loading SplashWatcher.zkx'");
    EXPECT_EQ(lines[1], "phase 1: box kind 1 visible 1 text 'Phase 1 initialization of "
                        "SplashWatcher'");
    EXPECT_EQ(lines[3], "debug window visible 1");
    EXPECT_EQ(lines[4], "awake: no box");

    // The screen showed the framework's picture, bitmap 1000, in the box's picture area.
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(sscanf(lines[2].c_str(), "picture %d %d %d %d", &left, &top, &right, &bottom), 4)
        << lines[2];
    QImage screen(QString::fromStdString(shot.string()));
    ASSERT_FALSE(screen.isNull());
    QImage picture(QString(ZELKOR_SOURCE_DIR) + "/resources/images/splash.png");
    ASSERT_FALSE(picture.isNull());
    screen = screen.convertToFormat(QImage::Format_RGB32);
    picture = picture.convertToFormat(QImage::Format_RGB32);
    for (const double fraction : {0.05, 0.3, 0.95}) {
        SCOPED_TRACE(fraction);
        const QRgb want = picture.pixel(static_cast<int>(fraction * picture.width()),
                                        static_cast<int>(fraction * picture.height()));
        const QRgb got = screen.pixel(left + static_cast<int>(fraction * (right - left)),
                                      top + static_cast<int>(fraction * (bottom - top)));
        EXPECT_NEAR(qRed(got), qRed(want), 24);
        EXPECT_NEAR(qGreen(got), qGreen(want), 24);
        EXPECT_NEAR(qBlue(got), qBlue(want), 24);
    }

    // The log took the line of the tag the settings name and nothing else; the window's place
    // was saved at shutdown.
    EXPECT_EQ(readFile(log), "Fix: phase 1 of SplashWatcher\n");
    EXPECT_NE(readFile(bin / "zkstate.ini").find("Debug WindowPos"), std::string::npos);
}

} // namespace
