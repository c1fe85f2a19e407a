/*
 * Checks how dates and times of day are formatted from the "intl" settings, and that the clock
 * reading is the calendar time. The fixture gives each of its tests an empty settings directory;
 * intl() writes a settings file there and drops the remembered settings, and date() and
 * timeOfDay() then format through a local buffer. The settings are read once and kept, so a new
 * file counts only after UtlIntlForget. Times are built from local fields, so the expected texts
 * do not depend on the time zone.
 */
#include "foundation/utilities/utl_time.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/utilities/utl_time_p.h"

namespace {

// A local time as a calendar time.
int32_t Local(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    // std::tm counts years from 1900 and months from 0. With tm_isdst at -1, mktime works out
    // daylight saving itself; a fixed 0 would shift summer times by an hour in many zones.
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&tm));
}

// The settings file lives in a directory of the test's own, standing in for the executable's.
class UtlTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The order matters: the settings are looked up in the executable directory, so that is
        // set before IniInit. Forgetting comes last, so that nothing read by an earlier test
        // remains. TearDown undoes the steps in reverse.
        DirInit();
        DirStandardSet(eDirExecutable, dir.path().toUtf8().constData());
        IniInit();
        UtlIntlForget();
    }
    void TearDown() override {
        UtlIntlForget();
        IniExit();
        DirExit();
    }
    // Writes the settings file with these lines in section "intl".
    void intl(const std::string& lines) {
        const std::string path = dir.path().toStdString() + "/zk.ini";
        FILE* f = std::fopen(path.c_str(), "w");
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_NE(nullptr, f);
        std::fprintf(f, "[intl]\n%s\n", lines.c_str());
        std::fclose(f);
        UtlIntlForget();
    }
    std::string date(short form, int32_t time) {
        char out[1024];
        UtlDate(form, time, out, sizeof out);
        return out;
    }
    std::string timeOfDay(int32_t time) {
        char out[1024];
        UtlTime(time, out, sizeof out);
        return out;
    }
    QTemporaryDir dir;
};

// There is no settings file here, so these are the built-in formats: form 0 is the long date, form
// 1 the short one as yy/mm/dd.
TEST_F(UtlTimeTest, DefaultFormats) {
    EXPECT_EQ("Tuesday, July 14, 1998", date(0, Local(1998, 7, 14)));
    EXPECT_EQ("98/07/14", date(1, Local(1998, 7, 14)));
    EXPECT_EQ("05/10/03", date(1, Local(2005, 10, 3)));
    EXPECT_EQ("Sunday, January 1, 2006", date(0, Local(2006, 1, 1)));
}

struct FormatCase {
    const char* format;
    int year, month, day;
    const char* expected;
};

TEST_F(UtlTimeTest, DateTokens) {
    // Letters count in either case, and the length of a run picks the form: for July 14, 1998, d
    // gives 14, ddd Tue, mmm Jul. A single y is no token and is copied. A quote left open makes
    // the rest literal, and an empty format gives an empty date, not the default.
    const FormatCase cases[] = {
        {"'day' d", 1998, 7, 14, "day 14"},
        {"day d", 1998, 7, 14, "14ay 14"}, // the d of the word is a token
        {"MMM ddd yyyy", 1998, 7, 14, "Jul Tue 1998"},
        {"m/d/yy", 2005, 3, 4, "3/4/05"},
        {"mm.dd", 2005, 3, 4, "03.04"},
        {"YyYy-Mm-Dd", 2000, 12, 31, "2000-12-31"},
        {"mmmm dddd", 2000, 9, 13, "September Wednesday"},
        {"'it''s' y", 2000, 9, 13, "its y"}, // two quotes: literal off and on again
        {"'unclosed yyyy", 2000, 9, 13, "unclosed yyyy"},
        {"", 2000, 9, 13, ""},
    };
    for (const auto& c : cases) {
        intl(std::string("sShortDate = ") + c.format);
        EXPECT_EQ(c.expected, date(1, Local(c.year, c.month, c.day))) << c.format;
    }
}

