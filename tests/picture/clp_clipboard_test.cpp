// The clipboard manager on the application's clipboard: text and its line ends and limit, the
// application blocks, bitmaps, and the open state.
#include "picture/clp_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "picture/bit_bitmap.h"
#include "picture/pic_picture.h"
#include "support/trace_recorder.h"
#include "tests/picture/pic_window_fixture.h"
#include "tests/window/win_fixture.h"
#include "window/toolkit/xvt_clipboard.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

// Resource number handed to BitCreateRes. The tests need a bitmap with real pixels behind it,
// because ClpFormatPut refuses a BitBitmap that was never filled.
enum : short { splashBitmap = 1000 };

// The size is passed on, so zero bytes inside the data survive. Null gives an empty string, the
// same as a block of no bytes; a caller that must tell the two apart tests the pointer first.
std::string bytesOf(const void* data, unsigned size) {
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

// What the toolkit holds under a format, read as the manager reads it.
std::string toolkitData(CB_FORMAT format, const char* name) {
    // Goes past ClpOpen straight to the toolkit, so the manager must be closed here: the toolkit's
    // clipboard and the manager's open exclude each other. The bytes are copied into a string
    // before the close, so nothing depends on how long the toolkit's pointer stays good.
    EXPECT_EQ(1, xvt_cb_open(0));
    int32_t size = 0;
    const char* data = xvt_cb_get_data(format, name, &size);
    const std::string bytes = data ? std::string(data, size) : std::string();
    xvt_cb_close();
    return bytes;
}

// Another program puts data under a mime type.
void desktopPut(const QString& mime, const QByteArray& bytes) {
    // The clipboard takes ownership of the QMimeData, so it is not deleted here. It replaces the
    // whole content: after this call the given mime type is the sole one on offer.
    auto* data = new QMimeData;
    data->setData(mime, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Every test shares the one clipboard of the process and the manager's open state, so both are put
// back around each test.
class ClpClipboard : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    // An ASSERT that fails between an open and its close leaves the test at once. Without this
    // close the next test's ClpOpen would answer 0.
    void TearDown() override { ClpClose(); }

    // Puts one text through a whole clear, open, put and close, and returns what ClpTextPut
    // answered so a test can check a refusal. The clear has to come before the open, since
    // ClpClear fails while the clipboard is open.
    short textPut(const std::string& text) {
        EXPECT_EQ(1, ClpClear());
        EXPECT_EQ(1, ClpOpen(1));
        const short put = ClpTextPut(text.data(), static_cast<unsigned>(text.size()));
        ClpClose();
        return put;
    }
    // The text ClpTextGet answers, "<null>" for none.
    std::string textGet(unsigned* size = nullptr) {
        // A start value that no test expects, so a length that ClpTextGet failed to set shows up
        // in the size checks.
        unsigned length = 12345;
        EXPECT_EQ(1, ClpOpen(0));
        char* text = ClpTextGet(&length);
        ClpClose();
        if (size)
            *size = length;
        // ClpTextGet hands over memory that the caller frees, and it stays good after ClpClose.
        // The string is built from the length, not up to a zero, so a wrong length fails the
        // comparison.
        const std::string result = text ? std::string(text, length) : "<null>";
        std::free(text);
        return result;
    }
    // Reads an application block back as a string; type 3 is the block the toolkit knows as "ZK3".
    std::string applicationGet(eClpType type) {
        unsigned size = 0;
        EXPECT_EQ(1, ClpOpen(0));
        void* data = ClpApplicationGet(type, &size);
        ClpClose();
        // Null is tested before bytesOf, which would make it "". That keeps a missing or damaged
        // block, "<null>", apart from a good block of length 0.
        const std::string result = data ? bytesOf(data, size) : "<null>";
        std::free(data);
        return result;
    }
};

TEST_F(ClpClipboard, TextLinesEndWithCarriageReturnAndLineFeedOnTheClipboardOnly) {
    ASSERT_EQ(1, textPut("a\nb\n"));
    EXPECT_EQ(1, ClpTextAvailable());
    // Four bytes went in and six are held, one carriage return added for each line feed. The
    // program gets its four back.
    EXPECT_EQ("a\r\nb\r\n", toolkitData(CB_TEXT, nullptr));
    unsigned size = 0;
    EXPECT_EQ("a\nb\n", textGet(&size));
    EXPECT_EQ(4u, size);
    // The desktop's own text has line feeds.
    EXPECT_EQ(QStringLiteral("a\nb\n"), QGuiApplication::clipboard()->text());
}

TEST_F(ClpClipboard, TextFromOtherProgramsComesWithLineFeeds) {
    const struct {
        QString desktop;
        // The bytes the program must get, in Windows-1252 and not in UTF-8: é is the one byte E9
        // and the trade mark sign is 99.
        std::string program;
    } cases[] = {
        {QStringLiteral("a\nb"), "a\nb"},
        {QStringLiteral("a\r\nb\r\n"), "a\nb\n"},
        // A lone carriage return stays, also at the end; one before a pair stays too.
        {QStringLiteral("x\ry\r"), "x\ry\r"},
        {QStringLiteral("x\r\r\ny"), "x\r\ny"},
        // Windows-1252 characters come as their bytes.
        {QString::fromUtf8("caf\u00e9 \u2122"), "caf\xe9 \x99"},
    };
    // A carriage return goes away just where a line feed follows it. In "x\r\r\ny" the first one
    // has another carriage return behind it and stays, the second belongs to the pair, so five
    // characters become four.
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(c.desktop);
        EXPECT_EQ(c.program, textGet()) << c.desktop.toStdString();
    }
}

TEST_F(ClpClipboard, TextIsLimitedBeforeItsLineEndsAreConverted) {
    // 32766 bytes is the largest text, however long its line ends make it on the clipboard.
    std::string lines(32766, '\n');
    // The limit counts the program's bytes. 32766 line feeds pass and then take 2 * 32766 = 65532
    // bytes on the clipboard.
    ASSERT_EQ(1, textPut(lines));
    EXPECT_EQ(65532u, toolkitData(CB_TEXT, nullptr).size());

    TraceRecorder traces;
    // One byte more is refused, though without line ends it would take far less room than the text
    // above.
    EXPECT_EQ(0, textPut(std::string(32767, 'x')));
    const std::vector<std::string> lines2 = traces.texts("Clp");
    // Searched for anywhere in the trace, because the clear and the open inside textPut write
    // lines of their own first.
    EXPECT_NE(lines2.end(), std::find(lines2.begin(), lines2.end(),
                                      "... unable to put more than 32K of Text to clipboard"));
}

TEST_F(ClpClipboard, AClipboardTextOf32767BytesOrMoreIsNotTaken) {
    QGuiApplication::clipboard()->setText(QString(32766, QLatin1Char('x')));
    unsigned size = 0;
    EXPECT_EQ(32766u, textGet(&size).size());
    // Line ends count as they are on the clipboard: two bytes each.
    QGuiApplication::clipboard()->setText(QString(16384, QLatin1Char('\n')));
    // Reading counts before the conversion: 16384 line feeds are 32768 bytes on the clipboard,
    // over the limit, although the program would receive 16384. The complaint is the third trace
    // line, after "Opening" and "Get Text from clipboard".
    TraceRecorder traces;
    EXPECT_EQ("<null>", textGet());
    EXPECT_EQ("... unable to get more than 32K of Text from clipboard", traces.texts("Clp").at(2));
}

TEST_F(ClpClipboard, AnApplicationBlockIsItsLengthThenItsData) {
    const char data[] = "0123456789";
    ASSERT_EQ(1, ClpOpen(1));
    // Both blocks are put within one open and both remain, so a put adds a format beside those
    // already there. The type number becomes part of the format's name, sign included.
    ASSERT_EQ(1, ClpApplicationPut(3, data, 10));
    ASSERT_EQ(1, ClpApplicationPut(-1, "neg", 3));
    ClpClose();
    EXPECT_EQ(1, ClpApplicationAvailable(3));
    // The length is four bytes with the low one first, 10 being 0A 00 00 00. The explicit count of
    // 4 is needed because a string built from the literal alone would end at its first zero.
    EXPECT_EQ(std::string("\x0a\x00\x00\x00", 4) + "0123456789", toolkitData(CB_APPL, "ZK3"));
    EXPECT_EQ("0123456789", applicationGet(3));
    EXPECT_EQ("neg", applicationGet(-1));
    // Other programs see the formats under mime types of the program's own.
    const QMimeData* seen = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(seen->hasFormat(QStringLiteral("application/x-zelkor-ZK3")));
    EXPECT_TRUE(seen->hasFormat(QStringLiteral("application/x-zelkor-ZK-1")));

    // A put without data holds zeros.
    ASSERT_EQ(1, ClpOpen(1));
    // Null data with a size is a valid put: it reserves a block of that size. Reading it gives
    // three zero bytes, not "<null>".
    ASSERT_EQ(1, ClpApplicationPut(4, nullptr, 3));
    ClpClose();
    EXPECT_EQ(std::string(3, '\0'), applicationGet(4));
}

TEST_F(ClpClipboard, AMissingOrShortApplicationBlockGivesNothing) {
    TraceRecorder traces;
    EXPECT_EQ(0, ClpApplicationAvailable(7));
    EXPECT_EQ("<null>", applicationGet(7));
    // A block that is not there leaves the same trace as a damaged one.
    EXPECT_EQ("... bad internal format", traces.texts("Clp").at(2));

    // Every block of 0 to 8 bytes whose length word asks for 9 bytes or more.
    const QByteArray claim("\x09\x00\x00\x00"
                           "abcd",
                           8);
    // Blocks of 0 to 3 bytes are too short for the length word itself. Those of 4 to 8 bytes have
    // the word but at most 4 bytes of data, so a reader that trusted the 9 would run past the end.
    for (int length = 0; length <= 8; ++length) {
        desktopPut(QStringLiteral("application/x-zelkor-ZK5"), claim.left(length));
        // Availability tells that the format is present, not that its content is sound; even the
        // block of 0 bytes answers 1.
        ASSERT_EQ(1, ClpApplicationAvailable(5));
        // Emptied for each length, so the complaint found below belongs to this round.
        traces.clear();
        EXPECT_EQ("<null>", applicationGet(5)) << length;
        const std::vector<std::string> lines = traces.texts("Clp");
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "... bad internal format"))
            << length;
    }
    // A block longer than its length word is read up to it.
    desktopPut(QStringLiteral("application/x-zelkor-ZK5"), QByteArray("\x02\x00\x00\x00xyz", 7));
    // The length word says 2, so the z behind "xy" is ignored. The desktop may hand over more
    // bytes than were put.
    EXPECT_EQ("xy", applicationGet(5));
    // Length 0 is a good block: the answer is a pointer with size 0, not null.
    desktopPut(QStringLiteral("application/x-zelkor-ZK5"), QByteArray("\x00\x00\x00\x00", 4));
    EXPECT_EQ("", applicationGet(5));
}

