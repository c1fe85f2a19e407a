// Printing: print records, the default printer, and print windows. A print window is a toolkit
// window without a widget whose drawing goes to the pages of a job: a QPrinter for a printer of
// the printing system, a QPdfWriter for a PDF file. The PDF is written into a file of its own
// beside its place and renamed into it only once every byte of it reached the disk, so a
// failure never leaves a part of a PDF where the whole was expected. One print window exists
// at a time; the page and band operations act on it.
#include "window/toolkit/xvt_print_p.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_text_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

constexpr char kMagic[4] = {'Z', 'K', 'P', 'R'};
constexpr int kDeviceMax = 32767;
// A PDF file prints at this resolution unless its record says otherwise.
constexpr int kPdfResolution = 600;
// With banding, a page is printed in strips of this many rows.
constexpr int kBandRows = 1024;
// Paper sizes and margins a record may hold, in micrometres: 1 mm to 10 m.
constexpr int32_t kPaperMin = 1000;
constexpr int32_t kPaperMax = 10000000;

short usePclRects = 1;
short useBanding = 0;

// Where a PDF is written: a new file beside its place, renamed into the place by commit() once
// it is whole and on the disk. The device buffers what it is given and writes it itself, so
// that every failed write is seen.
class PdfOutput : public QIODevice {
public:
    explicit PdfOutput(const QString& target) : target_(target) {}
    ~PdfOutput() override { discard(); }

    // Creates the file beside the place; false with the reason when it cannot be made.
    bool begin() {
        const QFileInfo place(target_);
        if (place.isDir()) {
            error_ = QStringLiteral("It is a folder");
            return false;
        }
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            temporary_ = place.absolutePath() + QStringLiteral("/.") + place.fileName() +
                         QStringLiteral(".%1.part")
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            fd_ = ::open(QFile::encodeName(temporary_).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Puts the file in its place; false with the reason when any byte of it did not reach the
    // disk, and the file is gone.
    bool commit() {
        if (fd_ < 0)
            return false;
        flushBuffer();
        if (error_.isEmpty() && ::fsync(fd_) != 0)
            error_ = QString::fromLocal8Bit(std::strerror(errno));
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && error_.isEmpty())
            error_ = QString::fromLocal8Bit(std::strerror(errno));
        if (error_.isEmpty() && ::rename(QFile::encodeName(temporary_).constData(),
                                         QFile::encodeName(target_).constData()) != 0)
            error_ = QString::fromLocal8Bit(std::strerror(errno));
        if (!error_.isEmpty()) {
            ::unlink(QFile::encodeName(temporary_).constData());
            return false;
        }
        return true;
    }
    // Removes the file: nothing of it stays.
    void discard() {
        if (fd_ < 0)
            return;
        ::close(fd_);
        fd_ = -1;
        ::unlink(QFile::encodeName(temporary_).constData());
    }
    QString reason() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (fd_ < 0 || !error_.isEmpty())
            return -1;
        buffer_.append(data, length);
        if (buffer_.size() >= kBufferSize)
            flushBuffer();
        return error_.isEmpty() ? length : -1;
    }

private:
    static constexpr qsizetype kBufferSize = 1 << 16;

