/*
 * Checks file paths kept as a directory, a base name, a type and a creator, and the file system
 * calls made with them. FileStringSet splits a text into these parts, and FileStringGet joins them
 * again. The directory is a DirPath inside the file, reached through FileDirGet, and relative
 * texts are resolved against it. Setters return 1, or 0 when they refuse a value, and a refusal
 * leaves the file as it was. The fixture calls DirInit first, since the directories rely on it.
 */
#include "foundation/paths/file_path.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "foundation/paths/dir_path.h"
#include "tests/foundation/paths/scratch_dir.h"

namespace {

class FilePathTest : public ::testing::Test {
protected:
    void SetUp() override { DirInit(); }
    void TearDown() override { DirExit(); }
};

} // namespace

TEST_F(FilePathTest, SplitsTextsIntoDirectoryBaseAndType) {
    struct Case {
        const char* text;
        const char* dir;
        const char* base;
        const char* type;
        const char* full;
    };
    // The type follows the last '.', so "name.tar.gz" splits into "name.tar" and "gz", and
    // ".profile" has a type but no base name. "name." loses its dot, because an empty type is
    // joined without one. A directory taken from the text keeps its closing '/'.
    const Case cases[] = {
        {"/dir/name.tar.gz", "/dir/", "name.tar", "gz", "/dir/name.tar.gz"},
        {"/dir/README", "/dir/", "README", "", "/dir/README"},
        {"\\dir\\sub\\a.b", "/dir/sub/", "a", "b", "/dir/sub/a.b"},
        {"/dir/.profile", "/dir/", "", "profile", "/dir/.profile"},
        {"/dir/name.", "/dir/", "name", "", "/dir/name"},
        {"/top.txt", "/", "top", "txt", "/top.txt"},
        {"../up/x.y", "/base/up/", "x", "y", "/base/up/x.y"},
        {"plain.c", "/base/in", "plain", "c", "/base/in/plain.c"}, // no '/': directory stays
    };
    for (const Case& c : cases) {
        FilePath file;
        // Gives the relative texts a known directory; the absolute ones replace it.
        file.FileDirGet()->DirStringSet("/base/in");
        EXPECT_EQ(file.FileStringSet(c.text), 1) << c.text;
        EXPECT_STREQ(file.FileDirGet()->DirStringGet(), c.dir) << c.text;
        EXPECT_STREQ(file.FileBaseNameGet(), c.base) << c.text;
        EXPECT_STREQ(file.FileTypeGet(), c.type) << c.text;
        EXPECT_STREQ(file.FileStringGet(), c.full) << c.text;
    }
}

TEST_F(FilePathTest, RefusesTextsWithoutFileName) {
    FilePath file;
    file.FileStringSet("/kept/name.txt");
    // A text ending in '/' has no file name. The directory must stay as well, or "name.txt" would
    // move to "/other".
    EXPECT_EQ(file.FileStringSet("/other/"), 0);
    EXPECT_EQ(file.FileStringSet(nullptr), 0);
    EXPECT_STREQ(file.FileStringGet(), "/kept/name.txt");
}

TEST_F(FilePathTest, FullNamesBaseNamesAndTypes) {
    FilePath file;
    file.FileDirGet()->DirStringSet("/d");
    EXPECT_EQ(file.FileFullNameSet("README"), 1);
    EXPECT_STREQ(file.FileBaseNameGet(), "README");
    EXPECT_STREQ(file.FileTypeGet(), "");
    EXPECT_STREQ(file.FileFullNameGet(), "README");
    // Null is accepted here and clears both base name and type, which is the state FileNullGet
    // reports as 1. Either of the two alone is enough to end it.
    EXPECT_EQ(file.FileFullNameSet(nullptr), 1);
    EXPECT_EQ(file.FileNullGet(), 1);
    file.FileBaseNameSet("x");
    EXPECT_EQ(file.FileNullGet(), 0);
    file.FileTypeSet("zkx");
    file.FileCreatorSet("ZELK");
    EXPECT_STREQ(file.FileStringGet(), "/d/x.zkx");
    EXPECT_STREQ(file.FileCreatorGet(), "ZELK");
    // Clears the names but not the creator, which does not count for FileNullGet.
    file.FileNullSet();
    EXPECT_EQ(file.FileNullGet(), 1);
    EXPECT_STREQ(file.FileCreatorGet(), "ZELK");
    file.FileTypeSet("ini");
    EXPECT_EQ(file.FileNullGet(), 0);
    file.FileBaseNameSet(nullptr);
    file.FileTypeSet(nullptr);
    EXPECT_EQ(file.FileNullGet(), 1);
}

