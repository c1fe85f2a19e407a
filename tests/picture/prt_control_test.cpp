// The printer set-up: its block, the page cache, the settings' rules and stored records.
#include "picture/prt_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/trace_recorder.h"
#include "tests/window/win_fixture.h"

namespace {

// Checks the printer control from the outside: the layout of its stored block, the page size it
// derives from paper, resolution and scale, the limits on its settings, and what becomes of a
// stored record when it is set again. Each test gets a fresh control between PrtInit and PrtExit.
// Most tests write into the control's toolkit record or a copy of its block, let the control take
// the change over and read the result through its getters. Where the route matters as well as the
// result, the "Prt" trace lines are compared.
class PrtControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument overwrites a value from the surroundings, so the tests do not depend
        // on the machine's own setting.
        setenv("ZELKOR_PRINTER", "", 1);
        PrtInit();
        control = std::make_unique<PrtControl>();
        ASSERT_EQ(1, control->PrtIsAvailable());
    }
    void TearDown() override {
        // The control has to go before PrtExit; left to the fixture's destructor it would be
        // destroyed after it.
        control.reset();
        PrtExit();
    }
    // Paper in micrometres, resolution in dots per inch, no margins.
    void paperSet(int32_t width, int32_t height, int32_t resolution) {
        // This is the control's own record, not a copy. Writing to it does not change the page the
        // getters report until PrtCacheUpdate has worked it out again.
        PRINT_RCD* record = control->PrtToolkitRecordGet();
        record->paperWidth = width;
        record->paperHeight = height;
        record->resolution = resolution;
        control->PrtCacheUpdate();
    }

    std::unique_ptr<PrtControl> control;
};

TEST_F(PrtControlTest, TheBlockIsTheHeaderFollowedByTheToolkitRecord) {
    int32_t size = 0;
    const PRINT_RCD* defaults = PrtDefaultRecordGet(&size);
    ASSERT_NE(nullptr, defaults);
    EXPECT_EQ(static_cast<int32_t>(sizeof(PRINT_RCD)), size);
    EXPECT_EQ(64 + size, control->PrtRecordSize());

    PrtRecord* copy = control->PrtRecordGet();
    ASSERT_NE(nullptr, copy);
    // Read as plain bytes, so that the test holds the offsets of a stored block and not just the
    // field names.
    const auto* bytes = reinterpret_cast<const unsigned char*>(copy);
    EXPECT_EQ(0, std::memcmp(bytes + 64, defaults, size));
    // The settings of a new control at their offsets: one copy, collated, every page of 1 to
    // 1, the range -1 to -1, no file, set-up in the job, scale 100.
    auto word = [&](int offset) { return int16_t(bytes[offset] | bytes[offset + 1] << 8); };
    // Each setting is 16 bits with the low byte first: 0xFF, 0xFF reads as -1, and 0x64, 0 as 100.
    // Moving a field would make blocks stored earlier unreadable.
    EXPECT_EQ(1, word(16));
    EXPECT_EQ(-1, word(18));
    EXPECT_EQ(-1, word(20));
    EXPECT_EQ(1, word(22));
    EXPECT_EQ(1, word(24));
    EXPECT_EQ(1, word(26));
    EXPECT_EQ(1, word(28));
    EXPECT_EQ(0, word(30));
    EXPECT_EQ(0, word(32));
    EXPECT_EQ(1, word(34));
    EXPECT_EQ(100, word(36));
    // The copy is the caller's.
    copy->prtCopies = 9;
    EXPECT_EQ(1, control->PrtDocCopiesGet());
    // The block is released with free, not delete.
    std::free(copy);
}

