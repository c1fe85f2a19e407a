// The framework's alerts as a user meets them, on real toolkit windows: MsgAlert's button sets,
// its answer by label, the default button and the keyboard, the close box, the taller window for
// long messages, verbatim texts and the icons; MsgInfo's lines and separators; AltAlert on a
// module's own window; and all three with nobody there to answer them.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/resources/res_lookup.h"
#include "support/modal_answer.h"
#include "support/module_library.h"
#include "support/slot_index.h"
#include "support/trace_recorder.h"
#include "support/window_probe.h"
#include "task/tsk_resources.h"
#include "tests/window/win_fixture.h"
#include "window/alerts/alt_alert.h"
#include "window/alerts/msg_alert.h"
#include "window/alerts/msg_info.h"

namespace {

// The framework window whose toolkit frame is `box`.
WinWindow* windowOf(QWidget* box) {
    // The walk starts from null and keeps its place in `window` between calls, so the variable has
    // to live outside the loop condition.
    WinWindow* window = nullptr;
    while (WinLayerTopToBottom(&window)) {
        // The frameworks's own handle is turned into the toolkit frame here, because `box` comes
        // from the toolkit's widget list.
        if (WindowProbe(window->WinXvtGet()).frame() == box)
            return window;
    }
    // Null means that no window in the layers has this frame; poll() then passes over the widget.
    return nullptr;
}

// Ends every wait still running, so that a failed test does not hang.
void endEveryWait() {
    // A failed test is still blocked inside MsgAlert, MsgInfo or AltWait, and its own checks are
    // reached only when that wait is over.
    WinWindow* window = nullptr;
    while (WinLayerTopToBottom(&window))
        if (window->WinModalWaiting())
            window->WinDestroy();
}

// Runs `act` once, from the event loop, when a visible window with the title waits in the modal
// layer. Nothing coming up within five seconds fails the test and ends the waits.
class WhenUp {
public:
    using Act = std::function<void(QWidget* box, WinWindow* window)>;
    // Polling begins here, but a timer fires only inside an event loop. The object therefore has
    // to exist before the blocking alert call, whose loop then drives poll(), and it has to
    // outlive that call because the connection holds `this`.
    WhenUp(std::string title, Act act) : title_(std::move(title)), act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        clock_.start();
        timer_.start(10);
    }
    // Tells that the alert came up and `act` was started, not that `act` found its button.
    bool seen() const { return seen_; }

private:
    void poll() {
        // The toolkit's list also holds hidden windows and those of other tests, so visibility and
        // the exact title are both checked.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowTitle().toStdString() != title_)
                continue;
            // A window can be visible shortly before its wait begins. An answer given then would
            // have no wait to end, so such a window is left for the next poll, 10 ms later.
            WinWindow* window = windowOf(top);
            if (!window || !window->WinModalWaiting())
                continue;
            // The timer stops before `act` runs, because clicks and keys can process events and
            // let poll() run again inside itself, giving the answer twice.
            timer_.stop();
            seen_ = true;
            act_(top, window);
            // The action may have ended the window, so neither `top` nor the rest of the list is
            // touched afterwards.
            return;
        }
        // The five seconds count from construction, so slow work between making this object and
        // calling the alert uses them up too.
        if (clock_.elapsed() > 5000) {
            timer_.stop();
            ADD_FAILURE() << "no alert '" << title_ << "' came up";
            endEveryWait();
        }
    }

    std::string title_;
    Act act_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool seen_ = false;
};

// The visible push buttons in the order the user reads them: top to bottom, left to right.
std::vector<std::string> visibleButtons(QWidget* box) {
    // Each key is (y, x), so the pair comparison sorts by row first and uses x only within a row:
    // (10, 90) comes before (40, 0).
    std::vector<std::pair<std::pair<int, int>, std::string>> found;
    for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->isVisible()) {
            // The position is mapped to `box` because a button's own position counts from its
            // direct parent, which need not be the frame.
            const QPoint at = button->mapTo(box, QPoint());
            found.push_back({{at.y(), at.x()}, button->text().toStdString()});
        }
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (const auto& entry : found)
        texts.push_back(entry.second);
    return texts;
}

// isVisible() is also false for a button whose parent is hidden, so the count means something only
// while the box itself is up.
int hiddenButtons(QWidget* box) {
    int hidden = 0;
    for (QPushButton* button : box->findChildren<QPushButton*>())
        hidden += button->isVisible() ? 0 : 1;
    return hidden;
}

