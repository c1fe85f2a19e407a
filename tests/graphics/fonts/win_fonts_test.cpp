// Fonts with the faces of fonts-dejavu-core: the catalogue, the face map and its translation
// section, the default and system fonts, device sizes, rotation, metrics and text widths.
#include "tests/graphics/draw/draw_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/strings/str.h"
#include "graphics/fonts/win_font_p.h"
#include "tests/support/trace_recorder.h"

namespace {

// Follows a font from the name a caller asks for to what the target receives. A name goes through
// the translation section and the catalogue, falls back to the default face, and is remembered in
// the face map; the point size is scaled to a device size. The tests watch this through trace
// lines, the map's counters, the toolkit's counters and the target's own font. fontOf() builds the
// fonts, escapement() reads the rotation back, and the settings translate one name to an installed
// face and one to a missing face.
class WinFontsTest : public DrawTest {
protected:
    std::string settings() const override {
        return "[System Font Translations]\n"
               "Helvetica = DejaVu Serif\n"
               "Gone = No Such Face\n";
    }

    // Starting from the system font fills the other fields with known values, so a test varies
    // just the face and size.
    static WinFont fontOf(const char* face, short size = 10) {
        WinFont font;
        WinFontSystemGet(&font);
        snprintf(font.face, sizeof font.face, "%s", face);
        font.size = size;
        return font;
    }

    // The field of the target's native font description between the third and fourth '/'.
    std::string escapement() {
        // The buffer is zeroed, so a call that writes nothing leaves an empty text and the result
        // is "".
        char desc[256] = {};
        xvt_dwin_get_font_native_desc(win, desc, sizeof desc);
        std::string text = desc;
        size_t at = 0;
        // Each turn moves to the next '/', starting at the second character: in "a/b/c/900/d" the
        // positions are 1, 3 and 5. A missing '/' ends the loop early with npos.
        for (int i = 0; i < 3 && at != std::string::npos; ++i)
            at = text.find('/', at == 0 ? 1 : at + 1);
        if (at == std::string::npos)
            return "";
        // With no fourth '/', the field runs to the end of the text.
        const size_t end = text.find('/', at + 1);
        return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }

    // Lookups answered from the face map. Either pointer of WinFontMapCounters may be null when
    // that count is not wanted; additions() asks for the other one, the new entries.
    int32_t hits() {
        int32_t value = 0;
        WinFontMapCounters(&value, nullptr);
        return value;
    }
    int32_t additions() {
        int32_t value = 0;
        WinFontMapCounters(nullptr, &value);
        return value;
    }
};

TEST_F(WinFontsTest, ScreenResolutionIsNinetySixDotsPerInch) {
    // The size cases below are worked out for this resolution.
    ASSERT_EQ(96, window->WinResolutionHeightGet());
}

TEST_F(WinFontsTest, CatalogueListsScalableFamiliesSortedWithTheirStyles) {
    WinFontProperties* catalogue = WinFontCatalogue();
    ASSERT_NE(nullptr, catalogue);
    std::vector<std::string> names;
    // NameNext walks from the position NameReset sets and returns null after the last name.
    catalogue->NameReset();
    while (const char* name = catalogue->NameNext())
        names.push_back(name);
    ASSERT_GE(names.size(), 3u);
    // Neighbours are compared with the library's own StrCompare, and equal names are allowed.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(StrCompare(names[i - 1].c_str(), 64, names[i].c_str(), 64), 0)
            << names[i - 1] << " before " << names[i];

    // A successful NameFind, which ignores case, also makes the entry current, and the style
    // getters below answer for that entry.
    ASSERT_EQ(1, catalogue->NameFind("dejavu sans"));
    EXPECT_EQ(1, catalogue->StyleRegularGet());
    EXPECT_EQ(1, catalogue->StyleBoldGet());
    EXPECT_EQ(1, catalogue->StyleItalicGet()) << "the oblique face counts as italic";
    EXPECT_EQ(1, catalogue->StyleBoldItalicGet());
    EXPECT_EQ(1, catalogue->NameFind("DEJAVU SANS MONO"));
    EXPECT_EQ(0, catalogue->NameFind("No Such Face"));
    EXPECT_EQ(0, catalogue->NameFind(nullptr));

    // A new object has its own current entry, unset at first: getters return 0 and a setter
    // changes nothing. It still reports as many entries as the shared catalogue.
    WinFontProperties fresh;
    EXPECT_EQ(0, fresh.StyleRegularGet()) << "no current entry yet";
    fresh.StyleBoldSet();
    EXPECT_EQ(0, fresh.StyleBoldGet());
    EXPECT_EQ(catalogue->NumberOfElements(), fresh.NumberOfElements());
}

TEST_F(WinFontsTest, EntryNamesAreCutToThirtyOneCharacters) {
    // Reading the name as a C string also checks that the cut name is terminated.
    WinFontEntry entry("A Family Name Longer Than Thirty-One Characters");
    EXPECT_EQ("A Family Name Longer Than Thirt", std::string(entry.name));
}

TEST_F(WinFontsTest, DefaultFontIsATypewriterFaceAtTenPoints) {
    WinFont font;
    WinFontDefaultGet(&font);
    // This stays the expected name when none of the candidates is installed. Otherwise the first
    // installed one wins, so the order of the list matters.
    const char* expected = "NoCourier";
    for (const char* face :
         {"Zelkor", "Courier", "Courier New", "Liberation Mono", "DejaVu Sans Mono"}) {
        if (WinFontCatalogue()->NameFind(face)) {
            expected = face;
            break;
        }
    }
    EXPECT_STREQ(expected, font.face);
    EXPECT_EQ(10, font.size);
    EXPECT_EQ(0, font.style);
    EXPECT_EQ(0, font.rotation);
    EXPECT_EQ(0, font.opaque);
    EXPECT_EQ(WinColorSystemFore, font.foreColor);
    EXPECT_EQ(WinColorSystemBack, font.backColor);
}

TEST_F(WinFontsTest, SystemFontHasNoFace) {
    WinFont font;
    // The pattern makes a field that WinFontSystemGet leaves unset show up as a wrong value.
    memset(&font, 0x55, sizeof font);
    WinFontSystemGet(&font);
    EXPECT_STREQ("", font.face);
    EXPECT_EQ(10, font.size);
    EXPECT_EQ(0, font.rotation + font.style + font.opaque);
    EXPECT_EQ(WinColorSystemFore, font.foreColor);
    EXPECT_EQ(WinColorSystemBack, font.backColor);
}

TEST_F(WinFontsTest, TranslatedFaceIsUsedAndRememberedInTheFaceMap) {
    TraceRecorder trace;
    // Setting up the window may already have added faces, so additions are compared with the count
    // before.
    const int32_t addedBefore = additions();
    WinFont helvetica = fontOf("Helvetica");
    window->WinFontSet(&helvetica);
    // Another font in between makes the third call a real change, as setting an unchanged font
    // sends nothing. The three calls then give two additions and one hit.
    WinFont other = fontOf("DejaVu Sans");
    window->WinFontSet(&other);
    window->WinFontSet(&helvetica);

    EXPECT_EQ((std::vector<std::string>{"Font 'Helvetica' mapped to 'DejaVu Serif' [add]",
                                        "Font 'DejaVu Sans' mapped to 'DejaVu Sans' [add]",
                                        "Font 'Helvetica' mapped to 'DejaVu Serif'"}),
              trace.texts("WinFont"));
    EXPECT_EQ((std::vector<std::string>{"Face: 'DejaVu Serif'  Size: 8  Style: 0  Rotation: 0",
                                        "Face: 'DejaVu Sans'  Size: 8  Style: 0  Rotation: 0",
                                        "Face: 'DejaVu Serif'  Size: 8  Style: 0  Rotation: 0"}),
              trace.texts("WinFont1"));
    EXPECT_EQ(1, hits());
    EXPECT_EQ(addedBefore + 2, additions());
    char family[64] = {};
    // The toolkit hands out a font id that the caller has to destroy, which happens as soon as the
    // family is read.
    XVT_FNTID sent = xvt_dwin_get_font(win);
    xvt_font_get_family(sent, family, sizeof family);
    xvt_font_destroy(sent);
    EXPECT_STREQ("DejaVu Serif", family);
}

TEST_F(WinFontsTest, UnknownFacesFallBackToTheDefaultFace) {
    WinFont fallback;
    WinFontDefaultGet(&fallback);
    char face[64];
    WinFontFaceMap("Nowhere Grotesk", face, sizeof face);
    EXPECT_STREQ(fallback.face, face);
    WinFontFaceMap("Gone", face, sizeof face);
    EXPECT_STREQ(fallback.face, face) << "translated to a face that is not installed";
    // An installed face is found whatever its case, and the caller's spelling is kept.
    WinFontFaceMap("dejavu serif", face, sizeof face);
    EXPECT_STREQ("dejavu serif", face) << "installed under another case";
    WinFontFaceMap("", face, sizeof face);
    EXPECT_STREQ("", face);
}

TEST_F(WinFontsTest, EmptyFaceIsDrawnBoldAtTenPointsWhateverItsSize) {
    TraceRecorder trace;
    // The 30 points are ignored: the traced size 8 is the device size of 10 points.
    WinFont font = fontOf("", 30);
    window->WinFontSet(&font);
    EXPECT_EQ((std::vector<std::string>{"Face: 'MS Sans Serif'  Size: 8  Style: 1  Rotation: 0"}),
              trace.texts("WinFont1"));
    EXPECT_TRUE(trace.texts("WinFont").empty()) << "the empty face is not looked up";
}

// Scale and point size of a case, with the device size worked out at 96 dots per inch: size x 72 x
// numerator / denominator, plus 48, divided by 96. Adding half the divisor rounds to the nearest
// whole size.
struct SizeCase {
    short numerator;
    short denominator;
    short size;
    short device;
};

class WinFontSizeTest : public WinFontsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WinFontSizeTest, DeviceSizeFollowsTheScale) {
    const SizeCase& c = GetParam();
    // The scale is set before the recorder exists, because a new scale sends the font again and
    // would add a trace line of its own.
    window->WinScaleSet(c.numerator, c.denominator);
    TraceRecorder trace;
    WinFont font = fontOf("DejaVu Sans", c.size);
    window->WinFontSet(&font);
    // The target gets at least size 1, while winFontSizeDevice keeps the computed 0.
    const short sent = c.device < 1 ? 1 : c.device;
    EXPECT_EQ((std::vector<std::string>{"Face: 'DejaVu Sans'  Size: " + std::to_string(sent) +
                                        "  Style: 0  Rotation: 0"}),
              trace.texts("WinFont1"));
    EXPECT_EQ(c.device, window->winFontSizeDevice);
}