    // Writes out what the buffer holds; the first failure is kept.
    void flushBuffer() {
        qsizetype done = 0;
        while (error_.isEmpty() && done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.constData() + done,
                                      static_cast<size_t>(buffer_.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                error_ = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            else
                done += n;
        }
        buffer_.clear();
    }

    QByteArray buffer_;
    QString target_;
    QString temporary_;
    int fd_ = -1;
    QString error_; // the first failure
};

// One print job: where its pages go and how far it got.
struct XvtPrintJob {
    PRINT_RCD record{};
    QString title;
    QString target; // the PDF file's place; empty for a printer
    int resolution = 0;
    QRect page; // the printable page in dots
    std::unique_ptr<PdfOutput> file;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPrinter> printer;
    QPagedPaintDevice* device = nullptr;
    std::unique_ptr<QPainter> painter;
    int pages = 0;
    bool pageOpen = false;
    int bandTop = 0;
    RCT band{0, 0, 0, 0};
};

WINDOW printWindow = NULL_WIN;

XvtPrintJob* currentJob() {
    XvtWindow* window = xvtWindowFind(printWindow);
    return window ? &window->extra<XvtPrintJob>() : nullptr;
}

void copyText(char* field, size_t size, const QByteArray& text) {
    const size_t n = std::min(static_cast<size_t>(text.size()), size - 1);
    std::memcpy(field, text.constData(), n);
    std::memset(field + n, 0, size - n);
}

bool terminated(const char* field, size_t size) {
    return std::memchr(field, 0, size) != nullptr;
}

bool inRange(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// The record's layout and figures are sound: whatever printer it names.
bool wellFormed(const PRINT_RCD* record) {
    if (!record || std::memcmp(record->magic, kMagic, sizeof kMagic) != 0 ||
        record->size != static_cast<int32_t>(sizeof(PRINT_RCD)))
        return false;
    if (!terminated(record->printer, sizeof record->printer) ||
        !terminated(record->file, sizeof record->file))
        return false;
    if (!inRange(record->paperWidth, kPaperMin, kPaperMax) ||
        !inRange(record->paperHeight, kPaperMin, kPaperMax) || !inRange(record->landscape, 0, 1) ||
        !inRange(record->resolution, 1, 100000) || !inRange(record->duplex, 0, 2) ||
        !inRange(record->colour, 0, 1))
        return false;
    const int32_t margins[] = {record->marginTop, record->marginLeft, record->marginBottom,
                               record->marginRight};
    for (int32_t margin : margins)
        if (!inRange(margin, 0, kPaperMax))
            return false;
    // The margins leave some of the paper to print on.
    const int64_t across = record->landscape ? record->paperHeight : record->paperWidth;
    const int64_t down = record->landscape ? record->paperWidth : record->paperHeight;
    return int64_t(record->marginLeft) + record->marginRight < across &&
           int64_t(record->marginTop) + record->marginBottom < down;
}

bool printerExists(const char* name) {
    return QPrinterInfo::availablePrinterNames().contains(xvtText(name));
}

QRect pageOf(const PRINT_RCD& record, int resolution) {
    return QRect(QPoint(0, 0), xvtPrintLayout(record).paintRectPixels(resolution).size());
}

// A record for a PDF file on the paper of the user's region.
void pdfDefaults(PRINT_RCD* record) {
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    record->paperWidth = letter ? 215900 : 210000;
    record->paperHeight = letter ? 279400 : 297000;
    record->resolution = kPdfResolution;
    record->colour = 1;
}

int32_t micrometres(qreal millimetres) {
    return static_cast<int32_t>(qRound64(millimetres * 1000));
}

// A record for a printer of the printing system, as the printer sets its jobs up by default.
void printerDefaults(PRINT_RCD* record, const QPrinterInfo& info) {
    const QPrinter printer(info, QPrinter::HighResolution);
    xvtPrintRecordFromPrinter(record, printer);
}

// The printer of the default record: ZELKOR_PRINTER when it is set (empty: a PDF file), else
// the printing system's default destination.
QString defaultPrinterName() {
    if (const char* chosen = std::getenv("ZELKOR_PRINTER"))
        return QString::fromLocal8Bit(chosen);
    return QPrinterInfo::defaultPrinterName();
}

void failure(const QString& text) {
    xvt_dm_post_error(xvtBytes(text).constData());
}

// Ends the job's document: the pages go to the printer, or the PDF file is put in its place.
void finish(XvtPrintJob& job) {
    job.pageOpen = false;
    if (job.painter && job.painter->isActive())
        job.painter->end();
    job.painter.reset();
    job.writer.reset();
    job.printer.reset();
    job.device = nullptr;
    if (!job.file)
        return;
    // A job without a page writes no file.
    if (job.pages == 0) {
        job.file->discard();
    } else if (!job.file->commit()) {
        failure(QStringLiteral("The PDF file %1 could not be written: %2.")
                    .arg(QDir::toNativeSeparators(job.target), job.file->reason()));
    }
    job.file.reset();
}

int32_t printHandler(intptr_t win, EVENT* event) {
    if (event && event->type == E_DESTROY) {
        if (XvtWindow* window = xvtWindowFind(win)) {
            if (XvtDrawState* state = xvtDrawState(win))
                state->device = nullptr;
            finish(window->extra<XvtPrintJob>());
        }
        if (printWindow == win)
            printWindow = NULL_WIN;
    }
    return 0;
}

// Opens where the job's pages go; false (told in the error box) when that cannot be done.
bool openDevice(XvtPrintJob& job) {
    const QPageLayout layout = xvtPrintLayout(job.record);
    if (job.record.printer[0] == 0) {
        job.file = std::make_unique<PdfOutput>(job.target);
        if (!job.file->begin()) {
            failure(QStringLiteral("The PDF file %1 cannot be written: %2.")
                        .arg(QDir::toNativeSeparators(job.target), job.file->reason()));
            job.file.reset();
            return false;
        }
        job.writer = std::make_unique<QPdfWriter>(job.file.get());
        job.writer->setResolution(job.resolution);
        job.writer->setPageLayout(layout);
        job.writer->setTitle(job.title);
        job.writer->setCreator(QStringLiteral("Zelkor"));
        job.device = job.writer.get();
        return true;
    }
    const QString name = xvtText(job.record.printer);
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        failure(QStringLiteral("The printer %1 cannot be found.").arg(name));
        return false;
    }
    job.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    xvtPrintPrinterFromRecord(job.printer.get(), job.record, job.resolution);
    job.printer->setDocName(job.title);
    job.device = job.printer.get();
    return true;
}

} // namespace