TEST_F(FilePathTest, DisplayFormsKeepNamesAsTheyAre) {
    FilePath file;
    file.FileStringSet("/DOCS/My Files/REPORT.TXT");
    // An argument of 1 gives the file name alone, 0 the whole path.
    EXPECT_STREQ(file.FileDisplayGet(1), "REPORT.TXT");
    EXPECT_STREQ(file.FileDisplayGet(0), "/DOCS/My Files/REPORT.TXT");
}

// A name or path is never cut: a cut one names another file.
TEST_F(FilePathTest, NamesAndPathsThatDoNotFitAreRefused) {
    FilePath file;
    ASSERT_EQ(file.FileStringSet("/d/name.ext"), 1);
    file.FileCreatorSet("ZKcr");
    const std::string overlong(300, 'n');
    EXPECT_EQ(file.FileBaseNameSet(overlong.c_str()), 0);
    EXPECT_EQ(file.FileTypeSet(overlong.c_str()), 0);
    // The creator has a smaller limit than the names: 35 characters are already too many.
    EXPECT_EQ(file.FileCreatorSet(std::string(35, 'c').c_str()), 0);
    EXPECT_EQ(file.FileFullNameSet(overlong.c_str()), 0);
    EXPECT_EQ(file.FileStringSet(("/d/" + overlong).c_str()), 0);
    EXPECT_STREQ(file.FileStringGet(), "/d/name.ext");
    EXPECT_STREQ(file.FileCreatorGet(), "ZKcr");
    EXPECT_EQ(file.FileStringFits(), 1);

    // A folder of 245 characters holds "GoodModule.zkx", whose path needs 260: it names no file,
    // so it can never open "GoodModu" (the first 254 characters) instead.
    const std::string folder = "/" + std::string(244, 'f');
    DirPath dir;
    ASSERT_EQ(dir.DirStringSet(folder.c_str()), 1);
    // The constructor cannot refuse, so it keeps the parts, and FileStringFits tells whether they
    // make a usable path.
    FilePath module(&dir, "GoodModule", "zkx", nullptr);
    EXPECT_STREQ(module.FileFullNameGet(), "GoodModule.zkx");
    EXPECT_EQ(module.FileStringFits(), 0);
    EXPECT_STREQ(module.FileStringGet(), "");
    EXPECT_STREQ(module.FileDisplayGet(1), "");
    EXPECT_EQ(module.FileExists(), 0);
    FilePath copy(module);
    EXPECT_EQ(copy.FileStringFits(), 0);
    EXPECT_STREQ(copy.FileFullNameGet(), "GoodModule.zkx");
    // Both paths read as empty and would look equal as texts, but a path that does not fit matches
    // no other, not even its own copy.
    EXPECT_EQ(copy.FileCompare(&module), 0);
    // Setting that path whole is refused and changes nothing.
    EXPECT_EQ(file.FileStringSet((folder + "/GoodModule.zkx").c_str()), 0);
    EXPECT_STREQ(file.FileStringGet(), "/d/name.ext");
    // A relative text is taken only when its resolved path fits.
    FilePath relative(&dir, "x", nullptr, nullptr);
    // The folder's 245 characters and "/sub/file.txt" would need 258. With "../file.txt" the long
    // folder is dropped and only "/file.txt" is left.
    EXPECT_EQ(relative.FileStringSet("sub/file.txt"), 0);
    EXPECT_EQ(relative.FileStringSet("../file.txt"), 1);
    EXPECT_EQ(relative.FileStringFits(), 1);

    // A base name and a type that fit one by one need not fit together.
    FilePath parts;
    ASSERT_EQ(parts.FileBaseNameSet(std::string(200, 'b').c_str()), 1);
    ASSERT_EQ(parts.FileTypeSet(std::string(200, 't').c_str()), 1);
    // Together they need 200 + 1 + 200 = 401 characters, so the joined name is empty instead of
    // cut.
    EXPECT_STREQ(parts.FileFullNameGet(), "");
    EXPECT_EQ(parts.FileStringFits(), 0);
}

