// Drawing on a target: tools, clipping, lines, shapes, text and scrolling. Shapes are built as
// paths in pixel-edge coordinates and filled by Qt's aliased rasteriser, which paints a pixel
// when its centre lies inside; an outline of width w is a stroke of width 2w clipped to the
// shape, so it covers exactly the w pixels inside the edge. On a target of a device pixel ratio
// above 1 the same paths are filled at the physical resolution, so they cover the physical
// pixels of the same framework pixels; only the one-pixel lines that Qt draws thinner than a
// framework pixel there take the geometric way.
#include "window/toolkit/xvt_draw_p.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainterPath>
#include <QRegion>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "window/toolkit/xvt_text_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

XvtDrawCounters counters;

bool visible(PAT_STYLE pat) {
    return pat != PAT_NONE && pat != PAT_HOLLOW;
}

int penWidth(const CPEN& pen) {
    return std::max<int>(pen.width, 1);
}

// The device pixel ratio of what the painter draws on.
qreal ratioOf(const QPainter& painter) {
    return painter.device()->devicePixelRatio();
}

// Shapes and text are aliased; on a target of a ratio above 1 pattern brushes are scaled with it,
// so that their dots are framework pixels as on any other target.
void exactHints(QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform,
                           false);
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns, ratioOf(painter) != 1);
}

// A solid pen or brush paints every pixel it covers; patterns leave gaps.
bool solidPen(const CPEN& pen) {
    return pen.pat != PAT_RUBBER && pen.style == P_SOLID;
}

QBrush penBrush(const CPEN& pen) {
    const QColor color = xvtColor(pen.color);
    return pen.pat == PAT_RUBBER ? QBrush(color, Qt::Dense4Pattern) : QBrush(color);
}

QBrush fillBrush(const CBRUSH& brush) {
    const QColor color = xvtColor(brush.color);
    switch (brush.pat) {
    case PAT_HORZ:
        return QBrush(color, Qt::HorPattern);
    case PAT_VERT:
        return QBrush(color, Qt::VerPattern);
    case PAT_FDIAG:
        return QBrush(color, Qt::FDiagPattern);
    case PAT_BDIAG:
        return QBrush(color, Qt::BDiagPattern);
    case PAT_CROSS:
        return QBrush(color, Qt::CrossPattern);
    case PAT_DIAGCROSS:
        return QBrush(color, Qt::DiagCrossPattern);
    case PAT_RUBBER:
        return QBrush(color, Qt::Dense4Pattern);
    default:
        return QBrush(color);
    }
}

// Dash patterns in pixels, as Qt's own styles draw them at one pixel wide.
QVector<qreal> dashes(PEN_STYLE style) {
    switch (style) {
    case P_DASH:
        return {4, 2};
    case P_DOT:
        return {1, 2};
    case P_DASHDOT:
        return {4, 2, 1, 2};
    case P_DASHDOTDOT:
        return {4, 2, 1, 2, 1, 2};
    default:
        return {};
    }
}

