#include "foundation/paths/file_path.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(file.FileFullNameSet(nullptr), 1);
    EXPECT_EQ(file.FileNullGet(), 1);
    file.FileBaseNameSet("x");
    EXPECT_EQ(file.FileNullGet(), 0);
    file.FileTypeSet("zkx");
    file.FileCreatorSet("ZELK");
    EXPECT_STREQ(file.FileStringGet(), "/d/x.zkx");
    EXPECT_STREQ(file.FileCreatorGet(), "ZELK");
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
    EXPECT_STREQ(file.FileDisplayGet(1), "REPORT.TXT");
    EXPECT_STREQ(file.FileDisplayGet(0), "/DOCS/My Files/REPORT.TXT");
}

TEST_F(FilePathTest, CutsOverlongFieldsInsteadOfOverflowing) {
    FilePath file;
    std::string name(300, 'n');
    file.FileDirGet()->DirStringSet(("/" + std::string(250, 'd')).c_str());
    file.FileBaseNameSet(name.c_str());
    file.FileTypeSet(name.c_str());
    file.FileCreatorSet(name.c_str());
    EXPECT_EQ(strlen(file.FileBaseNameGet()), 254u);
    EXPECT_EQ(strlen(file.FileTypeGet()), 254u);
    EXPECT_EQ(strlen(file.FileCreatorGet()), 34u);
    EXPECT_EQ(strlen(file.FileStringGet()), 254u);
    EXPECT_EQ(strlen(file.FileFullNameGet()), 254u);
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
    EXPECT_EQ(made.FileDirSet(&elsewhere), 1);
    EXPECT_STREQ(made.FileStringGet(), "/else/Name.Ext");
    EXPECT_EQ(made.FileDirSet(nullptr), 0);
}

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
    std::ofstream(file.FileStringGet()) << "12345";
    EXPECT_EQ(file.FileExists(), 1);
    EXPECT_EQ(file.FileReadOnly(), 0);
    EXPECT_EQ(file.FileSize(), 5);
    EXPECT_GE(file.FileModificationTime(), before - 1);
    EXPECT_LE(file.FileModificationTime(), time(nullptr) + 1);
    EXPECT_GE(file.FileCreationTime(), before - 1);
    EXPECT_EQ(file.FileDelete(), 1);
    EXPECT_EQ(file.FileDelete(), 0);

    FilePath nowhere;
    nowhere.FileStringSet((scratch.path + "/no/such/dir/f.txt").c_str());
    EXPECT_EQ(nowhere.FileReadOnly(), 1);
}
