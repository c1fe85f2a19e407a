// Pictures: drawing recorded as a QPicture, or the pixels of one image (a resource image, a
// picture made from bytes). A picture's bytes are a PNG file of the picture drawn into its frame
// at the device pixel ratio it was recorded at: pixels the picture leaves alone are
// transparent, the frame's top-left corner is the PNG's offset (oFFs) in pixels, and where the
// image has more pixels than the frame (a ratio above 1) a private chunk "zkFr" holds the
// frame's width and height. Qt's own QPicture bytes are never read: their reader trusts the
// counts inside them, so bytes from outside (the clipboard, bitmaps kept inside pictures) could
// make it allocate without end or crash the font engine. A PNG is checked here chunk by chunk
// and then decoded by libpng, whose reader is made for files from anywhere.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <optional>

#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_res.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

// The most pixels a picture's bytes may hold: 8192 x 8192 pixels, 256 MiB at 32 bits, which is
// also the most the image reader is allowed to allocate.
constexpr qint64 maxPixels = qint64(1) << 26;
constexpr int maxAllocationMiB = 256;

struct Picture {
    QRect frame;        // in framework pixels
    QPicture recording; // drawing recorded on a target, unless the picture is an image
    qreal ratio = 1;    // the device pixel ratio of the recording's target
    QImage image;       // the pixels of an image picture, covering the frame; null otherwise
    QByteArray bytes;   // the byte form, made on the first lock or kept from xvt_pict_create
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

PICTURE add(Picture picture) {
    PictureTable& table = pictures();
    const PICTURE handle = table.next++;
    table.pictures.emplace(handle, std::move(picture));
    return handle;
}

// A size of pixels the bytes may carry.
bool sizeFits(const QSize& size) {
    return size.width() >= 1 && size.height() >= 1 && size.width() <= SHRT_MAX &&
           size.height() <= SHRT_MAX && qint64(size.width()) * size.height() <= maxPixels;
}

// A frame the toolkit's 16-bit rectangles can hold.
bool frameFits(const QRect& frame) {
    return sizeFits(frame.size()) && frame.left() >= SHRT_MIN && frame.top() >= SHRT_MIN &&
           frame.left() + qint64(frame.width()) <= SHRT_MAX &&
           frame.top() + qint64(frame.height()) <= SHRT_MAX;
}

bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// The picture drawn into an image of its frame at its ratio; null when it is too big.
QImage render(const Picture& picture) {
    if (!picture.image.isNull())
        return picture.image;
    const QSize size = xvtPhysical(QRect(QPoint(), picture.frame.size()), picture.ratio).size();
    if (!sizeFits(size))
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(picture.ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform,
                               false);
        painter.translate(-picture.frame.topLeft());
        painter.drawPicture(0, 0, picture.recording);
    }
    return opaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image;
}

constexpr unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t headerEnd = 33; // the signature and the header chunk of 13 bytes

