/*
 * Drives FileOpen and FileClose against a real file in a scratch directory and checks which stream
 * behaviour each numeric access value gives. A single file is carried through the whole test, so
 * the steps must stay in order: each expects the content left by the one before.
 */
#include "foundation/paths/file_stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "tests/foundation/paths/scratch_dir.h"

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        DirInit();
        file.FileStringSet((scratch.path + "/data.txt").c_str());
    }
    void TearDown() override { DirExit(); }
    void write(const std::string& content) { std::ofstream(file.FileStringGet()) << content; }
    std::string content() {
        std::ifstream in(file.FileStringGet());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    ScratchDir scratch;
    FilePath file;
};

} // namespace

TEST_F(FileStreamTest, AccessValuesChooseTheStreamMode) {
    EXPECT_EQ(FileOpen(&file, 0, 1), nullptr); // reading a missing file

    FILE* stream = FileOpen(&file, 1, 0);
    ASSERT_NE(stream, nullptr);
    fputs("first", stream);
    FileClose(stream);
    EXPECT_EQ(content(), "first");

    // a+ in text mode appends and reads.
    stream = FileOpen(&file, 4, 1);
    ASSERT_NE(stream, nullptr);
    fputs(" more", stream);
    // C requires a reposition between writing and reading on an update stream. Going back to the
    // start also brings the older text into the read.
    rewind(stream);
    char buffer[32] = {};
    ASSERT_NE(fgets(buffer, sizeof buffer, stream), nullptr);
    EXPECT_STREQ(buffer, "first more");
    FileClose(stream);

    // r+ keeps the content, w+ empties it.
    stream = FileOpen(&file, 2, 0);
    ASSERT_NE(stream, nullptr);
    // One character overwrites in place, so "first more" becomes "First more".
    fputs("F", stream);
    FileClose(stream);
    EXPECT_EQ(content(), "First more");
    stream = FileOpen(&file, 3, 7);
    ASSERT_NE(stream, nullptr);
    FileClose(stream);
    EXPECT_EQ(content(), "");

    // The file gets content again so that a refused access value that still truncated it would
    // show.
    write("kept");
    for (short access : {-1, 5, 99})
        EXPECT_EQ(FileOpen(&file, access, 0), nullptr) << access;
    EXPECT_EQ(content(), "kept");
    EXPECT_EQ(FileOpen(nullptr, 0, 0), nullptr);
    FileClose(nullptr);
}
