// The installed tree as a user gets it from `make install`: each case installs the build tree
// into a fresh folder of its own (staged with DESTDIR for the prefix /opt/zelkor, so every run is
// also one from a tree moved away from its prefix) and runs the installed programs from there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path build = fs::path(ZELKOR_FIXTURE_DIR).parent_path().parent_path();
const fs::path outsideSources = fs::path(ZELKOR_SOURCE_DIR) / "tests" / "install" / "outside";

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zelkor-install-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = fs::canonical(pattern);
        prefix = scratch / "stage" / "opt" / "zelkor";
        config = scratch / "config";
        Outcome install =
            shell("DESTDIR=" + quoted((scratch / "stage").string()) + " " + quoted(ZELKOR_CMAKE) +
                  " --install " + quoted(build.string()) + " --prefix /opt/zelkor");
        ASSERT_EQ(install.code, 0) << install.out << install.err;
        if (!fs::exists(prefix / "lib" / "zelkor" / "modules" / "Hello.zkx"))
            GTEST_SKIP() << "the example modules are not built";
    }
    void TearDown() override {
        // Made read-only by a case: writable again, so that it can go.
        shell("chmod -R u+w " + quoted(scratch.string()));
        std::error_code error;
        fs::remove_all(scratch, error);
    }

    Outcome shell(const std::string& command) const {
        const fs::path out = scratch / "out.txt";
        const fs::path err = scratch / "err.txt";
        int status = std::system(
            (command + " >" + quoted(out.string()) + " 2>" + quoted(err.string())).c_str());
        Outcome run;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = read(out);
        run.err = read(err);
        return run;
    }

    // The installed host without a display, as a user whose configuration directory is fresh.
    Outcome host(const std::string& arguments = "") const {
        return shell("cd " + quoted(scratch.string()) +
                     " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u ZELKOR_UNATTENDED"
                     " XDG_CONFIG_HOME=" +
                     quoted(config.string()) + " ZELKOR_SCREENSHOT=" +
                     quoted((scratch / "screen.png").string()) + " timeout 60 " +
                     quoted((prefix / "bin" / "zelkor").string()) + " " + arguments);
    }

    // The outside module project in a folder of its own, configured against the installed tree
    // (with the further CMake arguments) and built; its module lands in <folder>/build/modules.
    Outcome outsideProjectBuild(const fs::path& project, const std::string& arguments = "") const {
        fs::create_directories(project);
        fs::copy_file(outsideSources / "outside.cpp", project / "outside.cpp");
        fs::copy_file(outsideSources / "outside.zkr", project / "outside.zkr");
        fs::copy_file(outsideSources / "project.cmake", project / "CMakeLists.txt");
        const std::string cmake = quoted(ZELKOR_CMAKE);
        return shell(cmake + " -S " + quoted(project.string()) + " -B " +
                     quoted((project / "build").string()) + " " + arguments +
                     " -DCMAKE_PREFIX_PATH=" + quoted(prefix.string()) + " && " + cmake +
                     " --build " + quoted((project / "build").string()));
    }

    // Every file and folder under the prefix with its size and modification time.
    std::map<std::string, std::string> tree() const {
        std::map<std::string, std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix)) {
            struct stat status;
            lstat(entry.path().c_str(), &status);
            found[entry.path().string()] = std::to_string(status.st_size) + " " +
                                           std::to_string(status.st_mtim.tv_sec) + "." +
                                           std::to_string(status.st_mtim.tv_nsec);
        }
        return found;
    }

    fs::path scratch, prefix, config;
};

TEST_F(InstalledTree, EachPartIsInItsGnuFolder) {
    for (const char* path :
         {"bin/zelkor", "bin/zkrc", "bin/zkpict", "lib/libzelkor.so", "lib/libzelkor.so.0",
          "lib/zelkor/modules/Hello.zkx", "lib/zelkor/modules/Greeter.zkx",
          "share/zelkor/Relnotes.Hlp", "share/zelkor/zk.ini", "include/zelkor/zelkor.h",
          "include/zelkor/task/tsk_module.h", "lib/cmake/Zelkor/ZelkorConfig.cmake",
          "lib/cmake/Zelkor/ZelkorResources.cmake", "lib/pkgconfig/zelkor.pc"})
        EXPECT_TRUE(fs::exists(prefix / path)) << path;
    // bin/ holds the programs and nothing else.
    std::vector<std::string> programs;
    for (const fs::directory_entry& entry : fs::directory_iterator(prefix / "bin"))
        programs.push_back(entry.path().filename().string());
    std::sort(programs.begin(), programs.end());
    EXPECT_EQ(programs, (std::vector<std::string>{"zelkor", "zkpict", "zkrc"}));
    // Neither file names the prefix: both work wherever the tree is.
    EXPECT_EQ(read(prefix / "lib" / "pkgconfig" / "zelkor.pc").find("/opt/zelkor"),
              std::string::npos);
    EXPECT_EQ(read(prefix / "share" / "zelkor" / "zk.ini").find("/opt/zelkor"), std::string::npos);
}

