// Fonts: toolkit font handles, the font of a target, metrics and widths, and the catalogue of
// installed families. Sizes are points at the target's resolution (the screen's unless a target
// says otherwise); the QFont is sized in pixels so that it does not depend on the paint device.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_text_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

// A family name only counts when it can be asked for again in 8-bit characters.
bool latin1(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

// Copies text into buf, cut to max - 1 characters. 0 when there is no room at all.
short copyOut(const std::string& text, char* buf, short max) {
    if (!buf || max < 1)
        return 0;
    // One byte of max is kept for the terminator: with max 5, "Helvetica" is stored as "Helv". A
    // max of 1 stores an empty string and still returns 1, so the result does not tell whether the
    // text was cut.
    const size_t n = std::min(text.size(), static_cast<size_t>(max - 1));
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return 1;
}

// The order of the fields must match what parseDesc reads: size, weight, escapement, italic,
// underline, strikeout, family. A 12-point bold Arial becomes "QT01/12/700/0/0/0/0/Arial". Style
// bits other than these four are not written. The family is appended outside the fixed buffer, so
// its length does not matter.
std::string nativeDesc(const s_xvt_font& font) {
    char head[96];
    std::snprintf(head, sizeof head, "QT01/%d/%d/%d/%d/%d/%d/", font.size,
                  (font.style & XVT_FS_BOLD) ? 700 : 400, font.escapement,
                  (font.style & XVT_FS_ITALIC) ? 1 : 0, (font.style & XVT_FS_UNDERLINE) ? 1 : 0,
                  (font.style & XVT_FS_STRIKEOUT) ? 1 : 0);
    return head + font.family;
}

// Reads a native description; false when it is not one.
bool parseDesc(const char* desc, s_xvt_font* out) {
    // Past this test the tag's five characters are known to be there, so the numbers can be read
    // from desc + 5.
    if (!desc || std::strncmp(desc, "QT01/", 5) != 0)
        return false;
    const char* p = desc + 5;
    long values[6];
    for (long& value : values) {
        char* end = nullptr;
        value = std::strtol(p, &end, 10);
        // Each number needs at least one digit and a slash right after it. The range test lets the
        // size be cast to short below without loss.
        if (end == p || *end != '/' || value < SHRT_MIN || value > SHRT_MAX)
            return false;
        p = end + 1;
    }
    // The values are gathered in a local font, so a description that is refused leaves the
    // caller's font as it was.
    s_xvt_font font;
    font.size = static_cast<short>(values[0]);
    // Any weight from 600 up reads as bold, so the 700 that nativeDesc writes comes back as bold
    // and its 400 as regular.
    font.style = (values[1] >= 600 ? XVT_FS_BOLD : 0u) | (values[3] ? XVT_FS_ITALIC : 0u) |
                 (values[4] ? XVT_FS_UNDERLINE : 0u) | (values[5] ? XVT_FS_STRIKEOUT : 0u);
    font.escapement = static_cast<int>(values[2]);
    // The rest of the string is the family, slashes included. An empty rest selects the
    // application's font.
    font.family = p;
    *out = font;
    return true;
}

int screenDpi() {
    // The fallback to 96 keeps the result positive; mappedSize divides by it.
    const intptr_t dpi = xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_VRES);
    return dpi > 0 ? static_cast<int>(dpi) : 96;
}

// The size in points a font is drawn with at a resolution, 0 when it cannot be drawn.
short mappedSize(const s_xvt_font& font, int dpi) {
    // The size is tested here because xvtFontQFont raises sizes below 1 to 1 and would hide that
    // the font cannot be drawn.
    if (!xvtApp() || font.size < 1)
        return 0;
    // QFontInfo describes the font that was matched, not the one requested, so the answer can
    // differ from font.size.
    const QFontInfo info(xvtFontQFont(font, dpi));
    // Adding half the divisor rounds to the nearest point: 13 pixels at 96 dpi give (936 + 48) /
    // 96, which is 10.
    const int points = (info.pixelSize() * 72 + dpi / 2) / dpi;
    return static_cast<short>(std::clamp(points, 1, SHRT_MAX));
}

// Leading, ascent and descent of the metrics; zeros without metrics.
void storeMetrics(const QFontMetrics* metrics, short* leading, short* ascent, short* descent) {
    if (leading)
        *leading = metrics ? xvtClamp16(std::max(metrics->leading(), 0)) : 0;
    if (ascent)
        *ascent = metrics ? xvtClamp16(metrics->ascent()) : 0;
    if (descent)
        *descent = metrics ? xvtClamp16(metrics->descent()) : 0;
}

} // namespace

