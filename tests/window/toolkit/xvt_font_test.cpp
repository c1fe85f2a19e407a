/*
 * Checks fonts in three roles: as handles with their own properties, as the font a drawing target
 * holds, and as entries in the list of installed families. Text is drawn on a 200 x 200 pixmap and
 * its pixels are compared with the ascent, descent and width the toolkit reports, so measuring and
 * drawing must agree. Expected cells are derived from those metrics and not from fixed numbers.
 * The native description string ties the parts together, since it carries size, weight, rotation,
 * style and family in one text. The tests need the DejaVu fonts to be installed.
 */
#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/window/toolkit/xvt_pixels.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

using namespace xvt_pixels;

class XvtFont : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        pm = xvt_pmap_create(xvtScreenWindow(), XVT_PIXMAP_DEFAULT, 200, 200, nullptr);
        ASSERT_NE(NULL_WIN, pm);
        xvt_dwin_set_font_family(pm, "DejaVu Sans");
        xvt_dwin_set_font_size(pm, 12);
        // Comes after the family and size have been set, so that these two calls do not show up in
        // a test's counts.
        xvtDrawCountersReset();
    }
    void TearDown() override { xvt_pmap_destroy(pm); }

    COLOR at(int x, int y) const { return xvtPixmapImage(pm)->pixel(x, y) & 0xFFFFFFu; }
    // Matches the exact colour. Edge pixels of smooth text, blended between two colours, belong to
    // neither, and the tests use this to tell smooth text from hard-edged text.
    QRegion pixelsOf(COLOR color) const {
        QRegion region;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (at(x, y) == color)
                    region += QRect(x, y, 1, 1);
        return region;
    }
    QRegion drawn() const { return QRegion(QRect(0, 0, 200, 200)) - pixelsOf(white); }

    short ascent() const {
        short a = 0;
        xvt_dwin_get_font_metrics(pm, nullptr, &a, nullptr);
        return a;
    }
    short descent() const {
        short d = 0;
        xvt_dwin_get_font_metrics(pm, nullptr, nullptr, &d);
        return d;
    }
    std::string desc() const {
        char buf[128];
        EXPECT_EQ(1, xvt_dwin_get_font_native_desc(pm, buf, sizeof buf));
        return buf;
    }

    WINDOW pm = NULL_WIN;
};

TEST_F(XvtFont, HandlesKeepTheirPropertiesAndCopy) {
    XVT_FNTID font = xvt_font_create();
    xvt_font_set_family(font, "DejaVu Serif");
    xvt_font_set_size(font, 14);
    xvt_font_set_style(font, XVT_FS_BOLD | XVT_FS_ITALIC);
    char buf[64];
    EXPECT_EQ(1, xvt_font_get_family(font, buf, sizeof buf));
    EXPECT_STREQ("DejaVu Serif", buf);
    // A size of 7 leaves room for six characters and the closing zero. The name is cut to fit and
    // the call still answers 1; with no room at all, below, it answers 0.
    EXPECT_EQ(1, xvt_font_get_family(font, buf, 7));
    EXPECT_STREQ("DejaVu", buf);
    EXPECT_EQ(0, xvt_font_get_family(font, buf, 0));
    EXPECT_EQ(14, xvt_font_get_size(font));
    EXPECT_EQ(XVT_FS_BOLD | XVT_FS_ITALIC, xvt_font_get_style(font));
    EXPECT_EQ(14, xvt_font_map(font));

    XVT_FNTID copy = xvt_font_copy(font);
    // Changing the original after copying shows that the copy holds its own size and does not
    // refer back.
    xvt_font_set_size(font, 8);
    EXPECT_EQ(14, xvt_font_get_size(copy));

    // A target takes a copy; getting the font back gives another one.
    xvt_dwin_set_font(pm, copy);
    xvt_font_destroy(copy);
    XVT_FNTID back = xvt_dwin_get_font(pm);
    ASSERT_NE(NULL_FNTID, back);
    EXPECT_EQ(14, xvt_font_get_size(back));
    xvt_font_destroy(back);
    xvt_font_destroy(font);
    xvt_font_destroy(NULL_FNTID);
    EXPECT_EQ(0, xvt_font_get_size(NULL_FNTID));
    EXPECT_EQ(0, xvt_font_map(NULL_FNTID));
}

