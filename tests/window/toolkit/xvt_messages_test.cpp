/*
 * Checks that files dropped on a window, a change of the application palette and copy-data sent by
 * the program arrive at the native hook as messages. A test calls listen() before it causes the
 * event, then reads the message in onMessage or collects it afterwards with messages(). Drops and
 * copy-data hand over a pointer in lParam, so the callbacks copy what they need while the call
 * lasts. The task window is a setting of the whole toolkit and is taken back after a test.
 */
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPalette>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/toolkit/xvt_window_fixture.h"

namespace {

class XvtMessages : public XvtWindowTest {
protected:
    // Set on NULL_WIN, the attribute belongs to no single window, so it is cleared before the base
    // class cleans up.
    void TearDown() override {
        xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, 0);
        XvtWindowTest::TearDown();
    }
};

struct Drop {
    HWND window = 0;
    std::vector<std::string> files;
    NM_POINT point{};
};

// Sends the widget a drag of the data and, when it is accepted, the drop; answers whether the
// drag was accepted.
bool dragAndDrop(QWidget* widget, const QList<QUrl>& urls, QPoint at) {
    // The events keep just a pointer to the data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    // True therefore needs both the drag and the drop to be accepted.
    return drop.isAccepted();
}

} // namespace

TEST_F(XvtMessages, DroppedFilesReachTheHookWithTheirPathsInOrder) {
    const WINDOW win = make();
    const WINDOW child = make(W_PLAIN, RCT{5, 5, 25, 45}, win);
    listen();
    std::vector<Drop> drops;
    onMessage = [&drops](HWND window, unsigned message, unsigned, unsigned long lParam) {
        if (message != NM_DROPFILES)
            return;
        // The name stands for a message number as well as a record, so the type needs the word
        // struct.
        const auto* record = reinterpret_cast<const struct NM_DROPFILES*>(lParam);
        Drop drop{window, {}, record->point};
        for (uint32_t i = 0; i < record->count; ++i)
            drop.files.push_back(record->files[i]);
        drops.push_back(drop);
    };
    EXPECT_TRUE(client(win)->acceptDrops());
    ASSERT_TRUE(dragAndDrop(
        client(win),
        {QUrl::fromLocalFile("/tmp/first file.txt"), QUrl::fromLocalFile("/home/user/Second.DAT")},
        QPoint(60, 40)));
    ASSERT_EQ(1u, drops.size());
    EXPECT_EQ(xvt_native_handle(win), drops[0].window);
    EXPECT_EQ((std::vector<std::string>{"/tmp/first file.txt", "/home/user/Second.DAT"}),
              drops[0].files);
    EXPECT_EQ(60, drops[0].point.x);
    EXPECT_EQ(40, drops[0].point.y);

    // A child window hears of the drops on it.
    ASSERT_TRUE(dragAndDrop(client(child), {QUrl::fromLocalFile("/tmp/a")}, QPoint(1, 2)));
    ASSERT_EQ(2u, drops.size());
    EXPECT_EQ(xvt_native_handle(child), drops[1].window);

    // A drag that carries anything but local files is refused.
    EXPECT_FALSE(dragAndDrop(
        client(win), {QUrl::fromLocalFile("/tmp/a"), QUrl("https://example.org/b")}, QPoint(1, 1)));
    // One of the two entries was a local file, yet no drop arrives: a mixed drag is refused as a
    // whole.
    EXPECT_EQ(2u, drops.size());
}

TEST_F(XvtMessages, ChangedSystemColoursReachTheTaskWindowFirstThenTheTopLevelWindows) {
    const WINDOW task = make(W_DOC, RCT{0, 0, 40, 400});
    const WINDOW doc = make();
    const WINDOW child = make(W_PLAIN, RCT{5, 5, 25, 45}, doc);
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, task);
    listen();
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Window, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    // Putting the palette back is a second change, so the messages come in two equal rounds.
    QApplication::setPalette(before);
    const auto colours = messages(NM_SYSCOLORCHANGE);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(xvt_native_handle(task), colours[0].window);
    std::vector<HWND> windows;
    for (const HeardMessage& m : colours)
        windows.push_back(m.window);
    EXPECT_NE(windows.end(), std::find(windows.begin(), windows.end(), xvt_native_handle(doc)));
    EXPECT_EQ(windows.end(), std::find(windows.begin(), windows.end(), xvt_native_handle(child)));
    // Each change: the task window once, then the other top-level windows.
    EXPECT_EQ(0u, colours.size() % 2);
    // With two top-level windows the list is task, doc, task, doc: four messages, and the second
    // round starts at index 2.
    EXPECT_EQ(xvt_native_handle(task), colours[colours.size() / 2].window);
}

TEST_F(XvtMessages, CopyDataSentToAWindowReachesTheHookAtOnce) {
    const WINDOW win = make();
    listen();
    std::string text;
    onMessage = [&text](HWND, unsigned message, unsigned, unsigned long lParam) {
        if (message != NM_COPYDATA)
            return;
        const auto* data = reinterpret_cast<const NM_COPYDATASTRUCT*>(lParam);
        text.assign(static_cast<const char*>(data->data), data->size);
    };
    const char line[] = "\"/tmp/a b\" \"/tmp/c\"";
    // The size counts the closing null character, here 19 characters and one more, and the
    // comparison below expects it to arrive too.
    NM_COPYDATASTRUCT data{2194, sizeof line, line};
    xvt_native_send(xvt_native_handle(win), NM_COPYDATA, 0,
                    static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&data)));
    EXPECT_EQ(std::string(line, sizeof line), text);
}
