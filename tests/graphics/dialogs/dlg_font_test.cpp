// Choosing a font as a user does: the framework's own font dialog with its lists, fields and
// sample, its checks on OK, its answer in the caller's font; and the toolkit's font dialog,
// which the settings can ask for instead.
#include <QApplication>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "foundation/config/ini.h"
#include "graphics/dialogs/dlg_common.h"
#include "graphics/dialogs/font_dlog.h"
#include "graphics/dialogs/font_sample.h"
#include "support/nobody_answers.h"
#include "task/hook/tsk_hook.h"
#include "tests/window/win_fixture.h"
#include "window/toolkit/xvt_ctl.h"
#include "window/toolkit/xvt_ctl_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

using Strings = std::vector<std::string>;

// FontView::control looks controls up by these ids. A field and its list are two separate
// controls, so a test can find them disagreeing, as with "13" in the size field and nothing
// selected in the size list.
enum : short {
    okButton = 1,
    cancelButton = 2,
    faceField = 3,
    styleField = 4,
    sizeField = 5,
    faceList = 6,
    styleList = 7,
    sizeList = 8
};

// The dialog as the user sees it: its Qt controls, and its sample.
struct FontView {
    // Not owned, and usable only while the dialog is open: once OK or Cancel has closed it,
    // nothing in the view may be called.
    FontDLOG* dialog;

    // Asks the toolkit for the control window with this id and unwraps the Qt widget behind it. A
    // missing widget or one of another class is recorded as a failure and comes back null; ASSERT
    // cannot be used here because the function returns a value.
    template <class Widget> Widget* control(short id) const {
        QWidget* widget = nullptr;
        xvtControlOf(xvt_win_get_ctl(dialog->WinXvtGet(), id), &widget);
        auto* typed = qobject_cast<Widget*>(widget);
        EXPECT_NE(typed, nullptr) << "control " << id;
        return typed;
    }
    std::string field(short id) const { return control<QLineEdit>(id)->text().toStdString(); }
    // Keeps the list's order from top to bottom, so comparing the result checks the order as well
    // as the texts.
    Strings items(short id) const {
        Strings texts;
        QListWidget* list = control<QListWidget>(id);
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text().toStdString());
        return texts;
    }
    // An empty result means that nothing is selected, which the tests expect while a field's text
    // matches no entry.
    Strings selected(short id) const {
        Strings texts;
        for (QListWidgetItem* item : control<QListWidget>(id)->selectedItems())
            texts.push_back(item->text().toStdString());
        return texts;
    }
    // Sends a real mouse click to the viewport, the part of a list that takes mouse events, so the
    // dialog reacts as it does to a user.
    void click(short list, const std::string& text) const {
        QListWidget* widget = control<QListWidget>(list);
        const QList<QListWidgetItem*> found =
            widget->findItems(QString::fromStdString(text), Qt::MatchExactly);
        // Leaves only this helper, not the test that called it; the failure is recorded and the
        // caller goes on with nothing clicked.
        ASSERT_FALSE(found.isEmpty()) << text;
        // The item's rectangle is in viewport coordinates, so an entry scrolled out of view would
        // put the click outside the viewport.
        widget->scrollToItem(found.first());
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                          widget->visualItemRect(found.first()).center());
    }
    // The first key replaces the selected old text, and each key arrives on its own, so the dialog
    // sees every text on the way: "200" passes through "2" and "20".
    void type(short id, const std::string& text) const {
        QLineEdit* edit = control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    // When OK is refused, the framework puts up an alert that needs an answer of its own, so an
    // AlertAnswer must exist before OK is pressed on bad input.
    void press(short id) const { QTest::mouseClick(control<QPushButton>(id), Qt::LeftButton); }

    // The dialog itself keeps the place in its walk over the children, so the walk is rewound
    // first; otherwise a second call would start where the last one stopped. Returns null when no
    // child is a FontSample.
    FontSample* sample() const {
        dialog->ChildReset();
        while (TreeElement* child = dialog->ChildNext())
            if (auto* found = dynamic_cast<FontSample*>(static_cast<WinWindow*>(child)))
                return found;
        return nullptr;
    }
    // Without a sample the font stays zeroed, with an empty face and size 0, so a test's
    // comparison fails instead of reading uninitialised memory.
    WinFont sampleFont() const {
        WinFont font{};
        if (FontSample* shown = sample())
            shown->WinFontGet(&font);
        return font;
    }
    QImage samplePixels() const {
        FontSample* shown = sample();
        if (!shown)
            return {};
        // Has any pending repaint done first, so that the pixels show the font chosen last. The
        // deep copy then keeps this picture unchanged when the sample is drawn again, which
        // comparing an earlier picture with a later one relies on.
        xvt_dwin_update(shown->WinXvtGet());
        return xvtWindowFind(shown->WinXvtGet())->backing().copy();
    }
};

