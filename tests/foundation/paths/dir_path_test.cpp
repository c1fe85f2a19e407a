/*
 * Checks how directory paths resolve texts, refuse what does not fit, follow the standard
 * directories and work on real folders. DirInit works out the standard directories, partly from
 * environment variables, so a test that changes a variable calls DirInit again before it looks. A
 * DirPath can share the text of a standard directory and sees it change, until it is given a text
 * and holds its own. DirExit empties the standard texts, and the fixture wraps each test in the
 * two calls. Tests that need real files work in a ScratchDir.
 */
#include "foundation/paths/dir_path.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/paths/dir_data_p.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/paths/file_path.h"
#include "tests/foundation/paths/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Finds the directory through the Linux link /proc/self/exe, so the expected value does not come
// from the code under test.
std::string executableDir() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no closing null, which is why one byte was kept back. On failure it returns
    // -1, and the text becomes empty.
    buffer[length > 0 ? length : 0] = '\0';
    return fs::path(buffer).parent_path().string();
}

// Sets an environment variable for the life of the object.
class EnvSet {
public:
    // A null value removes the variable. The old value is copied first, because the pointer from
    // getenv may not survive the change.
    EnvSet(const char* name, const char* value) : name(name) {
        const char* old = getenv(name);
        had = old != nullptr;
        if (had)
            previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores the variable only. The standard directories keep what the last DirInit read until
    // it is called again.
    ~EnvSet() {
        if (had)
            setenv(name.c_str(), previous.c_str(), 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::string name;
    std::string previous;
    // Tells a variable that was not set from one that was set to an empty text.
    bool had;
};

class DirPathTest : public ::testing::Test {
protected:
    void SetUp() override { DirInit(); }
    void TearDown() override { DirExit(); }
};

} // namespace

// A relative text is joined to the path and its "." and ".." parts are worked out: "../c" on
// "/a/b" drops "b" and gives "/a/c". Backslashes count as separators, and ".." at the root stays
// there, so three steps up from two levels end at "/".
TEST_F(DirPathTest, ResolvesTextsAgainstTheCurrentPath) {
    struct Case {
        const char* start;
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"/a/b", "../c", "/a/c"},
        {"/a/b", "./d", "/a/b/d"},
        {"/a/b", "/x", "/x"},
        {"/a/b", "/y/../z", "/y/../z"}, // an absolute text is taken as it stands
        {"/a/b", "..\\c", "/a/c"},
        {"/a/b", "c\\d", "/a/b/c/d"},
        {"/a/b", "../../..", "/"},
        {"/", "..", "/"},
        {"/", "x", "/x"},
        {"/a/b/", "../c", "/a/c"}, // a trailing '/' does not count as a level
        {"/a/b/", "c", "/a/b/c"},
        {"/a", "c/", "/a/c/"}, // the caller's trailing '/' stays
        {"/a", "c//d", "/a/c/d"},
        {"/a/b", ".", "/a/b"},
    };
    for (const Case& c : cases) {
        DirPath dir;
        // The start texts are absolute, so they replace the working directory that a new DirPath
        // begins with.
        ASSERT_EQ(dir.DirStringSet(c.start), 1);
        EXPECT_EQ(dir.DirStringSet(c.text), 1) << c.text;
        EXPECT_STREQ(dir.DirStringGet(), c.result) << c.start << " + " << c.text;
    }
}

// A refused text returns 0 and leaves the path as it was.
TEST_F(DirPathTest, RefusesNullAndEmptyTexts) {
    DirPath dir;
    dir.DirStringSet("/kept");
    EXPECT_EQ(dir.DirStringSet(""), 0);
    EXPECT_EQ(dir.DirStringSet(nullptr), 0);
    EXPECT_STREQ(dir.DirStringGet(), "/kept");
}

// A path is never cut: a cut path names another directory.
TEST_F(DirPathTest, PathsThatDoNotFitAreRefused) {
    DirPath dir;
    ASSERT_EQ(dir.DirStringSet("/kept"), 1);
    // One '/' and 253 letters make 254 characters, the longest path accepted. One letter more is
    // refused.
    const std::string longest = "/" + std::string(253, 'a');
    struct Case {
        std::string start;
        std::string text;
        short result;
        std::string path;
    };
    // The long start has 241 characters. With '/' and 12 letters it reaches 254 and fits; with 20
    // letters it would need 262. The text ending in "/.." is refused too, although it leads back
    // to the 241 characters of the start: the joined text must fit before ".." is worked out.
    const Case cases[] = {
        {"/kept", "/" + std::string(400, 'a'), 0, "/kept"},
        {"/kept", longest + "b", 0, "/kept"},
        {"/kept", longest, 1, longest},
        // The result of a relative text must fit as well.
        {"/" + std::string(240, 'c'), std::string(20, 'd'), 0, "/" + std::string(240, 'c')},
        {"/" + std::string(240, 'c'), std::string(20, 'd') + "/..", 0, "/" + std::string(240, 'c')},
        {"/" + std::string(240, 'c'), std::string(12, 'd'), 1,
         "/" + std::string(240, 'c') + "/" + std::string(12, 'd')},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(dir.DirStringSet(c.start.c_str()), 1);
        EXPECT_EQ(dir.DirStringSet(c.text.c_str()), c.result) << c.text.size();
        EXPECT_EQ(std::string(dir.DirStringGet()), c.path) << c.text.size();
    }
}

// A standard directory that does not fit is empty: it names no directory, and nothing is
// resolved against it.
TEST_F(DirPathTest, AStandardDirectoryThatDoesNotFitNamesNoDirectory) {
    // These 301 characters are over the limit of 254, so the standard directory becomes empty.
    DirStandardSet(eDirExecutable, ("/" + std::string(300, 'x')).c_str());
    DirPath folder;
    folder.DirInitExecutable();
    EXPECT_STREQ(folder.DirStringGet(), "");
    // A relative text has nothing to be joined to here. Taking it would give a path that depends
    // on the working directory.
    EXPECT_EQ(folder.DirStringSet("TOOLS"), 0);
    EXPECT_EQ(folder.DirExists(), 0);
    FilePath settings;
    settings.FileDirGet()->DirInitExecutable();
    settings.FileFullNameSet("zk.ini");
    // The file has a name but no directory, so it gives no path at all.
    EXPECT_STREQ(settings.FileStringGet(), "");
    DirInit();
}

// Each text is resolved against the result of the one before. "TOOLS" goes below the executable
// directory, and "../Modules" then replaces that last level, so the folder ends up beside "TOOLS".
// An absolute text drops everything set before it.
TEST_F(DirPathTest, ToolFolderResolvesAgainstTheExecutableDirectory) {
    const std::string expected = executableDir() + "/Modules";
    for (const char* value : {"..\\Modules", "../Modules"}) {
        DirPath folder;
        folder.DirInitExecutable();
        folder.DirStringSet("TOOLS");
        EXPECT_EQ(std::string(folder.DirStringGet()), executableDir() + "/TOOLS");
        folder.DirStringSet(value);
        EXPECT_EQ(std::string(folder.DirStringGet()), expected) << value;
    }
    DirPath absolute;
    absolute.DirInitExecutable();
    absolute.DirStringSet("TOOLS");
    absolute.DirStringSet("/opt/zelkor/modules");
    EXPECT_STREQ(absolute.DirStringGet(), "/opt/zelkor/modules");
}

TEST_F(DirPathTest, StandardDirectories) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    DirPath start;
    // Without any call, a DirPath starts at the working directory.
    EXPECT_STREQ(start.DirStringGet(), cwd);
    DirPath exe;
    exe.DirInitExecutable();
    EXPECT_EQ(std::string(exe.DirStringGet()), executableDir());
    DirPath temporary;
    temporary.DirInitTemporary();
    EXPECT_EQ(temporary.DirReadOnly(), 0);