// At 1:2 the sum is (10 x 36 + 48) / 96, which is 4 in whole numbers.
INSTANTIATE_TEST_SUITE_P(Scales, WinFontSizeTest,
                         ::testing::Values(SizeCase{1, 1, 10, 8},  // (10 x 72 + 48) / 96
                                           SizeCase{2, 1, 10, 15}, // (10 x 144 + 48) / 96
                                           SizeCase{1, 2, 10, 4},
                                           SizeCase{1, 1, 0, 0})); // sent as 1

TEST_F(WinFontsTest, EscapementIsWrittenForEveryFont) {
    WinFont font = fontOf("DejaVu Sans", 12);
    font.rotation = 90;
    window->WinFontSet(&font);
    EXPECT_EQ("900", escapement());
    // The description counts in tenths of a degree, so 90 is written as 900. Going back to 0 must
    // be written too, or the text would stay turned.
    font.rotation = 0;
    window->WinFontSet(&font);
    EXPECT_EQ("0", escapement());
    font.rotation = 270;
    window->WinFontSet(&font);
    EXPECT_EQ("2700", escapement());
}

TEST_F(WinFontsTest, UnchangedFontIsNotSentAgain) {
    WinFont font = fontOf("DejaVu Sans", 12);
    window->WinFontSet(&font);
    xvtDrawCountersReset();
    window->WinFontSet(&font);
    const XvtDrawCounters& sent = xvtDrawCounters();
    EXPECT_EQ(0, sent.fontFamily + sent.fontSize + sent.fontStyle + sent.fontDesc);
    font.style = eWinFontStyleBold | eWinFontStyleItalic;
    window->WinFontSet(&font);
    // The reference shows the counters as they are now, so the 1 comes from this second change
    // alone.
    EXPECT_EQ(1, sent.fontStyle);
    EXPECT_EQ(XVT_FS_BOLD | XVT_FS_ITALIC, xvtDrawState(win)->font.style);
}