TEST_F(ClpClipboard, ABitmapGoesAsAnImageAndComesBackAsItsPictureBytes) {
    BitBitmap bitmap(nullptr);
    ASSERT_EQ(1, bitmap.BitCreateRes(splashBitmap));
    ASSERT_EQ(1, ClpOpen(1));
    // For "BitM" the data argument is the BitBitmap object and the size is 0, unlike an
    // application block, which takes bytes and their count.
    ASSERT_EQ(1, ClpFormatPut("BitM", &bitmap, 0));
    ClpClose();
    EXPECT_EQ(1, ClpFormatAvailable("BitM"));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());

    unsigned size = 0;
    ASSERT_EQ(1, ClpOpen(0));
    // The way back is not symmetric: the get answers encoded picture bytes, which the caller
    // frees, and BitFromPictureData turns them into a bitmap again.
    char* bytes = static_cast<char*>(ClpFormatGet("BitM", &size));
    ClpClose();
    ASSERT_NE(nullptr, bytes);
    BitBitmap back(nullptr);
    ASSERT_EQ(1, back.BitFromPictureData(bytes, static_cast<int32_t>(size)));
    std::free(bytes);
    const QImage* before = xvtPixmapImage(bitmap.BitPixmapGet());
    const QImage* after = xvtPixmapImage(back.BitPixmapGet());
    ASSERT_TRUE(before && after);
    // Both sides are brought to one pixel format first, since a QImage comparison should depend on
    // the colours and not on how each pixmap stores them.
    EXPECT_EQ(before->convertToFormat(QImage::Format_RGB32),
              after->convertToFormat(QImage::Format_RGB32));

    // Nothing to put, nothing put.
    BitBitmap empty(nullptr);
    // The clipboard is open for writing here, so the two refusals come from the missing pixels and
    // the null pointer, not from a closed clipboard.
    ASSERT_EQ(1, ClpOpen(1));
    EXPECT_EQ(0, ClpFormatPut("BitM", &empty, 0));
    EXPECT_EQ(0, ClpFormatPut("BitM", nullptr, 0));
    ClpClose();
}