TEST_F(PrtControlTest, ThePageIsCachedInLogicalUnitsAtTheScale) {
    // Logical units are 1008 to the inch. 279400 micrometres are 11 inches, 6600 dots at 600 dpi,
    // and 6600 * 1008 / 600 = 11088. A smaller scale makes the page larger: at 50 it is 11088 *
    // 100 / 50 = 22176, at 33, taken as 32, 11088 * 100 / 32 = 34650.
    struct Case {
        int32_t width, height, resolution;
        short scale;
        int32_t pageHeight, pageWidth;
    } cases[] = {
        {215900, 279400, 600, 100, 11088, 8568}, // 6600 x 5100 dots
        {215900, 279400, 600, 50, 22176, 17136},
        // Half the scale is truncated: 33 works as 32.
        {215900, 279400, 600, 33, 34650, 26775},
        // A4, which the layout measures in whole points (595 x 842): 3508 x 2479 dots.
        {210000, 297000, 300, 100, 11786, 8329},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.resolution) + " dpi at " + std::to_string(c.scale));
        paperSet(c.width, c.height, c.resolution);
        // The scale is set after the cache was updated, and the page getters must follow it
        // without another update.
        control->PrtScaleSet(c.scale);
        EXPECT_EQ(c.pageHeight, control->PrtPageHeightGet());
        EXPECT_EQ(c.pageWidth, control->PrtPageWidthGet());
        // The resolution is the printer's own and does not change with the scale.
        EXPECT_EQ(c.resolution, control->PrtResolutionHeightGet());
        EXPECT_EQ(c.resolution, control->PrtResolutionWidthGet());
    }
}

TEST_F(PrtControlTest, APrinterThatDoesNotAnswerGivesTheDefaultsPage) {
    // A valid page is cached first, so that values left over from it would be noticed below.
    paperSet(215900, 279400, 600);
    // Recording starts only now because paperSet updates the cache too and would add its own trace
    // line.
    TraceRecorder traces;
    std::memcpy(control->PrtToolkitRecordGet()->magic, "XXXX", 4);
    control->PrtCacheUpdate();
    EXPECT_EQ((std::vector<std::string>{"Updating cached data",
                                        "... failed to retrieve from driver. Using defaults"}),
              traces.texts("Prt"));
    const int32_t resolution = xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_VRES);
    EXPECT_EQ(resolution, control->PrtResolutionHeightGet());
    // The scale of a new control is 100 and needs no place in the formula. Multiplying before the
    // integer division keeps the fraction from being lost early.
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_HEIGHT) * 1008 / resolution,
              control->PrtPageHeightGet());
}

TEST_F(PrtControlTest, TheScaleStaysBetween20And400) {
    EXPECT_EQ(20, control->PrtScaleMinGet());
    EXPECT_EQ(400, control->PrtScaleMaxGet());
    // Pairs of the scale set and the scale kept: a value out of range moves to the nearer limit
    // and is not refused.
    const short cases[][2] = {{10, 20}, {20, 20}, {150, 150}, {400, 400}, {500, 400}, {-3, 20}};
    for (const auto& c : cases) {
        control->PrtScaleSet(c[0]);
        EXPECT_EQ(c[1], control->PrtScaleGet()) << c[0];
    }
}

TEST_F(PrtControlTest, CollatingDecidesWhetherCopiesAreOfTheDocumentOrOfEachPage) {
    // The number is set once and outlives the change of collating. One of the two getters gives 3
    // and the other 1, so their product, the sheets for each page, stays 3.
    control->PrtCopiesSet(3);
    control->PrtCollateSet(1);
    EXPECT_EQ(3, control->PrtDocCopiesGet());
    EXPECT_EQ(1, control->PrtPageCopiesGet());
    control->PrtCollateSet(0);
    EXPECT_EQ(1, control->PrtDocCopiesGet());
    EXPECT_EQ(3, control->PrtPageCopiesGet());
}

