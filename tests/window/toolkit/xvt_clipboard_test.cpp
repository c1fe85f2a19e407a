// The clipboard between this program and another one on a real X server: the test starts its
// own Xvfb on a free display and trades text, images and application formats with xclip. The
// tests skip when Xvfb or xclip is not installed.
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "picture/bit_bitmap.h"
#include "picture/clp_clipboard.h"
#include "picture/pic_picture.h"
#include "support/trace_recorder.h"
#include "tests/window/toolkit/xvt_xserver.h"
#include "tests/window/win_fixture.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_clipboard.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"

namespace {

// Runs xclip while this program goes on answering the X server, so that it can hand over what
// it holds on the clipboard. Its standard output.
QByteArray xclip(const QStringList& arguments, const QByteArray& input = QByteArray()) {
    QProcess process;
    QStringList all = {QStringLiteral("-selection"), QStringLiteral("clipboard")};
    all << arguments;
    process.start(QStringLiteral("xclip"), all);
    if (!process.waitForStarted(5000))
        return QByteArray();
    if (!input.isNull())
        process.write(input);
    process.closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        process.waitForFinished(10);
        output += process.readAllStandardOutput();
    }
    output += process.readAllStandardOutput();
    return output;
}

// Another program puts bytes on the clipboard under a type; it keeps serving them. Qt hears of
// the new owner through the X server: the call waits until the type is offered.
void otherPuts(const QString& type, const QByteArray& bytes) {
    int changes = 0;
    const QMetaObject::Connection counting = QObject::connect(
        QGuiApplication::clipboard(), &QClipboard::dataChanged, [&changes] { ++changes; });
    xclip({QStringLiteral("-i"), QStringLiteral("-t"), type}, bytes);
    const QString offered =
        type == QLatin1String("UTF8_STRING") ? QStringLiteral("text/plain") : type;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (changes > 0 && !QGuiApplication::clipboard()->ownsClipboard() && data &&
            data->hasFormat(offered))
            break;
    }
    QObject::disconnect(counting);
}

// A person acts before the program puts something: X servers take a new clipboard owner only
// with a time after the last change of owner, and a program knows the server's time from its
// input. Here a property change of a window of the program's own brings it.
void personActs() {
    static QWindow* window = [] {
        auto* made = new QWindow;
        made->create();
        return made;
    }();
    static int count = 0;
    window->setTitle(QString::number(++count));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::string bytesOf(const void* data, unsigned size) {
    return data ? std::string(static_cast<const char*>(data), size) : std::string("<null>");
}

class XvtClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XServer::missing.empty())
            GTEST_SKIP() << XServer::missing;
    }
    void TearDown() override { ClpClose(); }

    std::string got(const char* name) {
        unsigned size = 0;
        EXPECT_EQ(1, ClpOpen(0));
        void* data = ClpFormatGet(name, &size);
        ClpClose();
        const std::string result = bytesOf(data, size);
        std::free(data);
        return result;
    }
};

TEST_F(XvtClipboard, TextOfTheProgramIsReadByAnother) {
    const std::string text = "first line\nsecond line\n";
    personActs();
    ASSERT_EQ(1, ClpClear());
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpTextPut(text.data(), static_cast<unsigned>(text.size())));
    ClpClose();
    EXPECT_EQ(QByteArray::fromStdString(text), xclip({QStringLiteral("-o")}));
}

TEST_F(XvtClipboard, TextOfAnotherProgramComesWithItsLineEndsConverted) {
    otherPuts(QStringLiteral("UTF8_STRING"), QByteArray("one\ntwo\r\nthree\rfour\n"));
    ASSERT_EQ(1, ClpTextAvailable());
    // The toolkit holds carriage return and line feed pairs; the program gets line feeds.
    ASSERT_EQ(1, xvt_cb_open(0));
    int32_t size = 0;
    const char* raw = xvt_cb_get_data(CB_TEXT, nullptr, &size);
    EXPECT_EQ("one\r\ntwo\r\nthree\rfour\r\n", std::string(raw ? raw : "", size));
    xvt_cb_close();
    EXPECT_EQ("one\ntwo\nthree\rfour\n", got("Text"));
}

