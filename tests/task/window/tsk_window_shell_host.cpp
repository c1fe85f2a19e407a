// The host of the shell test: it starts the framework as the real host does and then uses the
// task window as a person would, with keys and clicks sent to the real widgets: Alt+F and N for
// New Design, Alt+F and X for Exit (which the fixture module refuses, with a box the host
// answers), then a click on File in the menu bar and a click on Exit. It prints, in order:
//   "T <tag>: <text>"  a trace line of the tags "Tsk" and "Fix"
//   "B [<title>] <text>"  a box, answered with OK
//   "H <text>"         what the host did and saw
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/debug/dbg_trace.h"
#include "support/host_output.h"
#include "support/modal_answer.h"
#include "support/window_probe.h"
#include "task/tsk_main.h"
#include "task/window/tsk_window.h"
#include "window/toolkit/xvt.h"

namespace {

void printTrace(const char* tag, const char* text) {
    if (std::strcmp(tag, "Tsk") == 0 || std::strcmp(tag, "Fix") == 0)
        HostOutputLine("T", std::string(tag) + ": " + text);
}

[[noreturn]] void fail(const std::string& why) {
    HostOutputLine("H", "failed: " + why);
    std::exit(3);
}

QMenu* popup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QMenu* waitForPopup(const char* what) {
    if (!QTest::qWaitFor([] { return popup() != nullptr; }, 3000))
        fail(std::string("no menu after ") + what);
    return popup();
}

void waitForNoPopup() {
    if (!QTest::qWaitFor([] { return popup() == nullptr; }, 3000))
        fail("a menu stayed open");
}

std::string texts(const QWidget* widget) {
    std::string all;
    for (const QAction* action : widget->actions()) {
        if (!all.empty())
            all += " ";
        all += action->isSeparator() ? std::string("-") : action->text().toStdString();
    }
    return all;
}

QAction* actionNamed(const QWidget* widget, const char* text) {
    for (QAction* action : widget->actions())
        if (action->text() == QLatin1String(text))
            return action;
    fail(std::string("no item ") + text);
}

const char* running() {
    return TskWindowGet() ? "still running" : "shut down";
}

void started() {
    TskInit();
    TskWindow* task = TskWindowGet();
    if (!task || task->WinXvtGet() == NULL_WIN)
        fail("no task window");
    QWidget* frame = WindowProbe(task->WinXvtGet()).frame();
    QMenuBar* bar = frame->findChild<QMenuBar*>();
    if (!bar)
        fail("no menu bar");
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame))
        fail("the task window is not active");
    HostOutputLine("H", "bar: " + texts(bar));

    // New Design from the keyboard.
    QTest::keyClick(frame->windowHandle(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = waitForPopup("Alt+F");
    HostOutputLine("H", "File: " + texts(file));
    QTest::keyClick(file, Qt::Key_N);
    waitForNoPopup();

    // Exit from the keyboard: the module refuses and says why in a box.
    QTest::keyClick(frame->windowHandle(), Qt::Key_F, Qt::AltModifier);
    file = waitForPopup("Alt+F");
    HostOutputLine("H", "File: " + texts(file));
    QTest::keyClick(file, Qt::Key_X);
    waitForNoPopup();
    HostOutputLine("H", std::string("after the first Exit: ") + running());

    // Exit with the mouse: File in the menu bar, then Exit.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->actions().at(0)).center());
    QPointer<QMenu> menu = waitForPopup("a click on File");
    HostOutputLine("H", "File: " + texts(menu));
    const QPoint onExit = menu->actionGeometry(actionNamed(menu, "E&xit")).center();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, onExit);
    HostOutputLine("H", std::string("after the second Exit: ") + running());
}

} // namespace

int main(int argc, char** argv) {
    DbgTraceSinkSet(printTrace);
    if (!xvt_app_create(argc, argv))
        return 2;
    HostOutputAnswersSet(new ModalAnswer(std::vector<std::string>(10, "OK")));
    const int code = xvt_app_run(started);
    HostOutputLine("H", "ended with " + std::to_string(code));
    return code;
}
