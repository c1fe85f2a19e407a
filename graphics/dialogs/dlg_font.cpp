// The font dialog: the toolkit's or the framework's own.
#include <cstring>
#include <new>

#include "foundation/config/ini.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/strings/str_format.h"
#include "graphics/dialogs/dlg_common.h"
#include "graphics/dialogs/dlg_common_p.h"
#include "graphics/dialogs/font_dlog.h"
#include "graphics/fonts/win_font.h"
#include "window/toolkit/xvt.h"

namespace {

// The toolkit's dialog is given faces of at most 31 characters.
constexpr short nativeFaceRoom = 32;

constexpr int32_t weightRegular = 400;
constexpr int32_t weightBold = 700;
// A chosen weight above this is bold.
constexpr int32_t weightBoldFrom = 600;

// Translates the font into the toolkit's request and, after a confirmed dialog, back again. A
// cancelled or failed dialog returns before the first write to the font, so the caller's values
// stay. Rotation goes in as the escapement but is not read back.
short nativeFontDialog(WinFont* font) {
    XVT_FONT_REQUEST request{};
    Strsnprintf(request.face, nativeFaceRoom, "%s", font->face);
    // The request counts in tenths of a point: size 12 goes in as 120.
    request.pointTenths = font->size * 10;
    request.weight = (font->style & eWinFontStyleBold) ? weightBold : weightRegular;
    request.italic = (font->style & eWinFontStyleItalic) ? 1 : 0;
    request.escapement = font->rotation * 10;
    request.hooked = 1;
    request.hook = DlgCommonHook;
    DlgKindSet(eDlgKindFont);
    DbgTrace("Dlg", "Font");
    if (!xvt_dm_font_select(&request)) {
        DlgFailureReport();
        return 0;
    }
    Strsnprintf(font->face, sizeof font->face, "%s", request.face);
    // Whole points only: an answer of 105 tenths becomes size 10, the fraction being dropped.
    font->size = static_cast<short>(request.pointTenths / 10);
    // The style is rebuilt from weight and slant alone. A weight of 700 gives bold, while exactly
    // 600 does not.
    font->style = static_cast<short>((request.weight > weightBoldFrom ? eWinFontStyleBold : 0) |
                                     (request.italic ? eWinFontStyleItalic : 0));
    return 1;
}

short frameworkFontDialog(WinFont* font) {
    eWinWindow made = eWinWindowFailed;
    FontDLOG* dialog = new (std::nothrow) FontDLOG(made, font);
    if (!dialog)
        return 0;
    // A constructor returns no value, so the creation's outcome comes through `made`; an object
    // without its window must not be waited on.
    if (made != eWinWindowCreated) {
        delete dialog;
        return 0;
    }
    dialog->WinModalWait();
    // The result lives in the dialog object, so it is read after the wait ends and before the
    // delete.
    const short result = dialog->GetResult();
    delete dialog;
    return result;
}

} // namespace

short DlgFont(WinFont* font) {
    if (!font)
        return 0;
    // The framework's own dialog unless the toolkit's is asked for.
    short native = 0;
    IniGetBoolean(eIniFileSettings, "System", "NativeFontDialog", 0, &native);
    return native ? nativeFontDialog(font) : frameworkFontDialog(font);
}