// The pen for a stroke `factor` times the tool's width, its dashes kept at their pixel lengths.
QPen strokePen(const CPEN& tool, int factor) {
    const int width = penWidth(tool) * factor;
    QPen pen(penBrush(tool), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    QVector<qreal> pattern = dashes(tool.style);
    if (!pattern.isEmpty()) {
        for (qreal& length : pattern)
            length = length * penWidth(tool) / width;
        pen.setDashPattern(pattern);
    }
    return pen;
}

// Paints one shape. In copy mode, or when the shape paints each pixel once with solid colours
// (`direct`), it goes straight to the target in the draw mode; otherwise it is painted onto a
// transparent layer first and the layer's painted pixels are combined with the target once, so
// that an outline over a fill, or the gaps of a pattern, do not spoil exclusive-or.
template <class Draw> void paintShape(XvtCanvas& canvas, QRect bounds, bool direct, Draw draw) {
    QPainter& painter = canvas.painter();
    const DRAW_MODE mode = canvas.state().tools.mode;
    const QPainter::CompositionMode composition = xvtDrawComposition(mode);
    bounds &= canvas.area();
    if (bounds.isEmpty())
        return;
    canvas.changed(bounds);
    if (composition == QPainter::CompositionMode_SourceOver || direct) {
        painter.setCompositionMode(composition);
        draw(painter);
        return;
    }
    // The layer has the target's ratio and starts on a physical pixel of the target.
    const qreal ratio = ratioOf(painter);
    const QRect physical = xvtPhysical(bounds, ratio);
    QImage layer(physical.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        exactHints(layerPainter);
        layerPainter.translate(-QPointF(physical.topLeft()) / ratio);
        draw(layerPainter);
    }
    const QRegion painted(QBitmap::fromImage(layer.createAlphaMask()));
    painter.save();
    if (ratio != 1) {
        // Combined pixel for pixel: the painter addresses the physical pixels.
        layer.setDevicePixelRatio(1);
        painter.resetTransform();
        painter.scale(1 / ratio, 1 / ratio);
    }
    painter.setClipRegion(painted.translated(physical.topLeft()), Qt::IntersectClip);
    painter.setCompositionMode(composition);
    painter.drawImage(physical.topLeft(), layer);
    painter.restore();
}

// Fills a rectangle on a device of the target's own with the painter's brush, which changes
// only when it must: a printer's page records every change of pen or brush.
void deviceFill(QPainter& painter, const QRect& rect, const QBrush& brush) {
    if (painter.pen().style() != Qt::NoPen)
        painter.setPen(Qt::NoPen);
    if (painter.brush() != brush)
        painter.setBrush(brush);
    painter.drawRect(rect);
}

// A closed shape: filled with the brush, outlined inside its edge with the pen.
void drawClosed(WINDOW win, const QPainterPath& path, const QRect& bounds) {
    XvtCanvas canvas(win);
    if (!canvas.ok())
        return;
    const DRAW_CTOOLS tools = canvas.state().tools;
    const bool pen = visible(tools.pen.pat);
    const bool brush = visible(tools.brush.pat);
    if (!pen && !brush)
        return;
    const bool direct = !(pen && brush) && (!pen || solidPen(tools.pen)) &&
                        (!brush || tools.brush.pat == PAT_SOLID);
    paintShape(canvas, bounds, direct, [&](QPainter& painter) {
        if (brush)
            painter.fillPath(path, fillBrush(tools.brush));
        if (pen) {
            painter.save();
            painter.setClipPath(path, Qt::IntersectClip);
            painter.strokePath(path, strokePen(tools.pen, 2));
            painter.restore();
        }
    });
}

// The parametric angle, in degrees, of the point where the ray from the ellipse's centre
// through p meets the ellipse.
qreal ellipseAngle(const QRectF& ellipse, const QPointF& p) {
    const qreal rx = ellipse.width() / 2;
    const qreal ry = ellipse.height() / 2;
    const QPointF c = ellipse.center();
    const qreal dx = rx > 0 ? (p.x() - c.x()) / rx : p.x() - c.x();
    const qreal dy = ry > 0 ? (c.y() - p.y()) / ry : c.y() - p.y();
    return qRadiansToDegrees(std::atan2(dy, dx));
}

struct ArcAngles {
    qreal start;
    qreal sweep; // counter-clockwise, 0 < sweep <= 360
};

ArcAngles arcAngles(const QRectF& ellipse, short startX, short startY, short stopX, short stopY) {
    const qreal start = ellipseAngle(ellipse, QPointF(startX, startY));
    qreal sweep = ellipseAngle(ellipse, QPointF(stopX, stopY)) - start;
    while (sweep <= 0)
        sweep += 360;
    return {start, sweep};
}

} // namespace

XvtDrawCounters& xvtDrawCounters() {
    return counters;
}

void xvtDrawCountersReset() {
    counters = XvtDrawCounters();
}

XvtDrawState::XvtDrawState() {
    xvt_app_get_default_ctools(&tools);
}

XvtDrawState* xvtDrawState(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    return window ? &window->extra<XvtDrawState>() : nullptr;
}

