#include "foundation/profiler/prf.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/profiler/prf_p.h"
#include "foundation/utilities/utl_time.h"
#include "foundation/utilities/utl_time_p.h"
#include "support/trace_recorder.h"

namespace {

uint32_t fakeNow = 0;
uint32_t FakeClock() {
    return fakeNow;
}

const char header[] = "=========================  Zelkor Profile  =========================\n\n\n";
const char tableHeading[] = "    Function                           Hits      TimeIn    TimeTotal\n"
                            "    --------                           ----      ------    ---------\n"
                            "\n";

// The settings file lives in a directory of the test's own, standing in for the executable's,
// and the profiler runs on a clock the test moves.
class PrfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        base = dir.path().toStdString();
        report = base + "/profile.txt";
        DirInit();
        DirStandardSet(eDirExecutable, base.c_str());
        IniInit();
        UtlIntlForget();
        previous = PrfClockSet(FakeClock);
        fakeNow = 1000;
    }
    void TearDown() override {
        PrfExit();
        PrfClockSet(previous);
        IniExit();
        DirExit();
    }
    void settings(const std::string& lines) {
        std::ofstream(base + "/zk.ini") << "[prf]\n" << lines << "\n";
    }
    void enable(const std::string& more = "") { settings("file = " + report + "\n" + more); }
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The report's text from the "Errors" heading on: the date and time lines before it
    // depend on the moment of the run.
    std::string body() {
        const std::string text = read(report);
        const size_t errors = text.find("Errors\n");
        return errors == std::string::npos ? std::string() : text.substr(errors);
    }
    static std::string Entry(const std::string& name, const char* numbers) {
        std::string field = name;
        field.resize(32, '.');
        return "    " + field + "  " + numbers + "\n";
    }
    // Runs one region of `ms` milliseconds.
    void region(const char* name, uint32_t ms) {
        PrfInInternal(name);
        fakeNow += ms;
        PrfOutInternal();
    }
    QTemporaryDir dir;
    std::string base;
    std::string report;
    PrfClock previous = nullptr;
};

TEST_F(PrfTest, ReportByteForByte) {
    enable();
    PrfInit();
    EXPECT_EQ(1, PrfIsActive());
    // A (outer) runs 10 ms, then B inside it 30 ms, then A 10 ms more; C runs 50 ms twice.
    PrfInInternal("A");
    fakeNow += 10;
    PrfInInternal("B");
    fakeNow += 30;
    PrfOutInternal();
    fakeNow += 10;
    PrfOutInternal();
    region("C", 50);
    region("C", 50);
    const int32_t before = UtlTimeGet();
    PrfExit();
    const int32_t after = UtlTimeGet();

    // Grand total 150: A 20 in, 50 total; B 30; C 100.
    const std::string tables =
        std::string("Top 10 TimeIn Functions\n-----------------------\n\n") + tableHeading +
        Entry("C", "    2        66%        66%") + Entry("B", "    1        20%        20%") +
        Entry("A", "    1        13%        33%") + "\n\n\n" + "All Functions\n-------------\n\n" +
        tableHeading + Entry("A", "    1        13%        33%") +
        Entry("B", "    1        20%        20%") + Entry("C", "    2        66%        66%");
    const std::string text = read(report);
    bool matched = false;
    for (int32_t t = before; t <= after && !matched; ++t) {
        char date[1024];
        char time[1024];
        UtlDate(0, t, date, sizeof date);
        UtlTime(t, time, sizeof time);
        matched = text == std::string(header) + "Date: " + date + "\nTime: " + time + "\n" +
                              "\n\n" + "Errors\n------\n\n" + "\n\n" + tables;
    }
    EXPECT_TRUE(matched) << text;
    EXPECT_EQ(0, PrfIsActive());
}

TEST_F(PrfTest, NoFileDisablesProfiling) {
    TraceRecorder trace;
    settings("stack = 5");
    PrfInit();
    EXPECT_EQ(0, PrfIsActive());
    region("A", 5);
    PrfExit();
    EXPECT_FALSE(QDir(dir.path()).exists("profile.txt"));
    EXPECT_EQ(std::vector<std::string>{"No profiling output file specified. Profiling disabled."},
              trace.texts("prf"));
    // No settings file at all reads the same.
    QFile::remove(dir.path() + "/zk.ini");
    PrfInit();
    EXPECT_EQ(0, PrfIsActive());
}

