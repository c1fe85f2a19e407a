// The toolkit's drawing state: what each target keeps between drawing calls, the painter that
// draws on a target, and counters of what reached the tools and fonts (tests of lazy sending).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRect>

#include <memory>
#include <optional>
#include <string>

#include "window/toolkit/xvt_draw.h"

struct XvtWindow;

// A toolkit font.
struct s_xvt_font {
    std::string family; // empty: the application's font
    short size = 10;    // points
    uint32_t style = XVT_FS_NONE;
    int escapement = 0; // tenths of a degree, counter-clockwise

    bool operator==(const s_xvt_font& other) const {
        return family == other.family && size == other.size && style == other.style &&
               escapement == other.escapement;
    }
};

// What the tool and font operations were asked to send, since the last reset.
struct XvtDrawCounters {
    int ctools = 0; // xvt_dwin_set_draw_ctools
    int pen = 0;
    int brush = 0;
    int mode = 0;
    int fore = 0;
    int back = 0;
    int clip = 0;
    int font = 0; // xvt_dwin_set_font
    int fontFamily = 0;
    int fontSize = 0;
    int fontStyle = 0;
    int fontDesc = 0; // xvt_dwin_set_font_native_desc
};
XvtDrawCounters& xvtDrawCounters();
void xvtDrawCountersReset();

// The drawing state of one target, kept with its window record.
struct XvtDrawState {
    XvtDrawState();
    DRAW_CTOOLS tools;
    s_xvt_font font;
    bool clipped = false;
    QRect clip;
    QPoint pos;
    // Resolution that font points are taken at; 0: the screen's (attribute 403).
    int dpi = 0;
    // The QFont of `font` at `dpi` and its metrics, made again when either changes; each new
    // QFont gets the next serial number.
    s_xvt_font fontMade;
    int fontMadeDpi = -1;
    QFont qfont;
    std::optional<QFontMetrics> metrics;
    uint64_t fontSerial = 0;
    // What the window's kept-open painter was given; a new painter starts with nothing.
    struct Applied {
        bool clipped = false;
        QRect clip;
        uint64_t font = 0; // serial number of the font, 0 for none
    } applied;
    // While a picture is open on the target: its frame, the recording and its painter.
    QRect frame;
    std::unique_ptr<QPicture> picture;
    std::unique_ptr<QPainter> recorder;
    // A target that draws on a device of its own (a printer's page): the painter its owner keeps
    // open there and the part of the device drawing lands in now (the band). Null while the
    // target has no page open.
    QPainter* device = nullptr;
    QRect deviceArea;
};

// The state of a live target, null for a handle that is none.
XvtDrawState* xvtDrawState(WINDOW win);

// The QFont a toolkit font draws with at a resolution: pixel sized, smoothed as the desktop's
// font settings say (the drawing makes it aliased where it must invert exactly), not rotated
// (the escapement is applied by the painter).
QFont xvtFontQFont(const s_xvt_font& font, int dpi);
// The resolution fonts of the target are sized at.
int xvtDrawDpi(const XvtDrawState& state);
// The QFont the target's font draws with, and its metrics.
const QFont& xvtDrawFont(XvtDrawState& state);
const QFontMetrics& xvtDrawMetrics(XvtDrawState& state);

// The painter of one drawing call on a target: on the open picture when one is open, else on
// the target's device when it has one (a printer's page), else on the target's image. Every call
// starts from the target's clip; what is drawn is reported to the window (`changed`) so that its
// widget shows it.
//
// On an image the painter is the window's kept-open one: shapes aliased, text smooth, the clip
// set only when it changed. A call may leave the composition mode, pen and brush as it set them
// (every call sets those it uses) but must undo any other change. On a picture every call is
// bracketed by save and restore.
class XvtCanvas {
public:
    // `fresh`: the call needs a painter in its initial state (playing a picture uses whatever
    // the recording leaves unset), so the kept-open painter is ended before and after it.
    explicit XvtCanvas(WINDOW win, bool fresh = false);
    ~XvtCanvas();
    XvtCanvas(const XvtCanvas&) = delete;
    XvtCanvas& operator=(const XvtCanvas&) = delete;

    // False when there is nothing to draw on (no target, or a window without an image).
    bool ok() const { return painter_ != nullptr; }
    QPainter& painter() { return *painter_; }
    XvtDrawState& state() { return *state_; }
    bool recording() const { return state_ && state_->recorder; }
    // True on a device of the target's own (a printer's page): shapes are geometry there, not
    // pixels.
    bool onDevice() const { return !recording() && state_ && state_->device; }
    // True when `painter` is the window's kept-open one, on which changes outlast the call.
    bool kept(const QPainter& painter) const { return !recording() && &painter == painter_; }
    // Gives the kept-open painter the target's font unless it holds it already.
    void keptFont();
    // What the call can draw on: the target (the picture's frame while recording) inside the
    // clip.
    QRect area() const;
    // Narrows the kept-open painter's clip to a part of the target's clip, and back.
    void clipTo(const QRect& rect);
    void unclip();
    // The part of the target the call drew on.
    void changed(const QRect& rect) { changed_ |= rect; }

private:
    // The clip the painter must hold: the target's, inside the band on a device of its own.
    // False when nothing clips.
    bool clipOf(QRect* clip) const;
    // Gives the kept-open painter that clip unless it holds it already.
    void keptClip();

    XvtWindow* window_ = nullptr;
    XvtDrawState* state_ = nullptr;
    QPainter* painter_ = nullptr;
    bool fresh_ = false;
    QRect changed_;
};

// The composition mode of a toolkit draw mode.
QPainter::CompositionMode xvtDrawComposition(DRAW_MODE mode);
// Toolkit colour to Qt colour (the top byte is ignored).
QColor xvtColor(COLOR color);

// The image of a pixmap, null for a handle that is none.
QImage* xvtPixmapImage(WINDOW pmap);
// The image of a toolkit image handle, null for a handle that is none.
QImage* xvtImageFind(XVT_IMAGE image);
