/*
 * Checks a list of files built from one block of text: a directory, then file names, each ended by
 * a null character, with an empty name closing the block. ExtractName walks such a block, and
 * FileSelectionApply turns one into entries with full paths. The entries are then read with
 * FileFirst and FileNext.
 */
#include "foundation/paths/file_path_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/paths/dir_path.h"
#include "support/trace_recorder.h"

namespace {

class FilePathListTest : public ::testing::Test {
protected:
    void SetUp() override { DirInit(); }
    void TearDown() override { DirExit(); }
};

// Calls FileFirst before the walk so that it covers the whole list, also when an earlier walk has
// reached the end.
std::vector<std::string> fullTexts(FilePathList& list) {
    std::vector<std::string> texts;
    FilePath* first = list.FileFirst();
    // The cursor stays before the first entry, so FileNext starts with it.
    FilePath* file = list.FileNext();
    EXPECT_EQ(file, first);
    for (; file; file = list.FileNext())
        texts.push_back(file->FileStringGet());
    return texts;
}

} // namespace

TEST(ExtractName, WalksTerminatedNames) {
    // The literal adds a null of its own after the written one, and this makes the empty name that
    // ends the walk.
    char buffer[] = "dir\0a\0b\0";
    char* cursor = buffer;
    EXPECT_STREQ(ExtractName(buffer, &cursor), "dir");
    // As with strtok, null means to go on from the cursor.
    EXPECT_STREQ(ExtractName(nullptr, &cursor), "a");
    EXPECT_STREQ(ExtractName(nullptr, &cursor), "b");
    EXPECT_EQ(ExtractName(nullptr, &cursor), nullptr);

    char empty[] = "\0";
    cursor = empty;
    EXPECT_EQ(ExtractName(empty, &cursor), nullptr);
    EXPECT_EQ(ExtractName(buffer, nullptr), nullptr);
    char* none = nullptr;
    EXPECT_EQ(ExtractName(buffer, &none), nullptr);
}

TEST_F(FilePathListTest, TakesTheEntriesFromASelection) {
    FilePathList list;
    EXPECT_EQ(list.FileFirst(), nullptr);
    EXPECT_EQ(list.FileNext(), nullptr);

    const char answer[] = "/home/u/docs\0one.sch\0two.txt\0README\0";
    TraceRecorder traces;
    EXPECT_EQ(list.FileSelectionApply(answer, sizeof answer), 1);
    EXPECT_EQ(traces.texts("File"),
              (std::vector<std::string>{"Open Mulitple Files ...", "  '/home/u/docs'",
                                        "    'one.sch'", "    'two.txt'", "    'README'"}));
    using Texts = std::vector<std::string>;
    EXPECT_EQ(fullTexts(list),
              (Texts{"/home/u/docs/one.sch", "/home/u/docs/two.txt", "/home/u/docs/README"}));
    ASSERT_NE(list.FileFirst(), nullptr);
    EXPECT_STREQ(list.FileFirst()->FileTypeGet(), "sch");

    // A new selection replaces the old entries.
    const char second[] = "/tmp\0x.y\0";
    EXPECT_EQ(list.FileSelectionApply(second, sizeof second), 1);
    EXPECT_EQ(fullTexts(list), (Texts{"/tmp/x.y"}));
    // A null selection is refused with 0 and leaves the entries in place.
    EXPECT_EQ(list.FileSelectionApply(nullptr, 10), 0);
    EXPECT_EQ(fullTexts(list), (Texts{"/tmp/x.y"}));
}

TEST_F(FilePathListTest, ReadsNoFurtherThanTheSelectionGiven) {
    // No closing empty name, and the answer is longer than the selection buffer.
    std::string answer = "/d";
    answer += '\0';
    // The name runs on to the last byte given, so only the size can stop the reading.
    while (answer.size() < FilePathList::SelectionSize + 100)
        answer += "n";
    FilePathList list;
    EXPECT_EQ(list.FileSelectionApply(answer.data(), static_cast<int32_t>(answer.size())), 1);
    FilePath* file = list.FileFirst();
    ASSERT_NE(file, nullptr);
    // FileFirst does not move past the entry, so FileNext gives the same one, and then null.
    EXPECT_EQ(list.FileNext(), file);
    EXPECT_EQ(list.FileNext(), nullptr);

    // An array without a closing null: the size of 5 is the only end, and the name must still come
    // out as "ab".
    const char unterminated[] = {'/', 'e', '\0', 'a', 'b'};
    EXPECT_EQ(list.FileSelectionApply(unterminated, sizeof unterminated), 1);
    ASSERT_NE(list.FileFirst(), nullptr);
    EXPECT_STREQ(list.FileFirst()->FileStringGet(), "/e/ab");
}
