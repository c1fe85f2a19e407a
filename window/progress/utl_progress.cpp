/*
 * Both public families forward to the same three helpers, which act on one file-level pointer;
 * only opening passes a kind. Opens are not counted, so a single close from either family ends the
 * box after several opens. The pointer has no lock.
 */
#include "window/progress/utl_progress.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <new>

#include "foundation/strings/str_format.h"
#include "window/progress/progress_box.h"
#include "window/progress/utl_progress_p.h"

namespace {

ProgressBox* openBox = nullptr;

// Opens a box of the kind unless one is open, then shows the text in it.
short boxOpen(short kind, const char* format, va_list args) {
    if (!openBox) {
        ProgressBox* box = new (std::nothrow) ProgressBox(kind);
        if (!box)
            return 0;
        // The object can exist without a window; deleting it here keeps openBox null, so the next
        // open tries again.
        if (box->WinXvtGet() == NULL_WIN) {
            delete box;
            return 0;
        }
        openBox = box;
    }
    // Starts empty so that a null format passes an empty text.
    char text[1024] = "";
    if (format)
        Strvsnprintf(text, sizeof text, format, args);
    openBox->ProgressTextSet(text);
    return 1;
}

void boxPercent(int32_t done, int32_t total) {
    if (!openBox)
        return;
    // The 64-bit product keeps 30000000 * 100 from overflowing; 1 of 3 truncates to 33.
    const int64_t percent = total == 0 ? done : int64_t{done} * 100 / total;
    openBox->ProgressPercentSet(
        static_cast<int32_t>(std::clamp<int64_t>(percent, INT32_MIN, INT32_MAX)));
}

void boxClose() {
    ProgressBox* box = openBox;
    // Cleared before the delete, so code reached from the destructor finds no open box.
    openBox = nullptr;
    delete box;
}

} // namespace

short UtlProgressOpen(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const short open = boxOpen(eProgressKindProgress, format, args);
    va_end(args);
    return open;
}

short UtlSplashOpen(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const short open = boxOpen(eProgressKindSplash, format, args);
    va_end(args);
    return open;
}

void UtlProgressPercent(int32_t done, int32_t total) {
    boxPercent(done, total);
}

void UtlSplashPercent(int32_t done, int32_t total) {
    boxPercent(done, total);
}

void UtlProgressClose() {
    boxClose();
}

void UtlSplashClose() {
    boxClose();
}

ProgressBox* UtlProgressBoxGet() {
    return openBox;
}
