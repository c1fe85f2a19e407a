// String resources through StrRes, StrResList and the "%r" conversion, read from the
// framework's own resources.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "foundation/strings/str.h"
#include "foundation/strings/str_format.h"
#include "task/tsk_resources.h"
#include "window/toolkit/xvt.h"

namespace {

// Keeps a resource context open around each test. A failed create in SetUp is a fatal failure, so
// googletest skips the test body but still runs TearDown.
class StrResTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, TskResContextCreate(nullptr)); }
    void TearDown() override { TskResContextRelease(nullptr); }
};

TEST_F(StrResTest, StrResCopiesTheFrameworksString) {
    char* name = StrRes(nullptr, 1110);
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("Zelkor", name);
    // StrRes hands out an allocated copy that the caller must free.
    std::free(name);
    EXPECT_EQ(nullptr, StrRes(nullptr, 1109)) << "a missing number gives null";
}

TEST_F(StrResTest, TheRConversionPrintsTheStringWithWidthAndPrecision) {
    char buffer[128];
    // 1110 exists and 1109 does not. "Zelkor" has six letters, so a width of 8 adds two blanks;
    // the missing string counts as empty, and a width of 4 gives four blanks.
    const struct {
        const char* format;
        short number;
        const char* expected;
    } cases[] = {
        {"[%r]", 1110, "[Zelkor]"}, {"[%8r]", 1110, "[  Zelkor]"}, {"[%-8r]", 1110, "[Zelkor  ]"},
        {"[%.3r]", 1110, "[Zel]"},  {"[%4r]", 1109, "[    ]"},
    };
    for (const auto& c : cases) {
        const int written = Strsprintf(buffer, c.format, static_cast<TskVezoModule*>(nullptr),
                                       static_cast<int>(c.number));
        EXPECT_STREQ(c.expected, buffer) << c.format;
        EXPECT_EQ(static_cast<int>(std::string(c.expected).size()) + 1, written) << c.format;
    }
}

TEST_F(StrResTest, StrResListKeepsTheStringsFoundWithTheirNumbers) {
    // Both bounds belong to the range: 1112 is expected as the last entry.
    SLIST list = StrResList(nullptr, 1109, 1112);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(3, xvt_slist_count(list)) << "1109 is missing and skipped";
    const char* expected[] = {"Zelkor", "System Services", "0.1"};
    const intptr_t numbers[] = {1110, 1111, 1112};
    int i = 0;
    // The count asserted above keeps i inside the two three-element arrays.
    for (SLIST_ELT elt = xvt_slist_get_first(list); elt; elt = xvt_slist_get_next(list, elt), ++i) {
        // Reset for each element, so a number left from the previous one cannot pass the check.
        intptr_t data = 0;
        EXPECT_STREQ(expected[i], xvt_slist_get(list, elt, &data));
        EXPECT_EQ(numbers[i], data);
    }
    xvt_slist_destroy(list);
}

} // namespace
