// Fonts kept in the configuration files: the whole record read over a default and written back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "tests/foundation/config/ini_fixture.h"

namespace {

// Checks how a font record becomes one line of text and comes back: the text holds face, style and
// size, and a default record supplies what the text lacks. The tests build records with fontOf,
// pass them through IniSetFont or write the file by hand, read with IniGetFont and compare field
// by field with expectSame.
class IniFontTest : public IniTest {
protected:
    // Face, size and style vary; rotation, colours and the opaque flag are the same in every
    // record built here. A font read over such a default can therefore equal the written one
    // although the file holds only three of its properties.
    static WinFont fontOf(const char* face, short size, short style) {
        WinFont font;
        memset(&font, 0, sizeof font);
        snprintf(font.face, sizeof font.face, "%s", face);
        font.size = size;
        font.rotation = 90;
        font.style = style;
        font.foreColor = 0x01FF0000u;
        font.backColor = WinColorSystemBack;
        font.opaque = 1;
        return font;
    }
    // Compares fields rather than memory, so bytes behind the end of the face name or between
    // fields do not count.
    static void expectSame(const WinFont& expected, const WinFont& actual) {
        EXPECT_STREQ(expected.face, actual.face);
        EXPECT_EQ(expected.size, actual.size);
        EXPECT_EQ(expected.rotation, actual.rotation);
        EXPECT_EQ(expected.style, actual.style);
        EXPECT_EQ(expected.foreColor, actual.foreColor);
        EXPECT_EQ(expected.backColor, actual.backColor);
        EXPECT_EQ(expected.opaque, actual.opaque);
    }
};

TEST_F(IniFontTest, WrittenFontReadsBackOverAPlainDefault) {
    const WinFont arial = fontOf("Arial", 12, eWinFontStyleBold);
    ASSERT_EQ(1, IniSetFont(eIniFileSettings, "System", "Font", &arial));
    // The style words stand between the quoted face and the size; a plain font has none, as in the
    // 63 character case below.
    EXPECT_EQ("\"Arial\" Bold 12", get("System", "Font"));

    // Rotation, colours and the opaque flag are not kept in the file: they come from the default.
    const WinFont def = fontOf("Courier", 10, 0);
    WinFont out;
    // Filled with a pattern so that a field the call leaves alone shows up: a short would read
    // 0x5555, which is 21845, and match no expected value.
    memset(&out, 0x55, sizeof out);
    EXPECT_EQ(1, IniGetFont(eIniFileSettings, "System", "Font", &def, &out));
    expectSame(arial, out);

    const WinFont both = fontOf("Courier New", 9, eWinFontStyleBold | eWinFontStyleItalic);
    ASSERT_EQ(1, IniSetFont(eIniFileState, "Fonts", "Both", &both));
    // Bold comes before Italic, and the quotes keep the space inside the face name.
    EXPECT_EQ("\"Courier New\" Bold Italic 9", get("Fonts", "Both", eIniFileState));
    EXPECT_EQ(1, IniGetFont(eIniFileState, "Fonts", "Both", &def, &out));
    expectSame(both, out);

    // A face of 62 characters is read back; one of 63, which the record can hold, is written
    // but reads as the default's face.
    const WinFont longest = fontOf(std::string(62, 'F').c_str(), 7, 0);
    ASSERT_EQ(1, IniSetFont(eIniFileSettings, "System", "Font", &longest));
    EXPECT_EQ(1, IniGetFont(eIniFileSettings, "System", "Font", &def, &out));
    expectSame(longest, out);
    const WinFont tooLong = fontOf(std::string(63, 'F').c_str(), 7, 0);
    ASSERT_EQ(1, IniSetFont(eIniFileSettings, "System", "Font", &tooLong));
    EXPECT_EQ("\"" + std::string(63, 'F') + "\" 7", get("System", "Font"));
    EXPECT_EQ(1, IniGetFont(eIniFileSettings, "System", "Font", &def, &out));
    EXPECT_STREQ("Courier", out.face);
    // The size is still taken from the text when the face is not: the parts are read
    // independently.
    EXPECT_EQ(7, out.size);

    EXPECT_EQ(0, IniSetFont(eIniFileSettings, "System", "Font", nullptr));
    EXPECT_EQ(0, IniSetFont(eIniFileSettings, nullptr, "Font", &arial));
}

TEST_F(IniFontTest, MissingEntryGivesTheDefault) {
    const WinFont def = fontOf("Courier", 10, eWinFontStyleItalic);
    WinFont out;
    memset(&out, 0x55, sizeof out);
    // The result 0 only says that no entry was found; the output is filled with the default all
    // the same.
    EXPECT_EQ(0, IniGetFont(eIniFileSettings, "System", "Font", &def, &out)) << "no file";
    expectSame(def, out);

    // The key exists in another section and the section has another key, so both names have to
    // match.
    write(settings(), "[System]\nOther = \"Arial\" 12\n[Elsewhere]\nFont = \"Arial\" 12\n");
    memset(&out, 0x55, sizeof out);
    EXPECT_EQ(0, IniGetFont(eIniFileSettings, "System", "Font", &def, &out));
    expectSame(def, out);
    EXPECT_EQ(0, IniGetFont(eIniFileSettings, nullptr, "Font", &def, &out));
    expectSame(def, out);
}

// The entries all exist, so the result is 1 even for an empty or unreadable value: it reports that
// the entry was found, not that it made sense. In Unclosed the face has no closing quote and stays
// Courier, yet Bold and 14 are still picked up. In BoldOnly the style word counts in lower case
// too, and in Huge the size 123456789 is held at 32767, the largest short.
TEST_F(IniFontTest, MalformedValuesKeepWhatTheyDoNotName) {
    write(settings(), "[System]\n"
                      "Empty =\n"
                      "Garbage = ~~ size? none ~~\n"
                      "Unclosed = \"Arial Bold 14\n"
                      "TooLong = \"" +
                          std::string(63, 'L') +
                          "\" 8\n"
                          "BoldOnly = bold\n"
                          "Huge = \"Big\" 123456789\n");
    struct Case {
        const char* key;
        const char* face;
        short size;
        short style;
    };
    // The default is italic: a value can add bold, never take italic away.
    const Case cases[] = {
        {"Empty", "Courier", 10, eWinFontStyleItalic},
        {"Garbage", "Courier", 10, eWinFontStyleItalic},
        {"Unclosed", "Courier", 14, eWinFontStyleItalic | eWinFontStyleBold},
        {"TooLong", "Courier", 8, eWinFontStyleItalic},
        {"BoldOnly", "Courier", 10, eWinFontStyleItalic | eWinFontStyleBold},
        {"Huge", "Big", 32767, eWinFontStyleItalic},
    };
    const WinFont def = fontOf("Courier", 10, eWinFontStyleItalic);
    for (const Case& c : cases) {
        WinFont out;
        memset(&out, 0x55, sizeof out);
        EXPECT_EQ(1, IniGetFont(eIniFileSettings, "System", c.key, &def, &out)) << c.key;
        // Starts from the default, so rotation, colours and the opaque flag are expected unchanged
        // whatever the value says.
        WinFont expected = def;
        snprintf(expected.face, sizeof expected.face, "%s", c.face);
        expected.size = c.size;
        expected.style = c.style;
        // The checks sit inside expectSame, whose messages would not tell which entry failed
        // without this.
        SCOPED_TRACE(c.key);
        expectSame(expected, out);
    }
}

// The same record is default and output, so the default must not be overwritten before it has been
// used: the text names a face and a size only, and the italic has to survive from the record
// itself.
TEST_F(IniFontTest, ReadsOverTheDefaultInPlace) {
    write(settings(), "[System]\nFont = \"DejaVu Sans\" 11\n");
    WinFont font = fontOf("Courier", 10, eWinFontStyleItalic);
    EXPECT_EQ(1, IniGetFont(eIniFileSettings, "System", "Font", &font, &font));
    WinFont expected = fontOf("DejaVu Sans", 11, eWinFontStyleItalic);
    expectSame(expected, font);
}

} // namespace
