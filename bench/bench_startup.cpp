// Start-up of the host with 100 trivial modules, from the process's start to the end of the
// awakening (the modules then approve the quit and the host shuts down), against a bare Qt
// program that creates the application and loads the same 100 libraries with dlopen. Both run
// as fresh processes on the offscreen platform, in turn, in the same run.
#include <QApplication>
#include <QTimer>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const int repetitions = 15;

std::vector<std::string> moduleFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".zkx")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The comparison: the application, the libraries loaded, the libraries released.
int bare(int argc, char** argv) {
    QApplication app(argc, argv);
    std::string folder = argv[2];
    int loaded = 0;
    QTimer::singleShot(0, [&] {
        std::vector<void*> libraries;
        for (const std::string& file : moduleFiles(folder))
            if (void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
                libraries.push_back(library);
        loaded = static_cast<int>(libraries.size());
        for (void* library : libraries)
            dlclose(library);
        app.quit();
    });
    app.exec();
    return loaded == 100 ? 0 : 2;
}

// Runs the program to its end with stdout and stderr discarded; the elapsed seconds, or a
// negative value when it failed.
double timedRun(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t child;
    int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0)
        return bare(argc, argv);

    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path bin = self.parent_path();
    const std::string tools = ZELKOR_BENCH_TOOLS;
    if (moduleFiles(tools).size() != 100) {
        std::fprintf(stderr, "bench_startup: %s does not hold the 100 trivial modules\n",
                     tools.c_str());
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The host runs from a folder of its own, so that no settings file of the build is read:
    // bin/zelkor beside the default tool folder bin/TOOLS, and lib for the framework.
    std::string scratch = (fs::temp_directory_path(error) / "zelkor-bench-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::perror("bench_startup: mkdtemp");
        return 1;
    }
    const fs::path root = scratch;
    const std::string host = (root / "bin" / "zelkor").string();
    fs::create_directory(root / "bin", error);
    fs::path lib;
    if (!error)
        lib = fs::canonical(bin / ".." / "lib", error);
    if (!error)
        fs::create_directory_symlink(lib, root / "lib", error);
    if (!error)
        fs::create_directory_symlink(tools, root / "bin" / "TOOLS", error);
    if (!error)
        fs::copy_file(bin / "zelkor", host, error);
    if (!error)
        fs::permissions(host, fs::perms::owner_all, fs::perm_options::add, error);
    bool ready = !error;
    if (!ready)
        std::fprintf(stderr, "bench_startup: %s\n", error.message().c_str());

    std::vector<double> hostTimes, bareTimes;
    for (int run = -2; ready && run < repetitions; ++run) {
        double hostTime = timedRun({host});
        double bareTime = timedRun({self.string(), "--bare", tools});
        if (hostTime < 0 || bareTime < 0) {
            std::fprintf(stderr, "bench_startup: a start-up failed (host %g, bare %g)\n", hostTime,
                         bareTime);
            ready = false;
        } else if (run >= 0) {
            hostTimes.push_back(hostTime);
            bareTimes.push_back(bareTime);
        }
    }
    fs::remove_all(root, error);
    if (!ready)
        return 1;

    double hostMedian = median(hostTimes);
    double bareMedian = median(bareTimes);
    std::printf("startup host with 100 modules: median %.2f ms of %d runs\n", hostMedian * 1e3,
                repetitions);
    std::printf("startup bare Qt program loading 100 libraries: median %.2f ms of %d runs\n",
                bareMedian * 1e3, repetitions);
    std::printf("ratio startup %.3f\n", hostMedian / bareMedian);
    return 0;
}