    // Paths sharing a standard directory see it change; they never own it.
    DirStandardSet(eDirExecutable, "/elsewhere");
    EXPECT_STREQ(exe.DirStringGet(), "/elsewhere");
    // Setting a text ends the sharing: exe moves on to "/elsewhere/sub", while the standard
    // directory stays "/elsewhere".
    exe.DirStringSet("sub");
    EXPECT_STREQ(exe.DirStringGet(), "/elsewhere/sub");
    EXPECT_STREQ(DirStandardText(eDirExecutable), "/elsewhere");

    DirExit();
    // Paths that still share a standard directory read as empty after DirExit, so they should not
    // be used past it.
    EXPECT_STREQ(start.DirStringGet(), "");
    EXPECT_STREQ(temporary.DirStringGet(), "");
}

TEST_F(DirPathTest, OperatingSystemBaseIsTheUserConfigurationDirectory) {
    {
        // The variable must be set before DirInit reads it. Its trailing '/' is not doubled when
        // "zelkor" is added.
        EnvSet xdg("XDG_CONFIG_HOME", "/cfg/home/");
        DirInit();
        DirPath base;
        base.DirInitOSBase();
        EXPECT_STREQ(base.DirStringGet(), "/cfg/home/zelkor");
    }
    // A value that is unset, relative or empty falls back to .config below HOME. The cast gives
    // all list entries one type; with a bare nullptr the loop would not compile.
    for (const char* ignored : {static_cast<const char*>(nullptr), "relative/dir", ""}) {
        EnvSet xdg("XDG_CONFIG_HOME", ignored);
        EnvSet home("HOME", "/home/someone");
        DirInit();
        DirPath base;
        base.DirInitOSBase();
        EXPECT_STREQ(base.DirStringGet(), "/home/someone/.config/zelkor");
    }
}