void xvtPrintRecordFromPrinter(PRINT_RCD* record, const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    record->paperWidth = micrometres(std::min(paper.width(), paper.height()));
    record->paperHeight = micrometres(std::max(paper.width(), paper.height()));
    record->landscape = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    record->resolution = printer.resolution();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    record->marginTop = micrometres(margins.top());
    record->marginLeft = micrometres(margins.left());
    record->marginBottom = micrometres(margins.bottom());
    record->marginRight = micrometres(margins.right());
    record->duplex = printer.duplex() == QPrinter::DuplexLongSide    ? 1
                     : printer.duplex() == QPrinter::DuplexShortSide ? 2
                                                                     : 0;
    record->colour = printer.colorMode() == QPrinter::Color ? 1 : 0;
}

void xvtPrintPrinterFromRecord(QPrinter* printer, const PRINT_RCD& record, int resolution) {
    printer->setResolution(resolution);
    printer->setPageLayout(xvtPrintLayout(record));
    printer->setDuplex(record.duplex == 1   ? QPrinter::DuplexLongSide
                       : record.duplex == 2 ? QPrinter::DuplexShortSide
                                            : QPrinter::DuplexNone);
    printer->setColorMode(record.colour ? QPrinter::Color : QPrinter::GrayScale);
}

QString xvtPrintDirectory() {
    const QString chosen = qEnvironmentVariable("ZELKOR_PRINT_DIR");
    if (!chosen.isEmpty())
        return chosen;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString xvtPrintPdfPath(const PRINT_RCD& record, const char* title) {
    if (record.file[0] != 0)
        return QFileInfo(QString::fromLocal8Bit(record.file)).absoluteFilePath();
    QString name = xvtText(title).trimmed();
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Zelkor");
    return QDir(xvtPrintDirectory()).absoluteFilePath(name.left(200) + QStringLiteral(".pdf"));
}

QPageLayout xvtPrintLayout(const PRINT_RCD& record) {
    const QPageSize size(QSizeF(record.paperWidth / 1000.0, record.paperHeight / 1000.0),
                         QPageSize::Millimeter);
    const QMarginsF margins(record.marginLeft / 1000.0, record.marginTop / 1000.0,
                            record.marginRight / 1000.0, record.marginBottom / 1000.0);
    QPageLayout layout(size, record.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Millimeter);
    // Margins a printer needs may exceed the layout's own minimum; they are taken as they are.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(margins);
    return layout;
}

int xvtPrintResolution(const PRINT_RCD& record) {
    int resolution = record.resolution;
    const QSizeF inches = xvtPrintLayout(record).paintRect(QPageLayout::Inch).size();
    const qreal longest = std::max(inches.width(), inches.height());
    if (longest * resolution > kDeviceMax)
        resolution = std::max(1, static_cast<int>(kDeviceMax / longest));
    return resolution;
}

intptr_t xvtPrintAttrGet(int32_t attr) {
    int32_t size = 0;
    PRINT_RCD* record = xvt_print_create(&size);
    int32_t height = 0;
    int32_t width = 0;
    int32_t vres = 0;
    int32_t hres = 0;
    xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, record, &height, &width, &vres, &hres);
    xvt_print_destroy(record);
    switch (attr) {
    case ATTR_PRINTER_HEIGHT:
        return height;
    case ATTR_PRINTER_WIDTH:
        return width;
    case ATTR_PRINTER_HRES:
        return hres;
    case ATTR_PRINTER_VRES:
        return vres;
    case ATTR_PRINTER_PCL_RECTS:
        return usePclRects;
    case ATTR_PRINTER_BANDING:
        return useBanding;
    default:
        return 0;
    }
}

void xvtPrintAttrSet(int32_t attr, intptr_t value) {
    if (attr == ATTR_PRINTER_PCL_RECTS)
        usePclRects = value ? 1 : 0;
    else if (attr == ATTR_PRINTER_BANDING)
        useBanding = value ? 1 : 0;
}

