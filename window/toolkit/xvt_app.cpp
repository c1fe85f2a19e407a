// The toolkit application: creation, the event loop, its end, and the toolkit's own boxes.
#include "window/toolkit/xvt_app_p.h"

#include <QAbstractEventDispatcher>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "window/toolkit/xvt_native_p.h"
#include "window/toolkit/xvt_text_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

// Creates the one QApplication, or adopts the one the process already has, keeps what start-up
// learned in a single state record, and runs and ends the event loop. xvt_app_create fills that
// record and has to come first: without it xvt_app_run fails and the pending-event call does
// nothing. A session's quit request goes through xvtAppQuitQuery to the windows' handlers, and
// their consent comes back as a flag in the same record. The error box asks first whether anybody
// can answer it and otherwise leaves its text on standard error.
struct AppState {
    // QApplication keeps references to argc and argv for its whole life; Qt takes its own
    // options out of argv.
    int argc = 0;
    // Owns the characters that argv points into, so it must not grow or change once argv is
    // filled: a short string keeps its characters inside the object, and they would move with it.
    std::vector<std::string> storage;
    std::vector<char*> argv;
    std::string commandLine;
    std::string name;
    std::string program;
    // Holds pointers into name and program, so those strings must stay unchanged while a caller
    // may read the record.
    s_app_record record{};
    HINSTANCE instance = nullptr;
    QApplication* app = nullptr;
    bool quitAllowed = false;
    // Nothing is connected to its timeout; it exists to end the wait in
    // xvt_app_process_pending_events.
    QTimer* wake = nullptr;
};

// Never destroyed: windows and timers may still refer to it while the process ends.
AppState& state() {
    static AppState* s = new AppState;
    return *s;
}

// A variable that is set but empty counts as missing, and a platform chosen through
// QT_QPA_PLATFORM is left alone.
bool noDisplay() {
    return qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// A part of the unattended line, in the terminal's encoding, its line breaks written as "\n".
QByteArray linePart(const char* text) {
    QByteArray part = xvtText(text ? text : "").toUtf8();
    part.replace('\r', QByteArray());
    part.replace('\n', QByteArrayLiteral("\\n"));
    return part;
}

QApplication* createApplication(AppState& s, int argc, char** argv) {
    s.storage.clear();
    for (int i = 0; argv && i < argc; ++i)
        s.storage.push_back(argv[i] ? argv[i] : "");
    if (s.storage.empty())
        s.storage.push_back("zelkor");
    s.argv.clear();
    for (std::string& text : s.storage)
        s.argv.push_back(text.data());
    s.argv.push_back(nullptr);
    s.argc = static_cast<int>(s.storage.size());
    auto* app = new QApplication(s.argc, s.argv.data());
    // Qt has already lowered s.argc through its reference. Started as "prog -style fusion file",
    // argc is 2 here and the text is "file".
    s.commandLine =
        xvtCommandLineText(std::vector<std::string>(s.argv.begin() + 1, s.argv.begin() + s.argc));
    return app;
}

} // namespace

QApplication* xvtApp() {
    return state().app;
}

bool xvtHeadless() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