XvtCanvas::XvtCanvas(WINDOW win, bool fresh) : fresh_(fresh) {
    window_ = xvtWindowFind(win);
    if (!window_)
        return;
    state_ = &window_->extra<XvtDrawState>();
    if (state_->recorder) {
        painter_ = state_->recorder.get();
        painter_->save();
        exactHints(*painter_);
        // Text in copy mode is smooth wherever it is played.
        painter_->setRenderHint(QPainter::TextAntialiasing);
        // Intersecting keeps a recorded picture inside the clip of whatever it is later drawn
        // on.
        if (state_->clipped)
            painter_->setClipRect(state_->clip, Qt::IntersectClip);
        return;
    }
    if (state_->device) {
        painter_ = state_->device;
        keptClip();
        return;
    }
    if (window_->ensureImage().isNull())
        return;
    if (fresh_)
        window_->endDrawing();
    if (!window_->painter) {
        auto painter = std::make_unique<QPainter>(&window_->image);
        if (!painter->isActive())
            return;
        exactHints(*painter);
        painter->setRenderHint(QPainter::TextAntialiasing);
        window_->painter = std::move(painter);
        state_->applied = XvtDrawState::Applied();
    }
    painter_ = window_->painter.get();
    keptClip();
}

XvtCanvas::~XvtCanvas() {
    if (!painter_)
        return;
    if (recording()) {
        painter_->restore();
        return;
    }
    if (state_->device)
        return;
    if (fresh_)
        window_->endDrawing();
    if (!changed_.isEmpty())
        window_->imageChanged(changed_);
}

bool XvtCanvas::clipOf(QRect* clip) const {
    if (state_->device) {
        *clip = state_->clipped ? state_->deviceArea & state_->clip : state_->deviceArea;
        return true;
    }
    *clip = state_->clip;
    return state_->clipped;
}

void XvtCanvas::keptClip() {
    QRect clip;
    const bool clipped = clipOf(&clip);
    XvtDrawState::Applied& applied = state_->applied;
    if (clipped) {
        if (!applied.clipped || applied.clip != clip)
            painter_->setClipRect(clip);
    } else if (applied.clipped) {
        painter_->setClipping(false);
    }
    applied.clipped = clipped;
    applied.clip = clip;
}

QRect XvtCanvas::area() const {
    QRect all;
    if (recording())
        all = state_->frame;
    else if (state_->device)
        all = state_->deviceArea;
    else
        all = window_->area();
    return state_->clipped ? all & state_->clip : all;
}

void XvtCanvas::clipTo(const QRect& rect) {
    QRect clip;
    painter_->setClipRect(clipOf(&clip) ? rect & clip : rect);
}

void XvtCanvas::unclip() {
    QRect clip;
    if (clipOf(&clip))
        painter_->setClipRect(clip);
    else
        painter_->setClipping(false);
}

void XvtCanvas::keptFont() {
    const QFont& font = xvtDrawFont(*state_);
    if (state_->applied.font == state_->fontSerial)
        return;
    painter_->setFont(font);
    state_->applied.font = state_->fontSerial;
}

QPainter::CompositionMode xvtDrawComposition(DRAW_MODE mode) {
    switch (mode) {
    case M_OR:
        return QPainter::RasterOp_SourceOrDestination;
    case M_XOR:
        // (not source) xor destination: black inverts, white keeps.
        return QPainter::RasterOp_NotSourceXorDestination;
    case M_CLEAR:
        return QPainter::RasterOp_NotSourceAndDestination;
    case M_NOT_COPY:
        return QPainter::RasterOp_NotSource;
    case M_NOT_OR:
        return QPainter::RasterOp_NotSourceOrDestination;
    case M_NOT_XOR:
        return QPainter::RasterOp_SourceXorDestination;
    case M_NOT_CLEAR:
        return QPainter::RasterOp_SourceAndDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

QColor xvtColor(COLOR color) {
    return QColor::fromRgb(0xFF000000u | (color & 0x00FFFFFFu));
}

DRAW_CTOOLS* xvt_app_get_default_ctools(DRAW_CTOOLS* ctools) {
    if (!ctools)
        return nullptr;
    *ctools = DRAW_CTOOLS{};
    ctools->pen = CPEN{1, PAT_SOLID, P_SOLID, 0x000000u};
    ctools->brush = CBRUSH{PAT_SOLID, 0xFFFFFFu};
    ctools->mode = M_COPY;
    ctools->fore_color = 0x000000u;
    ctools->back_color = 0xFFFFFFu;
    ctools->opaque_text = 0;
    return ctools;
}

DRAW_CTOOLS* xvt_dwin_get_draw_ctools(WINDOW win, DRAW_CTOOLS* ctools) {
    const XvtDrawState* state = xvtDrawState(win);
    if (!ctools)
        return nullptr;
    if (state)
        *ctools = state->tools;
    else
        xvt_app_get_default_ctools(ctools);
    return ctools;
}

void xvt_dwin_set_draw_ctools(WINDOW win, const DRAW_CTOOLS* ctools) {
    ++counters.ctools;
    XvtDrawState* state = xvtDrawState(win);
    if (state && ctools)
        state->tools = *ctools;
}

void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen) {
    ++counters.pen;
    XvtDrawState* state = xvtDrawState(win);
    if (state && pen)
        state->tools.pen = *pen;
}

void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush) {
    ++counters.brush;
    XvtDrawState* state = xvtDrawState(win);
    if (state && brush)
        state->tools.brush = *brush;
}

