// The window fonts manager (control font, face map, catalogue, default font) and the window's
// font operations: sending the font to the toolkit, metrics and text widths.
#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/config/ini.h"
#include "foundation/containers/dictionary.h"
#include "foundation/containers/double_list.h"
#include "foundation/debug/dbg_trace.h"
#include "graphics/coords/win_coord_frame.h"
#include "graphics/fonts/win_font.h"
#include "graphics/fonts/win_font_p.h"
#include "window/toolkit/xvt_draw.h"
#include "window/win_window.h"

namespace {

// A face the map answers with; the map's entries point into these.
struct FaceEntry : DoubleListElement {
    char face[64];
};

struct FontManager {
    WinFont defaultFont{};
    XVT_FNTID controlFont = NULL_FNTID;
    WinFontProperties* catalogue = nullptr;
    Dictionary* faceMap = nullptr;
    DoubleList* faces = nullptr; // owns the faces the map points at
    int32_t hits = 0;
    int32_t additions = 0;
};

FontManager manager;

// The size of the font native controls use, in points.
enum : short { controlFontSize = 8, systemFontSize = 10 };

const char* const systemFace = "MS Sans Serif";
const char* const translationSection = "System Font Translations";

// The default face: the framework's own, then the typewriter faces, the last two being what
// Linux desktops install in their place.
const char* const defaultFaces[] = {"Zelkor", "Courier", "Courier New", "Liberation Mono",
                                    "DejaVu Sans Mono"};
const char* const noDefaultFace = "NoCourier";

// Copies a face name of at most 64 characters, cut to the capacity and always terminated.
void faceCopy(const char* source, char* destination, short capacity) {
    if (capacity < 1)
        return;
    const size_t length = strnlen(source, 64);
    const size_t count = length < static_cast<size_t>(capacity) ? length : capacity - 1;
    memmove(destination, source, count);
    destination[count] = 0;
}

// Replaces the field between the third and the fourth '/' of a native description (searching
// from its second character) with the escapement. 0 when the description has no such field or
// the result does not fit.
short escapementSet(char* desc, size_t capacity, int escapement) {
    const char* third = nullptr;
    int slashes = 0;
    for (const char* at = desc + 1; *at; ++at) {
        if (*at == '/' && ++slashes == 3) {
            third = at;
            break;
        }
    }
    if (!third)
        return 0;
    const char* fourth = strchr(third + 1, '/');
    const char* rest = fourth ? fourth : third + strlen(third);
    char result[256];
    const int written = snprintf(result, sizeof result, "%.*s%d%s",
                                 static_cast<int>(third + 1 - desc), desc, escapement, rest);
    if (written < 0 || static_cast<size_t>(written) >= capacity ||
        static_cast<size_t>(written) >= sizeof result)
        return 0;
    memcpy(desc, result, static_cast<size_t>(written) + 1);
    return 1;
}

uint32_t toolkitStyle(short style) {
    switch (style & (eWinFontStyleBold | eWinFontStyleItalic)) {
    case eWinFontStyleBold | eWinFontStyleItalic:
        return XVT_FS_BOLD | XVT_FS_ITALIC;
    case eWinFontStyleBold:
        return XVT_FS_BOLD;
    case eWinFontStyleItalic:
        return XVT_FS_ITALIC;
    default:
        return XVT_FS_NONE;
    }
}

} // namespace

// ---- The manager ----

