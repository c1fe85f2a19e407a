// The toolkit's drawing interface: draw tools, fonts, pixmaps, images and pictures, and the
// xvt_dwin_* operations that draw on a target. A target is a toolkit window (drawing goes into
// its backing image), a pixmap (its own image) or, while one is open on it, a picture.
//
// Pixel rules: coordinates are device pixels; a rectangle {top, left, bottom, right} covers the
// rows top..bottom-1 and the columns left..right-1, fills and outlines alike (outlines lie inside
// the shape). Lines leave out their end pixel. Nothing is antialiased.
#pragma once

#include <cstdint>

#include "window/toolkit/xvt.h"

// A colour 0x00RRGGBB. The top byte is ignored, so the framework's tagged colour values
// (0x07000000 black, 0x0BFFFFFF white) can be passed as they are.
typedef uint32_t COLOR;

// Patterns of pens and brushes. Pens know PAT_SOLID, PAT_HOLLOW and PAT_RUBBER (a hatch
// pattern on a pen draws solid); brushes all of them (PAT_RUBBER fills every other pixel).
// Hatch patterns and the rubber pattern leave the pixels between their lines as they were.
enum PAT_STYLE : int32_t {
    PAT_NONE = 0,
    PAT_HOLLOW = 1, // no outline, no fill
    PAT_SOLID = 2,
    PAT_HORZ = 3, // the six hatch patterns
    PAT_VERT = 4,
    PAT_FDIAG = 5, // diagonals falling to the right
    PAT_BDIAG = 6, // diagonals rising to the right
    PAT_CROSS = 7,
    PAT_DIAGCROSS = 8,
    PAT_RUBBER = 9 // the pattern pen: every other pixel, as rubber-band outlines are drawn
};

// Pen styles: dashes of 4 pixels with gaps of 2, dots of 1 with gaps of 2, and their mixes.
enum PEN_STYLE : int32_t { P_SOLID = 0, P_DASH = 1, P_DOT = 2, P_DASHDOT = 3, P_DASHDOTDOT = 4 };

// Draw modes: how the source combines with the pixels already there.
enum DRAW_MODE : int32_t {
    M_COPY = 0,
    M_OR = 1,
    // Exclusive-or: a black pen or brush inverts the pixels it covers, white leaves them, and
    // drawing the same shape twice restores them.
    M_XOR = 2,
    M_CLEAR = 3, // clears the bits the source has set
    M_NOT_COPY = 4,
    M_NOT_OR = 5,
    M_NOT_XOR = 6,
    M_NOT_CLEAR = 7
};

struct CPEN {
    int16_t width; // pixels; 0 and 1 both draw one pixel wide
    PAT_STYLE pat;
    PEN_STYLE style;
    COLOR color;
};

struct CBRUSH {
    PAT_STYLE pat;
    COLOR color;
};

// The drawing tools of a target.
struct DRAW_CTOOLS {
    CPEN pen;
    CBRUSH brush;
    DRAW_MODE mode;
    COLOR fore_color;  // the colour of text
    COLOR back_color;  // the colour behind opaque text
    short opaque_text; // 1: text paints the background colour behind its glyphs
};

// Font styles (bits).
enum : uint32_t {
    XVT_FS_NONE = 0,
    XVT_FS_BOLD = 1,
    XVT_FS_ITALIC = 2,
    XVT_FS_UNDERLINE = 4,
    XVT_FS_STRIKEOUT = 8
};

// An opaque font: family, size in points, style and escapement. Points are taken at the
// screen's reported vertical resolution (attribute 403).
struct s_xvt_font;
typedef s_xvt_font* XVT_FNTID;
#define NULL_FNTID ((XVT_FNTID)0)

// A toolkit image: pixels in memory, outside any drawing target.
typedef intptr_t XVT_IMAGE;
#define NULL_IMAGE ((XVT_IMAGE)0)
enum XVT_IMAGE_FORMAT : int32_t {
    XVT_IMAGE_NONE = 0,
    XVT_IMAGE_CL8 = 1, // 8-bit colour indices
    XVT_IMAGE_RGB = 2, // 24-bit colour
    XVT_IMAGE_MONO = 3 // one bit per pixel
};

// Pixmap types of xvt_pmap_create.
enum XVT_PIXMAP_TYPE : int32_t { XVT_PIXMAP_NONE = 0, XVT_PIXMAP_DEFAULT = 1 };

