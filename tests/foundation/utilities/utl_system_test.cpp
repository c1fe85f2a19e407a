/*
 * Checks the system helpers: attribute queries, the operating system code, the free memory figure
 * and the playing of sound files. The attribute tests compare results with direct toolkit queries
 * or with a palette set for the purpose, so they need the toolkit application that their fixture
 * creates once. The sound tests put a small shell script in place of the player and read back the
 * arguments it was given. Because playing does not hand back a result, they wait for the script's
 * record file to appear.
 */
#include "foundation/utilities/utl_system.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "window/toolkit/xvt.h"

namespace {

// Needs no toolkit application, so it stands outside the fixture. 28 is the first value after the
// highest one checked below.
TEST(UtlAttrGet, ValuesOutsideTheTableAreZero) {
    EXPECT_EQ(0, UtlAttrGet(static_cast<eUtlAttr>(28)));
    EXPECT_EQ(0, UtlAttrGet(static_cast<eUtlAttr>(-1)));
    EXPECT_EQ(0, UtlAttrGet(static_cast<eUtlAttr>(1000)));
}

class UtlAttrGetToolkit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, so the arguments outlive this function just as the application does, and a
        // writable array because argv takes plain char pointers.
        static char name[] = "utl_system_test";
        static char* argv[] = {name, nullptr};
        xvt_app_create(1, argv);
    }
};

TEST_F(UtlAttrGetToolkit, SizesAreScaledToLogicalUnits) {
    struct Case {
        int value;
        int32_t attribute;
    };
    const Case cases[] = {{9, 400},  {10, 401}, {11, 408}, {12, 409}, {13, 501},
                          {14, 500}, {15, 503}, {16, 502}, {17, 505}, {18, 504},
                          {19, 506}, {20, 507}, {21, 200}, {22, 201}, {23, 202},
                          {24, 203}, {25, 204}, {26, 205}, {27, 206}};
    for (const auto& c : cases) {
        // The factor 1008 / 72 is exactly 14, so 800 pixels become 11200 units and nothing is lost
        // in the division.
        const int64_t pixels = xvt_vobj_get_attr(NULL_WIN, c.attribute);
        EXPECT_EQ(pixels * 1008 / 72, UtlAttrGet(static_cast<eUtlAttr>(c.value))) << c.value;
    }
    // One pixel is 14 units at 1:1, so the screen's logical size is 14 times its pixels.
    EXPECT_GT(UtlAttrGet(eUtlAttrScreenWidth), 0);
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 401) * 14, UtlAttrGet(eUtlAttrScreenWidth));
}

// These are not lengths, so they must come back without the factor 14.
TEST_F(UtlAttrGetToolkit, ApplicationAttributesPassUnchanged) {
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 102), UtlAttrGet(eUtlAttrToolkit102));
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 104), UtlAttrGet(eUtlAttrAppRecord));
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 101), UtlAttrGet(eUtlAttrToolkit101));
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 100), UtlAttrGet(eUtlAttrWindowBack));
}

TEST_F(UtlAttrGetToolkit, PaletteColoursFollowTheDesktopInTheToolkitsForm) {
    // The palette belongs to the whole application, which outlives this test, so it is put back at
    // the end.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0x01, 0x02, 0x03));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(0xFE, 0xFD, 0xFC));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xBE, 0xBE, 0xBF));
    QApplication::setPalette(palette);
    // The form is 0xRRGGBB. The first three colours have three different components, so swapped
    // channels would show. The grey text comes from the disabled group, the others from the active
    // one.
    const intptr_t expected[][2] = {{eUtlAttrButtonFace, 0x123456},
                                    {eUtlAttrWindowText, 0x010203},
                                    {eUtlAttrHighlightText, 0xFEFDFC},
                                    {eUtlAttrHighlight, 0x308CC6},
                                    {eUtlAttrGrayText, 0xBEBEBF}};
    for (const auto& c : expected) {
        EXPECT_EQ(c[1], UtlAttrGet(static_cast<eUtlAttr>(c[0]))) << c[0];
    }
    QApplication::setPalette(saved);
}

TEST(UtlOS, LinuxCountsAsTheNTFamilyWithNamesShownAsTheyAre) {
    EXPECT_EQ(eUtlOSNTOld, UtlOS());
    // Pins the number as well as the name, so reordering the enumeration would be noticed.
    EXPECT_EQ(2, UtlOS());
}

TEST(UtlMemoryFree, IsTheFixedFigure) {
    EXPECT_EQ(0x100000u, UtlMemoryFree());
}

// A player that records its arguments, one a line, in a file beside itself.
class UtlSoundPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        base = dir.path().toStdString();
        // The directories must be initialised before the executable directory is pointed at the
        // temporary one, where the sounds are looked up.
        DirInit();
        DirStandardSet(eDirExecutable, base.c_str());
        player = base + "/player";
        record = base + "/played";
        std::ofstream script(player);
        // The script writes the argument count and then the arguments to a .part file and renames
        // it when done. The rename makes the record appear in one step, so played() cannot read
        // half of it.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record << ".part'\n"
               << "mv '" << record << ".part' '" << record << "'\n";
        // Closed before use: the text must be on disk, and Linux refuses to execute a file that is
        // still open for writing.
        script.close();
        ASSERT_EQ(0, chmod(player.c_str(), 0755));
        setenv("ZELKOR_SOUND_PLAYER", player.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZELKOR_SOUND_PLAYER");
        DirExit();
    }
    // The content is never played; the file only has to exist.
    void touch(const std::string& name) { std::ofstream(base + "/" + name) << "RIFF"; }
    // What the player recorded, waiting up to `seconds` for it.
    std::string played(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Looks at least once, then every 20 ms, since the player runs as a process of its own. An
        // empty string means that no record appeared in time.
        do {
            std::ifstream in(record);
            if (in) {
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return std::string();
    }
    QTemporaryDir dir;
    std::string base;
    std::string player;
    std::string record;
};

TEST_F(UtlSoundPlayTest, PlaysAFileOfTheExecutableDirectory) {
    touch("startup.wav");
    UtlSoundPlay("startup.wav");
    // The leading 1 is the argument count, followed by the full path.
    EXPECT_EQ("1\n" + base + "/startup.wav\n", played(10));
}

TEST_F(UtlSoundPlayTest, TheNameIsOneArgumentNeverACommandLine) {
    // A shell would split this name at the spaces and the semicolon and run the parts in $( ) and
    // backquotes. A count of 1 and the unchanged text show that it was passed on whole.
    const std::string name = "a b;touch x $(id) `id`.wav";
    touch(name);
    UtlSoundPlay(name.c_str());
    EXPECT_EQ("1\n" + base + "/" + name + "\n", played(10));
    EXPECT_FALSE(std::ifstream(base + "/x"));
}

TEST_F(UtlSoundPlayTest, NothingHappensWithoutAFileOrAPlayer) {
    // The working player is still set for these three calls, so starting it by mistake would leave
    // a record.
    UtlSoundPlay("");
    UtlSoundPlay(nullptr);
    UtlSoundPlay("missing.wav");
    touch("present.wav");
    setenv("ZELKOR_SOUND_PLAYER", "", 1);
    UtlSoundPlay("present.wav");
    setenv("ZELKOR_SOUND_PLAYER", (base + "/no-such-player").c_str(), 1);
    UtlSoundPlay("present.wav");
    // One wait covers all five calls. Absence can only be shown by letting some time pass, so this
    // test always takes the half second.
    EXPECT_EQ("", played(0.5));
}

} // namespace