TEST_F(XvtFont, NativeDescriptionCarriesTheEscapementInItsFourthField) {
    xvt_dwin_set_font_style(pm, XVT_FS_BOLD);
    EXPECT_EQ("QT01/12/700/0/0/0/0/DejaVu Sans", desc());

    // What the framework does to rotate: replace the field between the third and fourth '/'.
    std::string d = desc();
    // Finds the slashes one after the other. In "QT01/12/700/0/..." they stand at 4, 7, 11 and 13,
    // so third is 11, fourth is 13, and the single character between them is replaced by 900.
    const size_t third = d.find('/', d.find('/', d.find('/', 1) + 1) + 1);
    const size_t fourth = d.find('/', third + 1);
    d.replace(third + 1, fourth - third - 1, "900");
    EXPECT_EQ(1, xvt_dwin_set_font_native_desc(pm, d.c_str()));
    EXPECT_EQ("QT01/12/700/900/0/0/0/DejaVu Sans", desc());
    EXPECT_EQ(12, xvt_dwin_get_font_size_mapped(pm));

    // Every field is read back; a family may hold '/'.
    EXPECT_EQ(1, xvt_dwin_set_font_native_desc(pm, "QT01/9/400/-450/1/1/1/A/B"));
    // The family is the last field and takes the rest of the string, slash included. The three
    // flags before it come back as italic, underline and strikeout, and weight 400 as not bold.
    XVT_FNTID font = xvt_dwin_get_font(pm);
    char family[16];
    xvt_font_get_family(font, family, sizeof family);
    EXPECT_STREQ("A/B", family);
    EXPECT_EQ(9, xvt_font_get_size(font));
    EXPECT_EQ(XVT_FS_ITALIC | XVT_FS_UNDERLINE | XVT_FS_STRIKEOUT, xvt_font_get_style(font));
    xvt_font_destroy(font);

    // What is not a description changes nothing.
    const std::string before = desc();
    // In turn: an empty string, a prefix without fields, a size that is no number, a wrong prefix,
    // one field too few, and a size out of range. Each must leave the font exactly as it was.
    for (const char* bad : {"", "QT01/", "QT01/x/400/0/0/0/0/F", "XX01/9/400/0/0/0/0/F",
                            "QT01/9/400/0/0/0/F", "QT01/99999/400/0/0/0/0/F"})
        EXPECT_EQ(0, xvt_dwin_set_font_native_desc(pm, bad)) << bad;
    EXPECT_EQ(0, xvt_dwin_set_font_native_desc(pm, nullptr));
    EXPECT_EQ(before, desc());

    char small[8];
    EXPECT_EQ(1, xvt_dwin_get_font_native_desc(pm, small, sizeof small));
    EXPECT_STREQ("QT01/9/", small);

    // Nine set calls: the one with 900, the one with A/B, the six bad strings and the null. Calls
    // that are turned down are counted as well.
    const XvtDrawCounters& sent = xvtDrawCounters();
    EXPECT_EQ(1, sent.fontStyle);
    EXPECT_EQ(9, sent.fontDesc);
}

TEST_F(XvtFont, SizesArePointsAtTheScreenResolution) {
    const int dpi = static_cast<int>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_VRES));
    ASSERT_GT(dpi, 0);
    s_xvt_font font;
    font.family = "DejaVu Sans";
    font.size = 12;
    // Points become pixels by size * dpi / 72, and adding 36 rounds to the nearest. At 100 dpi, 12
    // points give 1236 / 72 = 17; at 300 dpi they give exactly 50.
    EXPECT_EQ((12 * dpi + 36) / 72, xvtFontQFont(font, dpi).pixelSize());
    EXPECT_EQ(50, xvtFontQFont(font, 300).pixelSize());
    // Smoothing is left to the desktop's font settings.
    EXPECT_EQ(0, xvtFontQFont(font, dpi).styleStrategy() & QFont::NoAntialias);

    // Metrics grow with the size; widths add up.
    short leading = -1, a12 = 0, d12 = 0;
    xvt_dwin_get_font_metrics(pm, &leading, &a12, &d12);
    EXPECT_GE(leading, 0);
    EXPECT_GT(a12, 0);
    EXPECT_GT(d12, 0);
    const short w12 = xvt_dwin_get_text_width(pm, "Sample Text", -1);
    xvt_dwin_set_font_size(pm, 24);
    // The size has doubled, but the test asks for growth by more than half, which leaves room for
    // rounding in the font's metrics.
    EXPECT_GT(ascent(), a12 + a12 / 2);
    EXPECT_GT(xvt_dwin_get_text_width(pm, "Sample Text", -1), w12 + w12 / 2);
    EXPECT_EQ(xvt_dwin_get_text_width(pm, "Sample", -1),
              xvt_dwin_get_text_width(pm, "Sample Text", 6));
    // A length beyond the end of the string stops at its closing zero, so 20 measures the same two
    // characters as 2.
    EXPECT_EQ(xvt_dwin_get_text_width(pm, "ab", 2), xvt_dwin_get_text_width(pm, "ab", 20));
    EXPECT_EQ(0, xvt_dwin_get_text_width(pm, "ab", 0));
    EXPECT_EQ(0, xvt_dwin_get_text_width(pm, nullptr, 3));

    // A size below 1 cannot be mapped.
    xvt_dwin_set_font_size(pm, 0);
    EXPECT_LT(xvt_dwin_get_font_size_mapped(pm), 1);
}