// Hidden buttons are passed over even if their text matches, since a user could not press them.
// Null means there is no such button.
QPushButton* buttonOf(QWidget* box, const std::string& text) {
    for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().toStdString() == text)
            return button;
    return nullptr;
}

// Clicks the button as a user would; a missing button fails the test and ends the wait.
void click(QWidget* box, WinWindow* window, const std::string& text) {
    QPushButton* button = buttonOf(box, text);
    if (!button) {
        ADD_FAILURE() << "no button '" << text << "'";
        window->WinDestroy();
        return;
    }
    // The click can end the wait, so callers take all they need from `box` and `window` before
    // calling this.
    QTest::mouseClick(button, Qt::LeftButton);
}

// A key pressed where the keyboard focus is in the window.
void key(QWidget* box, Qt::Key which) {
    // The focus is looked up anew for each key, so a Return sent after a Tab goes to the button
    // the Tab has moved to. With no focus anywhere, the frame itself gets the key.
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, which);
}

QImage backingOf(WinWindow* window) {
    // Pending drawing is carried out first; otherwise the picture could lack the icon or the
    // separators.
    window->WinUpdateDoNow();
    // The deep copy stays as it is when the window draws again or goes away.
    return WindowProbe(window->WinXvtGet()).pixels().copy();
}

bool centred(QWidget* box) {
    // The frame geometry includes title bar and borders, and it is compared with the whole screen,
    // task bars included. Two pixels of slack take up the rounding of odd sizes.
    const QPoint centre = box->frameGeometry().center();
    const QPoint screen = box->screen()->geometry().center();
    return std::abs(centre.x() - screen.x()) <= 2 && std::abs(centre.y() - screen.y()) <= 2;
}

using Alerts = ::testing::Test;

TEST_F(Alerts, EveryButtonSetShowsItsLabelsAndAnswersByLabel) {
    struct Case {
        eMsgButton set;
        std::vector<std::string> shown; // in reading order
        std::vector<eMsgReturn> answers;
    };
    const Case cases[] = {
        {eMsgButtonAbortRetryIgnore,
         {"Abort", "Retry", "Ignore"},
         {eMsgReturnAbort, eMsgReturnRetry, eMsgReturnIgnore}},
        {eMsgButtonOk, {"OK"}, {eMsgReturnOk}},
        {eMsgButtonOkCancel, {"OK", "Cancel"}, {eMsgReturnOk, eMsgReturnCancel}},
        {eMsgButtonRetryCancel, {"Retry", "Cancel"}, {eMsgReturnRetry, eMsgReturnCancel}},
        {eMsgButtonYesNo, {"Yes", "No"}, {eMsgReturnYes, eMsgReturnNo}},
        {eMsgButtonYesNoCancel,
         {"Yes", "No", "Cancel"},
         {eMsgReturnYes, eMsgReturnNo, eMsgReturnCancel}},
        {eMsgButtonContinueQuietCancel,
         {"Continue", "Quiet", "Cancel"},
         {eMsgReturnContinue, eMsgReturnQuiet, eMsgReturnCancel}},
        // Another value the enumeration can hold leaves the resource's labels, which answer as
        // none of the nine.
        {static_cast<eMsgButton>(eMsgButtonContinueQuietCancel + 1),
         {"Button 1", "Button 2", "Button 3"},
         {eMsgReturnAbort, eMsgReturnAbort, eMsgReturnAbort}},
    };
    for (const Case& c : cases) {
        // A wait takes one answer, so the alert is shown again for each label: Yes, No, Cancel
        // comes up three times, and the whole table 19 times.
        for (size_t i = 0; i < c.shown.size(); ++i) {
            const std::string title = "Set " + std::to_string(c.set) + " " + c.shown[i];
            std::vector<std::string> shown;
            // The value -1 cannot be a count, so an action that never ran also fails the
            // comparison below.
            int hidden = -1;
            WhenUp up(title, [&](QWidget* box, WinWindow* window) {
                shown = visibleButtons(box);
                hidden = hiddenButtons(box);
                click(box, window, c.shown[i]);
            });
            // The call blocks until the click made by `up`. Only then are `shown` and `hidden`
            // filled in and ready to be compared.
            EXPECT_EQ(c.answers[i], MsgAlert(eMsgIconNote, c.set, 0, title.c_str(), "Press %s",
                                             c.shown[i].c_str()))
                << title;
            EXPECT_TRUE(up.seen()) << title;
            EXPECT_EQ(c.shown, shown) << title;
            // The window holds three push buttons whatever the set, and the unused ones are
            // hidden: OK alone leaves 3 - 1 = 2 hidden.
            EXPECT_EQ(static_cast<int>(3 - c.shown.size()), hidden) << title;
        }
    }
}