PRINT_RCD* xvt_print_create(int32_t* size) {
    if (!xvtApp())
        return nullptr;
    auto* record = static_cast<PRINT_RCD*>(std::calloc(1, sizeof(PRINT_RCD)));
    if (!record)
        return nullptr;
    std::memcpy(record->magic, kMagic, sizeof kMagic);
    record->size = sizeof(PRINT_RCD);
    const QString name = defaultPrinterName();
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        pdfDefaults(record);
    } else {
        copyText(record->printer, sizeof record->printer, xvtBytes(name));
        printerDefaults(record, info);
    }
    if (size)
        *size = sizeof(PRINT_RCD);
    return record;
}

void xvt_print_destroy(PRINT_RCD* record) {
    std::free(record);
}

short xvt_print_is_valid(const PRINT_RCD* record) {
    if (!xvtApp() || !wellFormed(record))
        return 0;
    return record->printer[0] == 0 || printerExists(record->printer) ? 1 : 0;
}

short xvt_app_escape(int32_t code, const PRINT_RCD* record, int32_t* height, int32_t* width,
                     int32_t* vres, int32_t* hres) {
    if (code != XVT_ESC_GET_PRINTER_INFO || !height || !width || !vres || !hres ||
        !xvt_print_is_valid(record))
        return 0;
    const int resolution = xvtPrintResolution(*record);
    const QRect page = pageOf(*record, resolution);
    *height = page.height();
    *width = page.width();
    *vres = resolution;
    *hres = resolution;
    return 1;
}

short xvt_print_start_thread(XVT_PRINT_FUNCTION function, intptr_t data) {
    return function ? function(data) : 0;
}

WINDOW xvt_print_create_win(const PRINT_RCD* record, const char* title) {
    if (printWindow != NULL_WIN || !xvt_print_is_valid(record))
        return NULL_WIN;
    const int resolution = xvtPrintResolution(*record);
    const QRect page = pageOf(*record, resolution);
    const WINDOW win = xvtWindowCreateDetached(W_PRINT, QSize());
    XvtWindow* window = xvtWindowFind(win);
    if (!window)
        return NULL_WIN;
    XvtPrintJob& job = window->extra<XvtPrintJob>();
    job.record = *record;
    job.title = xvtText(title);
    job.resolution = resolution;
    job.page = page;
    if (record->printer[0] == 0)
        job.target = xvtPrintPdfPath(*record, title);
    if (!openDevice(job)) {
        xvt_vobj_destroy(win);
        return NULL_WIN;
    }
    window->title = title ? title : "";
    // The window has no image: its client area is the page, its fonts take the printer's
    // resolution, and its drawing reaches the page through the job's painter.
    window->imageSize = page.size();
    window->handler = &printHandler;
    window->extra<XvtDrawState>().dpi = resolution;
    printWindow = win;
    return win;
}

short xvt_print_open_page(const PRINT_RCD* record) {
    XvtPrintJob* job = currentJob();
    if (!record || !job || job->pageOpen || !job->device)
        return 0;
    if (!job->painter) {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(job->device))
            return 0;
        job->painter = std::move(painter);
    } else if (!job->device->newPage()) {
        return 0;
    }
    ++job->pages;
    job->pageOpen = true;
    job->bandTop = 0;
    XvtDrawState& state = xvtWindowFind(printWindow)->extra<XvtDrawState>();
    state.device = job->painter.get();
    state.deviceArea = job->page;
    // A new page starts from nothing the painter was given.
    state.applied = XvtDrawState::Applied();
    return 1;
}

RCT* xvt_print_get_next_band(void) {
    XvtPrintJob* job = currentJob();
    if (!job || !job->pageOpen)
        return nullptr;
    XvtDrawState& state = xvtWindowFind(printWindow)->extra<XvtDrawState>();
    if (job->bandTop >= job->page.height()) {
        state.deviceArea = QRect();
        return nullptr;
    }
    const int rows =
        useBanding ? std::min(kBandRows, job->page.height() - job->bandTop) : job->page.height();
    const QRect band(0, job->bandTop, job->page.width(), rows);
    job->bandTop += rows;
    state.deviceArea = band;
    job->band = xvtRct(band);
    return &job->band;
}

short xvt_print_close_page(const PRINT_RCD* record) {
    XvtPrintJob* job = currentJob();
    if (!record || !job || !job->pageOpen)
        return 0;
    job->pageOpen = false;
    XvtDrawState& state = xvtWindowFind(printWindow)->extra<XvtDrawState>();
    state.device = nullptr;
    state.deviceArea = QRect();
    return 1;
}