QFont xvtFontQFont(const s_xvt_font& font, int dpi) {
    QFont q = font.family.empty() ? QGuiApplication::font() : QFont(xvtText(font.family));
    const int size = std::max<int>(font.size, 1);
    // Points become pixels at 72 points to the inch, rounded to nearest: 10 points at 96 dpi give
    // (960 + 36) / 72, which is 13. The outer max keeps the size at 1 or more, as Qt does not
    // accept a pixel size of 0.
    q.setPixelSize(std::max(1, (size * dpi + 36) / 72));
    q.setBold((font.style & XVT_FS_BOLD) != 0);
    q.setItalic((font.style & XVT_FS_ITALIC) != 0);
    q.setUnderline((font.style & XVT_FS_UNDERLINE) != 0);
    q.setStrikeOut((font.style & XVT_FS_STRIKEOUT) != 0);
    return q;
}

int xvtDrawDpi(const XvtDrawState& state) {
    return state.dpi > 0 ? state.dpi : screenDpi();
}

const QFont& xvtDrawFont(XvtDrawState& state) {
    const int dpi = xvtDrawDpi(state);
    // The font is compared by value, so the setters only write state.font and the next call here
    // notices. fontMadeDpi starts at -1, which no resolution equals, so the first call builds the
    // font and takes serial 1, leaving 0 free to mean none.
    if (state.fontMadeDpi != dpi || !(state.fontMade == state.font)) {
        state.qfont = xvtFontQFont(state.font, dpi);
        state.metrics.emplace(state.qfont);
        state.fontMade = state.font;
        state.fontMadeDpi = dpi;
        ++state.fontSerial;
    }
    return state.qfont;
}

const QFontMetrics& xvtDrawMetrics(XvtDrawState& state) {
    // This call fills the optional metrics and must come before they are dereferenced.
    xvtDrawFont(state);
    return *state.metrics;
}

// ---- Font handles ----

XVT_FNTID xvt_font_create(void) {
    // The caller owns the new font and releases it with xvt_font_destroy; the same holds for
    // xvt_font_copy and xvt_dwin_get_font.
    return new s_xvt_font;
}

XVT_FNTID xvt_font_copy(XVT_FNTID font) {
    return font ? new s_xvt_font(*font) : nullptr;
}

void xvt_font_destroy(XVT_FNTID font) {
    delete font;
}

void xvt_font_set_family(XVT_FNTID font, const char* family) {
    if (font)
        font->family = family ? family : "";
}

short xvt_font_get_family(XVT_FNTID font, char* buf, short max) {
    return font ? copyOut(font->family, buf, max) : 0;
}

void xvt_font_set_size(XVT_FNTID font, short size) {
    // The size is stored unchecked. Below 1 it is drawn as 1 point, while xvt_font_map reports 0
    // for it.
    if (font)
        font->size = size;
}

short xvt_font_get_size(XVT_FNTID font) {
    return font ? font->size : 0;
}

void xvt_font_set_style(XVT_FNTID font, uint32_t style) {
    if (font)
        font->style = style;
}

uint32_t xvt_font_get_style(XVT_FNTID font) {
    return font ? font->style : 0;
}

short xvt_font_set_native_desc(XVT_FNTID font, const char* desc) {
    return font && parseDesc(desc, font) ? 1 : 0;
}

short xvt_font_get_native_desc(XVT_FNTID font, char* buf, short max) {
    return font ? copyOut(nativeDesc(*font), buf, max) : 0;
}

short xvt_font_map(XVT_FNTID font) {
    // A font handle belongs to no target, so it is mapped at the screen's resolution;
    // xvt_dwin_get_font_size_mapped uses the target's own.
    return font ? mappedSize(*font, screenDpi()) : 0;
}

short xvt_font_get_metrics(XVT_FNTID font, short* leading, short* ascent, short* descent) {
    if (!font || !xvtApp()) {
        // The outputs are set to zero on failure too, so a caller that ignores the result reads no
        // stale values.
        storeMetrics(nullptr, leading, ascent, descent);
        return 0;
    }
    const QFontMetrics metrics(xvtFontQFont(*font, screenDpi()));
    storeMetrics(&metrics, leading, ascent, descent);
    return 1;
}

// ---- The font of a target ----