short WinFontInit() {
    WinFontExit();
    manager.hits = 0;
    manager.additions = 0;

    // Eight points at the screen's resolution, bold.
    manager.controlFont = xvt_font_create();
    if (manager.controlFont) {
        xvt_font_set_family(manager.controlFont, "Helv");
        xvt_font_set_size(manager.controlFont, controlFontSize);
        xvt_font_set_style(manager.controlFont, XVT_FS_BOLD);
    }

    const char* face = "";
    manager.faceMap = new (std::nothrow) Dictionary();
    manager.faces = new (std::nothrow) DoubleList();
    if (!manager.faceMap || !manager.faces) {
        delete manager.faceMap;
        manager.faceMap = nullptr;
        delete manager.faces;
        manager.faces = nullptr;
        DbgTrace("WinFont", "Unable to initialize to collect cache fonts");
    }
    manager.catalogue = new (std::nothrow) WinFontProperties();
    if (manager.faceMap) {
        face = noDefaultFace;
        for (const char* candidate : defaultFaces) {
            if (manager.catalogue && manager.catalogue->NameFind(candidate)) {
                face = candidate;
                break;
            }
        }
    }

    WinFontSystemGet(&manager.defaultFont);
    faceCopy(face, manager.defaultFont.face, sizeof manager.defaultFont.face);
    // The user may set the default face, style and size.
    IniGetFont(eIniFileSettings, "System", "Font", &manager.defaultFont, &manager.defaultFont);
    return 1;
}

void WinFontExit() {
    delete manager.catalogue;
    manager.catalogue = nullptr;
    delete manager.faceMap;
    manager.faceMap = nullptr;
    delete manager.faces;
    manager.faces = nullptr;
    xvt_font_destroy(manager.controlFont);
    manager.controlFont = NULL_FNTID;
}

WinFontProperties* WinFontCatalogue() {
    return manager.catalogue;
}

XVT_FNTID WinFontControlGet() {
    return manager.controlFont;
}

void WinFontMapCounters(int32_t* hits, int32_t* additions) {
    if (hits)
        *hits = manager.hits;
    if (additions)
        *additions = manager.additions;
}

WinFont* WinFontDefaultGet(WinFont* font) {
    if (font)
        *font = manager.defaultFont;
    return font;
}

void WinFontFaceMap(const char* requested, char* face, short capacity) {
    if (!face || capacity < 1)
        return;
    if (!requested || !requested[0]) {
        face[0] = 0;
        return;
    }
    // Without a face map the names go to the toolkit as they are.
    if (!manager.faceMap) {
        faceCopy(requested, face, capacity);
        return;
    }
    if (const char* known = static_cast<const char*>(manager.faceMap->Find(requested))) {
        DbgTrace("WinFont", "Font '%s' mapped to '%s'", requested, known);
        ++manager.hits;
        faceCopy(known, face, capacity);
        return;
    }
    ++manager.additions;
    char translated[64];
    IniGetString(eIniFileSettings, translationSection, requested, requested, translated,
                 sizeof translated);
    char chosen[64];
    if (manager.catalogue && manager.catalogue->NameFind(translated))
        faceCopy(translated, chosen, sizeof chosen);
    else
        faceCopy(manager.defaultFont.face, chosen, sizeof chosen);
    faceCopy(chosen, face, capacity);
    FaceEntry* entry = new (std::nothrow) FaceEntry();
    if (!entry)
        return;
    faceCopy(chosen, entry->face, sizeof entry->face);
    if (!manager.faceMap->Insert(requested, entry->face)) {
        delete entry;
        return;
    }
    manager.faces->AttachAtTail(entry);
    DbgTrace("WinFont", "Font '%s' mapped to '%s' [add]", requested, entry->face);
}

// ---- The window's font ----

void WinWindow::WinFontStaleSet() {
    winFontStale = 1;
}

WinFont* WinWindow::WinFontGet(WinFont* font) {
    if (font)
        *font = winFont;
    return font;
}

void WinWindow::WinFontSet(WinFont* font) {
    if (!font)
        return;
    winFont = *font;
    WinFontApply();
}