TEST_F(XvtClipboard, AnImageGoesToAnotherProgramAndComesBack) {
    // A bitmap of a red square on white.
    const WINDOW screen = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    const WINDOW pixmap = xvt_pmap_create(screen, XVT_PIXMAP_DEFAULT, 30, 20, nullptr);
    ASSERT_NE(NULL_WIN, pixmap);
    CBRUSH red{PAT_SOLID, 0xFF0000u};
    CPEN none{1, PAT_HOLLOW, P_SOLID, 0};
    xvt_dwin_set_cbrush(pixmap, &red);
    xvt_dwin_set_cpen(pixmap, &none);
    RCT square{5, 10, 15, 20};
    xvt_dwin_draw_rect(pixmap, &square);
    BitBitmap bitmap(nullptr);
    ASSERT_EQ(1, bitmap.BitPixmapAttach(pixmap));
    const QImage drawn = xvtPixmapImage(pixmap)->convertToFormat(QImage::Format_RGB32);

    personActs();
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpFormatPut("BitM", &bitmap, 0));
    ClpClose();
    const QByteArray png =
        xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("image/png")});
    const QImage pasted = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(pasted.isNull());
    EXPECT_EQ(drawn, pasted);

    // The other way: the other program's PNG becomes a bitmap with the same pixels.
    otherPuts(QStringLiteral("image/png"), png);
    ASSERT_EQ(1, ClpFormatAvailable("BitM"));
    const std::string bytes = got("BitM");
    BitBitmap back(nullptr);
    ASSERT_EQ(1, back.BitFromPictureData(bytes.data(), static_cast<int32_t>(bytes.size())));
    EXPECT_EQ(drawn, xvtPixmapImage(back.BitPixmapGet())->convertToFormat(QImage::Format_RGB32));
    // As a picture of the program's: one of the image's size.
    ASSERT_EQ(1, ClpOpen(0));
    std::unique_ptr<PicPicture> picture(ClpPictureGet());
    ClpClose();
    ASSERT_NE(nullptr, picture);
    LRCT frame{};
    ASSERT_EQ(ePicErrNone, picture->PicRectGet(&frame));
    EXPECT_EQ(20 * 14, frame.bottom - frame.top);
    EXPECT_EQ(30 * 14, frame.right - frame.left);

    // Bytes that only claim to be an image make no bitmap.
    otherPuts(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\nbroken", 14));
    const std::string broken = got("BitM");
    BitBitmap none2(nullptr);
    EXPECT_EQ(0, none2.BitFromPictureData(broken.data(), static_cast<int32_t>(broken.size())));
}

TEST_F(XvtClipboard, AnApplicationFormatMakesTheRoundTrip) {
    personActs();
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpApplicationPut(3, "0123456789", 10));
    ClpClose();
    EXPECT_EQ(QByteArray("\x0a\x00\x00\x00"
                         "0123456789",
                         14),
              xclip({QStringLiteral("-o"), QStringLiteral("-t"),
                     QStringLiteral("application/x-zelkor-ZK3")}));

    otherPuts(QStringLiteral("application/x-zelkor-ZK9"), QByteArray("\x03\x00\x00\x00"
                                                                     "abc",
                                                                     7));
    ASSERT_EQ(1, ClpApplicationAvailable(9));
    unsigned size = 0;
    ASSERT_EQ(1, ClpOpen(0));
    void* data = ClpApplicationGet(9, &size);
    ClpClose();
    EXPECT_EQ("abc", bytesOf(data, size));
    std::free(data);
}

TEST_F(XvtClipboard, AShortBlockOfAnotherProgramIsRefused) {
    // Blocks of 0 to 8 bytes whose length word asks for 9 bytes.
    const QByteArray claim("\x09\x00\x00\x00"
                           "abcd",
                           8);
    for (int length = 0; length <= 8; ++length) {
        otherPuts(QStringLiteral("application/x-zelkor-ZK5"), claim.left(length));
        TraceRecorder traces;
        EXPECT_EQ("<null>", got("ZK5")) << length;
        const std::vector<std::string> lines = traces.texts("Clp");
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "... bad internal format"))
            << length;
    }
}

} // namespace