// ---- Fonts ----
// The native description of a font is a text of fields separated by '/':
//   "QT01/<size>/<weight>/<escapement>/<italic>/<underline>/<strikeout>/<family>"
// size in points, weight 100 to 900 (400 regular, 700 bold), escapement in tenths of a degree
// counter-clockwise (text is rotated by it), the three flags 0 or 1, the family last (it may hold
// '/' itself).
XVT_FNTID xvt_font_create(void);
XVT_FNTID xvt_font_copy(XVT_FNTID font); // a new font equal to the given one
void xvt_font_destroy(XVT_FNTID font);   // null is accepted
void xvt_font_set_family(XVT_FNTID font, const char* family);
// Copies the family, cut to max - 1 characters; answers 1, 0 for a null font or buffer.
short xvt_font_get_family(XVT_FNTID font, char* buf, short max);
void xvt_font_set_size(XVT_FNTID font, short size);
short xvt_font_get_size(XVT_FNTID font);
void xvt_font_set_style(XVT_FNTID font, uint32_t style);
uint32_t xvt_font_get_style(XVT_FNTID font);
// Replaces every property by those of a native description; 0 (and nothing changes) when the
// description is not one.
short xvt_font_set_native_desc(XVT_FNTID font, const char* desc);
short xvt_font_get_native_desc(XVT_FNTID font, char* buf, short max);
// Maps the font onto an installed one: the size in points it is drawn with, 0 when it cannot be
// mapped (no application, or a size below 1).
short xvt_font_map(XVT_FNTID font);
// Metrics in pixels at the screen's resolution; each pointer may be null. 0 when unmappable.
short xvt_font_get_metrics(XVT_FNTID font, short* leading, short* ascent, short* descent);

// The font catalogue: installed families and their styles. A family that scales freely (an
// outline font) counts as scalable: it stands for a TrueType family.
// Called once per family; returns 1 to go on, 0 to stop.
typedef short (*XVT_FONT_FAMILY_PROC)(const char* family, short scalable, intptr_t user);
// Called once per style of a family: its weight 100 to 900 (400 regular, 700 bold) and 1 for an
// italic or oblique style; returns 1 to go on, 0 to stop.
typedef short (*XVT_FONT_STYLE_PROC)(const char* family, int32_t weight, short italic,
                                     intptr_t user);
// Every installed family in the order of the font database. Answers 1 when the enumeration ran
// to its end, 0 when a callback stopped it or there is no application.
short xvt_font_enum_families(XVT_FONT_FAMILY_PROC proc, intptr_t user);
// Every style of one family (its name compared without regard to case), the same answers.
short xvt_font_enum_styles(const char* family, XVT_FONT_STYLE_PROC proc, intptr_t user);

// ---- Tools of a target ----
DRAW_CTOOLS* xvt_dwin_get_draw_ctools(WINDOW win, DRAW_CTOOLS* ctools);
void xvt_dwin_set_draw_ctools(WINDOW win, const DRAW_CTOOLS* ctools);
// What a new target starts with (solid black pen of width 1, solid white brush, copy mode,
// black on white, transparent text); returns ctools.
DRAW_CTOOLS* xvt_app_get_default_ctools(DRAW_CTOOLS* ctools);
void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen);
void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush);
void xvt_dwin_set_draw_mode(WINDOW win, DRAW_MODE mode);
void xvt_dwin_set_fore_color(WINDOW win, COLOR color);
void xvt_dwin_set_back_color(WINDOW win, COLOR color);

// The clip rectangle; null removes it. Drawing never leaves the clip.
void xvt_dwin_set_clip(WINDOW win, const RCT* rct);
// The clip rectangle into *rct: 1 when a clip is set, 0 when none is (rct is then the whole
// target, 0, 0, height, width). Null rct or target: 0, nothing stored.
short xvt_dwin_get_clip(WINDOW win, RCT* rct);

// ---- Shapes: outlined with the pen, filled with the brush ----
// Lines run from the pen position to the point and leave the point itself out (the pen position
// then becomes the point): a line from h 10 to h 20 covers 10..19, a line of no length nothing.
void xvt_dwin_draw_set_pos(WINDOW win, PNT pos);
PNT xvt_dwin_get_pos(WINDOW win);
void xvt_dwin_draw_line(WINDOW win, PNT pnt);
void xvt_dwin_draw_rect(WINDOW win, const RCT* rct);
// Corners are quarters of an ellipse oval_width wide and oval_height high.
void xvt_dwin_draw_roundrect(WINDOW win, const RCT* rct, short oval_width, short oval_height);
void xvt_dwin_draw_oval(WINDOW win, const RCT* rct);
// Arc and pie of the ellipse inscribed in rct, counter-clockwise from the ray through the start
// point to the ray through the stop point (equal points: the whole ellipse). The arc is the
// curve alone, drawn with the pen; the pie is the wedge, filled and outlined with its radii.
void xvt_dwin_draw_arc(WINDOW win, const RCT* rct, short start_x, short start_y, short stop_x,
                       short stop_y);
void xvt_dwin_draw_pie(WINDOW win, const RCT* rct, short start_x, short start_y, short stop_x,
                       short stop_y);