TEST_F(FilePathTest, ConstructionCopyAndComparison) {
    DirPath dir;
    dir.DirStringSet("/work/dir");
    FilePath made(&dir, "Name", "Ext", nullptr);
    EXPECT_STREQ(made.FileStringGet(), "/work/dir/Name.Ext");
    EXPECT_STREQ(made.FileCreatorGet(), "");
    FilePath copy(made);
    EXPECT_STREQ(copy.FileStringGet(), "/work/dir/Name.Ext");
    FilePath assigned;
    assigned = made;
    EXPECT_EQ(assigned.FileCompare(&made), 1);
    FilePath other;
    other.FileStringSet("/work/dir/name.ext");
    EXPECT_EQ(other.FileCompare(&made), 0); // names are case-sensitive
    EXPECT_EQ(made.FileCompare(nullptr), 0);

    DirPath elsewhere;
    elsewhere.DirStringSet("/else");
    // Replaces the directory and keeps name and type; a null directory is refused.
    EXPECT_EQ(made.FileDirSet(&elsewhere), 1);
    EXPECT_STREQ(made.FileStringGet(), "/else/Name.Ext");
    EXPECT_EQ(made.FileDirSet(nullptr), 0);
}

// For a missing file, size and times are 0, so a 0 does not tell an empty file from one that is
// not there.
TEST_F(FilePathTest, FileSystemOperations) {
    ScratchDir scratch;
    FilePath file;
    file.FileStringSet((scratch.path + "/data.bin").c_str());
    EXPECT_EQ(file.FileExists(), 0);
    EXPECT_EQ(file.FileSize(), 0);
    EXPECT_EQ(file.FileModificationTime(), 0);
    EXPECT_EQ(file.FileCreationTime(), 0);
    // A missing file in a writable directory is not read-only, and the test leaves no file.
    EXPECT_EQ(file.FileReadOnly(), 0);
    EXPECT_EQ(file.FileExists(), 0);

    time_t before = time(nullptr);
    // The temporary stream closes at the end of the statement, so the five bytes are on disk
    // before the size is read.
    std::ofstream(file.FileStringGet()) << "12345";
    EXPECT_EQ(file.FileExists(), 1);
    EXPECT_EQ(file.FileReadOnly(), 0);
    EXPECT_EQ(file.FileSize(), 5);
    // A second of slack on each side allows for rounding between the clock and the file system's
    // times.
    EXPECT_GE(file.FileModificationTime(), before - 1);
    EXPECT_LE(file.FileModificationTime(), time(nullptr) + 1);
    EXPECT_GE(file.FileCreationTime(), before - 1);
    EXPECT_EQ(file.FileDelete(), 1);
    EXPECT_EQ(file.FileDelete(), 0);

    FilePath nowhere;
    nowhere.FileStringSet((scratch.path + "/no/such/dir/f.txt").c_str());
    // The file cannot be created because its directory is missing, so it counts as read-only.
    EXPECT_EQ(nowhere.FileReadOnly(), 1);
}

// The superuser passes every access test: the file's own write permission bits decide.
TEST_F(FilePathTest, AFileWithoutWritePermissionIsReadOnlyEvenForTheSuperuser) {
    // For other users the system itself refuses the write, so only the superuser can show that the
    // permission bits are looked at.
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser may write a file without write permission";
    ScratchDir scratch;
    FilePath file;
    file.FileStringSet((scratch.path + "/locked.txt").c_str());
    std::ofstream(file.FileStringGet()) << "kept";
    // Read permission for everyone and write permission for no one; 0600 below gives the owner's
    // write bit back.
    chmod(file.FileStringGet(), 0444);
    EXPECT_EQ(file.FileReadOnly(), 1);
    chmod(file.FileStringGet(), 0600);
    EXPECT_EQ(file.FileReadOnly(), 0);
}