std::string xvtCommandLineText(const std::vector<std::string>& arguments) {
    // One argument that needs quotes puts all of them in quotes: a and b c become "a" "b c".
    bool quote = false;
    for (const std::string& argument : arguments)
        quote = quote || argument.empty() || argument.find_first_of(" \"") != std::string::npos;
    std::string text;
    for (const std::string& argument : arguments) {
        // Works as the test for the first argument because an empty argument forces quoting, which
        // leaves at least two quotes in the text.
        if (!text.empty())
            text += ' ';
        if (!quote) {
            text += argument;
            continue;
        }
        text += '"';
        for (char c : argument) {
            if (c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += '"';
    }
    return text;
}

const char* xvtCommandLine() {
    return state().commandLine.c_str();
}

const s_app_record* xvtAppRecord() {
    return state().app ? &state().record : nullptr;
}

HINSTANCE xvtAppInstance() {
    return state().instance;
}

bool xvtAppQuitQuery() {
    AppState& s = state();
    // Consent given to an earlier request must not count for this one. With no handler consenting,
    // the answer stays false.
    s.quitAllowed = false;
    for (WINDOW win : xvtWindowsAll()) {
        EVENT event{};
        event.type = E_QUIT;
        xvtDispatch(win, &event);
    }
    return s.quitAllowed;
}

short xvt_app_create(int argc, char** argv) {
    AppState& s = state();
    // A repeated call succeeds and ignores its arguments.
    if (s.app)
        return 1;
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        s.app = qobject_cast<QApplication*>(existing);
        if (!s.app)
            return 0;
        std::vector<std::string> arguments;
        const QStringList list = QCoreApplication::arguments();
        for (qsizetype i = 1; i < list.size(); ++i)
            arguments.push_back(list[i].toLocal8Bit().toStdString());
        s.commandLine = xvtCommandLineText(arguments);
    } else {
        // Has to come before the QApplication is constructed, which is when Qt picks its platform.
        if (noDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        s.app = createApplication(s, argc, argv);
    }
    // The loop is meant to end through xvt_app_destroy, not because the last window closed.
    s.app->setQuitOnLastWindowClosed(false);
    s.name = QCoreApplication::applicationName().toLocal8Bit().toStdString();
    s.program = QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
    s.record = {s.name.c_str(), s.program.c_str()};
    s.instance = dlopen(nullptr, RTLD_LAZY);
    s.wake = new QTimer(s.app);
    s.wake->setSingleShot(true);
    QObject::connect(s.app, &QGuiApplication::commitDataRequest, s.app,
                     [](QSessionManager& manager) {
                         if (!xvtAppQuitQuery())
                             manager.cancel();
                     });
    xvtWindowsStart();
    xvtNativeStart();
    return 1;
}

short xvt_app_unattended(void) {
    const QByteArray chosen = qgetenv("ZELKOR_UNATTENDED");
    // Any other value, or none, leaves the decision to the platform.
    if (chosen == "1" || chosen == "0")
        return chosen == "1" ? 1 : 0;
    // Before the application exists nobody can be asked either.
    return !state().app || xvtHeadless() ? 1 : 0;
}

short xvt_app_unattended_answer(const char* kind, const char* title, const char* text,
                                const char* answer) {
    if (!xvt_app_unattended())
        return 0;
    // An error box with the text "Disk full" gives: unattended error box "Error": Disk full -> OK
    QByteArray line = "unattended " + linePart(kind) + " \"" + linePart(title) + '"';
    if (text && *text)
        line += ": " + linePart(text);
    line += " -> " + linePart(answer) + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    return 1;
}

int xvt_app_run(void (*started)(void)) {
    AppState& s = state();
    if (!s.app)
        return EXIT_FAILURE;
    // The zero timer fires only inside the running loop, so started may call xvt_app_destroy; an
    // exit requested before exec would have no effect.
    if (started)
        QTimer::singleShot(0, s.app, [started] { started(); });
    return QApplication::exec();
}

void xvt_app_destroy(void) {
    if (state().app)
        QCoreApplication::exit(0);
}

void xvt_app_allow_quit(void) {
    state().quitAllowed = true;
}

void xvt_app_process_pending_events(void) {
    AppState& s = state();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!s.app || !dispatcher)
        return;
    if (dispatcher->processEvents(QEventLoop::AllEvents))
        return;
    // Nothing was waiting: wait for the next event, but not for long, so that the caller's loop
    // neither spins nor stalls.
    s.wake->start(10);
    // The timer's own timeout is an event too, so this wait lasts about 10 ms at most.
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    s.wake->stop();
}

void xvt_dm_post_fatal_exit(const char* text) {
    std::fprintf(stderr, "%s\n", text ? text : "");
    std::fflush(stderr);
    // The text is on standard error already: with nobody to answer the box, the process ends.
    if (state().app && !xvt_app_unattended())
        QMessageBox::critical(nullptr, QStringLiteral("Fatal Error"), xvtText(text));
    std::exit(EXIT_FAILURE);
}

void xvt_dm_post_error(const char* text) {
    // Without an application the text goes to stderr.
    if (!state().app) {
        std::fprintf(stderr, "%s\n", text ? text : "");
        std::fflush(stderr);
        return;
    }
    if (xvt_app_unattended_answer("error box", "Error", text, "OK"))
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), xvtText(text), QMessageBox::Ok);
    box.exec();
}