// Runs `act` once, from the event loop, when the framework's font dialog waits for the user.
// A dialog left open afterwards is cancelled, so that no test waits for a person.
class OnFontDialog {
public:
    using Act = std::function<void(const FontView& view)>;
    // Create the driver before calling DlgFont: that call does not return until the dialog closes,
    // so the act can only run from a timer that is already ticking.
    explicit OnFontDialog(Act act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    // Without this check, a dialog that never appeared would let all the expectations inside the
    // act go unchecked in silence.
    ~OnFontDialog() { EXPECT_TRUE(seen_) << "no font dialog came up"; }
    bool seen() const { return seen_; }

private:
    void poll() {
        WinWindow* window = nullptr;
        while (WinLayerTopToBottom(&window)) {
            auto* dialog = dynamic_cast<FontDLOG*>(window);
            // A font dialog that exists but is not yet waiting for the user is passed over; a
            // later tick finds it ready.
            if (!dialog || !dialog->WinModalWaiting())
                continue;
            if (!seen_) {
                seen_ = true;
                act_(FontView{dialog});
            } else if (++late_ > 300) {
                // Reached on the 301st poll after the act, roughly three seconds at 10 ms a poll.
                // Destroying the dialog lets the blocked DlgFont call return, so the test fails
                // instead of hanging.
                ADD_FAILURE() << "the font dialog stayed open";
                dialog->WinDestroy();
            }
            // The walk must end here, since the act may have closed the dialog and `window` could
            // then no longer lead to the next one.
            return;
        }
    }

    Act act_;
    bool seen_ = false;
    int late_ = 0;
    // Declared last and so destroyed first: the connection ends with its sender, and no timeout
    // can reach members that are already gone.
    QTimer timer_;
};

// Presses OK in every framework alert titled `title` that comes up while it lives, and keeps the
// texts each one showed.
class AlertAnswer {
public:
    explicit AlertAnswer(std::string title) : title_(std::move(title)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    const Strings& texts() const { return texts_; }

private:
    void poll() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowTitle().toStdString() != title_)
                continue;
            // Joins the texts of all the labels without a separator, so tests search the result
            // for a sentence instead of comparing the whole.
            std::string shown;
            for (QLabel* label : top->findChildren<QLabel*>())
                shown += label->text().toStdString();
            for (QPushButton* button : top->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->text() == QLatin1String("OK")) {
                    // The text is stored before the click, which may close the alert. After the
                    // click the widget lists gathered above may hold deleted widgets, so the poll
                    // returns at once and leaves any further alert to the next tick.
                    texts_.push_back(shown);
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
        }
    }

    std::string title_;
    Strings texts_;
    QTimer timer_;
};

// Rotation, colours and opacity get fixed values other than zero, so a test can tell whether the
// dialog kept them or cleared them.
WinFont fontOf(const char* face, short size, short style) {
    WinFont font{};
    snprintf(font.face, sizeof font.face, "%s", face);
    font.size = size;
    font.style = style;
    font.rotation = 90;
    font.foreColor = 0x01FF0000;
    font.backColor = 0x0BFFFFFF;
    font.opaque = 1;
    return font;
}

class DlgFontTest : public testing::Test {
protected:
    // Runs before each test, so the framework's dialog is used even after the toolkit test has
    // left this setting at 1.
    void SetUp() override { IniSetBoolean(eIniFileSettings, "System", "NativeFontDialog", 0); }
};

