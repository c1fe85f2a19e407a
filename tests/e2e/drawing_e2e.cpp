// The tool as a person uses it: the real host with the example modules on an X server of the
// test's own, worked with real key presses and clicks. A design is drawn in the Drawing
// module, copied to the clipboard and read from there by another program, printed to PDF,
// saved, opened again and compared with what was drawn; outside pictures are opened into a
// design; and the program ends through File > Exit, answering the alert.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/e2e/e2e_test.h"

namespace {

// Logical units: 1008 to the inch, 14 to a pixel at 1:1. A new design shows the point
// (-252, -252) at its client area's top-left corner.
constexpr int kPixel = 14;
constexpr int kViewOffset = -252;

// The palette's cells: 32 pixels square, in one row.
enum Tool { Select = 0, Wire, Resistor, Capacitor, Ground, Text };

const QRgb desk = qRgb(200, 200, 200);

int count(const QImage& image, const std::function<bool(QRgb)>& test, QRect* box = nullptr) {
    int n = 0;
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) {
                ++n;
                found |= QRect(x, y, 1, 1);
            }
    if (box)
        *box = found;
    return n;
}

bool reddish(QRgb c) {
    return qRed(c) > 120 && qGreen(c) < 80 && qBlue(c) < 80;
}

bool dark(QRgb c) {
    return qGray(c) < 128;
}

class DrawingE2e : public E2eTest {
protected:
    // The task window's File > New Design...: a new design window and the palette.
    void newDesign(const QString& title) {
        const qulonglong task = session->WindowWait("^Zelkor");
        ASSERT_NE(0u, task);
        session->Keys(task, {"alt+f", "n"});
        design = session->WindowWait(title);
        ASSERT_NE(0u, design) << "no design window " << title.toStdString();
        palette = session->WindowWait("^Tools$");
        ASSERT_NE(0u, palette) << "no tool palette";
        locate();
    }

    // Where the design window and its client area are on the screen.
    void locate() {
        frame = session->Geometry(design);
        const QImage image = session->Grab(design);
        ASSERT_FALSE(image.isNull());
        clientTop = -1;
        for (int y = 0; y < image.height() && clientTop < 0; ++y)
            if (image.pixel(4, y) == desk)
                clientTop = y;
        ASSERT_GE(clientTop, 0) << "the design window shows no client area";
    }

    // The screen point of a design point (v, h), at 1:1 in a window not scrolled.
    QPoint at(int v, int h) const {
        return QPoint(frame.x() + (h - kViewOffset) / kPixel,
                      frame.y() + clientTop + (v - kViewOffset) / kPixel);
    }

    void tool(Tool which) {
        const QRect cells = session->Geometry(palette);
        session->Click(cells.x() + 16 + 32 * which, cells.y() + 16);
    }
    void click(int v, int h) {
        const QPoint p = at(v, h);
        session->Click(p.x(), p.y());
    }
    void drag(int v0, int h0, int v1, int h1) {
        const QPoint a = at(v0, h0);
        const QPoint b = at(v1, h1);
        session->Drag(a.x(), a.y(), b.x(), b.y());
    }
    // The client area's picture, without the menu bar, the pointer out of the way.
    QImage client() {
        // (Without --sync: a pointer already there would never report the move.)
        session->Run("xdotool", {"mousemove", "1270", "1010", "sleep", "0.1"});
        const QImage image = session->Grab(design);
        return image.copy(0, clientTop, image.width(), image.height() - clientTop);
    }
    // Chooses a file in the open or save dialog that has just opened.
    void chooseFile(const QString& title, const QString& file) {
        const qulonglong dialog = session->WindowWait("^" + title + "$");
        ASSERT_NE(0u, dialog) << "no dialog " << title.toStdString();
        session->Type(dialog, file);
        session->Keys(dialog, {"Return"});
        // A completion list the typing opened takes the first Return.
        if (!session->WindowGone("^" + title + "$", 3))
            session->Keys(dialog, {"Return"});
        ASSERT_TRUE(session->WindowGone("^" + title + "$")) << "the dialog stayed";
    }

    qulonglong design = 0;
    qulonglong palette = 0;
    QRect frame;
    int clientTop = 0;
};