void xvt_dwin_set_draw_mode(WINDOW win, DRAW_MODE mode) {
    ++counters.mode;
    if (XvtDrawState* state = xvtDrawState(win))
        state->tools.mode = mode;
}

void xvt_dwin_set_fore_color(WINDOW win, COLOR color) {
    ++counters.fore;
    if (XvtDrawState* state = xvtDrawState(win))
        state->tools.fore_color = color;
}

void xvt_dwin_set_back_color(WINDOW win, COLOR color) {
    ++counters.back;
    if (XvtDrawState* state = xvtDrawState(win))
        state->tools.back_color = color;
}

void xvt_dwin_set_clip(WINDOW win, const RCT* rct) {
    ++counters.clip;
    XvtDrawState* state = xvtDrawState(win);
    if (!state)
        return;
    state->clipped = rct != nullptr;
    // An empty or inverted rectangle clips everything away.
    state->clip = QRect();
    if (rct && rct->bottom > rct->top && rct->right > rct->left)
        state->clip = xvtQRect(*rct);
}

short xvt_dwin_get_clip(WINDOW win, RCT* rct) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !rct)
        return 0;
    const XvtDrawState& state = window->extra<XvtDrawState>();
    if (state.clipped) {
        *rct = state.clip.isEmpty() ? RCT{0, 0, 0, 0} : xvtRct(state.clip);
        return 1;
    }
    *rct = xvtRct(window->area());
    return 0;
}

void xvt_dwin_draw_set_pos(WINDOW win, PNT pos) {
    if (XvtDrawState* state = xvtDrawState(win))
        state->pos = QPoint(pos.h, pos.v);
}

PNT xvt_dwin_get_pos(WINDOW win) {
    const XvtDrawState* state = xvtDrawState(win);
    return state ? PNT{xvtClamp16(state->pos.y()), xvtClamp16(state->pos.x())} : PNT{0, 0};
}

void xvt_dwin_draw_line(WINDOW win, PNT pnt) {
    XvtDrawState* state = xvtDrawState(win);
    if (!state)
        return;
    const QPoint from = state->pos;
    const QPoint to(pnt.h, pnt.v);
    state->pos = to;
    if (from == to || !visible(state->tools.pen.pat))
        return;
    XvtCanvas canvas(win);
    if (!canvas.ok())
        return;
    const CPEN tool = state->tools.pen;
    const int w = penWidth(tool);
    const QRect bounds = QRect(from, to).normalized().adjusted(-w, -w, w, w);
    paintShape(canvas, bounds, tool.pat != PAT_RUBBER, [&](QPainter& painter) {
        const bool kept = canvas.kept(painter);
        if (!kept)
            painter.save();
        if (canvas.onDevice()) {
            // A printer's dots are too fine for the end pixel to matter: the line runs from
            // point to point.
            painter.setPen(strokePen(tool, 1));
            painter.drawLine(from, to);
        } else if (w == 1 && solidPen(tool) && (from.x() == to.x() || from.y() == to.y())) {
            // Straight across or down: the pixels from the start up to the one before the end.
            const QPoint last = to - QPoint((to.x() > from.x()) - (to.x() < from.x()),
                                            (to.y() > from.y()) - (to.y() < from.y()));
            painter.fillRect(
                QRect(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                      QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y()))),
                penBrush(tool));
        } else if (w == 1 && ratioOf(painter) == 1) {
            // Qt's one-pixel lines are the same pixels in both directions and, square-capped,
            // include both ends: the end point is clipped away.
            QPen pen = strokePen(tool, 1);
            pen.setWidth(0);
            pen.setCapStyle(Qt::SquareCap);
            if (kept) {
                // Such a line has one pixel in each row (steep) or column of its long axis, none
                // beyond its end: leaving out the end pixel's row or column leaves out the end
                // pixel alone, and a rectangle clips much faster than a region.
                QRect keep = bounds;
                if (std::abs(to.x() - from.x()) < std::abs(to.y() - from.y())) {
                    if (to.y() > from.y())
                        keep.setBottom(to.y() - 1);
                    else
                        keep.setTop(to.y() + 1);
                } else if (to.x() > from.x()) {
                    keep.setRight(to.x() - 1);
                } else {
                    keep.setLeft(to.x() + 1);
                }
                if (!(canvas.area() & keep).isEmpty()) {
                    canvas.clipTo(keep);
                    painter.setPen(pen);
                    painter.drawLine(from, to);
                    canvas.unclip();
                }
            } else {
                painter.setClipRegion(QRegion(bounds) - QRegion(QRect(to, QSize(1, 1))),
                                      Qt::IntersectClip);
                painter.setPen(pen);
                painter.drawLine(from, to);
            }
        } else {
            // Through the pixel centres, begun half a pixel before the start and ended half a
            // pixel before the end, so that the start pixel is covered and the end pixel not.
            // (Qt's one-pixel lines are one physical pixel thin: above ratio 1 they go this
            // way too.)
            const QPointF a = QPointF(from) + QPointF(0.5, 0.5);
            const QPointF b = QPointF(to) + QPointF(0.5, 0.5);
            const QPointF d = b - a;
            const QPointF half = d / (2 * std::hypot(d.x(), d.y()));
            painter.setPen(strokePen(tool, 1));
            painter.drawLine(a - half, b - half);
        }
        if (!kept)
            painter.restore();
    });
}

