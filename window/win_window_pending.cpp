// Operations of the window's virtual table whose bodies are not built yet. Each keeps its slot
// so that module libraries are built against the whole table, and fails loudly: it traces its
// name, records an error for the window's module and returns its failure result. The work that
// builds an operation moves its body to the operation's own file.
#include "window/win_window.h"

#include "foundation/debug/dbg_trace.h"
#include "foundation/errors/err.h"

namespace {

// The error every such call records: the number, with the window's number as its reference.
enum : int32_t { notBuiltNumber = 1, notBuiltLocation = 0 };

} // namespace

void WinWindow::WinNotBuilt(const char* operation) {
    DbgTrace("Win", "%s(%d) '%s': not built", operation, winNumber, winTitle ? winTitle : "");
    ErrSet(winModule, notBuiltNumber, notBuiltLocation, winNumber);
}

// ---- Picture capture ----

short WinWindow::WinPictureCaptureStart(LRCT*) {
    WinNotBuilt("WinPictureCaptureStart");
    return 0;
}

PicPicture* WinWindow::WinPictureCaptureStop() {
    WinNotBuilt("WinPictureCaptureStop");
    return nullptr;
}

// ---- Drawing of pictures ----

void WinWindow::WinDrawPicture(LPNT, PicPicture*) {
    WinNotBuilt("WinDrawPicture");
}

void WinWindow::WinPictureComment(short, short, void*) {
    WinNotBuilt("WinPictureComment");
}

// ---- Text in rectangles ----

void WinWindow::WinCaretTextInRect(LPNT*, LPNT, eUtlAnchor) {
    WinNotBuilt("WinCaretTextInRect");
}

void WinWindow::WinSizeTextInRect(LRCT*, LPNT, eUtlAnchor, uint16_t, short, const char*) {
    WinNotBuilt("WinSizeTextInRect");
}

void WinWindow::WinDrawTextInRect(LPNT, eUtlAnchor, uint16_t, short, const char*) {
    WinNotBuilt("WinDrawTextInRect");
}

short WinWindow::WinEditTextInRectCreate(short, LPNT, eUtlAnchor, uint16_t, LPNT, short, short,
                                         const char*) {
    WinNotBuilt("WinEditTextInRectCreate");
    return 0;
}

void WinWindow::WinEditTextInRectDestroy(short) {
    WinNotBuilt("WinEditTextInRectDestroy");
}

void WinWindow::WinEditTextInRectDestroyAll() {
    WinNotBuilt("WinEditTextInRectDestroyAll");
}

// ---- Native text edits ----

short WinWindow::TxtCreate(short, LRCT*) {
    WinNotBuilt("TxtCreate");
    return 0;
}

void WinWindow::TxtDestroy(short) {
    WinNotBuilt("TxtDestroy");
}

short WinWindow::TxtExists(short) {
    WinNotBuilt("TxtExists");
    return 0;
}

short WinWindow::TxtFrontGet() {
    WinNotBuilt("TxtFrontGet");
    return 0;
}

void WinWindow::TxtFrontSet(short) {
    WinNotBuilt("TxtFrontSet");
}

void WinWindow::TxtMoveClient(short, LRCT*) {
    WinNotBuilt("TxtMoveClient");
}

void WinWindow::TxtMoveOuter(short, LRCT*) {
    WinNotBuilt("TxtMoveOuter");
}

LRCT* WinWindow::TxtRectClientGet(short, LRCT* rect) {
    WinNotBuilt("TxtRectClientGet");
    return rect;
}

LRCT* WinWindow::TxtRectOuterGet(short, LRCT* rect) {
    WinNotBuilt("TxtRectOuterGet");
    return rect;
}

eWinTxtCRType WinWindow::TxtCRTypeGet(short) {
    WinNotBuilt("TxtCRTypeGet");
    return eWinTxtCRTypeBreak;
}

eWinTxtCRType WinWindow::TxtCRTypeSet(short, eWinTxtCRType) {
    WinNotBuilt("TxtCRTypeSet");
    return eWinTxtCRTypeNone;
}

WinFont* WinWindow::TxtFontGet(short, WinFont* font) {
    WinNotBuilt("TxtFontGet");
    return font;
}

void WinWindow::TxtFontSet(short, WinFont*) {
    WinNotBuilt("TxtFontSet");
}

short WinWindow::TxtLimitGet(short) {
    WinNotBuilt("TxtLimitGet");
    return 0;
}

short WinWindow::TxtLimitSet(short, short) {
    WinNotBuilt("TxtLimitSet");
    return 0;
}

short WinWindow::TxtReadOnlyGet(short) {
    WinNotBuilt("TxtReadOnlyGet");
    return 1;
}

short WinWindow::TxtReadOnlySet(short, short) {
    WinNotBuilt("TxtReadOnlySet");
    return 0;
}

short WinWindow::TxtVScrollBarGet(short) {
    WinNotBuilt("TxtVScrollBarGet");
    return 0;
}

short WinWindow::TxtVScrollBarSet(short, short) {
    WinNotBuilt("TxtVScrollBarSet");
    return 0;
}

short WinWindow::TxtClear(short) {
    WinNotBuilt("TxtClear");
    return 0;
}

short WinWindow::TxtCharCount(short) {
    WinNotBuilt("TxtCharCount");
    return 0;
}

short WinWindow::TxtAdd(short, const char*, short) {
    WinNotBuilt("TxtAdd");
    return 0;
}

short WinWindow::TxtAdd(short, const char*) {
    WinNotBuilt("TxtAdd");
    return 0;
}

short WinWindow::TxtGet(short, char*, short) {
    WinNotBuilt("TxtGet");
    return 0;
}

short WinWindow::TxtGet(short, char*) {
    WinNotBuilt("TxtGet");
    return 0;
}

void WinWindow::TxtSelectionSet(short, short, short) {
    WinNotBuilt("TxtSelectionSet");
}

short WinWindow::TxtSelectionGet(short, short*, short*) {
    WinNotBuilt("TxtSelectionGet");
    return 0;
}