TEST_F(PrfTest, StartFalseWritesAnEmptyReport) {
    enable("start = false");
    PrfInit();
    EXPECT_EQ(0, PrfIsActive());
    region("A", 5);
    PrfExit();
    EXPECT_EQ(std::string("Errors\n------\n\n\n\n") +
                  "Top 10 TimeIn Functions\n-----------------------\n\n" + tableHeading +
                  "\n\n\nAll Functions\n-------------\n\n" + tableHeading,
              body());
}

TEST_F(PrfTest, InitDeletesAnOldReport) {
    std::ofstream(report) << "old";
    enable();
    PrfInit();
    EXPECT_FALSE(QDir(dir.path()).exists("profile.txt"));
}

TEST_F(PrfTest, LongNamesShareTheirFirst31Characters) {
    enable();
    PrfInit();
    const std::string forty(40, 'n');
    region(forty.c_str(), 10);
    region((std::string(31, 'n') + "different").c_str(), 10);
    PrfExit();
    const std::string line = Entry(std::string(31, 'n'), "    2       100%       100%");
    const std::string text = body();
    EXPECT_NE(std::string::npos, text.find(line)) << text;
    EXPECT_EQ(std::string::npos, text.find(std::string(32, 'n')));
}

TEST_F(PrfTest, FullStackDropsEntriesAndAbsorbsTheirExits) {
    TraceRecorder trace;
    enable("stack = 2");
    PrfInit();
    PrfInInternal("A");
    fakeNow += 1;
    PrfInInternal("B");
    fakeNow += 2;
    PrfInInternal("C"); // dropped: its time goes to B
    fakeNow += 4;
    PrfInInternal("D"); // dropped too, reported only once
    fakeNow += 8;
    PrfOutInternal(); // absorbed
    PrfOutInternal(); // absorbed
    PrfOutInternal(); // B: 14 in
    fakeNow += 16;
    PrfOutInternal(); // A: 17 in, 31 total
    PrfExit();
    EXPECT_EQ(std::vector<std::string>{"Profiling stack has overflowed"}, trace.texts("prf"));
    const std::string text = body();
    EXPECT_EQ(0u, text.find("Errors\n------\n\n     Profiling stack has overflowed\n\n\n"));
    EXPECT_NE(std::string::npos, text.find(Entry("A", "    1        54%       100%")));
    EXPECT_NE(std::string::npos, text.find(Entry("B", "    1        45%        45%")));
    EXPECT_EQ(std::string::npos, text.find("    C."));
    EXPECT_EQ(std::string::npos, text.find("    D."));
}