TEST_F(Alerts, NoAnswersNoAlthoughItIsControlFive) {
    std::string fifth;
    bool noAboveCancel = false;
    WhenUp up("Save changes?", [&](QWidget* box, WinWindow* window) {
        // A length of 15 in a 16 byte buffer leaves the last byte, zeroed here, as the terminator.
        char label[16] = "";
        window->CtlTitleGet(5, label, 15);
        fifth = label;
        LRCT cancel;
        LRCT no;
        // Control 4 is "Cancel" and control 5 is "No", yet "No" stands higher in the same column.
        // Reading order and control order differ, so an answer taken from the control number would
        // mix the two up.
        window->CtlRectOuterGet(4, &cancel);
        window->CtlRectOuterGet(5, &no);
        noAboveCancel = no.top < cancel.top && no.left == cancel.left;
        click(box, window, "No");
    });
    EXPECT_EQ(eMsgReturnNo,
              MsgAlert(eMsgIconWarning, eMsgButtonYesNoCancel, 1, "Save changes?", "Drawing 1"));
    EXPECT_EQ("No", fifth);
    EXPECT_TRUE(noAboveCancel);
}

TEST_F(Alerts, TheDefaultButtonAndTheKeyboard) {
    struct Case {
        eMsgButton set;
        short defaultButton;
        std::vector<Qt::Key> keys;
        const char* defaultLook; // the button drawn as the default when the alert comes up
        eMsgReturn answer;
    };
    const Case cases[] = {
        {eMsgButtonYesNo, 2, {Qt::Key_Return}, "No", eMsgReturnNo},
        // The default is limited to the number of buttons.
        {eMsgButtonYesNo, 5, {Qt::Key_Return}, "No", eMsgReturnNo},
        {eMsgButtonOk, 3, {Qt::Key_Return}, "OK", eMsgReturnOk},
        // The third default of Yes, No, Cancel is control 5, "No".
        {eMsgButtonYesNoCancel, 3, {Qt::Key_Enter}, "No", eMsgReturnNo},
        // Without a default the alert leaves the focus where navigation put it: the first button.
        {eMsgButtonYesNo, 0, {Qt::Key_Return}, "Yes", eMsgReturnYes},
        {eMsgButtonYesNo, 1, {Qt::Key_Tab, Qt::Key_Return}, "Yes", eMsgReturnNo},
        // Escape presses the second button, "Cancel" in these sets.
        {eMsgButtonOkCancel, 1, {Qt::Key_Escape}, "OK", eMsgReturnCancel},
        {eMsgButtonYesNoCancel, 1, {Qt::Key_Escape}, "Yes", eMsgReturnCancel},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Titles run from "Keys 1" to "Keys 8", so a poll cannot take one case's alert for
        // another's.
        const std::string title = "Keys " + std::to_string(++n);
        std::string look;
        WhenUp up(title, [&](QWidget* box, WinWindow*) {
            // The look is read before any key is sent, since a Tab moves the default look and
            // Return closes the box. Texts are appended, so two default buttons would give "YesNo"
            // and fail.
            for (QPushButton* button : box->findChildren<QPushButton*>())
                if (button->isVisible() && button->isDefault())
                    look += button->text().toStdString();
            // For Tab and Return on Yes/No, the focus starts on "Yes", the Tab takes it to "No",
            // and Return answers eMsgReturnNo although "Yes" was the default.
            for (Qt::Key k : c.keys)
                key(box, k);
        });
        EXPECT_EQ(c.answer, MsgAlert(eMsgIconNote, c.set, c.defaultButton, title.c_str(), "Keys"))
            << title;
        EXPECT_EQ(c.defaultLook, look) << title;
        EXPECT_TRUE(up.seen()) << title;
    }
}

TEST_F(Alerts, TheCloseBoxAnswersCancelOrTheOnlyButton) {
    // The lambda limits the life of its WhenUp to one alert, so its timer is gone before the next
    // one comes up.
    EXPECT_EQ(eMsgReturnCancel, [] {
        WhenUp up("Close 1", [](QWidget* box, WinWindow*) { box->close(); });
        return MsgAlert(eMsgIconNote, eMsgButtonOkCancel, 1, "Close 1", "Close me");
    }());
    EXPECT_EQ(eMsgReturnOk, [] {
        WhenUp up("Close 2", [](QWidget* box, WinWindow*) { box->close(); });
        return MsgAlert(eMsgIconNote, eMsgButtonOk, 1, "Close 2", "Close me");
    }());
    // Yes or No has no answer for the close box: the alert stays up.
    bool stayed = false;
    WhenUp up("Close 3", [&](QWidget* box, WinWindow* window) {
        box->close();
        // close() delivers its event before it returns, so a refused close can be seen at once.
        // The box then still needs the click on "Yes", or the wait would go on.
        stayed = box->isVisible() && window->WinModalWaiting();
        click(box, window, "Yes");
    });
    EXPECT_EQ(eMsgReturnYes, MsgAlert(eMsgIconNote, eMsgButtonYesNo, 1, "Close 3", "Close me"));
    EXPECT_TRUE(stayed);
}

