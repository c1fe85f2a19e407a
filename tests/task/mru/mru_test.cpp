/*
 * Checks the list of recently used texts, both in memory and through the state file. A list with a
 * name loads its section when it is constructed and saves it when it is destroyed, so the tests
 * close a list in an inner block before they read the file or open the list again. A list without
 * a name works in memory alone. Each test gets a fresh directory, and the directory and
 * configuration services are started and stopped around it.
 */
#include "task/mru/mru.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"

namespace {

// The state file lives in a directory of the test's own, standing in for the executable's.
class MruTest : public ::testing::Test {
protected:
    // The order matters: the executable's directory is set before IniInit, so that the
    // configuration works in the temporary directory. TearDown stops the two services in the
    // opposite order.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        base = dir.path().toStdString();
        DirInit();
        DirStandardSet(eDirExecutable, base.c_str());
        IniInit();
    }
    void TearDown() override {
        IniExit();
        DirExit();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before a list is made. Each call replaces the whole file.
    void state(const std::string& text) { std::ofstream(base + "/zkstate.ini") << text; }
    // A key that is absent gives "<missing>", while one that is present but emptied gives an empty
    // text. The tests on saving depend on this difference.
    std::string value(const char* section, const char* key) {
        char out[256];
        if (!IniGetString(eIniFileState, section, key, "", out, sizeof out)) {
            return "<missing>";
        }
        return out;
    }
    // The walk ends at the first index that MruGet refuses, so it relies on the entries having no
    // gaps. The texts are copied and may outlive the list.
    static std::vector<std::string> TextsOf(Mru& list) {
        std::vector<std::string> texts;
        const char* text;
        for (short i = 0; list.MruGet(i, &text, nullptr, nullptr); ++i) {
            texts.push_back(text);
        }
        return texts;
    }
    QTemporaryDir dir;
    std::string base;
};

using Texts = std::vector<std::string>;

struct AddCase {
    const char* what;
    short depth;
    std::vector<std::string> added;
    Texts expected;
};

TEST_F(MruTest, Adding) {
    const AddCase cases[] = {
        {"a repeated text moves to the front", 10, {"A", "B", "A"}, {"A", "B"}},
        {"newest first", 10, {"A", "B", "C"}, {"C", "B", "A"}},
        {"letter case counts", 10, {"file", "FILE"}, {"FILE", "file"}},
        {"eleven texts in a depth of ten keep the newest ten",
         10,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         {"11", "10", "9", "8", "7", "6", "5", "4", "3", "2"}},
        {"depth 1", 1, {"A", "B"}, {"B"}},
        {"depth 0 takes nothing", 0, {"A"}, {}},
        {"a negative depth takes nothing", -3, {"A"}, {}},
    };
    for (const auto& c : cases) {
        Mru list(nullptr, c.depth);
        for (const auto& text : c.added) {
            // MruAdd answers 1 for a text that is already there as well: adding A, B, A gives 1
            // three times but leaves two entries. With a depth of 0 or less every add answers 0,
            // and the depth is still reported as it was given.
            EXPECT_EQ(c.depth > 0 ? 1 : 0, list.MruAdd(text.c_str(), 0, 0)) << c.what;
        }
        EXPECT_EQ(c.expected, TextsOf(list)) << c.what;
        EXPECT_EQ(short(c.expected.size()), list.MruItemCountGet()) << c.what;
        EXPECT_EQ(c.depth, list.MruDepthGet()) << c.what;
    }
}

// Text, number and value together identify an entry. Three adds of "a" therefore leave two
// entries, with the pair 1 and 100 in front. A null text is refused, and so is an index below 0 or
// past the end.
TEST_F(MruTest, TheNumbersBelongToTheEntry) {
    Mru list(nullptr, 10);
    EXPECT_EQ(0, list.MruAdd(nullptr, 0, 0));
    list.MruAdd("a", 1, 100);
    list.MruAdd("a", 2, 100); // other numbers: another entry
    list.MruAdd("a", 1, 100); // the first one moves to the front
    EXPECT_EQ(2, list.MruItemCountGet());
    const char* text = nullptr;
    uint16_t number = 0;
    uint32_t value = 0;
    ASSERT_EQ(1, list.MruGet(0, &text, &number, &value));
    EXPECT_STREQ("a", text);
    EXPECT_EQ(1, number);
    EXPECT_EQ(100u, value);
    ASSERT_EQ(1, list.MruGet(1, &text, &number, &value));
    EXPECT_EQ(2, number);
    EXPECT_EQ(0, list.MruGet(2, &text, &number, &value));
    EXPECT_EQ(0, list.MruGet(-1, &text, &number, &value));
}

// The oldest of the ten texts, "0", stands at index 9. A refused index must leave the caller's
// pointer as it was.
TEST_F(MruTest, GetPastTheEnd) {
    Mru list(nullptr, 10);
    for (int i = 0; i < 10; ++i) {
        list.MruAdd(std::to_string(i).c_str(), 0, 0);
    }
    const char* text = "untouched";
    EXPECT_EQ(1, list.MruGet(9, &text, nullptr, nullptr));
    EXPECT_STREQ("0", text);
    text = "untouched";
    EXPECT_EQ(0, list.MruGet(10, &text, nullptr, nullptr));
    EXPECT_STREQ("untouched", text);
}

TEST_F(MruTest, LoadsClosingGapsAndSavesBack) {
    state("[Drw Mru]\n"
          "MruDepth = 3\n"
          "MruString000 = first\n"
          "MruShort000 = 7\n"
          "MruLong000 = 4000000000\n"
          "MruString002 = third\n"
          "MruString003 = beyond the depth\n");
    {
        // The depth of 3 in the file wins over the 10 passed here. Index 1 is missing, so "third"
        // moves up from 2 to 1, and index 3 lies outside the depth and is not read.
        Mru list("Drw Mru", 10);
        EXPECT_EQ(3, list.MruDepthGet());
        EXPECT_EQ((Texts{"first", "third"}), TextsOf(list));
        uint16_t number = 0;
        uint32_t value = 0;
        const char* text;
        ASSERT_EQ(1, list.MruGet(0, &text, &number, &value));
        EXPECT_EQ(7, number);
        // The value is above 2147483647, so it survives only if it is read and written as an
        // unsigned 32-bit number.
        EXPECT_EQ(4000000000u, value);
        ASSERT_EQ(1, list.MruGet(1, &text, &number, &value));
        EXPECT_EQ(0, number); // absent numbers read as 0
        EXPECT_EQ(0u, value);
    }
    EXPECT_EQ("3", value("Drw Mru", "MruDepth"));
    EXPECT_EQ("first", value("Drw Mru", "MruString000"));
    EXPECT_EQ("7", value("Drw Mru", "MruShort000"));
    EXPECT_EQ("4000000000", value("Drw Mru", "MruLong000"));
    EXPECT_EQ("third", value("Drw Mru", "MruString001"));
    EXPECT_EQ("0", value("Drw Mru", "MruShort001"));
    EXPECT_EQ("0", value("Drw Mru", "MruLong001"));
    // The old text at index 2 is emptied, so it does not come back as a second "third".
    EXPECT_EQ("", value("Drw Mru", "MruString002"));
    // Saving touches only the indexes within the depth, 0 to 2 here; a key beyond it keeps its
    // text.
    EXPECT_EQ("beyond the depth", value("Drw Mru", "MruString003"));
    Mru again("Drw Mru", 10);
    EXPECT_EQ((Texts{"first", "third"}), TextsOf(again));
}

TEST_F(MruTest, ANewListKeepsItsDepthAndSavesIt) {
    {
        Mru list("Files", 4);
        EXPECT_EQ(4, list.MruDepthGet());
        EXPECT_EQ(0, list.MruItemCountGet());
        list.MruAdd("/home/user/a.sch", 0, 0);
        list.MruAdd("/home/user/b.sch", 0, 0);
    }
    EXPECT_EQ("4", value("Files", "MruDepth"));
    EXPECT_EQ("/home/user/b.sch", value("Files", "MruString000"));
    EXPECT_EQ("/home/user/a.sch", value("Files", "MruString001"));
    // Two of the four places are used. For an unused place that had no key before, saving adds
    // none, not even an empty one.
    EXPECT_EQ("<missing>", value("Files", "MruString002"));
    Mru again("Files", 10);
    EXPECT_EQ(4, again.MruDepthGet());
    EXPECT_EQ((Texts{"/home/user/b.sch", "/home/user/a.sch"}), TextsOf(again));
}

TEST_F(MruTest, AnUnnamedListTouchesNoFile) {
    {
        Mru list("", 5);
        list.MruAdd("x", 0, 0);
    }
    // The list is gone by now, so a save on destruction would already have made the file.
    std::ifstream in(base + "/zkstate.ini");
    EXPECT_FALSE(in.good());
}

TEST_F(MruTest, LongTextsAreReadCutTo127Characters) {
    const std::string longText(200, 'p');
    {
        Mru list("Long", 10);
        list.MruAdd(longText.c_str(), 0, 0);
        const char* text;
        ASSERT_EQ(1, list.MruGet(0, &text, nullptr, nullptr));
        // The list in memory holds all 200 characters; the cut to 127 shows only after the text
        // has been through the file.
        EXPECT_EQ(longText, text);
    }
    Mru again("Long", 10);
    EXPECT_EQ((Texts{std::string(127, 'p')}), TextsOf(again));
}

TEST_F(MruTest, AbsurdDepthsInTheFile) {
    struct Case {
        const char* depth;
        short expected;
    };
    // A depth that is no number reads as 0, and -4 is kept but lets nothing in. 99999 is held at
    // 32767, the largest short; simply cut to 16 bits it would turn into -31073.
    const Case cases[] = {{"0", 0}, {"-4", -4}, {"abc", 0}, {"2", 2}, {"99999", 32767}};
    for (const auto& c : cases) {
        state(std::string("[D]\nMruDepth = ") + c.depth + "\nMruString000 = one\n");
        Mru list("D", 10);
        EXPECT_EQ(c.expected, list.MruDepthGet()) << c.depth;
        EXPECT_EQ(c.expected > 0 ? 1 : 0, list.MruItemCountGet()) << c.depth;
        EXPECT_EQ(c.expected > 0 ? 1 : 0, list.MruAdd("two", 0, 0)) << c.depth;
    }
}

} // namespace
