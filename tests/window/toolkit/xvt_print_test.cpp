// The toolkit's printing: which records it takes, the page it reports, the print window as a
// drawing target, bands, and the order of pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/foundation/paths/scratch_dir.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"

namespace {

// Each test gets its own scratch directory for printed files and a fresh record describing a page
// whose size in dots is easy to check.
class XvtPrint : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so that the argument strings and the array outlive SetUp for as long as the
        // application may refer to them.
        static char name[] = "zelkor";
        static char* arguments[] = {name, nullptr};
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        setenv("ZELKOR_PRINTER", "", 1);
        setenv("ZELKOR_PRINT_DIR", scratch.path.c_str(), 1);
        int32_t size = 0;
        record = xvt_print_create(&size);
        ASSERT_NE(nullptr, record);
        ASSERT_EQ(static_cast<int32_t>(sizeof(PRINT_RCD)), size);
        // Letter, no margins, 300 dots per inch: 3300 x 2550 dots.
        record->paperWidth = 215900;
        record->paperHeight = 279400;
        // Paper is measured in thousandths of a millimetre, 25400 to the inch: 279400 / 25400 = 11
        // inches, times 300 gives 3300 rows, and 215900 gives 8.5 inches or 2550 columns.
        record->resolution = 300;
    }
    void TearDown() override {
        // Banding is set on NULL_WIN and not on a print window, so it would stay on for the tests
        // that follow.
        xvt_vobj_set_attr(NULL_WIN, ATTR_PRINTER_BANDING, 0);
        xvt_print_destroy(record);
    }

    ScratchDir scratch;
    PRINT_RCD* record = nullptr;
};

TEST_F(XvtPrint, TheDefaultRecordPrintsToAPdfFile) {
    // The tag is compared as four bytes, without relying on a terminating zero.
    EXPECT_EQ(0, std::memcmp(record->magic, "ZKPR", 4));
    EXPECT_STREQ("", record->printer);
    EXPECT_STREQ("", record->file);
    EXPECT_EQ(1, xvt_print_is_valid(record));
    int32_t height = 0, width = 0, vres = 0, hres = 0;
    ASSERT_EQ(1, xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, record, &height, &width, &vres, &hres));
    EXPECT_EQ(3300, height);
    EXPECT_EQ(2550, width);
    EXPECT_EQ(300, vres);
    EXPECT_EQ(300, hres);
    EXPECT_EQ(0,
              xvt_app_escape(XVT_ESC_GET_PRINTER_INFO + 1, record, &height, &width, &vres, &hres));
    // The attributes answer the default record's page: a fresh one, at 600 dots per inch.
    EXPECT_EQ(600, xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_VRES));
    // 6000 rows at 600 dots per inch are 10 inches, a bound that both Letter and A4 pass.
    EXPECT_GT(xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_HEIGHT), 6000);
}

TEST_F(XvtPrint, RecordsThatAreNotWholeOrSoundAreRefused) {
    // Each case spoils one thing in an otherwise good record. The names are filled to the last
    // byte, leaving no terminating zero, and the two margins of half the paper's width add up to
    // exactly that width, leaving no room to print.
    const struct {
        const char* what;
        std::function<void(PRINT_RCD&)> spoil;
    } cases[] = {
        {"tag", [](PRINT_RCD& r) { r.magic[0] = 'X'; }},
        {"size", [](PRINT_RCD& r) { r.size = 12; }},
        {"printer name without its end",
         [](PRINT_RCD& r) { std::memset(r.printer, 'p', sizeof r.printer); }},
        {"file without its end", [](PRINT_RCD& r) { std::memset(r.file, 'f', sizeof r.file); }},
        {"no paper", [](PRINT_RCD& r) { r.paperWidth = 0; }},
        {"no resolution", [](PRINT_RCD& r) { r.resolution = 0; }},
        {"negative margin", [](PRINT_RCD& r) { r.marginTop = -1; }},
        {"margins over the paper",
         [](PRINT_RCD& r) { r.marginLeft = r.marginRight = r.paperWidth / 2; }},
        {"orientation", [](PRINT_RCD& r) { r.landscape = 2; }},
        {"a printer that is not there", [](PRINT_RCD& r) { std::strcpy(r.printer, "Nowhere"); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that the faults do not add up and the fixture's record
        // stays good.
        PRINT_RCD spoilt = *record;
        c.spoil(spoilt);
        EXPECT_EQ(0, xvt_print_is_valid(&spoilt)) << c.what;
        int32_t height = 0, width = 0, vres = 0, hres = 0;
        EXPECT_EQ(0,
                  xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, &spoilt, &height, &width, &vres, &hres))
            << c.what;
        EXPECT_EQ(NULL_WIN, xvt_print_create_win(&spoilt, "spoilt")) << c.what;
    }
    EXPECT_EQ(0, xvt_print_is_valid(nullptr));
}

TEST_F(XvtPrint, APageTooLargeForTheToolkitsCoordinatesLowersTheResolution) {
    // A0 (841 x 1189 mm) at 1200 dots per inch would be 56173 dots high.
    record->paperWidth = 841000;
    record->paperHeight = 1189000;
    record->resolution = 1200;
    int32_t height = 0, width = 0, vres = 0, hres = 0;
    ASSERT_EQ(1, xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, record, &height, &width, &vres, &hres));
    // Coordinates are 16 bits wide, so 32767 is the largest height. Scaling 56173 rows down to
    // that gives about 700 dots per inch; the lower bound of 32000 checks that no more resolution
    // is given up than needed.
    EXPECT_LE(height, 32767);
    EXPECT_GT(height, 32000);
    EXPECT_LT(vres, 1200);
    EXPECT_EQ(vres, hres);
    // Landscape turns the page.
    record->paperWidth = 215900;
    record->paperHeight = 279400;
    record->resolution = 300;
    // The paper's width and height stay as they were; the flag alone swaps the reported sizes.
    record->landscape = 1;
    ASSERT_EQ(1, xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, record, &height, &width, &vres, &hres));
    EXPECT_EQ(2550, height);
    EXPECT_EQ(3300, width);
}