namespace {

// A window that owes its image and is filled all over with one colour (a hidden window erased
// before anything shows it) goes on owing it, in that colour.
bool fillsOwedImage(WINDOW win, const QRect& rect, const XvtDrawState& state) {
    const DRAW_CTOOLS& tools = state.tools;
    if (state.recorder || state.device || tools.mode != M_COPY || tools.brush.pat != PAT_SOLID ||
        visible(tools.pen.pat))
        return false;
    XvtWindow* window = xvtWindowFind(win);
    return window &&
           window->fillOwed(state.clipped ? rect & state.clip : rect, xvtColor(tools.brush.color));
}

} // namespace

void xvt_dwin_draw_rect(WINDOW win, const RCT* rct) {
    if (!rct)
        return;
    const QRect r = xvtQRect(*rct);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    XvtDrawState* state = xvtDrawState(win);
    if (!state)
        return;
    const DRAW_CTOOLS& tools = state->tools;
    if (fillsOwedImage(win, r, *state))
        return;
    if (!solidPen(tools.pen) && visible(tools.pen.pat)) {
        QPainterPath path;
        path.addRect(QRectF(r));
        drawClosed(win, path, r);
        return;
    }
    // Solid outlines are four strips inside the rectangle: the fill never lies under them.
    XvtCanvas canvas(win);
    if (!canvas.ok())
        return;
    const bool pen = visible(tools.pen.pat);
    const bool brush = visible(tools.brush.pat);
    const int w = penWidth(tools.pen);
    const QRect inner = pen ? r.adjusted(w, w, -w, -w) : r;
    const CPEN penTool = tools.pen;
    const CBRUSH brushTool = tools.brush;
    const bool device = canvas.onDevice();
    paintShape(canvas, r, brushTool.pat == PAT_SOLID || !brush, [&](QPainter& painter) {
        const auto fill = [&](const QRect& part, const QBrush& with) {
            if (device)
                deviceFill(painter, part, with);
            else
                painter.fillRect(part, with);
        };
        if (brush && inner.isValid())
            fill(inner, fillBrush(brushTool));
        if (pen) {
            const QBrush outline = penBrush(penTool);
            if (!inner.isValid()) {
                fill(r, outline);
                return;
            }
            // Top, left, right, bottom.
            fill(QRect(r.left(), r.top(), r.width(), w), outline);
            fill(QRect(r.left(), inner.top(), w, inner.height()), outline);
            fill(QRect(inner.right() + 1, inner.top(), w, inner.height()), outline);
            fill(QRect(r.left(), inner.bottom() + 1, r.width(), w), outline);
        }
    });
}

