// Arbitrary bytes as a picture played onto a window, and turned or mirrored first, as pictures
// arrive from files, the clipboard and other programs. The first byte chooses the order the
// rest is taken to be in (even: Macintosh, odd: internal); the second the transform of a copy
// that is played too (values from 0 to 11; others play no copy). The window draws into a
// pixmap of 64 x 64 pixels.
//
// Checks: playback ends (with success or the failure result), the window's tool and font are
// as before, and the copy of a picture that plays is itself a picture that plays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/strings/str.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "picture/pic_picture.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_resources.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/win_window.h"

namespace {

WinWindow* window = nullptr;

void check(bool condition) {
    if (!condition)
        abort();
}

bool sameTool(const WinTool& a, const WinTool& b) {
    return a.penType == b.penType && a.penWidth == b.penWidth && a.widthScaled == b.widthScaled &&
           a.brushType == b.brushType && a.foreColor == b.foreColor && a.backColor == b.backColor &&
           a.drawMode == b.drawMode;
}

void play(PicPicture& picture) {
    WinTool tool;
    WinFont font;
    window->WinToolGet(&tool);
    window->WinFontGet(&font);
    const ePicError result = picture.PicDraw(window, LPNT{0, 0});
    check(result == ePicErrNone || result == ePicErrFailed || result == ePicErrEmpty ||
          result == ePicErrVersion);
    WinTool toolAfter;
    WinFont fontAfter;
    window->WinToolGet(&toolAfter);
    window->WinFontGet(&fontAfter);
    check(sameTool(tool, toolAfter));
    check(std::strncmp(font.face, fontAfter.face, sizeof font.face) == 0 &&
          font.size == fontAfter.size && font.rotation == fontAfter.rotation);
}

} // namespace

// Fontconfig keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    check(xvt_app_create(*argc, *argv) == 1);
    DirInit();
    IniInit();
    StrInit();
    TmrInit();
    TskResContextCreate(nullptr);
    WinFontInit();
    WinLayeringStart();
    window =
        new WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff);
    const WINDOW pixmap = xvt_pmap_create(NULL_WIN, XVT_PIXMAP_DEFAULT, 64, 64, nullptr);
    check(pixmap != NULL_WIN);
    window->WinFrameTargetSet(pixmap);
    window->WinToolsStaleSet();
    WinTool tool;
    WinFont font;
    window->WinToolSet(WinToolSystemGet(&tool));
    window->WinFontSet(WinFontSystemGet(&font));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > (1u << 16))
        return 0;
    const ePicFormat format = (data[0] & 1) ? ePicFormatInternal : ePicFormatMacintosh;
    const uint32_t length = static_cast<uint32_t>(size - 2);
    std::unique_ptr<PicPicture> picture(new PicPicture(nullptr, format));
    if (length > 0)
        std::memcpy(picture->PicBufferAlloc(length), data + 2, length);
    play(*picture);

    const uint8_t transform = data[1];
    if (transform > 11 || picture->PicSize() == 0)
        return 0;
    std::unique_ptr<PicPicture> copy(
        picture->PicDuplicate(static_cast<ePicMirrorRotate>(transform)));
    if (!copy)
        return 0;
    check(copy->PicSize() > 0);
    play(*copy);
    return 0;
}