TEST_F(ClpClipboard, OneOpenAtATime) {
    TraceRecorder traces;
    ASSERT_EQ(1, ClpOpen(0));
    // The refused open must not touch the state of the first one, although it asks for writing.
    EXPECT_EQ(0, ClpOpen(1));
    // The first open goes on: it reads.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    unsigned size = 0;
    char* text = ClpTextGet(&size);
    EXPECT_EQ("kept", bytesOf(text, size));
    std::free(text);
    // A clear while open fails and leaves the clipboard closed, and its text where it was.
    EXPECT_EQ(0, ClpClear());
    EXPECT_EQ(1, ClpOpen(0));
    ClpClose();
    EXPECT_EQ(QStringLiteral("kept"), QGuiApplication::clipboard()->text());
    // "Opening" is traced before the outcome is known, so the refused open has its line too. The
    // fourth to sixth lines, "Clearing", "Opening" and "Closing", all come from the one ClpClear.
    EXPECT_EQ((std::vector<std::string>{"Opening", "Opening", "Get Text from clipboard", "Clearing",
                                        "Opening", "Closing", "Opening", "Closing"}),
              traces.texts("Clp"));
}

TEST_F(ClpClipboard, OpeningForWritingEmptiesTheClipboard) {
    ASSERT_EQ(1, textPut("text"));
    ASSERT_EQ(1, ClpTextAvailable());
    ASSERT_EQ(1, ClpClear());
    EXPECT_EQ(0, ClpTextAvailable());
    EXPECT_EQ("<null>", textGet());
}

