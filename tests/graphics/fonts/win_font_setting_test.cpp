// The default font set by key "Font" of section "System" in the settings file.
#include "tests/graphics/draw/draw_fixture.h"

#include <string>
#include <vector>

#include "graphics/fonts/win_font_p.h"
#include "tests/support/trace_recorder.h"

namespace {

// Runs the font manager with the "Font" key once filled and once empty, and checks that the
// default font, and the face unknown names fall back to, follow it.
class WinFontSettingTest : public DrawTest {
protected:
    std::string settings() const override {
        return "[System]\n"
               "Font = \"DejaVu Serif\" Bold 14\n";
    }
};

TEST_F(WinFontSettingTest, SettingChangesTheDefaultFont) {
    WinFont font;
    WinFontDefaultGet(&font);
    EXPECT_STREQ("DejaVu Serif", font.face);
    EXPECT_EQ(14, font.size);
    EXPECT_EQ(eWinFontStyleBold, font.style);
    // What the setting does not name stays as the default font has it.
    EXPECT_EQ(0, font.rotation);
    EXPECT_EQ(0, font.opaque);
    EXPECT_EQ(WinColorSystemFore, font.foreColor);
    EXPECT_EQ(WinColorSystemBack, font.backColor);
}

TEST_F(WinFontSettingTest, UnknownFacesAreDrawnWithTheConfiguredFace) {
    // The recorder is made before the font is set, so that it catches the one mapping line, marked
    // [add] as a new entry in the face map.
    TraceRecorder trace;
    WinFont font;
    WinFontSystemGet(&font);
    snprintf(font.face, sizeof font.face, "%s", "No Such Face");
    window->WinFontSet(&font);
    EXPECT_EQ(std::vector<std::string>{"Font 'No Such Face' mapped to 'DejaVu Serif' [add]"},
              trace.texts("WinFont"));
}

class WinFontNoSettingTest : public DrawTest {
protected:
    std::string settings() const override { return "[System]\nFont =\n"; }
};

TEST_F(WinFontNoSettingTest, EmptySettingKeepsTheTypewriterFace) {
    WinFont font;
    WinFontDefaultGet(&font);
    // Which face is chosen depends on the installed fonts, so the test asks just that it be in the
    // catalogue.
    EXPECT_EQ(1, WinFontCatalogue()->NameFind(font.face)) << font.face;
    EXPECT_EQ(10, font.size);
    EXPECT_EQ(0, font.style);
}

} // namespace