void xvt_dwin_set_font(WINDOW win, XVT_FNTID font) {
    // The count goes up before the target is looked up, so calls with a dead handle or a null font
    // are counted as well. The other font setters of a target do the same.
    ++xvtDrawCounters().font;
    XvtDrawState* state = xvtDrawState(win);
    // The target keeps its own copy, so changing or destroying the handle later does not affect
    // it.
    if (state && font)
        state->font = *font;
}

XVT_FNTID xvt_dwin_get_font(WINDOW win) {
    const XvtDrawState* state = xvtDrawState(win);
    return state ? new s_xvt_font(state->font) : nullptr;
}

void xvt_dwin_set_font_family(WINDOW win, const char* family) {
    ++xvtDrawCounters().fontFamily;
    if (XvtDrawState* state = xvtDrawState(win))
        state->font.family = family ? family : "";
}

void xvt_dwin_set_font_size(WINDOW win, short size) {
    ++xvtDrawCounters().fontSize;
    if (XvtDrawState* state = xvtDrawState(win))
        state->font.size = size;
}

void xvt_dwin_set_font_style(WINDOW win, uint32_t style) {
    ++xvtDrawCounters().fontStyle;
    if (XvtDrawState* state = xvtDrawState(win))
        state->font.style = style;
}

short xvt_dwin_set_font_native_desc(WINDOW win, const char* desc) {
    ++xvtDrawCounters().fontDesc;
    XvtDrawState* state = xvtDrawState(win);
    // A refused description leaves the target's font unchanged, though the call has been counted.
    return state && parseDesc(desc, &state->font) ? 1 : 0;
}

short xvt_dwin_get_font_native_desc(WINDOW win, char* buf, short max) {
    const XvtDrawState* state = xvtDrawState(win);
    return state ? copyOut(nativeDesc(state->font), buf, max) : 0;
}

short xvt_dwin_get_font_size_mapped(WINDOW win) {
    const XvtDrawState* state = xvtDrawState(win);
    return state ? mappedSize(state->font, xvtDrawDpi(*state)) : 0;
}

void xvt_dwin_get_font_metrics(WINDOW win, short* leading, short* ascent, short* descent) {
    XvtDrawState* state = xvtDrawState(win);
    storeMetrics(state && xvtApp() ? &xvtDrawMetrics(*state) : nullptr, leading, ascent, descent);
}

short xvt_dwin_get_text_width(WINDOW win, const char* text, short len) {
    XvtDrawState* state = xvtDrawState(win);
    if (!state || !text || len == 0 || !xvtApp())
        return 0;
    // A negative len measures the whole string. Otherwise len is an upper limit and a terminator
    // ends the text earlier: "abc" with len 10 measures three characters.
    const size_t n = len < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(len));
    return xvtClamp16(xvtDrawMetrics(*state).horizontalAdvance(xvtText(text, static_cast<int>(n))));
}

// ---- The catalogue ----

short xvt_font_enum_families(XVT_FONT_FAMILY_PROC proc, intptr_t user) {
    if (!proc || !xvtApp())
        return 0;
    for (const QString& family : QFontDatabase::families()) {
        if (!latin1(family))
            continue;
        // The bytes live only for this round of the loop, so the callback must copy a name it
        // wants to keep.
        const QByteArray name = xvtBytes(family);
        // A callback that returns 0 stops the enumeration and makes the whole call return 0.
        if (!proc(name.constData(), QFontDatabase::isScalable(family) ? 1 : 0, user))
            return 0;
    }
    return 1;
}

short xvt_font_enum_styles(const char* family, XVT_FONT_STYLE_PROC proc, intptr_t user) {
    if (!proc || !family || !xvtApp())
        return 0;
    const QString wanted = xvtText(family);
    for (const QString& installed : QFontDatabase::families()) {
        // Case is ignored in the match, but the callback receives the installed spelling. Only the
        // first matching family is listed.
        if (installed.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray name = xvtBytes(installed);
        for (const QString& style : QFontDatabase::styles(installed)) {
            const int weight = QFontDatabase::weight(installed, style);
            // Oblique styles count as italic; the database's own italic test leaves them out.
            const short italic =
                QFontDatabase::font(installed, style, 12).style() != QFont::StyleNormal ? 1 : 0;
            if (!proc(name.constData(), weight, italic, user))
                return 0;
        }
        return 1;
    }
    // A family that is not installed is no failure: the result is 1 and the callback is never
    // called.
    return 1;
}
