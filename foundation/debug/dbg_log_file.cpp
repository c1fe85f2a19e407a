#include "foundation/debug/dbg_log_file_p.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int openForAppending(const char* path) {
    return open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

} // namespace

DbgLogFile::~DbgLogFile() {
    End();
}

void DbgLogFile::Start(const char* name) {
    End();
    if (!name || !*name)
        return;
    snprintf(path, sizeof path, "%s", name);
    reported = false;
    held = openForAppending(path);
    if (held < 0) {
        reportOnce("open");
        return;
    }
    // Only an instance that holds the file alone may empty it; the others keep their lines.
    if (flock(held, LOCK_EX | LOCK_NB) == 0 && ftruncate(held, 0) != 0)
        reportOnce("empty");
    flock(held, LOCK_SH | LOCK_NB);
}

void DbgLogFile::Append(const char* line, size_t length) {
    if (!Active())
        return;
    const int out = openForAppending(path);
    if (out < 0) {
        reportOnce("open");
        return;
    }
    char text[1025];
    if (length > sizeof text - 1)
        length = sizeof text - 1;
    memcpy(text, line, length);
    text[length] = '\n';
    // One write: appended whole even when another instance appends at the same time.
    if (write(out, text, length + 1) < 0)
        reportOnce("write to");
    close(out);
}

void DbgLogFile::End() {
    if (held >= 0)
        close(held);
    held = -1;
    path[0] = '\0';
}

void DbgLogFile::reportOnce(const char* what) {
    if (reported)
        return;
    reported = true;
    fprintf(stderr, "Debug log: cannot %s the log file '%s': %s\n", what, path, strerror(errno));
}
