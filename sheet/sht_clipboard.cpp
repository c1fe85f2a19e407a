// The sheet on the clipboard: the selection's texts go out as tab-separated lines, and text
// comes in at the selection's top-left cell.
#include <cstdlib>

#include "picture/clp_clipboard.h"
#include "sheet/sht_sheet.h"
#include "window/toolkit/xvt.h"

short ShtSheet::ShtSheetCopy() {
    char* buffer = nullptr;
    unsigned short size = 0;
    short put = 0;
    if (ShtSheetToBuffer(buffer, size, 1) && buffer) {
        // The rows' carriage returns become the program's line feeds, which the clipboard
        // gives other programs as their line ends; a lone carriage return is no line end to
        // them.
        for (unsigned short i = 0; i < size; ++i)
            if (buffer[i] == '\r')
                buffer[i] = '\n';
        ClpClear();
        if (ClpOpen(1)) {
            put = ClpTextPut(buffer, size);
            ClpClose();
        }
    }
    std::free(buffer);
    if (!put)
        xvt_scr_beep();
    return put;
}

short ShtSheet::ShtSheetCut() {
    if (shtProtected) {
        xvt_scr_beep();
        return 0;
    }
    if (!ShtSheetCopy())
        return 0;
    return ShtSheetClear(1, 0);
}

short ShtSheet::ShtSheetPaste() {
    if (shtProtected || !ClpTextAvailable() || !ClpOpen(0)) {
        xvt_scr_beep();
        return 0;
    }
    unsigned size = 0;
    char* text = ClpTextGet(&size);
    // A clipboard text is below 32767 bytes.
    const short pasted =
        text ? ShtSheetFromBuffer(text, static_cast<unsigned short>(size), 1, shtVirtual) : 0;
    std::free(text);
    ClpClose();
    if (!pasted)
        xvt_scr_beep();
    return pasted;
}
