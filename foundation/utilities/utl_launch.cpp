/*
 * Finds an executable and starts it on a file, detached from the caller. UtlProgramFind yields a
 * path or an empty string; UtlProgramLaunch hands its program to execv, which does no PATH search,
 * so a bare name must be resolved first. Failure to start the program is not reported to the
 * caller.
 */
#include "foundation/utilities/utl_launch_p.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

std::string UtlProgramFind(const std::string& name) {
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The bound is inclusive so that a trailing ':' still yields its last, empty entry: for
    // "/bin:" the second round starts at 5, the size.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        // An empty entry stands for the current directory.
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

void UtlProgramLaunch(const std::string& program, const std::string& file) {
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()),
                          nullptr};
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        if (fork() == 0) {
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, STDIN_FILENO);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            execv(argv[0], argv);
            _exit(127);
        }
        // The middle process exits at once, so the wait below is short and the orphaned grandchild
        // is reaped by the system.
        _exit(0);
    }
    // A signal can interrupt the wait; only then is it repeated.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}