TEST_F(Alerts, AMessageAbove180CharactersGetsAQuarterTallerWindow) {
    struct Size {
        int client = 0;
        int message = 0;
        bool centred = false;
    };
    const auto measure = [](size_t length) {
        Size size;
        WhenUp up("Long", [&](QWidget* box, WinWindow* window) {
            size.client = WindowProbe(window->WinXvtGet()).client()->height();
            // The height kept is that of the last visible label, so this relies on the message
            // being the only label shown.
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->isVisible())
                    size.message = label->height();
            size.centred = centred(box);
            click(box, window, "OK");
        });
        // The letters go through "%s", so the formatted message has exactly `length` characters.
        EXPECT_EQ(eMsgReturnOk, MsgAlert(eMsgIconNote, eMsgButtonOk, 1, "Long", "%s",
                                         std::string(length, 'm').c_str()));
        return size;
    };
    const Size shortOne = measure(10);
    // These two lengths pin the limit: 180 still gets the normal window and 181 is the first to
    // get the taller one.
    const Size at180 = measure(180);
    const Size at181 = measure(181);
    // Heights of 0 would satisfy all the comparisons below, so a measurement that did not happen
    // has to stop the test here.
    ASSERT_GT(shortOne.client, 0);
    ASSERT_GT(shortOne.message, 0);
    EXPECT_EQ(shortOne.client, at180.client);
    EXPECT_EQ(shortOne.message, at180.message);
    // A client height of 130 gives 130 + 130 / 4 = 162, so 161 to 163 pass; the one pixel allows
    // for rounding.
    EXPECT_NEAR(shortOne.client + shortOne.client / 4, at181.client, 1);
    EXPECT_NEAR(shortOne.message + shortOne.message / 4, at181.message, 1);
    EXPECT_TRUE(shortOne.centred);
    EXPECT_TRUE(at181.centred);
}

TEST_F(Alerts, TitleAndMessageAreShownVerbatimAndTheMessageIsCut) {
    // One "OK" for each of the three alerts, used in turn; the titles and texts met on the way are
    // kept for the checks at the end.
    ModalAnswer answer(std::vector<std::string>{"OK", "OK", "OK"});
    // The title is not a format, so its percent signs stay. The message is one, so text with
    // percent signs has to be passed as an argument to "%s".
    EXPECT_EQ(eMsgReturnOk, MsgAlert(eMsgIconError, eMsgButtonOk, 1, "100% %d sure", "%s",
                                     "Module 100%s %d: 7% done"));
    EXPECT_EQ(eMsgReturnOk, MsgAlert(eMsgIconError, eMsgButtonOk, 1, "Formatted",
                                     "%d files in '%s'", 3, "/designs"));
    EXPECT_EQ(eMsgReturnOk, MsgAlert(eMsgIconError, eMsgButtonOk, 1, "Cut", "%s",
                                     std::string(2000, 'a').c_str()));
    ASSERT_EQ(3u, answer.answered().size());
    EXPECT_EQ("100% %d sure", answer.answered()[0].title);
    EXPECT_EQ("Module 100%s %d: 7% done", answer.answered()[0].text);
    EXPECT_EQ("3 files in '/designs'", answer.answered()[1].text);
    // Of the 2000 letters the first 1011 are shown, and nothing is added to mark the cut.
    EXPECT_EQ(std::string(1011, 'a'), answer.answered()[2].text);
}

// How far an icon resource, composed over the background, is from the pixels at `corner`.
double iconDistance(const QImage& shown, QPoint corner, short icon, QRgb background) {
    // The result is the mean over all pixels of the summed red, green and blue differences, from 0
    // for equal pictures to 765. The icon has to lie wholly inside `shown` at `corner`.
    uint32_t size = 0;
    const unsigned char* bytes = TskResImageGet(nullptr, icon, 1, &size);
    QImage image =
        QImage::fromData(bytes, static_cast<int>(size)).convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const QRgb s = shown.pixel(corner.x() + x, corner.y() + y);
            // The image format keeps colours unmultiplied, so alpha is applied here. With alpha
            // 128, an icon red of 200 over a background of 100 gives about 100.4 + 49.8 = 150.2.
            const double a = qAlpha(p) / 255.0;
            total += std::abs(a * qRed(p) + (1 - a) * qRed(background) - qRed(s)) +
                     std::abs(a * qGreen(p) + (1 - a) * qGreen(background) - qGreen(s)) +
                     std::abs(a * qBlue(p) + (1 - a) * qBlue(background) - qBlue(s));
        }
    return total / (image.width() * image.height());
}