// The order is TEMP, TMP, TMPDIR and then "/tmp". A candidate that is unset, empty or missing is
// passed over, as the second and third cases show.
TEST_F(DirPathTest, TemporaryDirectoryTakesTheFirstWritableCandidate) {
    ScratchDir temp, tmp, tmpdir;
    // Never created, so it cannot be written to.
    const std::string missing = temp.path + "/missing";
    struct Case {
        const char* temp;
        const char* tmp;
        const char* tmpdir;
        std::string expected;
    };
    const Case cases[] = {
        {temp.path.c_str(), tmp.path.c_str(), tmpdir.path.c_str(), temp.path},
        {missing.c_str(), tmp.path.c_str(), tmpdir.path.c_str(), tmp.path},
        {nullptr, "", tmpdir.path.c_str(), tmpdir.path},
        {missing.c_str(), missing.c_str(), missing.c_str(), "/tmp"},
    };
    for (const Case& c : cases) {
        // The three variables get their old values back at the end of each pass, so no case sees
        // those of another.
        EnvSet a("TEMP", c.temp), b("TMP", c.tmp), d("TMPDIR", c.tmpdir);
        DirInit();
        EXPECT_EQ(std::string(DirStandardText(eDirTemporary)), c.expected);
    }
    // The writability probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(temp.path));
}

TEST_F(DirPathTest, CreatesTestsAndDeletesDirectories) {
    ScratchDir scratch;
    DirPath dir;
    dir.DirStringSet(scratch.path.c_str());
    dir.DirStringSet("made");
    EXPECT_EQ(dir.DirExists(), 0);
    // A missing directory counts as read-only, since no file can be created in it.
    EXPECT_EQ(dir.DirReadOnly(), 1);
    EXPECT_EQ(dir.DirCreate(), 1);
    EXPECT_EQ(dir.DirExists(), 1);
    EXPECT_EQ(dir.DirReadOnly(), 0);
    // Creating a directory that already exists returns 0.
    EXPECT_EQ(dir.DirCreate(), 0);
    scratch.touch("made/file");
    // A file is no directory.
    DirPath file(dir);
    // Resolved against the copied path, this names the file inside "made"; dir itself does not
    // move.
    file.DirStringSet("file");
    EXPECT_EQ(file.DirExists(), 0);
    EXPECT_EQ(dir.DirDelete(), 0); // not empty
    fs::remove(scratch.path + "/made/file");
    EXPECT_EQ(dir.DirDelete(), 1);
    EXPECT_EQ(dir.DirExists(), 0);
}