TEST_F(XvtFont, TextStandsOnItsBaseline) {
    DRAW_CTOOLS tools{};
    xvt_dwin_get_draw_ctools(pm, &tools);
    tools.fore_color = red;
    xvt_dwin_set_draw_ctools(pm, &tools);
    // The letters are chosen for their shape: H reaches up from the baseline and g hangs below it,
    // so both sides of row 50 are tested.
    const short width = xvt_dwin_get_text_width(pm, "Hxg", -1);
    xvt_dwin_draw_text(pm, 20, 50, "Hxg", -1);
    const QRect glyphs = drawn().boundingRect();
    EXPECT_GE(glyphs.left(), 20);
    EXPECT_LE(glyphs.right(), 20 + width);
    EXPECT_GE(glyphs.top(), 50 - ascent());
    EXPECT_LE(glyphs.top(), 50 - ascent() / 2); // the H reaches well above the baseline
    EXPECT_GE(glyphs.bottom(), 50);             // the g goes below it
    EXPECT_LT(glyphs.bottom(), 50 + descent());

    // Copied text is smooth: its edges blend the fore colour into the background.
    EXPECT_FALSE(pixelsOf(red).isEmpty());
    EXPECT_FALSE((drawn() - pixelsOf(red)).isEmpty());

    // Text in exclusive-or is exact: on white, every pixel it touches takes the fore colour.
    xvtPixmapImage(pm)->fill(Qt::white);
    // Drawn in red, this mode turns white into 0xFFFFFF ^ 0x00FFFF, which is red again. Blended
    // edge pixels would give other colours, so their absence shows that the text is drawn without
    // smoothing.
    xvt_dwin_set_draw_mode(pm, M_XOR);
    xvt_dwin_draw_text(pm, 20, 50, "Hxg", -1);
    EXPECT_FALSE(pixelsOf(red).isEmpty());
    EXPECT_TRUE((drawn() - pixelsOf(red)).isEmpty());
}

TEST_F(XvtFont, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    DRAW_CTOOLS tools{};
    xvt_dwin_get_draw_ctools(pm, &tools);
    tools.fore_color = red;
    tools.back_color = blue;
    tools.opaque_text = 1;
    xvt_dwin_set_draw_ctools(pm, &tools);
    const short width = xvt_dwin_get_text_width(pm, "Opaque", -1);
    xvt_dwin_draw_text(pm, 10, 40, "Opaque", -1);
    const QRect cell(10, 40 - ascent(), width, ascent() + descent());
    // The exclusive-or of the two regions is empty only if they are the same: no white pixel left
    // inside the cell and none coloured outside it.
    EXPECT_TRUE((QRegion(cell) ^ drawn()).isEmpty());
    EXPECT_FALSE(pixelsOf(red).isEmpty());
    EXPECT_FALSE(pixelsOf(blue).isEmpty());

    // Transparent text leaves the background as it was.
    xvtPixmapImage(pm)->fill(Qt::white);
    tools.opaque_text = 0;
    xvt_dwin_set_draw_ctools(pm, &tools);
    xvt_dwin_draw_text(pm, 10, 40, "Opaque", -1);
    EXPECT_TRUE(pixelsOf(blue).isEmpty());
    EXPECT_FALSE(pixelsOf(red).isEmpty());
}