TEST_F(PrfTest, StoreOfOneSlotPerBucketWrapsAndOverflows) {
    TraceRecorder trace;
    enable("store = 0");
    PrfInit();
    // "A" is 65: bucket 1. "a" is 97: bucket 1 too, so it takes slot 2, the next free one.
    // "_" is 95: bucket 31, the last slot; "?" is 63: bucket 31 as well, and with the last
    // slot taken it wraps to slot 0.
    region("A", 1);
    region("a", 1);
    region("_", 1);
    region("?", 1);
    // Fill the other 28 slots; then two more names find no slot.
    for (char c = 'B'; c < 'B' + 28; ++c) {
        const char name[3] = {'x', c, '\0'};
        region(name, 1);
    }
    region("overflow", 68);
    region("overflow2", 1);
    PrfExit();
    EXPECT_EQ(std::vector<std::string>{"Profile store has overflowed"}, trace.texts("prf"));
    const std::string text = body();
    // The lost frames still count in the grand total: 32 + 68 + 1 = 101 ms.
    EXPECT_NE(std::string::npos, text.find(Entry("A", "    1         0%         0%")));
    EXPECT_EQ(std::string::npos, text.find("    overflow"));
    const size_t all = text.find("All Functions");
    ASSERT_NE(std::string::npos, all);
    // All 32 slots are listed, by name as unsigned bytes: "?" (63), "A" (65), "_" (95), "a".
    EXPECT_LT(text.find("    ?.", all), text.find("    A.", all));
    EXPECT_LT(text.find("    A.", all), text.find("    _.", all));
    EXPECT_LT(text.find("    _.", all), text.find("    a.", all));
    size_t lines = 0;
    for (size_t at = text.find("%\n", all); at != std::string::npos;
         at = text.find("%\n", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(32u, lines);
}

TEST_F(PrfTest, UnmatchedEntryIsReported) {
    enable();
    PrfInit();
    PrfInInternal("outer");
    PrfInInternal("inner");
    fakeNow += 5;
    PrfExit();
    const std::string text = body();
    EXPECT_EQ(0u, text.find("Errors\n------\n\n"
                            "     PrfIn calls didn't match PrfOut calls.\n"
                            "     Top most function left was 'inner'\n\n"
                            "\n\n"))
        << text;
}

TEST_F(PrfTest, GrandTotalOfZeroDividesByOne) {
    enable();
    PrfInit();
    region("instant", 0);
    region("instant", 0);
    PrfExit();
    EXPECT_NE(std::string::npos, body().find(Entry("instant", "    2         0%         0%")));
}

TEST_F(PrfTest, LongRunsKeepTheirPercentages) {
    enable();
    PrfInit();
    // Eight hours: timeIn * 100 passes 32 bits.
    region("long", 8u * 3600u * 1000u);
    region("short", 8u * 3600u * 1000u);
    PrfExit();
    EXPECT_NE(std::string::npos, body().find(Entry("long", "    1        50%        50%")));
}

TEST_F(PrfTest, EmptyStackAndUnwritableReport) {
    enable("stack = 0");
    PrfInit();
    region("dropped", 1);
    PrfInInternal("x");
    PrfExit();
    // Stack 0: every entry is dropped and nothing is left open on the stack.
    EXPECT_EQ(0u, body().find("Errors\n------\n\n     Profiling stack has overflowed\n\n\n"));

    // A report in a directory that does not exist cannot be written.
    const std::string deep = base + "/" + std::string(200, 'd') + "/profile.txt";
    TraceRecorder trace;
    settings("file = " + deep);
    PrfInit();
    PrfExit();
    const std::vector<std::string> texts = trace.texts("prf");
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("Unable to open profiling output file '" + deep + "'", texts[0]);
}

struct SizeCase {
    const char* settings;
    const char* message; // null: set up without a message
    bool tables;
};

TEST_F(PrfTest, AbsurdSizes) {
    const SizeCase cases[] = {
        {"stack = -1", "Unable to initialize profiling stack", false},
        {"stack = 99999999999999999999", "Unable to initialize profiling stack", false},
        {"stack = 40000", "Unable to initialize profiling stack", false},
        {"stack = abc", nullptr, true}, // converts as 0: an empty stack
        {"store = -1000", "Unable to initialize profiling store", false},
        {"store = -99999999999", "Unable to initialize profiling store", false},
        {"store = -40", nullptr, true}, // -40 / 32 + 1 = 0 slots per bucket: an empty store
        {"stack = 1000\nstore = 100000", nullptr, true},
    };
    for (const auto& c : cases) {
        TraceRecorder trace;
        enable(c.settings);
        PrfInit();
        region("r", 3);
        PrfExit();
        const std::string text = body();
        ASSERT_FALSE(text.empty()) << c.settings;
        EXPECT_EQ(c.tables, text.find("All Functions") != std::string::npos) << c.settings;
        if (c.message) {
            EXPECT_EQ(std::vector<std::string>{c.message}, trace.texts("prf")) << c.settings;
        }
    }
}

TEST_F(PrfTest, ReportReplacesTheFileInOneStep) {
    enable();
    PrfInit();
    region("A", 1);
    // A file that appears at the path after start-up is replaced whole.
    std::ofstream(report) << std::string(10000, 'x');
    PrfExit();
    const std::string text = read(report);
    EXPECT_EQ(0u, text.find(header));
    EXPECT_EQ(std::string::npos, text.find('x'));
    // No temporary file is left beside it.
    EXPECT_EQ(QStringList{"profile.txt"}, QDir(dir.path()).entryList({"profile*"}, QDir::Files));
    struct stat st;
    ASSERT_EQ(0, stat(report.c_str(), &st));
    EXPECT_NE(0u, st.st_mode & S_IRUSR);
}

TEST_F(PrfTest, AfterExitEntriesAreIgnored) {
    enable();
    PrfInit();
    PrfExit();
    PrfInInternal("late");
    PrfOutInternal();
    EXPECT_EQ(0, PrfIsActive());
}

} // namespace
