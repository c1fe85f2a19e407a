// Conversion between the byte orders: a captured picture of about 1 MB (lines, rectangles,
// ovals, polygons and texts, with colours changing) converted to the Macintosh order and back
// with PicTransmogrify, against one memcpy of the same bytes.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_timing.h"
#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "picture/pic_picture.h"
#include "picture/pic_transmogrify.h"
#include "window/toolkit/xvt.h"
#include "window/win_window.h"

namespace {

const uint32_t target = 1u << 20;
const int repetitions = 21;
const char text[] = "Twenty characters ok";
// The count of four is written again in the % 4 of capture(), so a colour added here is not used
// until that changes too.
const uint32_t colours[] = {0x07000000u, 0x01FF0000u, 0x030000FFu, 0x0200FF00u};

int32_t ignore(intptr_t, EVENT*) {
    return 0;
}

// Records shapes until the picture holds about `target` bytes.
std::unique_ptr<PicPicture> capture(WinWindow& window) {
    LRCT frame{0, 0, 480 * 14, 640 * 14};
    window.WinPictureCaptureStart(&frame);
    WinTool tool;
    WinToolSystemGet(&tool);
    WinFont font;
    WinFontSystemGet(&font);
    std::snprintf(font.face, sizeof font.face, "%s", "DejaVu Sans");
    auto L = [](int v, int h) { return LPNT{v * 14, h * 14}; };
    // About 30 bytes a shape on average.
    const int shapes = static_cast<int>(target / 30);
    // Shape kinds repeat every 5 shapes and colours change every 8, so the same mix of kind and
    // colour comes back after 160 shapes. Shape 0 sets the tool and font before anything is drawn.
    for (int i = 0; i < shapes; ++i) {
        if (i % 8 == 0) {
            tool.foreColor = colours[(i / 8) % 4];
            window.WinToolSet(&tool);
            font.foreColor = tool.foreColor;
            window.WinFontSet(&font);
        }
        // The remainders keep the shapes inside the 480 x 640 frame: v ends at 419 and h at 579,
        // so the far corner is at most 459, 629. Shape 100 has v = 1300 % 420 = 40 and h = 700 %
        // 580 = 120.
        const int v = (i * 13) % 420;
        const int h = (i * 7) % 580;
        LRCT r{v * 14, h * 14, (v + 40) * 14, (h + 50) * 14};
        switch (i % 5) {
        case 0:
            window.WinMoveTo(L(v, h));
            window.WinDrawLine(L(v + 40, h + 50));
            break;
        case 1:
            window.WinDrawRect(&r);
            break;
        case 2:
            window.WinDrawOval(&r);
            break;
        case 3: {
            // The corners follow the outline of a 40 x 40 pixel octagon in order; another order
            // would make its edges cross.
            LPNT points[8] = {L(v, h + 10),      L(v, h + 30),      L(v + 10, h + 40),
                              L(v + 30, h + 40), L(v + 40, h + 30), L(v + 40, h + 10),
                              L(v + 30, h),      L(v + 10, h)};
            window.WinDrawPolygon(points, 8);
            break;
        }
        default:
            window.WinDrawText(L(v + 20, h), text, 20);
            break;
        }
    }
    // The caller owns the picture from here on. A null result becomes an empty pointer, which
    // main() tests.
    return std::unique_ptr<PicPicture>(window.WinPictureCaptureStop());
}

} // namespace

int main(int argc, char** argv) {
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return 1;
    }
    DirInit();
    IniInit();
    WinFontInit();
    RCT rct{0, 0, 480, 640};
    const WINDOW win =
        xvt_win_create(W_PLAIN, &rct, "Convert", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL, ignore, 0);
    if (win == NULL_WIN) {
        std::printf("no window\n");
        return 1;
    }
    WinWindow window(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff);
    // The drawing calls of this WinWindow go to the hidden toolkit window, which main() created
    // itself and must also destroy.
    window.WinFrameTargetSet(win);
    window.WinToolsStaleSet();
    window.WinFrameSelect(eWinFrameWindow);
    WinTool tool;
    WinFont font;
    window.WinToolSet(WinToolSystemGet(&tool));
    window.WinFontSet(WinFontSystemGet(&font));

    std::unique_ptr<PicPicture> picture = capture(window);
    // A null picture and an empty one both end as size 0, so the code below can use the picture
    // without another test.
    const unsigned size = picture ? picture->PicSize() : 0;
    if (size == 0) {
        std::printf("no picture\n");
        return 1;
    }
    // Allocated before the timing, so the copy passes measure no allocation.
    std::vector<char> copy(size);
    bool converted = true;
    // Ends in the internal order again, so the next pass starts from the same form. The flag stays
    // false after a failure, and the && then skips the later conversions; their times would mean
    // nothing, and the test after the loop stops before any is printed.
    auto convert = [&] {
        converted = converted && picture->PicTransmogrify(ePicFormatMacintosh) == ePicErrNone &&
                    picture->PicTransmogrify(ePicFormatInternal) == ePicErrNone;
    };
    auto copied = [&] {
        std::memcpy(copy.data(), picture->PicBufferGet(), size);
        // Keeps the copy from being left out.
        __asm__ __volatile__("" : : "r"(copy.data()) : "memory");
    };
    // One untimed pass of each, so that first-touch costs such as page faults stay out of the
    // times.
    convert();
    copied();
    std::vector<double> convertTimes, copyTimes;
    // The two take turns, so a slow spell of the machine falls on both.
    for (int r = 0; r < repetitions; ++r) {
        convertTimes.push_back(timedNs(convert));
        copyTimes.push_back(timedNs(copied));
    }
    if (!converted) {
        std::printf("conversion failed\n");
        return 1;
    }
    const double convertTime = median(convertTimes);
    const double copyTime = median(copyTimes);
    uint32_t records = 0;
    // The lambda captures nothing, so it can be passed as a plain function pointer; the counter
    // reaches it through the user pointer.
    PicStreamWalk(
        picture->PicBufferGet(), size, false, false,
        [](void* user, uint32_t, uint8_t) { ++*static_cast<uint32_t*>(user); }, &records);
    std::printf("picture of %u bytes in %u records, median of %d passes\n", size, records,
                repetitions);
    std::printf("to Macintosh and back %10.1f us   memcpy %10.1f us\n", convertTime / 1000,
                copyTime / 1000);
    // Lets go of the toolkit window before it is destroyed, because the WinWindow object lives
    // until main() returns.
    window.WinFrameTargetSet(NULL_WIN);
    xvt_vobj_destroy(win);
    WinFontExit();
    std::printf("ratio pict_convert %.3f\n", convertTime / copyTime);
    return 0;
}