TEST_F(PrtControlTest, AFileIsChosenOnlyWhereOneIsOffered) {
    // Offered and chosen as set, then as read back. The first case chooses a file where none is
    // offered, and the choice is dropped.
    const short cases[][4] = {{0, 1, 0, 0}, {1, 1, 1, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        control->PrtFileSet(c[0], c[1]);
        // -1 is none of the expected values, so an output that was never written shows.
        short offered = -1;
        short chosen = -1;
        control->PrtFileGet(&offered, &chosen);
        EXPECT_EQ(c[2], offered);
        EXPECT_EQ(c[3], chosen);
    }
    control->PrtPageSet(0, 2, 5, 1, 9);
    short all = -1;
    short last = -1;
    short highest = -1;
    // A null pointer leaves out a value the caller does not want.
    control->PrtPageGet(&all, nullptr, &last, nullptr, &highest);
    EXPECT_EQ(0, all);
    EXPECT_EQ(5, last);
    EXPECT_EQ(9, highest);
    control->PrtSetupInJobDisable();
    EXPECT_EQ(0, control->PrtSetupInJobGet());
    control->PrtSetupInJobEnable();
    EXPECT_EQ(1, control->PrtSetupInJobGet());
}

TEST_F(PrtControlTest, AStoredRecordComesBackWithItsSettingsAndASoundScale) {
    control->PrtCopiesSet(4);
    control->PrtPageSet(0, 2, 3, 1, 7);
    PrtRecord* stored = control->PrtRecordGet();
    ASSERT_NE(nullptr, stored);
    // 1000 lies beyond the limit of 400, as in a spoilt record.
    stored->prtScale = 1000;

    PrtControl other;
    TraceRecorder traces;
    EXPECT_EQ(1, other.PrtRecordSet(stored));
    // Freed before the settings are read, so the control must not lean on the caller's block.
    std::free(stored);
    // A stored scale out of range goes back to 100, unlike PrtScaleSet, which would stop at 400.
    // The result is still 1, since this does not count as a change of the printer.
    EXPECT_EQ(100, other.PrtScaleGet());
    // The stored copies are seen as document copies because collating is on by default.
    EXPECT_EQ(4, other.PrtDocCopiesGet());
    short first = 0;
    other.PrtPageGet(nullptr, &first, nullptr, nullptr, nullptr);
    EXPECT_EQ(2, first);
    const std::vector<std::string> lines = traces.texts("Prt");
    // front() and back() on an empty vector are undefined, so the test stops here if nothing was
    // traced.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Setting print record...", lines.front());
    EXPECT_EQ("... No modifications required", lines.back());
}

TEST_F(PrtControlTest, ARecordOfAPrinterThatIsGoneIsReplacedByTheDefaultOne) {
    PrtRecord* stored = control->PrtRecordGet();
    ASSERT_NE(nullptr, stored);
    // The toolkit's part follows the 64 bytes of the header.
    PRINT_RCD* part = reinterpret_cast<PRINT_RCD*>(reinterpret_cast<char*>(stored) + 64);
    std::strcpy(part->printer, "Gone Printer");
    // Different from the default's 600, so a record that was kept would show in the resolution
    // below.
    part->resolution = 72;
    stored->prtCopies = 2;

    TraceRecorder traces;
    // 0 means that the record was not taken as it stood; the control remains usable.
    EXPECT_EQ(0, control->PrtRecordSet(stored));
    std::free(stored);
    EXPECT_EQ("... Modified for installed printers", traces.texts("Prt").back());
    // The program's own settings stay; the printer is the default's again.
    EXPECT_EQ(2, control->PrtDocCopiesGet());
    int32_t size = 0;
    EXPECT_EQ(0, std::memcmp(PrtDefaultRecordGet(&size), control->PrtToolkitRecordGet(), size));
    // No PrtCacheUpdate is called here: setting a record has to renew the cached page data itself.
    EXPECT_EQ(600, control->PrtResolutionHeightGet());
}

TEST_F(PrtControlTest, TheDefaultRecordIsMadeAgainOnlyAfterARenewal) {
    int32_t size = 0;
    PRINT_RCD* record = PrtDefaultRecordGet(&size);
    ASSERT_NE(nullptr, record);
    // Written through the returned pointer into the shared default record. The next call still
    // shows 123, so it hands out the same contents instead of asking the printer again.
    record->resolution = 123;
    EXPECT_EQ(123, PrtDefaultRecordGet(&size)->resolution);
    PrtRenewSet();
    EXPECT_EQ(600, PrtDefaultRecordGet(&size)->resolution);
}

TEST_F(PrtControlTest, AvailabilityIsTraced) {
    // SetUp has already asked for the availability; a recorder made after it sees just the one
    // line of the call below.
    TraceRecorder traces;
    EXPECT_EQ(1, control->PrtIsAvailable());
    EXPECT_EQ((std::vector<std::string>{"PrtIsAvailable: True"}), traces.texts("Prt"));
}

} // namespace