TEST_F(XvtPrint, ThePrintWindowIsATargetOfThePagesSize) {
    const WINDOW win = xvt_print_create_win(record, "Target");
    ASSERT_NE(NULL_WIN, win);
    EXPECT_EQ(W_PRINT, xvt_vobj_get_type(win));
    // One print window at a time.
    EXPECT_EQ(NULL_WIN, xvt_print_create_win(record, "Second"));
    RCT client{};
    ASSERT_NE(nullptr, xvt_vobj_get_client_rect(win, &client));
    EXPECT_EQ(3300, client.bottom);
    EXPECT_EQ(2550, client.right);
    RCT clip{};
    // The result 0 says that no clip is set, yet the rectangle is filled in with the whole page.
    EXPECT_EQ(0, xvt_dwin_get_clip(win, &clip));
    EXPECT_EQ(3300, clip.bottom);
    // No page is open yet: no band, no page to close.
    EXPECT_EQ(nullptr, xvt_print_get_next_band());
    EXPECT_EQ(0, xvt_print_close_page(record));
    xvt_vobj_destroy(win);
    // A job without a page writes no file.
    EXPECT_FALSE(std::filesystem::exists(scratch.path + "/Target.pdf"));
    // With the print window gone there is no job to open a page in.
    EXPECT_EQ(0, xvt_print_open_page(record));
}

TEST_F(XvtPrint, APageIsOneBandOrStripsOf1024Rows) {
    const WINDOW win = xvt_print_create_win(record, "Bands");
    ASSERT_NE(NULL_WIN, win);
    ASSERT_EQ(1, xvt_print_open_page(record));
    EXPECT_EQ(0, xvt_print_open_page(record)) << "a page is open";
    const RCT* band = xvt_print_get_next_band();
    ASSERT_NE(nullptr, band);
    EXPECT_EQ(0, band->top);
    EXPECT_EQ(3300, band->bottom);
    EXPECT_EQ(2550, band->right);
    EXPECT_EQ(nullptr, xvt_print_get_next_band());
    ASSERT_EQ(1, xvt_print_close_page(record));

    // Switched between two pages of one job: the next page opened is handed out in strips.
    xvt_vobj_set_attr(NULL_WIN, ATTR_PRINTER_BANDING, 1);
    EXPECT_EQ(1, xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_BANDING));
    ASSERT_EQ(1, xvt_print_open_page(record));
    // Room for one strip more than expected, so that a surplus strip shows up in the count.
    int tops[5] = {};
    int count = 0;
    while (const RCT* strip = xvt_print_get_next_band()) {
        // Ends the test before a write past tops, and also if the bands should go on without end.
        ASSERT_LT(count, 5);
        tops[count++] = strip->top;
        // Strips start at 0, 1024, 2048 and 3072. The last would reach 4096 but is cut at the
        // page's end, 3300, and so has 228 rows.
        EXPECT_EQ(std::min(strip->top + 1024, 3300), strip->bottom);
    }
    EXPECT_EQ(4, count);
    EXPECT_EQ(3072, tops[3]);
    ASSERT_EQ(1, xvt_print_close_page(record));
    xvt_vobj_destroy(win);
    // Checked after the print window is destroyed, which ends the job; the file takes its name
    // from the job's title.
    EXPECT_TRUE(std::filesystem::exists(scratch.path + "/Bands.pdf"));
}

} // namespace