TEST_F(DlgFontTest, ChoosingFaceStyleAndSizeUpdatesTheSampleAndGivesTheFont) {
    WinFont font = fontOf("DejaVu Sans", 10, 0);
    OnFontDialog driver([&](const FontView& view) {
        EXPECT_EQ(view.dialog->WinLayerGet(), eWinLayerModal);
        EXPECT_EQ(view.field(faceField), "DejaVu Sans");
        EXPECT_EQ(view.field(styleField), "Regular");
        EXPECT_EQ(view.field(sizeField), "10");
        EXPECT_EQ(view.selected(faceList), (Strings{"DejaVu Sans"}));
        EXPECT_EQ(view.selected(styleList), (Strings{"Regular"}));
        EXPECT_EQ(view.selected(sizeList), (Strings{"10"}));
        EXPECT_EQ(view.items(sizeList), (Strings{"8", "9", "10", "11", "12", "14", "16", "18", "20",
                                                 "22", "24", "26", "28", "36", "48", "72"}));
        // Inside the act, an ASSERT returns from the act only. The dialog is then still open, and
        // the driver's poll closes it later.
        ASSERT_NE(view.sample(), nullptr);
        EXPECT_STREQ(view.sampleFont().face, "DejaVu Sans");
        const QImage before = view.samplePixels();

        // Another face: its styles, the typed style kept.
        view.click(faceList, "DejaVu Serif");
        EXPECT_EQ(view.field(faceField), "DejaVu Serif");
        EXPECT_EQ(view.items(styleList), (Strings{"Regular", "Bold", "Italic", "Bold Italic"}));
        EXPECT_EQ(view.selected(styleList), (Strings{"Regular"}));
        EXPECT_STREQ(view.sampleFont().face, "DejaVu Serif");
        const QImage serif = view.samplePixels();
        EXPECT_NE(serif, before);

        view.click(styleList, "Bold Italic");
        EXPECT_EQ(view.field(styleField), "Bold Italic");
        // Styles combine as bits, so the one list entry "Bold Italic" must set both.
        EXPECT_EQ(view.sampleFont().style, eWinFontStyleBold | eWinFontStyleItalic);
        view.click(sizeList, "24");
        EXPECT_EQ(view.field(sizeField), "24");
        EXPECT_EQ(view.sampleFont().size, 24);
        EXPECT_NE(view.samplePixels(), serif);
        view.press(okButton);
    });
    ASSERT_EQ(DlgFont(&font), 1);
    EXPECT_STREQ(font.face, "DejaVu Serif");
    EXPECT_EQ(font.size, 24);
    EXPECT_EQ(font.style, eWinFontStyleBold | eWinFontStyleItalic);
    // What the dialog does not choose stays.
    EXPECT_EQ(font.rotation, 90);
    EXPECT_EQ(font.foreColor, 0x01FF0000u);
    EXPECT_EQ(font.backColor, 0x0BFFFFFFu);
    EXPECT_EQ(font.opaque, 1);
    // Idle is back at 1 after the dialog; the toolkit test below reads 0 while its dialog is open.
    EXPECT_EQ(TskIdleGet(), 1);
}

TEST_F(DlgFontTest, TheStyleFieldNamesTheFontsStyleAndCancelLeavesTheFont) {
    const Strings names{"Regular", "Bold", "Italic", "Bold Italic"};
    // The style number is also the index into the names: 1 must show "Bold", 2 "Italic" and 3,
    // both bits, "Bold Italic". Each pass needs a new driver because a driver runs its act only
    // once.
    for (short style = 0; style < 4; ++style) {
        WinFont font = fontOf("DejaVu Sans", 12, style);
        const WinFont before = font;
        std::string shown;
        OnFontDialog driver([&](const FontView& view) {
            shown = view.field(styleField);
            EXPECT_EQ(view.selected(styleList), (Strings{shown}));
            // Changes the size from 12 to 48 first, so that Cancel has something to throw away.
            view.click(sizeList, "48");
            view.press(cancelButton);
        });
        EXPECT_EQ(DlgFont(&font), 0);
        EXPECT_EQ(shown, names[style]);
        // Compares the whole structure byte by byte, which also covers the fields the dialog does
        // not offer.
        EXPECT_EQ(memcmp(&font, &before, sizeof font), 0);
    }
}