void xvt_dwin_draw_roundrect(WINDOW win, const RCT* rct, short oval_width, short oval_height) {
    if (!rct)
        return;
    const QRect r = xvtQRect(*rct);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    QPainterPath path;
    path.addRoundedRect(QRectF(r), std::max<int>(oval_width, 0) / 2.0,
                        std::max<int>(oval_height, 0) / 2.0);
    drawClosed(win, path, r);
}

void xvt_dwin_draw_oval(WINDOW win, const RCT* rct) {
    if (!rct)
        return;
    const QRect r = xvtQRect(*rct);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    QPainterPath path;
    path.addEllipse(QRectF(r));
    drawClosed(win, path, r);
}

void xvt_dwin_draw_pie(WINDOW win, const RCT* rct, short start_x, short start_y, short stop_x,
                       short stop_y) {
    if (!rct)
        return;
    const QRect r = xvtQRect(*rct);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QRectF ellipse(r);
    const ArcAngles angles = arcAngles(ellipse, start_x, start_y, stop_x, stop_y);
    QPainterPath path;
    if (angles.sweep >= 360) {
        path.addEllipse(ellipse);
    } else {
        path.moveTo(ellipse.center());
        path.arcTo(ellipse, angles.start, angles.sweep);
        path.closeSubpath();
    }
    drawClosed(win, path, r);
}

void xvt_dwin_draw_arc(WINDOW win, const RCT* rct, short start_x, short start_y, short stop_x,
                       short stop_y) {
    if (!rct)
        return;
    const QRect r = xvtQRect(*rct);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    XvtCanvas canvas(win);
    if (!canvas.ok() || !visible(canvas.state().tools.pen.pat))
        return;
    const CPEN tool = canvas.state().tools.pen;
    const QRectF ellipse(r);
    const ArcAngles angles = arcAngles(ellipse, start_x, start_y, stop_x, stop_y);
    QPainterPath inside;
    inside.addEllipse(ellipse);
    QPainterPath curve;
    curve.arcMoveTo(ellipse, angles.start);
    curve.arcTo(ellipse, angles.start, angles.sweep);
    paintShape(canvas, r, solidPen(tool), [&](QPainter& painter) {
        painter.save();
        painter.setClipPath(inside, Qt::IntersectClip);
        painter.strokePath(curve, strokePen(tool, 2));
        painter.restore();
    });
}

void xvt_dwin_draw_polygon(WINDOW win, const PNT* points, short count) {
    if (!points || count < 2)
        return;
    XvtCanvas canvas(win);
    if (!canvas.ok())
        return;
    const DRAW_CTOOLS tools = canvas.state().tools;
    const bool pen = visible(tools.pen.pat);
    const bool brush = visible(tools.brush.pat);
    if (!pen && !brush)
        return;
    QPolygon polygon(count);
    for (short i = 0; i < count; ++i)
        polygon.setPoint(i, points[i].h, points[i].v);
    const int w = penWidth(tools.pen);
    const QRect bounds = polygon.boundingRect().adjusted(-w, -w, w + 1, w + 1);
    const bool direct = !pen && tools.brush.pat == PAT_SOLID;
    paintShape(canvas, bounds, direct, [&](QPainter& painter) {
        QPen outline(Qt::NoPen);
        if (pen) {
            outline = strokePen(tools.pen, 1);
            outline.setCapStyle(Qt::SquareCap);
        }
        if (ratioOf(painter) == 1) {
            painter.setBrush(brush ? fillBrush(tools.brush) : QBrush(Qt::NoBrush));
            painter.setPen(outline);
            painter.drawPolygon(polygon);
            return;
        }
        // Qt's aliased outline lies right of and below its vertices at ratio 1, on the pixels
        // whose corners they are: above it the outline is drawn through those pixels' centres.
        if (brush) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(fillBrush(tools.brush));
            painter.drawPolygon(polygon);
        }
        if (pen) {
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(QPolygonF(polygon).translated(0.5, 0.5));
        }
    });
}