// A picture of a red and a blue rectangle, 40 x 60 pixels, in the internal format.
std::unique_ptr<PicPicture> drawing(Canvas& canvas) {
    // The capture hands its picture over to the caller. Rectangles are given as top, left, bottom,
    // right, so red lies in rows 2 to 20 and columns 3 to 30, blue in rows 22 to 38 and columns 33
    // to 58; the suspend test picks its pixels from these.
    return std::unique_ptr<PicPicture>(canvas.capture(cells(0, 0, 40, 60), [](WinWindow& w) {
        WinTool tool = solidTool(red);
        w.WinToolSet(&tool);
        LRCT r = cells(2, 3, 20, 30);
        w.WinDrawRect(&r);
        tool = solidTool(blue);
        w.WinToolSet(&tool);
        r = cells(22, 33, 38, 58);
        w.WinDrawRect(&r);
    }));
}

// PicSize is the length up to the picture's end, so spare room in the buffer stays out of the
// comparison.
std::string pictureBytes(PicPicture& picture) {
    return std::string(picture.PicBufferGet(), picture.PicSize());
}

class ClpPictures : public ClpClipboard {
protected:
    void SetUp() override {
        ClpClipboard::SetUp();
        picture = drawing(canvas);
        ASSERT_NE(nullptr, picture);
    }
    void TearDown() override {
        ClpClipboard::TearDown();
        // The switch is global to the program. It goes back on here in case a test that turned it
        // off stops early.
        ClpPictureToBitmapOnAppSwap(1);
    }
    // The formats the clipboard offers, of those the program knows.
    std::vector<std::string> formats() {
        // The names are asked in a fixed order, so the result can be compared as a list and says
        // nothing about the order on the clipboard.
        std::vector<std::string> found;
        for (const char* name : {"Text", "Pict", "BitM", "ZK0", "ZK1", "ZK2"})
            if (ClpFormatAvailable(name))
                found.push_back(name);
        return found;
    }

