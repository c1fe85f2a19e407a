// zkpict render: a picture played into an offscreen window at a scale, optionally turned or
// mirrored first, written as a PNG file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/strings/str.h"
#include "graphics/fonts/win_font.h"
#include "picture/pic_op_table.h"
#include "picture/pic_picture.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_resources.h"
#include "tools/zkpict/zkpict.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_screenshot.h"
#include "window/win_window.h"

namespace {

// The framework's window resource the picture is played into: a hidden document window.
constexpr short canvasResource = 1702;
// The largest picture rendered, each way, in pixels.
constexpr int64_t largest = 4096;

// What drawing in windows needs of the framework: the toolkit, configuration, strings,
// timers, the framework's resources, fonts and window layering.
class Framework {
public:
    // Starts the services in a fixed order, the toolkit first. If the toolkit fails, nothing else
    // is started, and the caller has to check started before it creates a picture or window.
    Framework() {
        static char program[] = "zkpict";
        // Static because Qt requires the argument array to stay valid as long as the application
        // object, which is longer than this constructor runs.
        static char* arguments[] = {program, nullptr};
        // Has to be set before the toolkit starts. The 0 keeps a platform the user has already
        // chosen in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        started = xvt_app_create(1, arguments) == 1;
        if (!started)
            return;
        DirInit();
        IniInit();
        StrInit();
        TmrInit();
        TskResContextCreate(nullptr);
        WinFontInit();
        WinLayeringStart();
    }
    // Sweeps the windows waiting for deletion while layering and fonts still exist, then ends the
    // services in the reverse of their starting order.
    ~Framework() {
        if (!started)
            return;
        WinDelayedDeleteSweep();
        WinLayeringEnd();
        WinFontExit();
        TskResContextRelease(nullptr);
        TmrExit();
        StrExit();
        IniExit();
        DirExit();
    }
    bool started = false;
};

// Divides rounding up, so a partly covered pixel still counts: 101 at 1/2 gives (101 + 1) / 2 =
// 51. Zero or negative units give a result below 1, which PictRender refuses.
int64_t scaled(int64_t units, int numerator, int denominator) {
    return (units * numerator + denominator - 1) / denominator;
}

} // namespace

int PictRender(const std::string& path, const std::string& png, int numerator, int denominator,
               int transform) {
    PictFileBytes file;
    if (!PictFileOpen(path, file))
        return 1;
    bool macintosh = true;
    std::vector<uint32_t> offsets;
    const PicWalkResult walk = PictWalk(file, macintosh, &offsets);
    if (!walk.complete) {
        PictBreakReport(path, file, walk);
        return 1;
    }
    std::printf("%s: in the %s order\n", path.c_str(), PictOrderName(macintosh));

    // Declared before the picture and the window, so that both are destroyed before the services
    // end, on the early returns as well.
    Framework framework;
    if (!framework.started) {
        std::fprintf(stderr, "zkpict: the toolkit cannot start\n");
        return 1;
    }
    // The format has to be the order PictWalk found, since the bytes are copied in unconverted.
    std::unique_ptr<PicPicture> picture(
        new PicPicture(nullptr, macintosh ? ePicFormatMacintosh : ePicFormatInternal));
    std::memcpy(picture->PicBufferAlloc(file.pictureSize()), file.picture(), file.pictureSize());
    if (transform != ePicRotateNone) {
        PicPicture* turned = picture->PicDuplicate(static_cast<ePicMirrorRotate>(transform));
        if (!turned) {
            std::fprintf(stderr, "zkpict: %s: the picture cannot be turned\n", path.c_str());
            return 1;
        }
        // Deletes the picture as read; from here on only the turned copy is measured and drawn.
        picture.reset(turned);
    }
    LRCT frame;
    // The frame is read after the turn, so width and height are those of the picture that is
    // drawn.
    if (picture->PicRectGet(&frame) != ePicErrNone) {
        std::fprintf(stderr, "zkpict: %s: the frame cannot be read\n", path.c_str());
        return 1;
    }
    // The frame has 14 units to a pixel: 1400 units are 100 pixels, and at 3/2 they become (300 +
    // 1) / 2 = 150. The edges are widened before the subtraction so that edges far apart cannot
    // overflow.
    const int64_t width = scaled((int64_t(frame.right) - frame.left) / 14, numerator, denominator);
    const int64_t height = scaled((int64_t(frame.bottom) - frame.top) / 14, numerator, denominator);
    // A frame narrower than 14 units has already become 0 pixels before the scaling, so no scale
    // makes it large enough. The upper limit also keeps the window's size in units within 32 bits.
    if (width < 1 || height < 1 || width > largest || height > largest) {
        std::fprintf(stderr,
                     "zkpict: %s: a frame of %lld x %lld pixels cannot be rendered (1 to %lld "
                     "each way)\n",
                     path.c_str(), static_cast<long long>(width), static_cast<long long>(height),
                     static_cast<long long>(largest));
        return 1;
    }

    std::unique_ptr<WinWindow> window(
        new WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff));
    if (window->WinCreateRes(canvasResource) != eWinWindowCreated) {
        std::fprintf(stderr, "zkpict: no window to render into\n");
        return 1;
    }
    // Goes back from pixels to units, height before width: 150 pixels are 2100 units. The largest
    // size gives 57344, too much for a signed 16-bit value.
    LRCT area{0, 0, static_cast<int32_t>(14 * height), static_cast<int32_t>(14 * width)};
    window->WinMove(&area);
    // The area already includes the scale, so the window is sized and cleared before the scale is
    // set for drawing. Clearing gives a known background wherever the picture draws nothing.
    window->WinRectClear(&area, 0x0BFFFFFFu);
    window->WinScaleSet(static_cast<short>(numerator), static_cast<short>(denominator));
    const ePicError played = picture->PicDraw(window.get(), LPNT{0, 0});
    if (played != ePicErrNone) {
        // The record that stopped playback is the last one that begins before the cursor.
        const uint32_t stopped = picture->PicCursorOffset();
        uint32_t record = 0;
        for (uint32_t at : offsets)
            if (at < stopped)
                record = at;
        const uint8_t opcode = static_cast<uint8_t>(file.picture()[record]);
        std::fprintf(stderr,
                     "zkpict: %s: playback stopped at offset %u (file offset %zu), record %02X : "
                     "%s\n",
                     path.c_str(), record, record + file.pictureAt, opcode,
                     PicOpLookup(opcode).name);
        return 1;
    }
    // Reached only after the whole picture has played, so a playback that stops leaves no
    // half-drawn PNG file behind.
    if (!xvt_dwin_save_png(window->WinXvtGet(), png.c_str())) {
        std::fprintf(stderr, "zkpict: cannot write %s\n", png.c_str());
        return 1;
    }
    std::printf("%s: %lld x %lld pixels\n", png.c_str(), static_cast<long long>(width),
                static_cast<long long>(height));
    return 0;
}
