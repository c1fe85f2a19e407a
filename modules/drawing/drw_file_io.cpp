/*
 * Moves whole files between disk and memory. Reading stops at a size cap, and writing goes through
 * a temporary file that is renamed over the target only once its bytes are written and closed.
 */
#include "drw_file_io.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

namespace {

constexpr long kLargest = 64L << 20;

} // namespace

bool DrwFileRead(const std::string& path, std::string* bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bytes->clear();
    char buffer[65536];
    bool ok = true;
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        // Tested before appending, so the string never outgrows the cap; exactly 64 MiB still
        // passes.
        if (bytes->size() + got > static_cast<size_t>(kLargest)) {
            ok = false;
            break;
        }
        bytes->append(buffer, got);
    }
    if (std::ferror(file))
        ok = false;
    std::fclose(file);
    return ok;
}

bool DrwFileWrite(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".saving";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may fail only here or in fclose, for example on a full disk, so both results
    // count before the rename.
    if (std::fflush(file) != 0)
        written = false;
    if (std::fclose(file) != 0)
        written = false;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string DrwWorkingDirectory() {
    char directory[PATH_MAX];
    return getcwd(directory, sizeof directory) ? std::string(directory) : std::string();
}