uint32_t be32(const unsigned char* at) {
    return (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | at[3];
}

QByteArray be32Bytes(uint32_t value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// The chunk checksum: CRC-32 of ISO 3309 over the chunk's type and data.
uint32_t crc32(const unsigned char* bytes, size_t size) {
    static const auto table = [] {
        std::array<uint32_t, 256> values{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

QByteArray chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    return be32Bytes(uint32_t(data.size())) + typed +
           be32Bytes(crc32(reinterpret_cast<const unsigned char*>(typed.constData()),
                           size_t(typed.size())));
}

QByteArray encode(const Picture& picture) {
    if (!frameFits(picture.frame))
        return QByteArray();
    QImage image = render(picture);
    if (image.isNull())
        return QByteArray();
    image.setOffset(picture.frame.topLeft());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || bytes.size() < qsizetype(headerEnd))
        return QByteArray();
    if (image.size() != picture.frame.size())
        bytes.insert(headerEnd, chunk("zkFr", be32Bytes(uint32_t(picture.frame.width())) +
                                                  be32Bytes(uint32_t(picture.frame.height()))));
    return bytes;
}

// ---- Reading PNG bytes ----

bool chunkIs(const unsigned char* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// What the chunk walk found: the chunks the decoder is given, and the frame.
struct PngParts {
    QByteArray decodable; // signature, then IHDR, PLTE, tRNS, IDAT and IEND as they stand
    QSize size;           // of the image
    QPoint offset;        // of the frame
    QSize frameSize;      // the image's size unless the bytes name another
};

// Walks the chunks: the header chunk first with a size the toolkit can hold, every chunk whole
// and matching its checksum, and the end chunk exactly at the end of the bytes. Only the chunks
// that make the pixels reach the decoder; an unknown critical chunk (its first letter upper case)
// means the pixels cannot be made, and other ancillary chunks (colour profiles, texts) mean nothing
// to a picture.
std::optional<PngParts> pngParts(const unsigned char* bytes, size_t size) {
    if (size < sizeof pngSignature || std::memcmp(bytes, pngSignature, sizeof pngSignature) != 0)
        return std::nullopt;
    PngParts parts;
    parts.decodable.append(reinterpret_cast<const char*>(bytes), sizeof pngSignature);
    size_t at = sizeof pngSignature;
    bool header = false;
    while (size - at >= 12) {
        const uint32_t length = be32(bytes + at);
        const unsigned char* type = bytes + at + 4;
        const unsigned char* data = bytes + at + 8;
        if (length > size - at - 12)
            return std::nullopt;
        const size_t whole = size_t(length) + 12;
        if (crc32(type, size_t(length) + 4) != be32(data + length))
            return std::nullopt;
        if (!header) {
            if (!chunkIs(type, "IHDR") || length != 13)
                return std::nullopt;
            const uint32_t width = be32(data);
            const uint32_t height = be32(data + 4);
            if (width > SHRT_MAX || height > SHRT_MAX || !sizeFits(QSize(int(width), int(height))))
                return std::nullopt;
            parts.size = QSize(int(width), int(height));
            parts.frameSize = parts.size;
            header = true;
        } else if (chunkIs(type, "IHDR")) {
            return std::nullopt;
        }
        if (chunkIs(type, "oFFs")) {
            // Offsets in pixels (unit 0) are the frame's corner; in micrometres they are not.
            if (length != 9)
                return std::nullopt;
            if (data[8] == 0)
                parts.offset = QPoint(int32_t(be32(data)), int32_t(be32(data + 4)));
        } else if (chunkIs(type, "zkFr")) {
            if (length != 8 || be32(data) > SHRT_MAX || be32(data + 4) > SHRT_MAX)
                return std::nullopt;
            parts.frameSize = QSize(int(be32(data)), int(be32(data + 4)));
        } else if (chunkIs(type, "IHDR") || chunkIs(type, "PLTE") || chunkIs(type, "tRNS") ||
                   chunkIs(type, "IDAT") || chunkIs(type, "IEND")) {
            parts.decodable.append(reinterpret_cast<const char*>(bytes + at), qsizetype(whole));
        } else if (!(type[0] & 0x20)) {
            return std::nullopt;
        }
        at += whole;
        if (chunkIs(type, "IEND"))
            return at == size ? std::optional<PngParts>(std::move(parts)) : std::nullopt;
    }
    return std::nullopt;
}

// The pixels of PNG bytes, and the frame they cover; null when the bytes are not a whole PNG
// of a size the toolkit can hold.
QImage pngRead(const unsigned char* bytes, size_t size, QRect* frame) {
    std::optional<PngParts> parts = pngParts(bytes, size);
    if (!parts)
        return QImage();
    const QRect covered(parts->offset, parts->frameSize);
    if (!frameFits(covered))
        return QImage();
    QBuffer buffer(&parts->decodable);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(maxAllocationMiB);
    QImage image;
    if (!reader.read(&image) || image.size() != parts->size)
        return QImage();
    image.setOffset(QPoint());
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    *frame = covered;
    return image;
}

} // namespace

short xvt_dwin_open_pict(WINDOW win, const RCT* rct) {
    XvtDrawState* state = xvtDrawState(win);
    if (!state || !rct || state->recorder)
        return 0;
    const QRect frame = xvtQRect(*rct).normalized();
    auto picture = std::make_unique<QPicture>();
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
    Picture picture;
    picture.frame = state->frame;
    picture.recording = *state->picture;
    picture.ratio = xvtWindowRatio(win);
    state->picture.reset();
    return add(std::move(picture));
}

void xvt_dwin_draw_pict(WINDOW win, PICTURE pict, const RCT* rct) {
    const Picture* found = find(pict);
    if (!found || !rct)
        return;
    const QRect frame = found->frame;
    const QRect to = xvtQRect(*rct);
    if (frame.isEmpty() || to.width() <= 0 || to.height() <= 0)
        return;
    // The picture may be drawn into its own target's recording: play a copy.
    const Picture picture = *found;
    XvtCanvas canvas(win, true);
    if (!canvas.ok())
        return;
    canvas.changed(to);
    QPainter& painter = canvas.painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!picture.image.isNull()) {
        painter.drawImage(to, picture.image);
        return;
    }
    painter.translate(to.topLeft());
    painter.scale(qreal(to.width()) / frame.width(), qreal(to.height()) / frame.height());
    painter.translate(-frame.topLeft());
    painter.drawPicture(0, 0, picture.recording);
}

PICTURE xvt_pict_create(const char* bytes, int32_t size, RCT* frame) {
    if (!bytes || size <= 0)
        return NULL_PICT;
    Picture picture;
    picture.image =
        pngRead(reinterpret_cast<const unsigned char*>(bytes), size_t(size), &picture.frame);
    if (picture.image.isNull())
        return NULL_PICT;
    picture.bytes = QByteArray(bytes, size);
    if (frame)
        *frame = xvtRct(picture.frame);
    return add(std::move(picture));
}

char* xvt_pict_lock(PICTURE pict, int32_t* size) {
    Picture* picture = find(pict);
    if (picture && picture->bytes.isEmpty())
        picture->bytes = encode(*picture);
    if (!picture || picture->bytes.isEmpty()) {
        if (size)
            *size = 0;
        return nullptr;
    }
    if (size)
        *size = static_cast<int32_t>(picture->bytes.size());
    return picture->bytes.data();
}

// The bytes stay with the picture, which never changes, until it is destroyed.
void xvt_pict_unlock(PICTURE) {}

void xvt_pict_destroy(PICTURE pict) {
    pictures().pictures.erase(pict);
}

short xvt_pict_get_frame(PICTURE pict, RCT* frame) {
    const Picture* picture = find(pict);
    if (!picture)
        return 0;
    if (frame)
        *frame = xvtRct(picture->frame);
    return 1;
}

intptr_t xvt_res_image_to_pict(const unsigned char* bytes, uint32_t size, RCT* frame) {
    if (!bytes || size == 0 || size > static_cast<uint32_t>(INT_MAX))
        return NULL_PICT;
    Picture picture;
    picture.image = pngRead(bytes, size, &picture.frame);
    if (picture.image.isNull())
        return NULL_PICT;
    // A resource image stands at 0, 0 whatever offset its file names.
    picture.frame.moveTo(0, 0);
    if (frame)
        *frame = xvtRct(picture.frame);
    return add(std::move(picture));
}