TEST_F(InstalledTree, FromAReadOnlyPrefixTheHostLoadsTheExamplesAndWritesNothingThere) {
    ASSERT_EQ(shell("chmod -R a-w " + quoted(prefix.string())).code, 0);
    const std::map<std::string, std::string> before = tree();
    Outcome run = host(quoted("/designs/a b.sch"));
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    for (const char* line : {"Hello: connected to the System Services", "Hello: phase 4",
                             "Hello: handed the file '/designs/a b.sch' (named 'a b.sch')",
                             "Hello: awake", "Hello: the program ends", "Hello: unloaded"})
        EXPECT_NE(run.out.find(std::string(line) + "\n"), std::string::npos) << line << "\n"
                                                                             << run.out << run.err;
    EXPECT_EQ(run.err.find("Bad Directory"), std::string::npos) << run.err;
    // The superuser could write there; the permission bits keep the program out all the same.
    EXPECT_EQ(tree(), before);
    EXPECT_TRUE(fs::exists(config / "zelkor" / "zkstate.ini"));
}

TEST_F(InstalledTree, HelpNamesTheInstalledFolders) {
    Outcome run = host("--help");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string share = (prefix / "share" / "zelkor" / "zk.ini").string();
    const std::string user = (config / "zelkor" / "zk.ini").string();
    EXPECT_LT(run.out.find(user + " (none)"), run.out.find(share + "\n")) << run.out;
    EXPECT_NE(run.out.find("changes go to " + user + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("State     " + (config / "zelkor" / "zkstate.ini").string() + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Modules   " + (prefix / "lib" / "zelkor" / "modules").string() + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(config)) << "asking for help writes nothing";
}

// A module project of one's own, against the installed tree: with the CMake package (and the
// installed resource compiler) and with pkg-config. The user's settings name the folder they
// are in, over the installation's ToolFolder.
TEST_F(InstalledTree, OutsideModulesBuildAgainstItAndItsHostLoadsThem) {
    const fs::path project = scratch / "outside";
    const fs::path modules = scratch / "modules";
    fs::create_directories(modules);
    Outcome byCMake = outsideProjectBuild(project);
    ASSERT_EQ(byCMake.code, 0) << byCMake.out << byCMake.err;
    fs::copy_file(project / "build" / "modules" / "ByCMake.zkx", modules / "ByCMake.zkx");

    Outcome byPkgConfig = shell(
        "PKG_CONFIG_PATH=" + quoted((prefix / "lib" / "pkgconfig").string()) +
        " sh -c 'g++ -shared -fPIC -fno-gnu-unique -DOUTSIDE_NAME=\\\"ByPkgConfig\\\" -o \"$0\" "
        "\"$1\" $(pkg-config --cflags --libs zelkor)' " +
        quoted((modules / "ByPkgConfig.zkx").string()) + " " +
        quoted((outsideSources / "outside.cpp").string()));
    ASSERT_EQ(byPkgConfig.code, 0) << byPkgConfig.out << byPkgConfig.err;

    fs::create_directories(config / "zelkor");
    std::ofstream(config / "zelkor" / "zk.ini")
        << "[System]\nToolFolder = " << modules.string() << "\n";
    Outcome run = host();
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("ByCMake: awake, its resources say built with the CMake package\n"),
              std::string::npos)
        << run.out << run.err;
    EXPECT_NE(run.out.find("ByPkgConfig: awake\n"), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.out.find("Hello:"), std::string::npos) << "the user's ToolFolder counts";
}

// A module author may build with Clang: the CMake package asks only GCC for the flag that keeps
// the library unloadable, and the host loads what Clang made.
TEST_F(InstalledTree, AModuleBuiltWithClangLoads) {
    if (shell("command -v clang++").code != 0)
        GTEST_SKIP() << "no clang++ on this machine";
    const fs::path project = scratch / "clang";
    Outcome build = outsideProjectBuild(project, "-DCMAKE_CXX_COMPILER=clang++");
    ASSERT_EQ(build.code, 0) << build.out << build.err;

    fs::create_directories(config / "zelkor");
    std::ofstream(config / "zelkor" / "zk.ini")
        << "[System]\nToolFolder = " << (project / "build" / "modules").string() << "\n";
    Outcome run = host();
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("ByCMake: awake, its resources say built with the CMake package\n"),
              std::string::npos)
        << run.out << run.err;
}

} // namespace