// A closed polygon through the points (the outline passes through the vertex pixels).
void xvt_dwin_draw_polygon(WINDOW win, const PNT* points, short count);

// ---- Text ----
// The target's font; set_font copies the given one, get_font answers a new copy the caller
// destroys (null for an invalid target).
void xvt_dwin_set_font(WINDOW win, XVT_FNTID font);
XVT_FNTID xvt_dwin_get_font(WINDOW win);
void xvt_dwin_set_font_family(WINDOW win, const char* family);
void xvt_dwin_set_font_size(WINDOW win, short size);
void xvt_dwin_set_font_style(WINDOW win, uint32_t style);
short xvt_dwin_set_font_native_desc(WINDOW win, const char* desc);
short xvt_dwin_get_font_native_desc(WINDOW win, char* buf, short max);
// Maps the target's font: the size in points it is drawn with, below 1 when it cannot be mapped.
short xvt_dwin_get_font_size_mapped(WINDOW win);
// Leading, ascent and descent of the target's font in the target's pixels; pointers may be null.
void xvt_dwin_get_font_metrics(WINDOW win, short* leading, short* ascent, short* descent);
// Text of len characters (-1: up to the terminating zero), Latin-1, in the fore colour with its
// baseline starting at (x, y), rotated counter-clockwise by the font's escapement. With
// opaque_text the background colour fills the text's cell (ascent to descent) first.
void xvt_dwin_draw_text(WINDOW win, short x, short y, const char* text, short len);
short xvt_dwin_get_text_width(WINDOW win, const char* text, short len);

// ---- Scrolling ----
// Moves the pixels of rct by dh, dv (clipped to rct). On a window the uncovered strip, and the
// moved part of any area not yet drawn, become areas to update.
void xvt_dwin_scroll_rect(WINDOW win, const RCT* rct, short dh, short dv);

// ---- Pixmaps: drawing targets of their own ----
// A pixmap of width x height pixels, white at first: a toolkit window of type W_PIXMAP without
// a widget (xvt_vobj_get_client_rect answers its size); `win` is the window it is made for (the
// screen window will do). NULL_WIN for another type, a size below 1 or no memory.
WINDOW xvt_pmap_create(WINDOW win, XVT_PIXMAP_TYPE type, short width, short height, void* reserved);
// Destroys a pixmap; any other handle is left alone.
void xvt_pmap_destroy(WINDOW pmap);
// Copies the source rectangle of the pixmap, scaled, into the destination rectangle of the
// target in the target's draw mode.
void xvt_dwin_draw_pmap(WINDOW win, WINDOW pmap, const RCT* dest, const RCT* source);

// ---- Images ----
// An image of width x height pixels, white at first; NULL_IMAGE for XVT_IMAGE_NONE, a size
// below 1 or no memory. `reserved` is not used.
XVT_IMAGE xvt_image_create(XVT_IMAGE_FORMAT format, short width, short height, intptr_t reserved);
void xvt_image_destroy(XVT_IMAGE image);
void xvt_image_get_dimensions(XVT_IMAGE image, short* width, short* height);
// Copies the source rectangle of the pixmap, scaled, into the destination rectangle of the image.
void xvt_image_get_from_pmap(XVT_IMAGE image, WINDOW pmap, const RCT* dest, const RCT* source);
void xvt_dwin_draw_image(WINDOW win, XVT_IMAGE image, const RCT* dest, const RCT* source);

// ---- Pictures ----
// From then on, until close_pict, everything drawn on the target is recorded into a picture
// whose frame is rct (target coordinates) instead of being drawn. 0 when the target is not
// valid, rct is null or a picture is already open on it.
short xvt_dwin_open_pict(WINDOW win, const RCT* rct);
// Ends the recording: the picture, owned by the caller; NULL_PICT when none was open.
PICTURE xvt_dwin_close_pict(WINDOW win);
// Draws the picture with its frame mapped onto rct.
void xvt_dwin_draw_pict(WINDOW win, PICTURE pict, const RCT* rct);
// A picture from the bytes that xvt_pict_lock gave (a PNG file, see docs/platform.md); its
// frame into *frame. NULL_PICT, and *frame untouched, when the bytes are not such a picture.
PICTURE xvt_pict_create(const char* bytes, int32_t size, RCT* frame);
// The picture's bytes and their count (stored in *size); valid until unlock or destroy. Null,
// with a count of 0, for a picture too large to have bytes.
char* xvt_pict_lock(PICTURE pict, int32_t* size);
void xvt_pict_unlock(PICTURE pict);
void xvt_pict_destroy(PICTURE pict);
// The frame the picture was recorded with; 0 for a handle that is not a picture.
short xvt_pict_get_frame(PICTURE pict, RCT* frame);