TEST_F(Alerts, EachIconValueDrawsItsIconAtControlOne) {
    // The position in this list is the eMsgIcon value: 0 draws icon 1001, 1 draws 1000, 2 draws
    // 1003 and 3 draws 1002.
    const short icons[] = {1001, 1000, 1003, 1002};
    for (int value = 0; value < 4; ++value) {
        std::vector<double> distances;
        WhenUp up("Icon", [&](QWidget* box, WinWindow* window) {
            const QImage shown = backingOf(window);
            LRCT place;
            window->CtlRectOuterGet(1, &place);
            // The control's rectangle is in the window's own units, while the picture is indexed
            // in toolkit pixels.
            const RCT device = WinFrameRectToToolkit(*window->WinFrameCurrentGet(), place);
            const QPoint corner(device.left, device.top);
            // The background colour is sampled near the lower left corner, away from the icon and
            // the button.
            const QRgb background = shown.pixel(1, shown.height() - 2);
            // The icons are taken as 32 by 32 pixels. If one would reach past the picture nothing
            // is measured, and the check for four distances fails instead of reading outside the
            // image.
            if (corner.x() + 32 <= shown.width() && corner.y() + 32 <= shown.height())
                for (short icon : icons)
                    distances.push_back(iconDistance(shown, corner, icon, background));
            click(box, window, "OK");
        });
        MsgAlert(static_cast<eMsgIcon>(value), eMsgButtonOk, 1, "Icon", "Icon %d", value);
        ASSERT_EQ(4u, distances.size()) << value;
        const auto nearest = std::min_element(distances.begin(), distances.end());
        EXPECT_EQ(value, nearest - distances.begin()) << value;
        // Being the nearest of four is not enough, as some icon always is. The mean difference
        // also has to be below 8 out of 765.
        EXPECT_LT(*nearest, 8.0) << value;
    }
}

TEST_F(Alerts, AWindowThatCannotBeCreatedShowsNothing) {
    // Without the program's resource context the alerts' window resources cannot be found, so
    // creation fails.
    TskResContextRelease(nullptr);
    const char* lines[] = {"Zelkor", nullptr};
    const auto anyWindowUp = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == QStringLiteral("Gone"))
                return true;
        return false;
    };
    // No WhenUp is needed, as both calls return without waiting when there is no window.
    EXPECT_EQ(eMsgReturnNotShown, MsgAlert(eMsgIconNote, eMsgButtonOk, 1, "Gone", "Nothing"));
    MsgInfo("Gone", lines);
    EXPECT_FALSE(anyWindowUp());
    // Later tests need the context again. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached.
    TskResContextCreate(nullptr);
}

// The information box with its drawing recorded.
class RecordedInfo : public MsgInfoObj {
public:
    explicit RecordedInfo(const char* const* lines) : MsgInfoObj("About Zelkor", lines) {}

    // Each override records the call before passing it on, so the lists follow the order in which
    // the base class asks for drawing.
    void WinMoveTo(LPNT p) override {
        note("MoveTo", p);
        MsgInfoObj::WinMoveTo(p);
    }
    void WinDrawLine(LPNT p) override {
        note("Line", p);
        MsgInfoObj::WinDrawLine(p);
    }
    void WinDrawText(LPNT p, const char* text, short length) override {
        note(std::string("Text ") + text, p);
        MsgInfoObj::WinDrawText(p, text, length);
    }
    void WinDrawIcon(LPNT p, short icon) override {
        note("Icon " + std::to_string(icon), p);
        MsgInfoObj::WinDrawIcon(p, icon);
    }

    // These open the base class's layout values, so the test compares with the positions actually
    // used rather than with fixed numbers.
    LPNT textAt() const { return msgTextAt; }
    LPNT iconAt() const { return msgIconAt; }
    int32_t lineHeight() const { return msgLineHeight; }

    // calls[i] and points[i] belong to the same drawing call, so the two lists are always cleared
    // together.
    std::vector<std::string> calls;
    std::vector<LPNT> points;

private:
    void note(const std::string& call, LPNT p) {
        calls.push_back(call);
        points.push_back(p);
    }
};