// The superuser may create files anywhere; the folder's own bits decide for every user.
TEST_F(DirPathTest, AFolderWithoutWritePermissionIsReadOnlyEvenForTheSuperuser) {
    ScratchDir scratch;
    DirPath dir;
    dir.DirStringSet(scratch.path.c_str());
    // Takes the write bit from owner, group and others, so that no bit is left which would allow
    // writing.
    fs::permissions(scratch.path,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(dir.DirReadOnly(), 1);
    EXPECT_TRUE(fs::is_empty(scratch.path));
    // The owner's bit alone is enough to make the folder writable again.
    fs::permissions(scratch.path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(dir.DirReadOnly(), 0);
}

// Installed, the program's data lies in share/zelkor of its tree; in a build tree beside the
// executable, which wins where both hold the file.
TEST_F(DirPathTest, DataFilesAreBesideTheExecutableElseInTheInstalledDataFolder) {
    ScratchDir tree;
    // The installed data folder is looked for beside this directory: "bin" leads to "share/zelkor"
    // in the same tree. Neither exists yet, so DirDataFolder returns 0 and DirDataFileFolder
    // answers with the executable directory.
    DirStandardSet(eDirExecutable, (tree.path + "/bin").c_str());
    DirPath folder;
    EXPECT_EQ(DirDataFolder(&folder), 0);
    DirDataFileFolder(&folder, "Relnotes.Hlp");
    EXPECT_EQ(std::string(folder.DirStringGet()), tree.path + "/bin");

    fs::create_directories(tree.path + "/bin");
    fs::create_directories(tree.path + "/share/zelkor");
    tree.touch("share/zelkor/Relnotes.Hlp");
    ASSERT_EQ(DirDataFolder(&folder), 1);
    EXPECT_EQ(std::string(folder.DirStringGet()), tree.path + "/share/zelkor");
    DirDataFileFolder(&folder, "Relnotes.Hlp");
    EXPECT_EQ(std::string(folder.DirStringGet()), tree.path + "/share/zelkor");
    // Neither folder holds this file, so the answer is the executable directory even though the
    // data folder now exists.
    DirDataFileFolder(&folder, "startup.wav");
    EXPECT_EQ(std::string(folder.DirStringGet()), tree.path + "/bin");
    // From here on both folders hold the file.
    tree.touch("bin/Relnotes.Hlp");
    DirDataFileFolder(&folder, "Relnotes.Hlp");
    EXPECT_EQ(std::string(folder.DirStringGet()), tree.path + "/bin");
}

// DirCompare returns 1 for equal texts, with upper and lower case kept apart, and 0 for null.
TEST_F(DirPathTest, ComparesPathsExactly) {
    DirPath a, b, c;
    a.DirStringSet("/Data/Sub");
    b.DirStringSet("/Data/Sub");
    c.DirStringSet("/data/sub");
    EXPECT_EQ(a.DirCompare(&b), 1);
    EXPECT_EQ(a.DirCompare(&c), 0);
    EXPECT_EQ(a.DirCompare(nullptr), 0);
    // The display form keeps names as they are.
    EXPECT_STREQ(c.DirDisplayGet(), "/data/sub");
}

TEST_F(DirPathTest, CopiesOwnTheirText) {
    DirPath original;
    original.DirStringSet("/one");
    DirPath copy(original);
    EXPECT_STREQ(copy.DirStringGet(), "/one");
    // Compares the two addresses, not the texts, so it shows that the copy has a buffer of its
    // own.
    EXPECT_NE(copy.DirStringGet(), original.DirStringGet());
    DirPath assigned;
    assigned = original;
    original.DirStringSet("/two");
    EXPECT_STREQ(assigned.DirStringGet(), "/one");
    // Assigning a path to itself must not release or clear the text before it is copied.
    assigned = assigned;
    EXPECT_STREQ(assigned.DirStringGet(), "/one");
}

// Hidden files and the folder "sub.zkx" are left out. The type is what follows the last '.', so
// "d.tar.zkx" is found as "zkx". Names sort by character code, which puts "README" before "a.zkx".
TEST_F(DirPathTest, SearchesFilesInNameOrder) {
    ScratchDir scratch;
    for (const char* name : {"b.zkx", "a.zkx", "c.txt", "README", "d.tar.zkx", ".hidden.zkx"})
        scratch.touch(name);
    fs::create_directory(scratch.path + "/sub.zkx");
    DirPath dir;
    dir.DirStringSet(scratch.path.c_str());

    // Each FilePath returned belongs to the caller, who must delete it. The state of the search
    // lies in dir, so one DirPath runs one search at a time.
    auto collect = [&](const char* name, const char* type) {
        std::vector<std::string> names;
        for (FilePath* file = dir.DirFileFirst(name, type); file; file = dir.DirFileNext()) {
            EXPECT_STREQ(file->FileDirGet()->DirStringGet(), scratch.path.c_str());
            names.push_back(file->FileFullNameGet());
            delete file;
        }
        return names;
    };
    using Names = std::vector<std::string>;
    // For the name, "*", null and an empty text all match everything. A type of "*" or null also
    // matches files without a type, such as "README".
    EXPECT_EQ(collect("*", "zkx"), (Names{"a.zkx", "b.zkx", "d.tar.zkx"}));
    EXPECT_EQ(collect(nullptr, nullptr), (Names{"README", "a.zkx", "b.zkx", "c.txt", "d.tar.zkx"}));
    EXPECT_EQ(collect("", "txt"), (Names{"c.txt"}));
    EXPECT_EQ(collect("README", "*"), (Names{"README"}));
    EXPECT_EQ(collect("*", "dll"), Names{});

    // The search ends with null and stays ended.
    EXPECT_EQ(dir.DirFileNext(), nullptr);
    // A new search closes the running one; so does the destructor.
    std::unique_ptr<FilePath> first(dir.DirFileFirst("*", "zkx"));
    ASSERT_TRUE(first);
    std::unique_ptr<FilePath> restarted(dir.DirFileFirst("*", "txt"));
    ASSERT_TRUE(restarted);
    EXPECT_STREQ(restarted->FileFullNameGet(), "c.txt");
    // The first search had two more files to give, but it was closed by the second, which held
    // only "c.txt".
    EXPECT_EQ(dir.DirFileNext(), nullptr);

    DirPath missing;
    missing.DirStringSet((scratch.path + "/nothing").c_str());
    // A folder that does not exist gives null, the same answer as a search without a match.
    EXPECT_EQ(missing.DirFileFirst("*", "*"), nullptr);
}