// A turned text turns about the top-left corner of its cell, which lies ascent above the start
// of an upright text's baseline: an opaque text fills exactly its turned cell.
TEST_F(XvtFont, EscapementTurnsTheCellAboutItsTopLeftCorner) {
    const std::string text = "Turned";
    const short width = xvt_dwin_get_text_width(pm, text.c_str(), -1);
    DRAW_CTOOLS tools{};
    xvt_dwin_get_draw_ctools(pm, &tools);
    tools.back_color = blue;
    tools.opaque_text = 1;
    xvt_dwin_set_draw_ctools(pm, &tools);
    const int a = ascent();
    const int cellHeight = ascent() + descent();
    // The middle of the pixmap, so that the cell has room whichever way it turns.
    const int x = 100;
    const int y = 100;
    // The corner that stays put is (x, y - a). At 900 the width runs upwards from it, so the top
    // becomes y - a - width and the two sizes swap. At 1800 the cell lies to the left and above,
    // at 2700 to the left with the text running down.
    const struct {
        const char* desc;
        QRect cell;
    } cases[] = {
        {"QT01/12/400/0/0/0/0/DejaVu Sans", QRect(x, y - a, width, cellHeight)},
        // Counter-clockwise: the text runs upwards, the cell right of its corner.
        {"QT01/12/400/900/0/0/0/DejaVu Sans", QRect(x, y - a - width, cellHeight, width)},
        {"QT01/12/400/1800/0/0/0/DejaVu Sans",
         QRect(x - width, y - a - cellHeight, width, cellHeight)},
        {"QT01/12/400/2700/0/0/0/DejaVu Sans", QRect(x - cellHeight, y - a, cellHeight, width)},
    };
    for (const auto& c : cases) {
        xvtPixmapImage(pm)->fill(Qt::white);
        ASSERT_EQ(1, xvt_dwin_set_font_native_desc(pm, c.desc));
        xvt_dwin_draw_text(pm, x, y, text.c_str(), -1);
        const QRect filled = pixelsOf(blue).boundingRect();
        // One pixel of slack on each side allows for rounding when the turned cell is filled.
        EXPECT_LE(std::abs(filled.left() - c.cell.left()), 1) << c.desc;
        EXPECT_LE(std::abs(filled.top() - c.cell.top()), 1) << c.desc;
        EXPECT_LE(std::abs(filled.right() - c.cell.right()), 1) << c.desc;
        EXPECT_LE(std::abs(filled.bottom() - c.cell.bottom()), 1) << c.desc;
    }
}

struct Catalogue {
    std::vector<std::pair<std::string, short>> families;
    std::vector<std::pair<int32_t, short>> styles;
    // A negative value means no limit.
    int stopAfter = -1;
};

short gatherFamily(const char* family, short scalable, intptr_t user) {
    auto* c = reinterpret_cast<Catalogue*>(user);
    c->families.emplace_back(family, scalable);
    // Answers 0 once enough families are gathered. With stopAfter at 1, the first call leaves one
    // entry, 1 < 1 is false, and the walk ends there.
    return c->stopAfter < 0 || static_cast<int>(c->families.size()) < c->stopAfter;
}

short gatherStyle(const char*, int32_t weight, short italic, intptr_t user) {
    reinterpret_cast<Catalogue*>(user)->styles.emplace_back(weight, italic);
    return 1;
}

TEST_F(XvtFont, CatalogueListsInstalledFamiliesAndTheirStyles) {
    Catalogue all;
    EXPECT_EQ(1, xvt_font_enum_families(gatherFamily, reinterpret_cast<intptr_t>(&all)));
    const auto found = std::find_if(all.families.begin(), all.families.end(),
                                    [](const auto& f) { return f.first == "DejaVu Sans"; });
    ASSERT_NE(all.families.end(), found);
    EXPECT_EQ(1, found->second);

    Catalogue dejavu;
    // The name is given in lower case, so the lookup must ignore case.
    EXPECT_EQ(
        1, xvt_font_enum_styles("dejavu sans", gatherStyle, reinterpret_cast<intptr_t>(&dejavu)));
    // Weights count as bold above 600, which separates regular at 400 from bold at 700 without
    // asking for exact values. The oblique styles must be reported as italic.
    const auto has = [&](bool bold, short italic) {
        return std::any_of(dejavu.styles.begin(), dejavu.styles.end(), [&](const auto& s) {
            return (s.first > 600) == bold && s.second == italic;
        });
    };
    EXPECT_TRUE(has(false, 0));
    EXPECT_TRUE(has(true, 0));
    EXPECT_TRUE(has(true, 1));
    EXPECT_TRUE(has(false, 1));

    // A callback answering 0 stops the walk.
    if (all.families.size() > 1) {
        Catalogue one;
        one.stopAfter = 1;
        // Stopping early is reported as 0, while a full walk gives 1. An unknown family, below,
        // still counts as a full walk, just with no styles to report.
        EXPECT_EQ(0, xvt_font_enum_families(gatherFamily, reinterpret_cast<intptr_t>(&one)));
        EXPECT_EQ(1u, one.families.size());
    }
    Catalogue none;
    EXPECT_EQ(
        1, xvt_font_enum_styles("No Such Family", gatherStyle, reinterpret_cast<intptr_t>(&none)));
    EXPECT_TRUE(none.styles.empty());
    EXPECT_EQ(0, xvt_font_enum_families(nullptr, 0));
}

} // namespace