TEST_F(WinFontsTest, OpaqueFlagReachesTheTextTools) {
    WinFont font = fontOf("DejaVu Sans", 12);
    font.opaque = 1;
    window->WinFontSet(&font);
    DRAW_CTOOLS tools;
    ASSERT_NE(nullptr, xvt_dwin_get_draw_ctools(win, &tools));
    EXPECT_EQ(1, tools.opaque_text);
    font.opaque = 0;
    window->WinFontSet(&font);
    xvt_dwin_get_draw_ctools(win, &tools);
    EXPECT_EQ(0, tools.opaque_text);
}

TEST_F(WinFontsTest, MetricsAreTheDeviceMetricsInLogicalUnits) {
    WinFont font = fontOf("DejaVu Sans", 20);
    window->WinFontSet(&font);
    short leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    // A zero ascent would let the comparisons below pass without proving a conversion.
    ASSERT_GT(ascent, 0);
    int32_t height = 0, logicalLeading = 0, logicalAscent = 0, logicalDescent = 0;
    window->WinFontMetrics(&height, &logicalLeading, &logicalAscent, &logicalDescent);
    EXPECT_EQ(leading * 14, logicalLeading);
    EXPECT_EQ(ascent * 14, logicalAscent);
    EXPECT_EQ(descent * 14, logicalDescent);
    EXPECT_EQ((leading + ascent + descent) * 14, height);
    // Each result is optional, and asking for none is allowed.
    window->WinFontMetrics(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(WinFontsTest, TextWidthInLogicalUnits) {
    WinFont font = fontOf("DejaVu Sans", 12);
    window->WinFontSet(&font);
    const short device = xvt_dwin_get_text_width(win, "Width", -1);
    ASSERT_GT(device, 0);
    EXPECT_EQ(device * 14, window->WinTextWidth("Width", -1));
    // A length of 2 measures "Wi"; -1 measures the whole text.
    EXPECT_EQ(xvt_dwin_get_text_width(win, "Wi", 2) * 14, window->WinTextWidth("Width", 2));
    window->WinScaleSet(2, 1);
    // At 2:1 a device pixel is 1008 / 144 = 7 logical units. The device width is measured again,
    // since the scale has enlarged the font on the target.
    EXPECT_EQ(WinQuotient(xvt_dwin_get_text_width(win, "Width", -1), 1008, 144),
              window->WinTextWidth("Width", -1));
}

TEST_F(WinFontsTest, EmptyTextWidthSendsNoFont) {
    // With the font stale, any send would show in the counters. Empty and null text must return 0
    // before that point.
    window->WinFontStaleSet();
    xvtDrawCountersReset();
    EXPECT_EQ(0, window->WinTextWidth("Width", 0));
    EXPECT_EQ(0, window->WinTextWidth(nullptr, -1));
    const XvtDrawCounters& sent = xvtDrawCounters();
    EXPECT_EQ(0, sent.fontFamily + sent.fontSize + sent.fore + sent.back + sent.mode);
}

TEST_F(WinFontsTest, WithoutTheManagerNamesAreNotMapped) {
    // Without the manager there is no catalogue and no control font, and names pass through
    // unchanged, even one with a translation. WinFontInit brings it back with both map counters at
    // zero.
    WinFontExit();
    EXPECT_EQ(nullptr, WinFontCatalogue());
    EXPECT_EQ(NULL_FNTID, WinFontControlGet());
    char face[64];
    WinFontFaceMap("Helvetica", face, sizeof face);
    EXPECT_STREQ("Helvetica", face);
    ASSERT_EQ(1, WinFontInit());
    EXPECT_NE(nullptr, WinFontCatalogue());
    EXPECT_EQ(0, hits() + additions());
}

TEST_F(WinFontsTest, ControlFontIsBoldAtEightPoints) {
    // The id goes away with the manager, so it is not destroyed here, unlike one obtained from
    // xvt_dwin_get_font.
    XVT_FNTID control = WinFontControlGet();
    ASSERT_NE(NULL_FNTID, control);
    EXPECT_EQ(8, xvt_font_get_size(control));
    EXPECT_EQ(XVT_FS_BOLD, xvt_font_get_style(control));
}

} // namespace
