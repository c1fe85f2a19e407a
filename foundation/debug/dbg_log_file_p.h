// The log file of the debug log. Every line is appended in one write to a file opened for
// appending, so that lines of two instances that share the file never overwrite each other.
// Each run begins a new log, unless another instance is writing to the same file at that moment:
// its log is kept and both append to it.
#pragma once

#include <cstddef>

class DbgLogFile {
public:
    DbgLogFile() = default;
    ~DbgLogFile();
    DbgLogFile(const DbgLogFile&) = delete;
    DbgLogFile& operator=(const DbgLogFile&) = delete;

    // Starts the log at the path (an empty path: no log file). The file is emptied when no other
    // instance holds it, then held until End.
    void Start(const char* path);
    // Appends the line and a newline. A file that cannot be opened loses the line; the first
    // such failure of a run is reported on standard error.
    void Append(const char* line, size_t length);
    // Lets go of the file.
    void End();
    bool Active() const { return path[0] != '\0'; }

private:
    void reportOnce(const char* what);

    char path[1024] = "";
    int held = -1; // the descriptor whose shared lock tells other instances the file is in use
    bool reported = false;
};