TEST_F(Alerts, InformationLinesAndTheSeparatorBetweenThem) {
    const char* lines[] = {"Zelkor System Services", "*", "Version 4", nullptr};
    RecordedInfo box(lines);
    // The window is created directly and never waits, so the test can draw and measure it without
    // anyone answering.
    ASSERT_EQ(eWinWindowCreated, box.WinCreateRes(1704));
    char title[32];
    EXPECT_STREQ("About Zelkor", box.WinTitleGet(title, sizeof title));
    EXPECT_TRUE(box.WinIsVisible());
    // Creation may already have drawn. Clearing the lists and then redrawing the whole window
    // leaves exactly one pass in them.
    box.calls.clear();
    box.points.clear();
    box.WinRectInvalidate(nullptr);
    box.WinUpdateDoNow();

    // The "*" never reaches WinDrawText; it becomes the MoveTo and Line pair.
    ASSERT_EQ((std::vector<std::string>{"Icon 1010", "Text Zelkor System Services", "MoveTo",
                                        "Line", "Text Version 4"}),
              box.calls);
    const LPNT at = box.textAt();
    // With the text block at 100 and a line height of 20, the separator lies at 100 + 20 + 10 =
    // 130, and the second text 40 below the first, because the separator takes up a full line.
    const int32_t line = box.lineHeight();
    ASSERT_GT(line, 0);
    EXPECT_EQ(box.iconAt().v, box.points[0].v);
    EXPECT_EQ(box.iconAt().h, box.points[0].h);
    // The separator runs through the middle of the second line, between the two texts.
    EXPECT_EQ(at.v + line + line / 2, box.points[2].v);
    EXPECT_EQ(at.h, box.points[2].h);
    EXPECT_EQ(box.points[2].v, box.points[3].v);
    // The line is drawn 10000 units to the right, far past the edge, and clipping makes it end at
    // the border whatever the width of the box.
    EXPECT_EQ(at.h + 10000, box.points[3].h);
    EXPECT_EQ(at.h, box.points[1].h);
    EXPECT_EQ(box.points[1].v + 2 * line, box.points[4].v);
    EXPECT_LT(box.points[1].v, box.points[2].v);
    EXPECT_GT(box.points[4].v, box.points[2].v);

    // The OK button sits below the text block, inside the client area, which holds the text.
    LRCT client;
    LRCT ok;
    box.WinRectClientGet(&client);
    box.CtlRectOuterGet(3, &ok);
    // Three lines count here, the separator included: from 100 with a height of 20, the button may
    // start at 160 at the earliest.
    EXPECT_GE(ok.top, at.v + 3 * line);
    EXPECT_LE(ok.bottom, client.bottom);
    EXPECT_LE(ok.right, client.right);
    EXPECT_LE(at.h + box.WinTextWidth("Zelkor System Services", -1), client.right);
    EXPECT_TRUE(centred(WindowProbe(box.WinXvtGet()).frame()));
    box.WinDestroy();
}

TEST_F(Alerts, MsgInfoDrawsSeparatorsAcrossTheBoxAndEndsWithOk) {
    // Dark pixels in the rightmost columns, where no text reaches: only a separator goes there.
    const auto separatorSeen = [](const char* const* lines) {
        // If the box never comes up this stays -1, which fails both the check for more than 0 and
        // the check for exactly 0.
        int dark = -1;
        WhenUp up("About", [&](QWidget* box, WinWindow* window) {
            const QImage shown = backingOf(window);
            dark = 0;
            // Only the last eight columns are scanned, and a pixel counts as dark when its grey
            // value is below 128.
            for (int y = 0; y < shown.height(); ++y)
                for (int x = shown.width() - 8; x < shown.width(); ++x)
                    dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
            click(box, window, "OK");
        });
        MsgInfo("About", lines);
        EXPECT_TRUE(up.seen());
        return dark;
    };
    const char* withSeparator[] = {"Zelkor", "*", "Version 4", "*", "2024", nullptr};
    const char* without[] = {"Zelkor", "Version 4", "2024", nullptr};
    EXPECT_GT(separatorSeen(withSeparator), 0);
    EXPECT_EQ(0, separatorSeen(without));

    // The close box ends it too.
    WhenUp up("About", [](QWidget* box, WinWindow*) { box->close(); });
    MsgInfo("About", without);
    EXPECT_TRUE(up.seen());
}

