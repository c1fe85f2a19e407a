// Fonts in the configuration files, in the textual form '"face" Bold Italic size'.
#include "foundation/config/ini.h"

#include <cstddef>

#include "foundation/base/zk_drawing.h"
#include "foundation/config/ini_p.h"

// The textual form's style bits are the font record's.
static_assert(static_cast<int>(IniFontBold) == static_cast<int>(eWinFontStyleBold) &&
                  static_cast<int>(IniFontItalic) == static_cast<int>(eWinFontStyleItalic),
              "font style bits differ");

short IniGetFont(eIniFile file, const char* section, const char* key, const WinFont* def,
                 WinFont* out) {
    if (out && def && out != def)
        *out = *def;
    char value[1024];
    if (!IniGetString(file, section, key, "", value, sizeof value))
        return 0;
    if (out)
        IniFontRead(value, out->face, sizeof out->face, &out->size, &out->style);
    return 1;
}

short IniSetFont(eIniFile file, const char* section, const char* key, const WinFont* font) {
    if (!font)
        return 0;
    // The face is read only up to its terminator or the end of the field, whichever comes first.
    char face[sizeof font->face + 1] = {};
    for (size_t i = 0; i < sizeof font->face && font->face[i]; ++i)
        face[i] = font->face[i];
    char value[128];
    IniFontWrite(face, font->size, font->style, value, sizeof value);
    return IniSetString(file, section, key, value);
}