struct TimeCase {
    const char* settings;
    int hour, minute, second;
    const char* expected;
};

TEST_F(UtlTimeTest, TimesOfDay) {
    // On the 12-hour clock 0 is shown as 12 and 13 as 1. With iTime = 1 the s2359 text follows at
    // any hour, hence "0:05:09pm", and setting it to nothing removes it. The hour has no leading
    // zero; minutes and seconds do.
    const TimeCase cases[] = {
        {"", 0, 5, 9, "12:05:09am"},
        {"", 11, 59, 59, "11:59:59am"},
        {"", 12, 0, 0, "12:00:00pm"},
        {"", 13, 0, 0, "1:00:00pm"},
        {"", 23, 1, 2, "11:01:02pm"},
        {"iTime = 1", 13, 0, 0, "13:00:00pm"},
        {"iTime = 1", 0, 5, 9, "0:05:09pm"},
        {"iTime = 1\ns2359 =", 9, 30, 0, "9:30:00"},
        {"sTime = .\ns1159 = AM\ns2359 = PM", 7, 8, 9, "7.08.09AM"},
        {"sTime = .\ns1159 = AM\ns2359 = PM", 19, 8, 9, "7.08.09PM"},
    };
    for (const auto& c : cases) {
        intl(c.settings);
        EXPECT_EQ(c.expected, timeOfDay(Local(2001, 6, 15, c.hour, c.minute, c.second)))
            << c.settings << " " << c.hour;
    }
}

TEST_F(UtlTimeTest, OutputRule) {
    const int32_t t = Local(1998, 7, 14);
    char out[64];
    std::memset(out, 'x', sizeof out);
    // The size includes the terminator, so 5 leaves four characters. Size 1 leaves an empty
    // string, 0 writes nothing at all, and -1 means no limit, so the caller must provide enough
    // room.
    UtlDate(1, t, out, 5);
    EXPECT_STREQ("98/0", out);
    std::memset(out, 'x', sizeof out);
    UtlDate(1, t, out, 0);
    EXPECT_EQ('x', out[0]);
    UtlDate(1, t, out, 1);
    EXPECT_STREQ("", out);
    UtlDate(0, t, out, -1);
    EXPECT_STREQ("Tuesday, July 14, 1998", out);
    UtlTime(Local(1998, 7, 14, 13, 0, 0), out, 4);
    EXPECT_STREQ("1:0", out);
    std::memset(out, 'x', sizeof out);
    UtlTime(t, out, 0);
    EXPECT_EQ('x', out[0]);
}

TEST_F(UtlTimeTest, SettingsAreReadOnce) {
    intl("sShortDate = yyyy");
    EXPECT_EQ("1998", date(1, Local(1998, 7, 14)));
    // A later change of the file is not seen by this process.
    const std::string path = dir.path().toStdString() + "/zk.ini";
    // Written directly, not through intl(), which would also drop the remembered settings. Had the
    // file been read again, the date would be "14".
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fputs("[intl]\nsShortDate = dd\n", f);
    std::fclose(f);
    EXPECT_EQ("1998", date(1, Local(1998, 7, 14)));
}

TEST_F(UtlTimeTest, LongSettingsAreCut) {
    // The format holds at most 63 characters.
    intl("sShortDate = " + std::string(70, '-') + "yy");
    // The cut removes seven dashes and the yy behind them, so no year appears.
    EXPECT_EQ(std::string(63, '-'), date(1, Local(1998, 7, 14)));
}

TEST(UtlTimeGet, IsTheCalendarTime) {
    // The clock may tick between the calls, so the result is held between two readings and not
    // compared with one.
    const int32_t before = static_cast<int32_t>(std::time(nullptr));
    const int32_t now = UtlTimeGet();
    const int32_t after = static_cast<int32_t>(std::time(nullptr));
    EXPECT_LE(before, now);
    EXPECT_GE(after, now);
}

} // namespace