TEST_F(DrawingE2e, ADesignIsDrawnCopiedPrintedSavedAndOpenedAgain) {
    ASSERT_TRUE(session->HostStart());
    newDesign("^Untitled 1 - Drawing$");

    session->Step("drawing two resistors, a wire and a label");
    // Two resistors a wire apart, and a label above them.
    tool(Resistor);
    click(1008, 1008);
    click(1008, 2016);
    tool(Wire);
    drag(1008, 1260, 1008, 1764);
    tool(Text);
    click(504, 1008);
    const qulonglong editing = design;
    session->Type(editing, "VCC");
    session->Keys(editing, {"Return"});
    tool(Select);
    const QImage drawn = client();
    QRect parts;
    EXPECT_GT(count(drawn, reddish, &parts), 40) << "the resistors are not drawn";
    EXPECT_GT(parts.width(), (2016 - 1008) / kPixel) << "both resistors are drawn";

    session->Step("copying");
    // Everything to the clipboard: another program finds a picture and an image there.
    session->Keys(design, {"alt+e", "a"});
    session->Keys(design, {"alt+e", "c"});
    const E2eRun targets =
        session->Run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"});
    EXPECT_EQ(0, targets.exitCode);
    EXPECT_TRUE(targets.out.contains("image/png")) << targets.out.constData();
    EXPECT_TRUE(targets.out.contains("application/x-zelkor-Pict")) << targets.out.constData();
    const E2eRun png = session->Run("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    QImage copied;
    ASSERT_TRUE(copied.loadFromData(png.out, "PNG")) << "the clipboard's image does not decode";
    QRect copiedParts;
    EXPECT_GT(count(copied, reddish, &copiedParts), 20);
    EXPECT_NEAR(parts.width(), copiedParts.width(), 3) << "the image shows both resistors";

    session->Step("printing");
    // Printed to a PDF file, whose page shows the same drawing.
    session->Keys(design, {"alt+f", "p"});
    const qulonglong printDialog = session->WindowWait("^Print");
    ASSERT_NE(0u, printDialog) << "no print dialog";
    session->Keys(printDialog, {"Return"});
    const QString pdf = path("Untitled 1.pdf");
    ASSERT_TRUE(E2eSession::Eventually([&] { return QFile::exists(pdf); }, 30))
        << "no PDF was written";
    ASSERT_EQ(
        0, session->Run("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "1", pdf, path("page")})
               .exitCode);
    QImage page(path("page-1.png"));
    ASSERT_FALSE(page.isNull());
    QRect printed;
    EXPECT_GT(count(
                  page, [](QRgb c) { return qGray(c) < 200; }, &printed),
              40);
    EXPECT_NEAR(parts.width(), printed.width(), 4) << "the page holds the drawing at 1:1";

    session->Step("saving");
    // Saved under a name chosen in the save dialog.
    session->Keys(design, {"alt+f", "s"});
    chooseFile("Save Design", path("two resistors.sch"));
    ASSERT_NE(0u, session->WindowWait("^two resistors.sch - Drawing$"));
    QFile saved(path("two resistors.sch"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.startsWith("zelkor-design 1\n"));
    EXPECT_EQ(2, text.count("part resistor "));
    EXPECT_TRUE(text.contains("wire 1008 1260 1008 1764\n"));
    EXPECT_TRUE(text.contains("label 504 1008 0 VCC\n"));

    session->Step("opening again");
    // Nothing selected, the window's picture; closed and opened again, the same picture.
    click(3024, 5040);
    const QImage before = client();
    session->Keys(design, {"alt+f", "c"});
    ASSERT_TRUE(session->WindowGone("two resistors.sch - Drawing"));
    const qulonglong task = session->WindowWait("^Zelkor");
    session->Keys(task, {"alt+f", "o"});
    chooseFile("Open", path("two resistors.sch"));
    design = session->WindowWait("^two resistors.sch - Drawing$");
    ASSERT_NE(0u, design);
    locate();
    const QImage after = client();
    ASSERT_EQ(before.size(), after.size());
    if (before != after) {
        // Kept where the test ran, for a person to compare.
        before.save("drawing-e2e-before.png");
        after.save("drawing-e2e-after.png");
        ADD_FAILURE() << "the design opened again looks different: see drawing-e2e-before.png "
                         "and drawing-e2e-after.png in "
                      << QDir::currentPath().toStdString();
    }

    session->Step("exiting");
    // A change, then File > Exit: the alert asks to save it, and the answer No ends the program
    // without saving.
    tool(Ground);
    click(2016, 2016);
    session->Keys(design, {"alt+f", "x"});
    const qulonglong alert = session->WindowWait("^Drawing$");
    ASSERT_NE(0u, alert) << "no alert asks to save the change";
    answerNo(alert);
    EXPECT_EQ(0, session->HostWait(30)) << session->HostOutput().constData();
    QFile unchanged(path("two resistors.sch"));
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, unchanged.readAll());
}

TEST_F(DrawingE2e, OutsidePicturesOpenIntoADesign) {
    ASSERT_TRUE(session->HostStart());
    newDesign("^Untitled 1 - Drawing$");
    const QDir pictures(QStringLiteral(ZELKOR_E2E_PICT_DIR));
    const QStringList files = pictures.entryList({"*.pict"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no outside pictures in " << pictures.path().toStdString();
    for (const QString& name : files) {
        session->Step("opening " + name);
        const QImage before = client();
        session->Keys(design, {"alt+f", "o"});
        chooseFile("Open", pictures.filePath(name));
        ASSERT_TRUE(session->HostRunning()) << name.toStdString() << " ended the program";
        EXPECT_TRUE(E2eSession::Eventually([&] { return client() != before; }, 10))
            << name.toStdString() << " shows nothing";
        // The picture is selected once placed: deleted, it leaves the paper empty for the next.
        session->Keys(design, {"Delete"});
    }
    session->Keys(design, {"alt+f", "x"});
    const qulonglong alert = session->WindowWait("^Drawing$");
    ASSERT_NE(0u, alert);
    answerNo(alert);
    EXPECT_EQ(0, session->HostWait(30)) << session->HostOutput().constData();
}

} // namespace