void xvt_dwin_draw_text(WINDOW win, short x, short y, const char* text, short len) {
    if (!text || len == 0)
        return;
    const size_t n = len < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(len));
    if (n == 0)
        return;
    XvtCanvas canvas(win);
    if (!canvas.ok())
        return;
    XvtDrawState& state = canvas.state();
    const QFont& font = xvtDrawFont(state);
    const QFontMetrics& metrics = xvtDrawMetrics(state);
    const QString s = xvtText(text, static_cast<int>(n));
    const int ascent = metrics.ascent();
    const int descent = metrics.descent();
    // (x, y) is the start of the baseline of upright text. A turned text turns about the
    // top-left corner of its cell, ascent above that point, as the framework expects when it
    // moves the position of turned text by the ascent: its baseline then starts where the
    // framework wants it.
    QTransform place;
    place.translate(x, y - ascent);
    place.rotate(-state.font.escapement / 10.0);
    place.translate(0, ascent);
    // Glyphs may overhang their cell a little (italics, bearings).
    const int overhang = ascent / 2 + 2;
    const auto reachOf = [&](int width) {
        return place.mapRect(
            QRect(0, -ascent, width, ascent + descent).adjusted(-overhang, -2, overhang, 2));
    };
    const QColor fore = xvtColor(state.tools.fore_color);
    const QColor back = xvtColor(state.tools.back_color);
    const bool opaque = state.tools.opaque_text != 0;
    // Measuring costs about as much as drawing. Upright text drawn straight onto the target
    // needs its width only to tell whether it reaches the target at all: when its start does,
    // it is drawn, and everything from its start to the target's edge counts as drawn on.
    int width = 0;
    QRect reach;
    if (!opaque && state.font.escapement == 0 &&
        xvtDrawComposition(state.tools.mode) == QPainter::CompositionMode_SourceOver) {
        const QRect area = canvas.area();
        const QRect start = reachOf(0);
        if (start.intersects(area)) {
            reach = start;
            reach.setRight(std::max(start.right(), area.right()));
        }
    }
    if (reach.isNull()) {
        width = metrics.horizontalAdvance(s);
        reach = reachOf(width);
    }
    // Opaque text, the only one that fills its cell, is always measured.
    const QRect cell(0, -ascent, width, ascent + descent);
    // Smooth text cannot be inverted and inverted back exactly: any other mode draws it aliased.
    const bool exact = xvtDrawComposition(state.tools.mode) != QPainter::CompositionMode_SourceOver;
    paintShape(canvas, reach, false, [&](QPainter& painter) {
        if (canvas.kept(painter)) {
            canvas.keptFont();
            painter.setPen(fore);
            // Upright text needs no transform: a printer's page records every change of one.
            if (state.font.escapement == 0) {
                if (opaque)
                    painter.fillRect(cell.translated(x, y), back);
                painter.drawText(x, y, s);
                return;
            }
            painter.setWorldTransform(place);
            if (opaque)
                painter.fillRect(cell, back);
            painter.drawText(0, 0, s);
            painter.resetTransform();
            return;
        }
        painter.save();
        painter.setTransform(place, true);
        if (opaque)
            painter.fillRect(cell, back);
        if (exact) {
            QFont aliased = font;
            aliased.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(aliased);
        } else {
            painter.setFont(font);
        }
        painter.setPen(fore);
        painter.drawText(0, 0, s);
        painter.restore();
    });
}

void xvt_dwin_scroll_rect(WINDOW win, const RCT* rct, short dh, short dv) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !rct || window->backing().isNull())
        return;
    const QRect area = xvtQRect(*rct) & window->area();
    if (area.isEmpty() || (dh == 0 && dv == 0))
        return;
    const QPoint by(dh, dv);
    // The physical pixels move, by the physical distance.
    QImage& image = window->backing();
    const qreal ratio = image.devicePixelRatio();
    const QRect from = window->physical(area);
    const QPoint distance(qRound(dh * ratio), qRound(dv * ratio));
    QImage moving = image.copy(from);
    moving.setDevicePixelRatio(1);
    {
        QPainter painter(&image);
        if (ratio != 1)
            painter.scale(1 / ratio, 1 / ratio);
        painter.setClipRect(from);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(from.topLeft() + distance, moving);
    }
    if (window->widget()) {
        // What was not drawn yet moves with the pixels; what the move uncovers must be drawn.
        const QRegion inside(area);
        const QRegion stale = window->invalid & inside;
        window->invalid = (window->invalid - inside) + (stale.translated(by) & inside);
        const QRegion uncovered = inside - QRegion(area.translated(by));
        for (const QRect& strip : uncovered)
            window->invalidate(strip);
    }
    window->imageChanged(area);
}