void WinWindow::WinFontApply() {
    const WINDOW target = WinXvtGet();
    const bool stale = winToolsStale || winFontStale;

    if (winFont.opaque != winOpaqueSent || stale) {
        winOpaqueSent = winFont.opaque;
        DRAW_CTOOLS tools;
        if (xvt_dwin_get_draw_ctools(target, &tools)) {
            tools.opaque_text = winFont.opaque;
            xvt_dwin_set_draw_ctools(target, &tools);
        }
    }

    // Text is drawn in the font's colours; the tool's come back with the next shape.
    if (winFont.backColor != winColorSentBack || stale) {
        winColorSentBack = winFont.backColor;
        xvt_dwin_set_back_color(target, WinColorMap(winFont.backColor));
    }
    if (winFont.foreColor != winColorSentFore || stale) {
        winColorSentFore = winFont.foreColor;
        xvt_dwin_set_fore_color(target, WinColorMap(winFont.foreColor));
    }

    const bool unchanged = winFont.size == winFontSent.size &&
                           winFont.rotation == winFontSent.rotation &&
                           winFont.style == winFontSent.style &&
                           strncmp(winFont.face, winFontSent.face, sizeof winFont.face) == 0;
    if (winFontStale || !unchanged) {
        winFontSent = winFont;
        WinFont font = winFont;
        const WinCoordFrame& frame = *winFrameCurrent;
        font.size =
            static_cast<short>(WinQuotient(winFont.size, frame.fontMultiplier, frame.fontDivisor));
        winFontSizeDevice = font.size;

        // A face that fills all 64 characters is taken without its last one.
        char requested[64];
        faceCopy(winFont.face, requested, sizeof requested);
        WinFontFaceMap(requested, font.face, sizeof font.face);
        if (!font.face[0]) {
            faceCopy(systemFace, font.face, sizeof font.face);
            font.style = eWinFontStyleBold;
            font.size = static_cast<short>(
                WinQuotient(systemFontSize, frame.fontMultiplier, frame.fontDivisor));
        }
        if (font.size < 1)
            font.size = 1;

        xvt_dwin_set_font_family(target, font.face);
        xvt_dwin_set_font_size(target, font.size);
        xvt_dwin_set_font_style(target, toolkitStyle(font.style));

        // Every font is given its escapement, so an unrotated one writes 0.
        if (xvt_dwin_get_font_size_mapped(target) < 1) {
            DbgTrace("WinFont", "Font Rotate: Unable to force font mapping");
        } else {
            char desc[160];
            desc[0] = 0;
            if (!xvt_dwin_get_font_native_desc(target, desc, 128) || !desc[0]) {
                DbgTrace("WinFont", "Font Rotate: Unable to get native description");
            } else if (escapementSet(desc, sizeof desc, font.rotation * 10)) {
                xvt_dwin_set_font_native_desc(target, desc);
                xvt_dwin_get_font_size_mapped(target);
            }
        }
        DbgTrace("WinFont1", "Face: '%s'  Size: %d  Style: %d  Rotation: %d", font.face, font.size,
                 font.style, font.rotation);

        short leading = 0;
        short ascent = 0;
        short descent = 0;
        xvt_dwin_get_font_metrics(target, &leading, &ascent, &descent);
        winFontLeading = WinFrameDistToLogicalV(frame, leading);
        winFontAscent = WinFrameDistToLogicalV(frame, ascent);
        winFontDescent = WinFrameDistToLogicalV(frame, descent);
        winFontHeight = WinFrameDistToLogicalV(frame, leading + ascent + descent);
    }

    if (winDrawModeSent != M_COPY || winToolsStale) {
        winDrawModeSent = M_COPY;
        xvt_dwin_set_draw_mode(target, M_COPY);
    }
    winFontStale = 0;
}

void WinWindow::WinFontMetrics(int32_t* height, int32_t* leading, int32_t* ascent,
                               int32_t* descent) {
    if (height)
        *height = winFontHeight;
    if (leading)
        *leading = winFontLeading;
    if (ascent)
        *ascent = winFontAscent;
    if (descent)
        *descent = winFontDescent;
}

int32_t WinWindow::WinTextWidth(const char* text, short length) {
    if (!text || length == 0)
        return 0;
    WinFontApply();
    // Any negative length stands for the whole text, as -1 does.
    const short width = xvt_dwin_get_text_width(WinXvtGet(), text, length < 0 ? -1 : length);
    return WinFrameDistToLogicalH(*winFrameCurrent, width);
}