TEST_F(DlgFontTest, SizesOutsideOneTo127AreRefusedOnOkAndTheDialogStays) {
    WinFont font = fontOf("DejaVu Sans", 13, 0);
    AlertAnswer alerts("Bad Font Size");
    Strings refused;
    OnFontDialog driver([&](const FontView& view) {
        // A size the list does not hold: typed in the field, none selected.
        EXPECT_EQ(view.field(sizeField), "13");
        EXPECT_TRUE(view.selected(sizeList).empty());
        view.type(sizeField, "12");
        EXPECT_EQ(view.selected(sizeList), (Strings{"12"}));
        EXPECT_EQ(view.sampleFont().size, 12);
        // On the way to "200" the sample showed 20; the size out of range leaves it so, and no
        // size selected.
        view.type(sizeField, "200");
        EXPECT_TRUE(view.selected(sizeList).empty());
        EXPECT_EQ(view.sampleFont().size, 20);

        // The nearest values outside the range on either side. Neither may close the dialog, so
        // the loop can go on typing into the same one.
        for (const char* size : {"0", "128"}) {
            view.type(sizeField, size);
            view.press(okButton);
            EXPECT_TRUE(view.dialog->WinModalWaiting()) << size;
            refused.push_back(size);
        }
        // The upper limit itself is accepted, and the letters after the number are ignored:
        // "127pt" gives 127.
        view.type(sizeField, "127pt");
        view.press(okButton);
    });
    ASSERT_EQ(DlgFont(&font), 1);
    EXPECT_EQ(refused, (Strings{"0", "128"}));
    // One alert each for "0" and "128". The "200" raised none because OK was not pressed on it.
    ASSERT_EQ(alerts.texts().size(), 2u);
    for (const std::string& text : alerts.texts())
        EXPECT_NE(text.find("The font size must be between 1 and 127"), std::string::npos);
    EXPECT_EQ(font.size, 127);
}

TEST_F(DlgFontTest, AFaceNotInTheListLeavesNoFaceSelectedAndOkSaysSo) {
    WinFont font = fontOf("DejaVu Sans", 10, 0);
    AlertAnswer alert("No Font Face");
    OnFontDialog driver([&](const FontView& view) {
        view.type(faceField, "No Such Face");
        EXPECT_TRUE(view.selected(faceList).empty());
        // An unknown face leaves the sample with the last listed one.
        EXPECT_STREQ(view.sampleFont().face, "DejaVu Sans");
        view.press(okButton);
        EXPECT_TRUE(view.dialog->WinModalWaiting());
        // Typing a listed face, in any case, selects it again.
        view.type(faceField, "dejavu serif");
        EXPECT_EQ(view.selected(faceList), (Strings{"DejaVu Serif"}));
        view.press(okButton);
    });
    ASSERT_EQ(DlgFont(&font), 1);
    ASSERT_EQ(alert.texts().size(), 1u);
    EXPECT_NE(alert.texts()[0].find("A font face must be selected"), std::string::npos);
    // The caller gets the list's spelling, not the "dejavu serif" that was typed.
    EXPECT_STREQ(font.face, "DejaVu Serif");
}

TEST_F(DlgFontTest, TheSampleTextIsCentredInTheSample) {
    WinFont font = fontOf("DejaVu Sans", 12, 0);
    OnFontDialog driver([&](const FontView& view) {
        FontSample* sample = view.sample();
        ASSERT_NE(sample, nullptr);
        const QImage pixels = view.samplePixels();
        // Starting values that cross: if no pixel differs from the background, `first` stays at
        // the width and `last` at -1, and the check after the loop fails.
        int first = pixels.width();
        int last = -1;
        // Takes the top left pixel as background, which holds as long as the text does not reach
        // that corner.
        const QRgb background = pixels.pixel(0, 0);
        for (int x = 0; x < pixels.width(); ++x)
            for (int y = 0; y < pixels.height(); ++y)
                if (pixels.pixel(x, y) != background) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_GE(last, first);
        // As much room on the left as on the right, within the glyphs' side bearings.
        EXPECT_NEAR(first, pixels.width() - 1 - last, 3);
        view.press(cancelButton);
    });
    EXPECT_EQ(DlgFont(&font), 0);
}