    Canvas canvas;
    std::unique_ptr<PicPicture> picture;
};

TEST_F(ClpPictures, APictureGoesInTheMacintoshFormatAndStaysInIt) {
    ASSERT_EQ(ePicFormatInternal, picture->PicFormatGet());
    ASSERT_EQ(1, ClpOpen(1));
    // The put converts the caller's own picture, and it stays converted. The size below is
    // therefore read after the put.
    ASSERT_EQ(1, ClpPicturePut(picture.get()));
    ClpClose();
    EXPECT_EQ(ePicFormatMacintosh, picture->PicFormatGet());
    EXPECT_EQ(1, ClpPictureAvailable());
    const std::string block = toolkitData(CB_APPL, "Pict");
    const unsigned size = picture->PicSize();
    ASSERT_EQ(size + 4, block.size());
    // Checks the two low bytes of the length word, which is enough for a picture below 65536
    // bytes.
    EXPECT_EQ(size, unsigned(uint8_t(block[0])) | unsigned(uint8_t(block[1])) << 8);
    EXPECT_EQ(pictureBytes(*picture), block.substr(4));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(
        QStringLiteral("application/x-zelkor-Pict")));
}

TEST_F(ClpPictures, PictComesBeforeBitM) {
    BitBitmap bitmap(nullptr);
    ASSERT_EQ(1, bitmap.BitCreateRes(splashBitmap));
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpPicturePut(picture.get()));
    ASSERT_EQ(1, ClpFormatPut("BitM", &bitmap, 0));
    ClpClose();
    ASSERT_EQ(1, ClpOpen(0));
    std::unique_ptr<PicPicture> got(ClpPictureGet());
    ClpClose();
    ASSERT_NE(nullptr, got);
    // The format shows which block was read: a picture made from the bitmap would be in the
    // internal format, as the next test has it.
    EXPECT_EQ(ePicFormatMacintosh, got->PicFormatGet());
    EXPECT_EQ(pictureBytes(*picture), pictureBytes(*got));
}

TEST_F(ClpPictures, BitMAloneComesAsAPictureOfTheBitmap) {
    BitBitmap bitmap(nullptr);
    ASSERT_EQ(1, bitmap.BitCreateRes(splashBitmap));
    LRCT rect{};
    ASSERT_EQ(1, bitmap.BitRectGet(&rect));
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpFormatPut("BitM", &bitmap, 0));
    ClpClose();
    // A bitmap alone counts as an available picture; ClpPictureGet falls back to it when there is
    // no "Pict".
    ASSERT_EQ(1, ClpPictureAvailable());
    ASSERT_EQ(1, ClpOpen(0));
    std::unique_ptr<PicPicture> got(ClpPictureGet());
    ClpClose();
    ASSERT_NE(nullptr, got);
    EXPECT_EQ(ePicFormatInternal, got->PicFormatGet());
    LRCT frame{};
    ASSERT_EQ(ePicErrNone, got->PicRectGet(&frame));
    EXPECT_EQ(ProbeWindow::rect(rect), ProbeWindow::rect(frame));
}

