// An X server of the test's own (Xvfb), the real host running on it with the example modules,
// and the ways a person works it: keys and clicks through xdotool, the clipboard through xclip,
// pictures of windows as the screen shows them.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// What a program answered: its exit code and what it wrote.
struct E2eRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class E2eSession {
public:
    // A scratch folder for the session's files and the host's working directory.
    explicit E2eSession(const QString& scratch);
    ~E2eSession();

    // The programs the session needs that are not installed; empty when all are.
    static QStringList Missing();

    // Starts Xvfb on a free display; false when none would start.
    bool XStart();
    // Starts the host with the arguments; false when it did not show its task window.
    bool HostStart(const QStringList& arguments = {});
    // Waits for the host to end; its exit code, or -1 when it did not end in time.
    int HostWait(int seconds);
    bool HostRunning() const;
    QByteArray HostOutput();

    // Runs a program on the session's display.
    E2eRun Run(const QString& program, const QStringList& arguments, int seconds = 20,
               const QByteArray& input = QByteArray());
    // The first visible window whose name matches the pattern, waiting for it; 0 when none
    // came in time.
    qulonglong WindowWait(const QString& pattern, int seconds = 15);
    // Waits until no visible window's name matches the pattern.
    bool WindowGone(const QString& pattern, int seconds = 15);
    // The window's place and size on the screen.
    QRect Geometry(qulonglong window);

    // Gives the window the keyboard, then presses the keys ("alt+f", "Return", ...).
    void Keys(qulonglong window, const QStringList& keys);
    void Type(qulonglong window, const QString& text);
    void Click(int x, int y);
    void Drag(int x0, int y0, int x1, int y1);

    // A picture of the window as the screen shows it.
    QImage Grab(qulonglong window);

    // Tells on standard error what the test does now, with the time since the session began, so
    // that a failure or a slow step can be found in the test's output.
    void Step(const QString& what);

    // Waits until the test holds; false when it did not in time.
    static bool Eventually(const std::function<bool()>& test, int seconds = 15);

private:
    QProcessEnvironment environment() const;

    QString scratch_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    QString display_;
    std::unique_ptr<QProcess> x_;
    std::unique_ptr<QProcess> host_;
    QByteArray hostOutput_;
};