TEST_F(DlgFontTest, WithNobodyToAnswerTheDialogClosesAsCancelled) {
    WinFont font = fontOf("DejaVu Sans", 10, 0);
    NobodyAnswers nobody;
    // No driver is set up here, so the call can return only because the dialog closes by itself.
    EXPECT_EQ(DlgFont(&font), 0);
    EXPECT_EQ(nobody.told(), (Strings{"unattended modal window \"Font\" -> closed"}));
    EXPECT_EQ(font.size, 10);
}

TEST_F(DlgFontTest, TheToolkitsDialogShowsTheFontAndGivesTheChosenFaceSizeAndStyle) {
    IniSetBoolean(eIniFileSettings, "System", "NativeFontDialog", 1);
    struct Case {
        const char* style;
        short expected;
    };
    // Bold from the weight (700 here; above 600 counts), italic from the slant.
    const Case cases[] = {
        {"Bold", eWinFontStyleBold},
        {"Oblique", eWinFontStyleItalic},
        {"Bold Oblique", eWinFontStyleBold | eWinFontStyleItalic},
        {"ExtraLight", 0},
    };
    for (const Case& c : cases) {
        WinFont font = fontOf("DejaVu Serif", 10, 0);
        QString shownFamily;
        QString shownStyle;
        QString shownSize;
        // Neither 0 nor 1, so a value that was never read cannot pass for a real one.
        short idle = -1;
        OnDialog driver([&](QDialog* dialog) {
            ASSERT_NE(qobject_cast<QFontDialog*>(dialog), nullptr);
            // The fields are told apart by their order among the dialog's children: family, style,
            // size. The lists below rely on the same order.
            const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
            ASSERT_GE(edits.size(), 3);
            shownFamily = edits[0]->text();
            shownStyle = edits[1]->text();
            shownSize = edits[2]->text();
            idle = TskIdleGet();
            // The family, the style and the size as the user gives them: clicks in the first two
            // lists, the size typed.
            const QList<QListView*> lists = dialog->findChildren<QListView*>();
            ASSERT_GE(lists.size(), 2);
            // The family has to be clicked first, because the toolkit's dialog fills the style
            // list from the chosen family.
            for (int list = 0; list < 2; ++list) {
                const QString wanted = list == 0 ? QStringLiteral("DejaVu Sans") : c.style;
                QAbstractItemModel* model = lists[list]->model();
                // Searches from the first row for one exact match, so "Bold" does not stop at
                // "Bold Oblique".
                const QModelIndexList found =
                    model->match(model->index(0, 0), Qt::DisplayRole, wanted, 1, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << wanted.toStdString();
                lists[list]->scrollTo(found.first());
                QTest::mouseClick(lists[list]->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  lists[list]->visualRect(found.first()).center());
            }
            edits[2]->selectAll();
            QTest::keyClicks(edits[2], "14");
            confirm(dialog);
        });
        ASSERT_EQ(DlgFont(&font), 1) << c.style;
        EXPECT_EQ(shownFamily, "DejaVu Serif");
        // The font's own name for its upright normal style, where the framework's dialog says
        // "Regular".
        EXPECT_EQ(shownStyle, "Book");
        EXPECT_EQ(shownSize, "10");
        EXPECT_EQ(idle, 0);
        EXPECT_STREQ(font.face, "DejaVu Sans");
        EXPECT_EQ(font.size, 14);
        EXPECT_EQ(font.style, c.expected) << c.style;
        EXPECT_EQ(font.rotation, 90);
    }
    NobodyAnswers nobody;
    WinFont font = fontOf("DejaVu Sans", 10, 0);
    EXPECT_EQ(DlgFont(&font), 0);
    // The setting is still 1 here, so the message names a font dialog, not the modal window of the
    // framework's own dialog.
    EXPECT_EQ(nobody.told(), (Strings{"unattended font dialog \"Font\" -> cancelled"}));
}

} // namespace