// The fixture library's windows, handed to a module object as the loader would.
class ModuleAlerts : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test uses a module that did
    // not load.
    void SetUp() override { ASSERT_TRUE(module.loaded()) << module.error(); }

    ModuleLibrary module{"alerts/AltResources.zkx", "AltResources"};
};

TEST_F(ModuleAlerts, CreateTitleModifyAndWaitForAPushButton) {
    // The recorder comes before the alert, so that the constructor's line is in the trace compared
    // at the end.
    TraceRecorder trace;
    auto alert = std::make_unique<AltAlert>(module.get());
    // The trace lines carry the alert's number. It depends on the alerts made earlier in the run,
    // so the expected lines are built from it.
    const std::string n = std::to_string(alert->AltNumber());
    ASSERT_EQ(1, alert->AltCreate(200));
    // Unlike MsgAlert's title, this one is a format. The window has to exist before its title and
    // controls can be changed.
    alert->AltTitle("Replace %d files?", 3);
    alert->AltModify(1, "%d%% of %s", 50, "disk");
    char text[64];
    EXPECT_STREQ("Replace 3 files?", alert->WinTitleGet(text, sizeof text));
    alert->CtlTitleGet(1, text, 63);
    text[63] = '\0';
    EXPECT_STREQ("50% of disk", text);

    // The check box does not end the wait; "Reject" does.
    short waitingAfterCheck = -1;
    short checked = -1;
    bool wasCentred = false;
    WhenUp first("Replace 3 files?", [&](QWidget* box, WinWindow* window) {
        wasCentred = centred(box);
        QTest::mouseClick(box->findChild<QCheckBox*>(), Qt::LeftButton);
        // The state is read inside the wait, straight after the click, to show that the check box
        // toggled and the alert went on waiting.
        waitingAfterCheck = window->WinModalWaiting();
        checked = alert->CtlCheckBoxState(2);
        click(box, window, "Reject");
    });
    // AltWait answers with the control number of the push button pressed: 4 for "Reject", 3 for
    // "Accept".
    EXPECT_EQ(4, alert->AltWait());
    EXPECT_EQ(1, waitingAfterCheck);
    EXPECT_EQ(1, checked);
    EXPECT_TRUE(wasCentred);
    // The window is only hidden: the alert can wait again.
    EXPECT_EQ(0, alert->WinIsVisible());
    // This is fatal because the two waits that follow need the same window.
    ASSERT_NE(NULL_WIN, alert->WinXvtGet());

    // Tab moves from "Reject" past the end to the check box; Enter there presses the first
    // push button.
    WhenUp second("Replace 3 files?", [](QWidget* box, WinWindow*) {
        key(box, Qt::Key_Tab);
        key(box, Qt::Key_Return);
    });
    EXPECT_EQ(3, alert->AltWait());

    // The close box answers no button and leaves the object to its creator.
    WhenUp third("Replace 3 files?", [](QWidget* box, WinWindow*) { box->close(); });
    EXPECT_EQ(0, alert->AltWait());
    // No deletion is queued, so the unique_ptr remains the only owner and reset() below deletes
    // the object once.
    EXPECT_EQ(0, alert->WinDelayedDeletePending());
    EXPECT_EQ(0, alert->WinIsVisible());
    // The alert is deleted before the comparison, because the destructor's line is part of the
    // expected trace.
    alert.reset();

    // The first wait shows both clicks, 2 for the check box and 4 for "Reject". The third has no
    // Control line, since the close box presses no control.
    EXPECT_EQ((std::vector<std::string>{
                  "Constructor(" + n + ")", "Create(" + n + "): 200", "Modal Wait(" + n + ")",
                  "Control(" + n + "): 2", "Control(" + n + "): 4", "Modal Wait(" + n + ")",
                  "Control(" + n + "): 3", "Modal Wait(" + n + ")", "Destructor(" + n + ")"}),
              trace.texts("Alt"));
}

TEST_F(ModuleAlerts, AMissingWindowResourceIsNotCreated) {
    TraceRecorder trace;
    AltAlert first(module.get());
    AltAlert missing(module.get());
    const std::string n = std::to_string(missing.AltNumber());
    // Numbers are handed out one after another, also to an alert whose window is never created.
    EXPECT_EQ(first.AltNumber() + 1, missing.AltNumber());
    EXPECT_EQ(0, missing.AltCreate(999));
    EXPECT_EQ(NULL_WIN, missing.WinXvtGet());
    // Entries 0 and 1 are the two constructors, so the failed creation starts at entry 2.
    const std::vector<std::string> texts = trace.texts("Alt");
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ("Create(" + n + "): 999", texts[2]);
    EXPECT_EQ("... couldn't create", texts[3]);
}