TEST_F(ClpPictures, AnImageThatDoesNotDecodeGivesNoPicture) {
    // The eight bytes of a PNG signature and twelve of text. The mime type is enough for the
    // picture to count as available, and the decoding fails later, in ClpPictureGet, which then
    // answers null.
    desktopPut(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\nnot an image", 20));
    ASSERT_EQ(1, ClpPictureAvailable());
    TraceRecorder traces;
    ASSERT_EQ(1, ClpOpen(0));
    EXPECT_EQ(nullptr, ClpPictureGet());
    ClpClose();
    const std::vector<std::string> lines = traces.texts("Clp");
    EXPECT_NE(lines.end(),
              std::find(lines.begin(), lines.end(), "... unable to decode BitM from clipboard"));
}

TEST_F(ClpPictures, ASuspendAddsABitmapOnceAndKeepsTextPictureAndTypes0And1) {
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpTextPut("text\n", 5));
    ASSERT_EQ(1, ClpPicturePut(picture.get()));
    // Three types go in so that the test can show where the carrying over ends: types 0 and 1
    // survive the conversion and type 2 does not.
    for (eClpType type = 0; type < 3; ++type)
        ASSERT_EQ(1, ClpApplicationPut(type, "ab", 2));
    ClpClose();
    ASSERT_EQ((std::vector<std::string>{"Text", "Pict", "ZK0", "ZK1", "ZK2"}), formats());

    TraceRecorder traces;
    ClpSuspendConvert();
    ASSERT_FALSE(traces.texts("Clp").empty());
    EXPECT_EQ("App Suspend Clipboard Conversion", traces.texts("Clp").front());
    EXPECT_EQ((std::vector<std::string>{"Text", "Pict", "BitM", "ZK0", "ZK1"}), formats());
    EXPECT_EQ("text\n", textGet());
    EXPECT_EQ("ab", applicationGet(1));
    EXPECT_EQ(pictureBytes(*picture), toolkitData(CB_APPL, "Pict").substr(4));
    // The bitmap is the picture's rendering, one pixel wider and higher than its frame as every
    // bitmap capture is.
    const QImage image =
        qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    // The frame is 60 wide and 40 high, which gives 61 x 41.
    ASSERT_EQ(QSize(61, 41), image.size());
    // Column 10, row 10 lies in the red rectangle, and column 40, row 30 below in the blue one.
    // The alpha byte is forced to FF because the image may carry another value there.
    EXPECT_EQ(QColor(Qt::red).rgb(), image.pixel(10, 10) | 0xFF000000u);
    EXPECT_EQ(QColor(Qt::blue).rgb(), image.pixel(40, 30) | 0xFF000000u);

    // Converted once: the next suspend, and the shutdown, change nothing.
    traces.clear();
    ClpSuspendConvert();
    ClpExit();
    EXPECT_EQ((std::vector<std::string>{"Exited"}), traces.texts("Clp"));
}

TEST_F(ClpPictures, NoConversionWhenItIsOffOrThePictureWasReplaced) {
    ClpPictureToBitmapOnAppSwap(0);
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpPicturePut(picture.get()));
    ClpClose();
    TraceRecorder traces;
    ClpSuspendConvert();
    EXPECT_TRUE(traces.texts("Clp").empty());
    // On again, so that the switch cannot be what stops the next conversion; the failed open has
    // to be.
    ClpPictureToBitmapOnAppSwap(1);

    // Opening for writing forgets the picture, even when the clipboard refuses to open.
    ASSERT_EQ(1, xvt_cb_open(0));
    EXPECT_EQ(0, ClpOpen(1));
    xvt_cb_close();
    traces.clear();
    ClpSuspendConvert();
    EXPECT_TRUE(traces.texts("Clp").empty());
    EXPECT_EQ((std::vector<std::string>{"Pict"}), formats());

    // At shutdown a picture put is converted.
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpPicturePut(picture.get()));
    ClpClose();
    traces.clear();
    ClpExit();
    const std::vector<std::string> lines = traces.texts("Clp");
    // ClpExit writes its own line first and converts after it, so two lines must exist before they
    // are indexed.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("Exited", lines[0]);
    EXPECT_EQ("App Suspend Clipboard Conversion", lines[1]);
    EXPECT_EQ(1, ClpFormatAvailable("BitM"));
}

} // namespace
