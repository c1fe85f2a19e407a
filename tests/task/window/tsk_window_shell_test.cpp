// The tool's shell as a user meets it: a host runs the real start-up with the fixture module
// "Drawing" in a folder of its own, opens the task window's File menu with Alt+F and with a
// click on the menu bar, chooses New Design and Exit with keys and clicks, and answers the box
// the module shows when it refuses the first quit. The test checks what the host printed: the
// menus it saw, the framework's traces and the module's, and the files shutdown wrote. Then the
// real host with the example modules, without a display: it pictures the screen and ends
// through the task window's Exit.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path fixtures = fs::path(ZELKOR_FIXTURE_DIR) / "tsk_window";

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string fileText(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class ShellRun : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zelkor-shell-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = fs::canonical(pattern);
        bin = root / "bin";
        fs::create_directories(bin);
        fs::copy_file(fixtures / "host" / "tsk_window_shell_host", bin / "host");
        std::ofstream(bin / "zk.ini")
            << "[System]\nToolFolder = " << (fixtures / "tools").string() << "\n";
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Runs the host (with the environment settings before it); its printed lines that start
    // with one of the prefixes, in order.
    std::vector<std::string> run(const std::vector<std::string>& prefixes,
                                 const std::string& environment = "QT_QPA_PLATFORM=offscreen",
                                 const std::string& program = "./host") {
        const std::string command = "cd " + quoted(bin.string()) + " && env " + environment +
                                    " timeout 60 " + program + " >" +
                                    quoted((root / "out.txt").string()) + " 2>" +
                                    quoted((root / "err.txt").string());
        const int status = std::system(command.c_str());
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        output = fileText(root / "out.txt");
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            for (const std::string& prefix : prefixes)
                if (line.compare(0, prefix.size(), prefix) == 0) {
                    lines.push_back(line);
                    break;
                }
        return lines;
    }

    fs::path root, bin;
    int code = -1;
    std::string output;
};

TEST_F(ShellRun, KeysAndClicksOnTheTaskWindowEndTheProgramThroughTheModules) {
    const std::vector<std::string> lines =
        run({"H ", "B ", "T Fix: ", "T Tsk: Quit", "T Tsk: Unloading: "});
    ASSERT_EQ(code, 0) << output << fileText(root / "err.txt");
    const std::string file = "H File: &New Design... &Open Design... - ";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "T Fix: Drawing TskWakeUp",
                         "H bar: &File &Tools &Window &Help",
                         file + "E&xit",
                         "T Fix: Drawing TskMenuHit 1102 -",
                         // The design the module made is listed between separators.
                         file + "/designs/new design.sch - E&xit",
                         "T Tsk: Quit Query: Drawing",
                         "T Fix: Drawing TskQuitRequest refused",
                         "B [System Error] The design is not saved.",
                         "H after the first Exit: still running",
                         file + "/designs/new design.sch - E&xit",
                         "T Tsk: Quit Query: Drawing",
                         "T Fix: Drawing TskQuitRequest agreed",
                         "T Tsk: Quit Do: Drawing",
                         "T Fix: Drawing TskQuitDo",
                         "T Tsk: Unloading: Drawing",
                         "T Fix: Drawing unloaded",
                         "H after the second Exit: shut down",
                         "H ended with 0",
                     }))
        << output;

    // Shutdown kept the task window's place and the recently used design.
    const std::string state = fileText(bin / "zkstate.ini");
    EXPECT_NE(state.find("Task WindowPos_Rect"), std::string::npos) << state;
    EXPECT_NE(state.find("Task WindowPos_State = 0"), std::string::npos) << state;
    EXPECT_NE(state.find("/designs/new design.sch"), std::string::npos) << state;
}

TEST_F(ShellRun, WithoutADisplayTheRealHostPicturesTheScreenAndEndsThroughExit) {
    const fs::path build = fs::path(ZELKOR_FIXTURE_DIR).parent_path().parent_path();
    const fs::path examples = build / "bin" / "TOOLS";
    if (!fs::exists(examples / "Hello.zkx"))
        GTEST_SKIP() << "the example modules are not built";
    fs::copy_file(build / "bin" / "zelkor", bin / "zelkor");
    fs::create_directory_symlink(build / "lib", root / "lib");
    fs::create_directory_symlink(examples, bin / "TOOLS");
    fs::remove(bin / "zk.ini");
    const fs::path picture = root / "screen.png";

    // Neither a display nor a chosen platform: the toolkit falls back to offscreen itself.
    const std::vector<std::string> lines = run(
        {"Hello: ", "zelkor: "},
        "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u ZELKOR_UNATTENDED ZELKOR_SCREENSHOT=" +
            quoted(picture.string()),
        "./zelkor");
    ASSERT_EQ(code, 0) << output << fileText(root / "err.txt");
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "Hello: awake",
                        "zelkor: no display; the screen after start-up is in " + picture.string(),
                        "Hello: asked whether the program may end: yes",
                        "Hello: the program ends",
                        "Hello: unloaded",
                    }))
        << output;

    // The task window's menu bar at the top-left corner, the desktop everywhere else.
    QImage screen(QString::fromStdString(picture.string()));
    ASSERT_FALSE(screen.isNull());
    const QColor desktop = screen.pixelColor(screen.width() - 1, screen.height() - 1);
    int barPixels = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 12; ++y)
            barPixels += screen.pixelColor(x, y) != desktop ? 1 : 0;
    EXPECT_GT(barPixels, 200 * 12 / 2);
    EXPECT_EQ(screen.pixelColor(screen.width() / 2, screen.height() / 2), desktop);
}

} // namespace
