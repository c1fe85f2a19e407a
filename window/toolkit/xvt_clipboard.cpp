// The clipboard on QClipboard. Text is the desktop's plain text: the toolkit's lines end with a
// carriage return and a line feed, the desktop's with a line feed. Pictures are images other
// programs paste (PNG, and every image format Qt offers), and read back as the bytes of a
// toolkit picture: a PNG file. Application formats are mime types of the program's own,
// "application/x-zelkor-" followed by the format's name.
#include "window/toolkit/xvt_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <cstdlib>
#include <memory>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_text_p.h"

namespace {

const QString kPng = QStringLiteral("image/png");

struct ClipboardState {
    bool open = false;
    bool writing = false;
    // What the puts since the open for writing made; it goes to the system's clipboard at the
    // close.
    std::unique_ptr<QMimeData> pending;
    // The data the last get answered.
    QByteArray got;
    // The block of xvt_cb_alloc.
    char* block = nullptr;
    int32_t blockSize = 0;
};

ClipboardState& state() {
    static ClipboardState s;
    return s;
}

QClipboard* clipboard() {
    return xvtApp() ? QGuiApplication::clipboard() : nullptr;
}

// What the availability queries and the gets look at: while the clipboard is open for writing,
// what was put since; otherwise the system's clipboard.
const QMimeData* source() {
    ClipboardState& s = state();
    if (s.open && s.writing)
        return s.pending.get();
    QClipboard* board = clipboard();
    return board ? board->mimeData() : nullptr;
}

QString mimeOf(const char* name) {
    return QStringLiteral("application/x-zelkor-") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(name), "-"));
}

// Carriage return and line feed pairs become line feeds; lone carriage returns stay.
QByteArray toDesktopLines(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out.append(text[i]);
    return out;
}

// Line feeds become carriage return and line feed pairs unless they already follow one.
QByteArray toToolkitLines(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.count('\n'));
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out.append('\r');
        out.append(text[i]);
    }
    return out;
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

char* answer(QByteArray bytes, int32_t* size) {
    ClipboardState& s = state();
    s.got = std::move(bytes);
    *size = static_cast<int32_t>(s.got.size());
    return s.got.data();
}

} // namespace

short xvt_cb_open(short writing) {
    ClipboardState& s = state();
    if (s.open || !clipboard())
        return 0;
    s.open = true;
    s.writing = writing != 0;
    if (s.writing)
        s.pending = std::make_unique<QMimeData>();
    return 1;
}

short xvt_cb_close(void) {
    ClipboardState& s = state();
    if (!s.open)
        return 0;
    if (s.writing && clipboard())
        clipboard()->setMimeData(s.pending.release());
    s.pending.reset();
    s.open = false;
    s.writing = false;
    s.got = QByteArray();
    return 1;
}

short xvt_cb_has_format(CB_FORMAT format, const char* name) {
    const QMimeData* data = source();
    if (!data)
        return 0;
    switch (format) {
    case CB_TEXT:
        return data->hasText() ? 1 : 0;
    case CB_PICT:
        return data->hasFormat(kPng) || data->hasImage() ? 1 : 0;
    case CB_APPL:
        return name && data->hasFormat(mimeOf(name)) ? 1 : 0;
    }
    return 0;
}

char* xvt_cb_alloc(int32_t size) {
    ClipboardState& s = state();
    xvt_cb_free_data();
    if (size < 0)
        return nullptr;
    s.block = static_cast<char*>(std::malloc(size > 0 ? size : 1));
    s.blockSize = s.block ? size : 0;
    return s.block;
}

void xvt_cb_free_data(void) {
    ClipboardState& s = state();
    std::free(s.block);
    s.block = nullptr;
    s.blockSize = 0;
}

short xvt_cb_put_data(CB_FORMAT format, const char* name, int32_t size, PICTURE picture) {
    ClipboardState& s = state();
    if (format == CB_PICT) {
        // The picture is the toolkit's from now on, put or not.
        int32_t length = 0;
        const char* bytes = picture != NULL_PICT ? xvt_pict_lock(picture, &length) : nullptr;
        const QByteArray png = bytes ? QByteArray(bytes, length) : QByteArray();
        if (bytes)
            xvt_pict_unlock(picture);
        xvt_pict_destroy(picture);
        const QImage image = QImage::fromData(png, "PNG");
        if (!s.open || !s.writing || image.isNull())
            return 0;
        s.pending->setImageData(image);
        s.pending->setData(kPng, png);
        return 1;
    }
    // The data is the first `size` bytes of the block, which holds at least that many.
    if (!s.open || !s.writing || !s.block || size < 0 || size > s.blockSize)
        return 0;
    const QByteArray data(s.block, size);
    if (format == CB_TEXT) {
        const QByteArray lines = toDesktopLines(data);
        s.pending->setText(xvtText(lines.constData(), static_cast<int>(lines.size())));
        return 1;
    }
    if (format == CB_APPL && name) {
        s.pending->setData(mimeOf(name), data);
        return 1;
    }
    return 0;
}

char* xvt_cb_get_data(CB_FORMAT format, const char* name, int32_t* size) {
    ClipboardState& s = state();
    int32_t ignored = 0;
    if (!size)
        size = &ignored;
    *size = 0;
    if (!s.open || s.writing)
        return nullptr;
    const QMimeData* data = source();
    if (!data)
        return nullptr;
    switch (format) {
    case CB_TEXT:
        if (!data->hasText())
            return nullptr;
        return answer(toToolkitLines(xvtBytes(data->text())), size);
    case CB_PICT: {
        // PNG bytes go as they are: the picture reader checks them before anything decodes
        // them. Images of other formats become PNG bytes.
        if (data->hasFormat(kPng))
            return answer(data->data(kPng), size);
        if (!data->hasImage())
            return nullptr;
        const QByteArray png = pngOf(qvariant_cast<QImage>(data->imageData()));
        return png.isEmpty() ? nullptr : answer(png, size);
    }
    case CB_APPL:
        if (!name || !data->hasFormat(mimeOf(name)))
            return nullptr;
        return answer(data->data(mimeOf(name)), size);
    }
    return nullptr;
}
