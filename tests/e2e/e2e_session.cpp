/*
 * Runs a host program on a private virtual X server and works it from outside, as a person at the
 * screen would. XStart finds a free display and sets display_, and HostStart then launches the
 * host there; both this and each helper program get their settings from environment(), so the
 * display has to come first. Window searches, key presses, mouse actions and screen grabs are
 * short-lived programs started through Run, which blocks until they end. Since the host answers in
 * its own time, results are polled for with Eventually or given a fixed pause.
 */
#include "tests/e2e/e2e_session.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <chrono>
#include <cstdio>

namespace {

const char* const programs[] = {"Xvfb", "xdotool", "xclip", "pdftoppm"};

QString found(const char* program) {
    return QStandardPaths::findExecutable(QString::fromLatin1(program));
}

} // namespace

E2eSession::E2eSession(const QString& scratch) : scratch_(scratch) {
    QDir().mkpath(scratch_ + "/config");
    QDir().mkpath(scratch_ + "/runtime");
    // A runtime directory is expected to be open to its owner alone; Qt complains about wider
    // permissions.
    QFile::setPermissions(scratch_ + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

E2eSession::~E2eSession() {
    // The host goes first, because it is a client of the X server and would lose its display if
    // that ended before it.
    for (std::unique_ptr<QProcess>* process : {&host_, &x_}) {
        if (!*process || (*process)->state() == QProcess::NotRunning)
            continue;
        (*process)->terminate();
        // Each process gets 5 seconds to end by itself before it is killed.
        if (!(*process)->waitForFinished(5000)) {
            (*process)->kill();
            (*process)->waitForFinished(5000);
        }
    }
}

QStringList E2eSession::Missing() {
    QStringList missing;
    for (const char* program : programs)
        if (found(program).isEmpty())
            missing << QString::fromLatin1(program);
    return missing;
}

QProcessEnvironment E2eSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    // With a Wayland display still set, a program could open its windows on the desktop of the
    // person running the tests instead of on display_.
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    // A person answers the boxes: the test does.
    env.insert("ZELKOR_UNATTENDED", "0");
    // Pages go to a PDF file in the scratch folder, whatever printers the machine has.
    env.insert("ZELKOR_PRINTER", "");
    env.insert("ZELKOR_PRINT_DIR", scratch_);
    // Home and configuration lie in the scratch folder, so the user's own settings neither
    // influence a run nor are changed by it.
    env.insert("HOME", scratch_);
    env.insert("XDG_CONFIG_HOME", scratch_ + "/config");
    env.insert("XDG_RUNTIME_DIR", scratch_ + "/runtime");
    return env;
}

bool E2eSession::XStart() {
    for (int number = 90; number < 200; ++number) {
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
        // Either the socket or the lock file marks a number as taken: if :90 has just a lock file,
        // :91 is tried.
        if (QFile::exists(socket) || QFile::exists(QString("/tmp/.X%1-lock").arg(number)))
            continue;
        x_ = std::make_unique<QProcess>();
        x_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        x_->start(found("Xvfb"),
                  {QString(":%1").arg(number), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        // A program that cannot be started fails for every number, so the search ends here.
        if (!x_->waitForStarted(5000))
            return false;
        // Set before the wait below, whose Run takes DISPLAY from it.
        display_ = QString(":%1").arg(number);
        const bool up = Eventually(
            [&] {
                // A server that has ended also stops the wait, so a number lost to another server
                // does not cost the full 10 seconds. The state check afterwards tells the two
                // outcomes apart.
                return x_->state() == QProcess::NotRunning ||
                       (QFile::exists(socket) &&
                        Run("xdotool", {"getdisplaygeometry"}, 5).exitCode == 0);
            },
            10);
        if (up && x_->state() == QProcess::Running)
            return true;
        // Another server took the number meanwhile: the next one.
        x_->kill();
        x_->waitForFinished(2000);
    }
    return false;
}

bool E2eSession::HostStart(const QStringList& arguments) {
    host_ = std::make_unique<QProcess>();
    host_->setProcessEnvironment(environment());
    host_->setWorkingDirectory(scratch_);
    host_->setProcessChannelMode(QProcess::MergedChannels);
    host_->start(QStringLiteral(ZELKOR_E2E_HOST), arguments);
    if (!host_->waitForStarted(10000))
        return false;
    // A started process is not enough: the host counts as up once a visible window whose title
    // begins so exists.
    return WindowWait("^Zelkor", 30) != 0;
}

bool E2eSession::HostRunning() const {
    return host_ && host_->state() != QProcess::NotRunning;
}

// Gives -1 for no host, for a wait that fails and for a crash, whose exit code would mean nothing.
int E2eSession::HostWait(int seconds) {
    if (!host_)
        return -1;
    if (!host_->waitForFinished(seconds * 1000))
        return -1;
    return host_->exitStatus() == QProcess::NormalExit ? host_->exitCode() : -1;
}

QByteArray E2eSession::HostOutput() {
    // Reading takes the bytes out of the process, so they are gathered in hostOutput_ and each
    // call returns the whole text so far.
    if (host_)
        hostOutput_ += host_->readAll();
    return hostOutput_;
}

E2eRun E2eSession::Run(const QString& program, const QStringList& arguments, int seconds,
                       const QByteArray& input) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(scratch_);
    // A name with a slash is used as a path; a bare one is looked up on the search path.
    const QString path = program.contains('/') ? program : found(program.toLatin1().constData());
    process.start(path, arguments);
    E2eRun run;
    if (!process.waitForStarted(5000))
        return run;
    if (!input.isEmpty())
        process.write(input);
    // A program that reads its standard input to the end, would otherwise wait until the time
    // limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished(2000);
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // Keep reading the host's output, so that its pipe never fills.
    HostOutput();
    return run;
}

qulonglong E2eSession::WindowWait(const QString& pattern, int seconds) {
    qulonglong window = 0;
    Eventually(
        [&] {
            const E2eRun run = Run("xdotool", {"search", "--onlyvisible", "--name", pattern}, 5);
            const QList<QByteArray> ids = run.out.split('\n');
            // The search prints one id per line, and the first match wins. Empty output splits
            // into one empty item, which converts to 0 and keeps the wait going.
            window = ids.isEmpty() ? 0 : ids.first().trimmed().toULongLong();
            return window != 0;
        },
        seconds);
    return window;
}

bool E2eSession::WindowGone(const QString& pattern, int seconds) {
    return Eventually(
        [&] {
            return Run("xdotool", {"search", "--onlyvisible", "--name", pattern}, 5)
                .out.trimmed()
                .isEmpty();
        },
        seconds);
}

// Reads lines such as X=100 and WIDTH=640. Moving an edge keeps the size and setting a size keeps
// the corner, so the order of the lines does not matter. Without usable output the rectangle stays
// empty.
QRect E2eSession::Geometry(qulonglong window) {
    const E2eRun run = Run("xdotool", {"getwindowgeometry", "--shell", QString::number(window)}, 5);
    QRect rect;
    for (const QByteArray& line : run.out.split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() != 2)
            continue;
        const int value = pair[1].trimmed().toInt();
        if (pair[0] == "X")
            rect.moveLeft(value);
        else if (pair[0] == "Y")
            rect.moveTop(value);
        else if (pair[0] == "WIDTH")
            rect.setWidth(value);
        else if (pair[0] == "HEIGHT")
            rect.setHeight(value);
    }
    return rect;
}

// The keys go to whichever window has the focus, hence the focus call first.
void E2eSession::Keys(qulonglong window, const QStringList& keys) {
    Run("xdotool", {"windowfocus", "--sync", QString::number(window)}, 5);
    QThread::msleep(150);
    for (const QString& key : keys) {
        Run("xdotool", {"key", key}, 5);
        // Gives a menu time to open before the next key chooses from it: "alt+f", "n" takes at
        // least 150 + 2 * 250 = 650 ms.
        QThread::msleep(250);
    }
}

void E2eSession::Type(qulonglong window, const QString& text) {
    Run("xdotool", {"windowfocus", "--sync", QString::number(window)}, 5);
    QThread::msleep(150);
    // At 40 ms a character, 100 characters need about 4 seconds, hence the longer limit.
    Run("xdotool", {"type", "--delay", "40", text}, 30);
    QThread::msleep(200);
}

void E2eSession::Click(int x, int y) {
    Run("xdotool", {"mousemove", "--sync", QString::number(x), QString::number(y), "click", "1"});
    QThread::msleep(250);
}

void E2eSession::Drag(int x0, int y0, int x1, int y1) {
    // The drag stops halfway, so that the program sees movement with the button held before the
    // end point: from x 100 to 201 it passes 150.
    const QString mx = QString::number((x0 + x1) / 2);
    const QString my = QString::number((y0 + y1) / 2);
    Run("xdotool", {"mousemove",
                    "--sync",
                    QString::number(x0),
                    QString::number(y0),
                    "mousedown",
                    "1",
                    "sleep",
                    "0.2",
                    "mousemove",
                    "--sync",
                    mx,
                    my,
                    "sleep",
                    "0.2",
                    "mousemove",
                    "--sync",
                    QString::number(x1),
                    QString::number(y1),
                    "sleep",
                    "0.2",
                    "mouseup",
                    "1"});
    QThread::msleep(250);
}

QImage E2eSession::Grab(qulonglong window) {
    const QString file = scratch_ + "/grab.png";
    // Every grab uses the same file; removing it keeps an earlier picture from being taken for the
    // new one.
    QFile::remove(file);
    if (Run(QStringLiteral(ZELKOR_E2E_GRAB), {file, QString::number(window)}).exitCode != 0)
        return QImage();
    return QImage(file);
}

void E2eSession::Step(const QString& what) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::fprintf(stderr, "[e2e %6.1f s] %s\n", seconds, what.toLocal8Bit().constData());
}

// The test runs at least once, even with 0 seconds. The time is checked only between tests, so a
// slow test can overrun the limit by its own length.
bool E2eSession::Eventually(const std::function<bool()>& test, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (true) {
        if (test())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        QThread::msleep(200);
    }
}
