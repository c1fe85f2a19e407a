// What the start-up benchmarks share: a host installed in a scratch folder of its own with a
// tool folder of N trivial modules, the bare Qt program they are measured against, and running
// either as a fresh process.
#pragma once

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_timing.h"

extern char** environ;

namespace startup {

namespace fs = std::filesystem;

inline std::vector<std::string> moduleFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".zkx")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The resident memory a "VmRSS:" line in the file gives, in kilobytes; -1 without one.
inline long residentKilobytesIn(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The resident memory of this process, in kilobytes, as the kernel counts it now.
inline long residentKilobytes() {
    return residentKilobytesIn("/proc/self/status");
}

// What the host's start-up shows, done by Qt alone: a box of the splash's size with its name
// and five lines of text drawn into an image in the faces the framework picks, and a label; a
// main window of the task window's size with a menu bar. A reference for what showing costs,
// not part of the comparison.
inline void startUpShown() {
    QImage picture(410, 252, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont name(QStringLiteral("DejaVu Sans Mono"), 36, QFont::Bold);
    painter.setFont(name);
    painter.drawText(10, 50, QStringLiteral("Zelkor System Services"));
    QFont line(QStringLiteral("DejaVu Sans Mono"), 12, QFont::Bold);
    painter.setFont(line);
    for (int i = 0; i < 5; ++i)
        painter.drawText(10, 100 + 20 * i, QStringLiteral("Version 1.0 (c) 1990-2026"));
    painter.end();
    auto* box = new QWidget;
    auto* text = new QLabel(QStringLiteral("Loading Trivial0100.zkx"), box);
    text->move(10, 220);
    box->resize(410, 252);
    box->show();
    box->repaint();
    auto* task = new QMainWindow;
    for (const char* title : {"&File", "&Edit", "&Tools", "&Window", "&Help"})
        task->menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Exit"));
    task->resize(438, 23);
    task->show();
    task->repaint();
}

// The comparison: the application, every library of the folder loaded, the libraries released
// (and, with `shown`, the start-up's windows shown by Qt alone, see startUpShown). When
// ZELKOR_BENCH_MEMORY names a file, the resident memory once they are loaded goes there, as the
// trivial modules write the host's at the end of its start-up.
inline int bareStartUp(int argc, char** argv, const std::string& folder, bool shown = false) {
    QApplication app(argc, argv);
    const std::vector<std::string> files = moduleFiles(folder);
    size_t loaded = 0;
    QTimer::singleShot(0, [&] {
        std::vector<void*> libraries;
        for (const std::string& file : files)
            if (void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
                libraries.push_back(library);
        loaded = libraries.size();
        if (shown)
            startUpShown();
        if (const char* memory = std::getenv("ZELKOR_BENCH_MEMORY"))
            std::ofstream(memory) << "VmRSS: " << residentKilobytes() << " kB\n";
        for (void* library : libraries)
            dlclose(library);
        app.quit();
    });
    app.exec();
    return loaded == files.size() && loaded > 0 ? 0 : 2;
}

// The start of a start-up benchmark: run as "--bare <folder>" (or "--shown <folder>"), the
// program is the bare Qt program (that also shows the start-up's windows) and `status` its exit
// status; otherwise `self` is its path, for running itself that way, and the offscreen platform
// is chosen for every program it runs.
inline bool runAsBare(int argc, char** argv, int& status, std::string& self) {
    const bool bare = argc == 3 && std::strcmp(argv[1], "--bare") == 0;
    const bool shown = argc == 3 && std::strcmp(argv[1], "--shown") == 0;
    if (bare || shown) {
        status = bareStartUp(argc, argv, argv[2], shown);
        return true;
    }
    std::error_code error;
    self = fs::read_symlink("/proc/self/exe", error).string();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return false;
}

// Runs the program to its end with stdout and stderr discarded; the elapsed seconds, or a
// negative value when it failed. `cpu`, when given, receives the processor seconds the program
// used (user and system), which a busy machine disturbs less than the elapsed time.
inline double timedRun(const std::vector<std::string>& arguments, double* cpu = nullptr) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (cpu)
        *cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

using ::median;

// The host copied into a scratch folder of its own, so that no settings file of the build is
// read: bin/zelkor, lib for the framework and the tool folder modules/tools/TOOLS, where the
// modules find the framework as they do in the build (three folders up, then lib); the settings
// file beside the host names it. The tool folder holds `modules` copies of the trivial modules
// (distinct files, so distinct libraries). The folder goes with the object.
class ScratchHost {
public:
    ScratchHost(const std::string& builtModules, int modules) {
        std::error_code error;
        const fs::path bin = fs::read_symlink("/proc/self/exe", error).parent_path();
        std::string scratch = (fs::temp_directory_path(error) / "zelkor-bench-XXXXXX").string();
        if (!mkdtemp(scratch.data())) {
            std::perror("bench: mkdtemp");
            return;
        }
        root = scratch;
        host = (root / "bin" / "zelkor").string();
        tools = (root / "modules" / "tools" / "TOOLS").string();
        const std::vector<std::string> built = moduleFiles(builtModules);
        fs::path lib = fs::canonical(bin / ".." / "lib", error);
        if (!error)
            fs::create_directories(tools, error);
        if (!error)
            fs::create_directory_symlink(lib, root / "lib", error);
        if (!error)
            fs::create_directories(root / "bin", error);
        if (!error)
            fs::copy_file(bin / "zelkor", host, error);
        if (!error)
            std::ofstream((root / "bin" / "zk.ini").string())
                << "[System]\nToolFolder = " << tools << "\n";
        if (!error)
            fs::permissions(host, fs::perms::owner_all, fs::perm_options::add, error);
        for (int index = 0; !error && !built.empty() && index < modules; ++index) {
            char name[32];
            std::snprintf(name, sizeof name, "Trivial%04d.zkx", index + 1);
            fs::copy_file(built[index % built.size()], fs::path(tools) / name, error);
        }
        ready = !error && !built.empty();
        if (!ready)
            std::fprintf(stderr, "bench: %s\n",
                         error ? error.message().c_str() : "no trivial modules were built");
    }
    ~ScratchHost() {
        std::error_code error;
        if (!root.empty())
            fs::remove_all(root, error);
    }
    ScratchHost(const ScratchHost&) = delete;
    ScratchHost& operator=(const ScratchHost&) = delete;

    fs::path root;
    std::string host;
    std::string tools;
    bool ready = false;
};

} // namespace startup
