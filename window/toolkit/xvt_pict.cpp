// Pictures: recordings of drawing as QPicture, whose bytes are QPicture::data(). The frame a
// picture was opened with is its bounding rectangle, which the bytes carry, so a picture made
// from bytes knows its frame again.
#include <QByteArray>
#include <QPaintEngine>
#include <QPainterPath>

#include <climits>
#include <cstring>
#include <map>

#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_res.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

struct Picture {
    QPicture recording;
    QByteArray locked; // the bytes handed out by xvt_pict_lock
};

struct PictureTable {
    // Handles are never reused, so a destroyed picture's handle finds nothing.
    std::map<PICTURE, Picture> pictures;
    PICTURE next = 0x100;
};

PictureTable& pictures() {
    static PictureTable* table = new PictureTable;
    return *table;
}

Picture* find(PICTURE pict) {
    auto found = pictures().pictures.find(pict);
    return found == pictures().pictures.end() ? nullptr : &found->second;
}

RCT frameOf(const QPicture& picture) {
    return xvtRct(picture.boundingRect());
}

// Plays picture bytes without drawing them, to see what they ask of a painter. The bytes set
// the painter's state and paths as they stand: a composition mode outside the known ones sends
// the raster engine past the end of its tables, and a path element of no known type or a curve
// without its two control points makes stroking it loop for ever.
class PictureCheck : public QPaintEngine, public QPaintDevice {
public:
    PictureCheck() : QPaintEngine(AllFeatures) {}
    bool sound = true;

    QPaintEngine* paintEngine() const override { return const_cast<PictureCheck*>(this); }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        if ((state.state() & DirtyCompositionMode) &&
            (state.compositionMode() < QPainter::CompositionMode_SourceOver ||
             state.compositionMode() > QPainter::RasterOp_NotDestination))
            sound = false;
        if (state.state() & DirtyClipPath)
            pathCheck(state.clipPath());
    }
    void drawPath(const QPainterPath& path) override { pathCheck(path); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTextItem(const QPointF&, const QTextItem&) override {}

private:
    // Every element of a known type, and each curve followed by its two control points.
    void pathCheck(const QPainterPath& path) {
        int controlPoints = 0; // still due after a curve
        for (int i = 0; i < path.elementCount(); ++i) {
            // Read as a number: the bytes may hold a value the enumeration does not.
            const QPainterPath::Element element = path.elementAt(i);
            int type;
            std::memcpy(&type, &element.type, sizeof type);
            if (type == QPainterPath::CurveToDataElement) {
                if (controlPoints == 0)
                    sound = false;
                else
                    --controlPoints;
                continue;
            }
            if (controlPoints != 0)
                sound = false;
            if (type == QPainterPath::CurveToElement)
                controlPoints = 2;
            else if (type != QPainterPath::MoveToElement && type != QPainterPath::LineToElement)
                sound = false;
        }
        if (controlPoints != 0)
            sound = false;
    }
};

} // namespace

const QPicture* xvtPictureFind(PICTURE pict) {
    const Picture* picture = find(pict);
    return picture ? &picture->recording : nullptr;
}

PICTURE xvtPictureAdd(const QPicture& recording) {
    PictureTable& table = pictures();
    const PICTURE handle = table.next++;
    table.pictures[handle].recording = recording;
    return handle;
}

short xvt_dwin_open_pict(WINDOW win, const RCT* rct) {
    XvtDrawState* state = xvtDrawState(win);
    if (!state || !rct || state->recorder)
        return 0;
    const QRect frame = xvtQRect(*rct).normalized();
    auto picture = std::make_unique<QPicture>();
    // Set before painting, the frame is what the bytes carry as the bounding rectangle.
    picture->setBoundingRect(frame);
    auto recorder = std::make_unique<QPainter>(picture.get());
    if (!recorder->isActive())
        return 0;
    state->frame = frame;
    state->picture = std::move(picture);
    state->recorder = std::move(recorder);
    return 1;
}

PICTURE xvt_dwin_close_pict(WINDOW win) {
    XvtDrawState* state = xvtDrawState(win);
    if (!state || !state->recorder)
        return NULL_PICT;
    state->recorder->end();
    state->recorder.reset();
    const PICTURE handle = xvtPictureAdd(*state->picture);
    state->picture.reset();
    return handle;
}

void xvt_dwin_draw_pict(WINDOW win, PICTURE pict, const RCT* rct) {
    const Picture* picture = find(pict);
    if (!picture || !rct)
        return;
    const QRect frame = picture->recording.boundingRect();
    const QRect to = xvtQRect(*rct);
    if (frame.isEmpty() || to.width() <= 0 || to.height() <= 0)
        return;
    // The picture may be drawn into its own target's recording: play a copy.
    const QPicture recording = picture->recording;
    XvtCanvas canvas(win, true);
    if (!canvas.ok())
        return;
    canvas.changed(to);
    QPainter& painter = canvas.painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(to.topLeft());
    painter.scale(qreal(to.width()) / frame.width(), qreal(to.height()) / frame.height());
    painter.translate(-frame.topLeft());
    painter.drawPicture(0, 0, recording);
}

PICTURE xvt_pict_create(const char* bytes, int32_t size, RCT* frame) {
    if (!bytes || size < 4 || std::memcmp(bytes, "QPIC", 4) != 0)
        return NULL_PICT;
    QPicture recording;
    recording.setData(bytes, static_cast<uint>(size));
    // Playing checks the header and the checksum; a picture that does not play is none, nor is
    // one that asks for a painter state the toolkit cannot draw with.
    PictureCheck check;
    {
        QPainter painter(&check);
        if (!recording.play(&painter) || !check.sound)
            return NULL_PICT;
    }
    const PICTURE handle = xvtPictureAdd(recording);
    if (frame)
        *frame = frameOf(recording);
    return handle;
}

char* xvt_pict_lock(PICTURE pict, int32_t* size) {
    Picture* picture = find(pict);
    if (!picture) {
        if (size)
            *size = 0;
        return nullptr;
    }
    picture->locked =
        QByteArray(picture->recording.data(), static_cast<int>(picture->recording.size()));
    if (size)
        *size = static_cast<int32_t>(picture->locked.size());
    return picture->locked.data();
}

void xvt_pict_unlock(PICTURE pict) {
    if (Picture* picture = find(pict))
        picture->locked = QByteArray();
}

void xvt_pict_destroy(PICTURE pict) {
    pictures().pictures.erase(pict);
}

short xvt_pict_get_frame(PICTURE pict, RCT* frame) {
    const Picture* picture = find(pict);
    if (!picture)
        return 0;
    if (frame)
        *frame = frameOf(picture->recording);
    return 1;
}

intptr_t xvt_res_image_to_pict(const unsigned char* bytes, uint32_t size, RCT* frame) {
    if (!bytes || size == 0 || size > static_cast<uint32_t>(INT_MAX))
        return NULL_PICT;
    QImage image;
    if (!image.loadFromData(bytes, static_cast<int>(size)))
        return NULL_PICT;
    QPicture recording;
    recording.setBoundingRect(image.rect());
    {
        // Enlarged by whole pixels wherever it is played (high-density screens): never blurred.
        QPainter painter(&recording);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(0, 0, image);
    }
    const PICTURE handle = xvtPictureAdd(recording);
    if (frame)
        *frame = RCT{0, 0, xvtClamp16(image.height()), xvtClamp16(image.width())};
    return handle;
}