// The alert's operations follow WinWindow's last slot (PrtControlGet, slot 213).
TEST(AltAlertSlots, ItsFourOperationsFollowTheWindowsInOrder) {
    // A virtual function added, removed or moved in AltAlert or its bases shifts these numbers and
    // fails the test.
    ExpectSlots({
        SLOT_ROW(214, AltAlert, AltCreate),
        SLOT_ROW(215, AltAlert, AltTitle),
        SLOT_ROW(216, AltAlert, AltModify),
        SLOT_ROW(217, AltAlert, AltWait),
    });
}

// A run of the host that shows one alert with the environment settings given. Nothing said
// about ZELKOR_UNATTENDED: the platform decides.
struct Unattended {
    std::string out;
    std::string err;
    int code = -1;
};

// These are options for `env` that take the variables away, so no display can be found and no
// platform is preset.
const char* const noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

Unattended runUnattended(const std::string& arguments, const std::string& environment = noDisplay) {
    const std::string dir = WinEnvironment::dir();
    // The shell splits `arguments` at spaces, which makes "alert 14 2" three arguments. If the
    // host waits for an answer after all, `timeout` ends it after 30 seconds with code 124, and
    // the check for 0 fails.
    const std::string command = "env -u ZELKOR_UNATTENDED " + environment + " timeout 30 " +
                                std::string(ZELKOR_FIXTURE_DIR) + "/alerts/alert_unattended_host " +
                                arguments + " >" + dir + "/out.txt 2>" + dir + "/err.txt";
    Unattended run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A run ended by a signal has no exit
    // code and keeps -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream out;
    // Streaming the buffer reads the whole file. An empty one only sets the stream's fail bit and
    // leaves an empty string.
    out << std::ifstream(dir + "/out.txt").rdbuf();
    run.out = out.str();
    std::stringstream err;
    err << std::ifstream(dir + "/err.txt").rdbuf();
    run.err = err.str();
    return run;
}

TEST(Unattended, WithNobodyToAnswerTheAlertsTellStderrAndAnswerTheDefault) {
    struct Case {
        std::string arguments;
        int answer;
        std::string told;
    };
    // The percent signs have to come through unchanged; each case adds the label of the button
    // that was answered.
    const std::string alert = "unattended alert \"Disk 100%\": The disk is full: 100% used. -> ";
    const Case cases[] = {
        {"alert 14 2", eMsgReturnNo, alert + "No\n"},
        // Without a default, the first button.
        {"alert 11 0", eMsgReturnOk, alert + "OK\n"},
        {"alert 14 0", eMsgReturnYes, alert + "Yes\n"},
        // The third button of Yes, No, Cancel is "No".
        {"alert 15 3", eMsgReturnNo, alert + "No\n"},
        {"info", 0, "unattended information box \"About\": Zelkor | ---- | Version 4 -> OK\n"},
        // The default look is on the first push button, "Accept".
        {"alt " + std::string(ZELKOR_FIXTURE_DIR) + "/alerts/AltResources.zkx", 3,
         "unattended alert \"Replace 3 files?\": Message goes here -> Accept\n"},
    };
    for (const Case& c : cases) {
        const Unattended run = runUnattended(c.arguments);
        EXPECT_EQ(0, run.code) << c.arguments << "\n" << run.err;
        // Standard output has to match exactly, while standard error is only searched, as the
        // toolkit may write lines of its own there.
        EXPECT_EQ("unattended 1\nresult " + std::to_string(c.answer) + "\n", run.out)
            << c.arguments;
        EXPECT_NE(std::string::npos, run.err.find(c.told)) << c.arguments << "\n" << run.err;
    }
}

TEST(Unattended, APlatformWithoutAScreenIsUnattendedHoweverItWasChosen) {
    // A display is there, but the platform in use shows nothing to anybody.
    for (const char* environment :
         {"DISPLAY=:0 QT_QPA_PLATFORM=offscreen", "DISPLAY=:0 WAYLAND_DISPLAY=wayland-0 "
                                                  "QT_QPA_PLATFORM=minimal"}) {
        // This environment replaces the default `noDisplay`, so the display variables are set and
        // only the platform can make the run unattended.
        const Unattended run = runUnattended("alert 14 2", environment);
        EXPECT_EQ(0, run.code) << environment << "\n" << run.err;
        EXPECT_EQ("unattended 1\nresult " + std::to_string(eMsgReturnNo) + "\n", run.out)
            << environment;
        EXPECT_NE(std::string::npos, run.err.find("Disk 100%")) << environment << "\n" << run.err;
    }
}

} // namespace
