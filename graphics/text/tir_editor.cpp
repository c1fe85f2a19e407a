// In-place editing of texts in rectangles: the editor, its cover and the window's operations
// that start and end the editing.
#include "graphics/text/tir_editor.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "foundation/utilities/utl_geometry.h"

namespace {

const char* const tag = "WinTextEditTIR";

enum : short { resEditorWindow = 3, resCoverWindow = 4, keyTab = 9, keyLineFeed = 10 };
enum : short { keyReturn = 13, keyEscape = 27, limitDefault = 32000, allEditing = 10 };

enum : uint16_t {
    flagSizeFinalBreak = 0x0002, // measuring: a final line break is one more line
    flagSelectAll = 0x0100,
    flagReturnEnds = 0x0200,
    flagFocusEnds = 0x0400,
    flagEscapeCancels = 0x0800,
    flagNavigationEnds = 0x1000,
    flagControlReturnBreaks = 0x2000,
};

const char* titleOf(WinWindow* window, char* buffer, short size) {
    return window ? window->WinTitleGet(buffer, size) : "";
}

char* copyOf(const char* text, size_t n) {
    char* copy = static_cast<char*>(malloc(n + 1));
    if (!copy)
        return nullptr;
    memcpy(copy, text, n);
    copy[n] = '\0';
    return copy;
}

} // namespace

// ---- The cover ----

TirHideWindow::TirHideWindow(TskVezoModule* module, WinWindow* parent, TirEditor* editor,
                             uint32_t color)
    : WinWindow(module, parent, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff),
      tirRect{0, 0, 0, 0}, tirColor(color), tirEditor(editor), tirCreated(0) {
    // The framework's cover definition, whichever module edits.
    winModule = nullptr;
    tirCreated = WinCreateRes(resCoverWindow) == eWinWindowCreated ? 1 : 0;
    winModule = module;
}

// Either window may go first. If the cover does, the editor drops its pointer here and will not
// delete it again; an editor going first has called TirEditorForget, so nothing calls back into
// it.
TirHideWindow::~TirHideWindow() {
    if (tirEditor)
        tirEditor->TirCoverForget();
}

void TirHideWindow::TirGrow(const LRCT& rect) {
    LRCT grown = rect;
    WinPixelAdjustRect(0, &grown, -2, -2, 2, 2);
    const bool empty = tirRect.top >= tirRect.bottom || tirRect.left >= tirRect.right;
    // A new cover has the zero rectangle, which is left out of the union so that it cannot stretch
    // the cover to the parent's origin.
    if (!empty)
        UtlRectUnion(&grown, &grown, &tirRect);
    if (grown.top >= grown.bottom || grown.left >= grown.right || UtlRectIsEqual(&grown, &tirRect))
        return;
    tirRect = grown;
    WinMove(&tirRect);
    if (!WinIsVisible()) {
        WinFront();
        WinShow();
    }
}

void TirHideWindow::WinUpdate(LRCT* rect) {
    WinRectClear(rect, tirColor);
}

// The text typed so far is kept. TirFinish marks both windows for a later deletion, so this object
// still exists when TirEnd returns.
void TirHideWindow::WinMouseDown(LPNT*, short, short, short) {
    DbgTrace(tag, "MouseDown in hide window");
    if (tirEditor)
        tirEditor->TirEnd(0, 0, 0);
}

// ---- The editor ----

TirEditor::TirEditor(short id, TskVezoModule* module, WinWindow* parent, uint32_t coverColor)
    : EdtEditor(module, parent, resEditorWindow, true), tirHide(nullptr), tirId(id), tirAt{0, 0},
      tirAnchor(eUtlAnchorTopLeft), tirFlags(0), tirClick{0, 0}, tirLength(-1),
      tirLimit(limitDefault), tirBuffer(nullptr), tirOriginal(nullptr), tirCancelled(0), tirH(0),
      tirV(0) {
    if (EdtInited() != 1)
        return;
    EdtMarginSet(1, 1, 1, 1);
    tirHide = new (std::nothrow) TirHideWindow(module, parent, this, coverColor);
    if (!tirHide) {
        DbgTrace(tag, "... can't construct hide window");
    } else if (!tirHide->TirCreated()) {
        DbgTrace(tag, "... can't create hide window");
        tirHide->TirEditorForget();
        delete tirHide;
        tirHide = nullptr;
    }
}

TirEditor::~TirEditor() {
    if (tirHide) {
        tirHide->TirEditorForget();
        delete tirHide;
    }
    free(tirBuffer);
    free(tirOriginal);
}

// The smallest of the text's own length, `length` and the limit is kept: "Hello world!" with limit
// 10 and length -1 gives "Hello worl". The buffer has room for the whole limit however short the
// text, because the edited text is read back into it. If one allocation fails, the destructor
// frees the other.
short TirEditor::TirStart(LPNT at, eUtlAnchor anchor, uint16_t flags, LPNT click, short limit,
                          short length, const char* text) {
    tirAt = at;
    tirAnchor = anchor;
    tirFlags = flags;
    tirClick = click;
    tirLength = length;
    tirLimit = limit < 0 ? short(limitDefault) : limit;
    if (!text)
        text = "";
    const size_t available = length < 0 ? strlen(text) : strnlen(text, size_t(length));
    const size_t kept = available < size_t(tirLimit) ? available : size_t(tirLimit);
    tirBuffer = static_cast<char*>(malloc(size_t(tirLimit) + 1));
    tirOriginal = copyOf(text, kept);
    if (!tirBuffer || !tirOriginal)
        return 0;
    memcpy(tirBuffer, tirOriginal, kept + 1);
    return 1;
}

void TirEditor::TirSetUp() {
    EdtCRTypeSet((tirFlags & flagReturnEnds) ? eEdtCRTypeOffered : eEdtCRTypeBreak);
    EdtScrollSet(0);
    EdtWrapSet(0);
    EdtClear(0);
    EdtLimitSet(tirLimit);
    // The text as the working buffer holds it: never more than the limit.
    EdtSet(tirBuffer);
    if (tirFlags & flagSelectAll)
        EdtSelectionSet(0, 32767);
}

// The original was cut to the limit, so it fits the buffer. The editor itself still holds the
// changed text, which is why TirFinish does not read it after a cancel.
void TirEditor::restore() {
    if (tirBuffer && tirOriginal)
        memcpy(tirBuffer, tirOriginal, strlen(tirOriginal) + 1);
}

// A final line break counts as a line: after "ab\n" the area is two lines high, with room for the
// caret on the new one. The outer rectangle is asked for after the move, so the cover gets the new
// place. Once TirFinish has taken the buffer, this does nothing.
void TirEditor::TirFit() {
    if (!tirBuffer)
        return;
    EdtGet(tirBuffer, tirLimit);
    LRCT area;
    WinSizeTextInRect(&area, tirAt, tirAnchor, flagSizeFinalBreak, -1, tirBuffer);
    EdtMoveClient(&area);
    if (tirHide) {
        LRCT outer;
        EdtRectOuterGet(&outer);
        tirHide->TirGrow(outer);
    }
}

// The line comes from the font height, the column from text widths. Taking the corner inside the
// margins as the start of the text relies on TirSetUp having turned wrapping off and on TirFit
// having placed the editor.
void TirEditor::TirCaretAtClick() {
    LRCT area;
    EdtRectOuterGet(&area);
    WinPixelAdjustRect(0, &area, edtMarginLeft, edtMarginTop, -edtMarginRight, -edtMarginBottom);
    int32_t height = 0;
    WinFontMetrics(&height, nullptr, nullptr, nullptr);
    int32_t line = height > 0 ? (tirClick.v - area.top) / height : 0;
    if (line < 0)
        line = 0;
    // The line in the text, by its line breaks; past the last line, the last one.
    const char* text = tirBuffer;
    const char* start = text;
    for (int32_t i = 0; i < line; ++i) {
        const char* lineBreak = strchr(start, '\n');
        if (!lineBreak)
            break;
        start = lineBreak + 1;
    }
    const char* lineBreak = strchr(start, '\n');
    const int32_t n = lineBreak ? int32_t(lineBreak - start) : int32_t(strlen(start));
    const int32_t d = tirClick.h - area.left;
    int32_t column = n;
    int32_t before = 0;
    // The caret goes to the nearer side of the character hit. With widths 10, 20 and 30, a click
    // at 14 lies before the second character's middle at 15 and gives column 1; at 16 it gives
    // column 2. Past the last character the column stays n.
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t width = WinTextWidth(start, static_cast<short>(k));
        if (width > d) {
            column = d < (before + width) / 2 ? k - 1 : k;
            break;
        }
        before = width;
    }
    const short offset = static_cast<short>((start - text) + column);
    EdtSelectionSet(offset, offset);
}

// The outcome is stored first because the parent is told just the id; TirFinish, called back from
// there, reads it. A call while the deletion is pending is ignored, so the result is reported
// once.
void TirEditor::TirEnd(short cancelled, short h, short v) {
    if (WinDelayedDeletePending())
        return;
    tirCancelled = cancelled;
    tirH = h;
    tirV = v;
    if (WinWindow* parent = WinParent())
        parent->WinEditTextInRectDestroy(tirId);
}

void TirEditor::TirFinish() {
    if (WinDelayedDeletePending())
        return;
    WinWindow* parent = WinParent();
    char title[100];
    DbgTrace(tag, "Terminated Edit Text In Rect(%d) '%s'", parent ? parent->WinNumber() : -1,
             titleOf(parent, title, short(sizeof title)));
    if (tirCancelled)
        restore();
    else if (tirBuffer)
        EdtGet(tirBuffer, tirLimit);
    // Marked before the window hears the result, so that a TirEnd reached from inside
    // WinEditTextInRectDone returns at once.
    WinDelayedDelete();
    if (tirHide)
        tirHide->WinDelayedDelete();
    // Taken out of the object so that the destructor cannot free it again and TirFit finds nothing
    // to do. The text is valid for the window during the call alone.
    char* text = tirBuffer;
    tirBuffer = nullptr;
    if (parent && text)
        parent->WinEditTextInRectDone(tirId, tirCancelled, text, short(strlen(text)), tirH, tirV);
    free(text);
}

// ---- Keys, clipboard and focus while editing ----

void TirEditor::WinFocusGiven() {
    EdtCaretPlace();
    EdtFocusGiven();
}

void TirEditor::WinKey(short code, short shift, short control) {
    const bool editingKey = code == keyTab || code == KC_BACK_TAB || code == keyLineFeed ||
                            code == keyReturn || code == keyEscape;
    // These keys are asked about before the base class sees them. On any answer but 1 the editing
    // may have ended, so the key goes no further.
    if (editingKey && EdtCharBefore(&code, &shift, &control) != 1)
        return;
    EdtEditor::WinKey(code, shift, control);
}

// Returns 1 to let the key through and 0 to swallow it. The last two arguments of TirEnd tell the
// window how the editing ended: Tab gives (-1, 0), back tab (1, 0), Return (0, -1), Shift+Return
// (0, 1). With flagNavigationEnds set, Return and Escape are settled in the first block, without a
// look at flagReturnEnds or flagEscapeCancels.
short TirEditor::EdtCharBefore(short* code, short* shift, short* control) {
    const bool isReturn = *code == keyReturn || *code == keyLineFeed;
    if (tirFlags & flagNavigationEnds) {
        if (*code == keyTab) {
            TirEnd(0, -1, 0);
            return 0;
        }
        if (*code == KC_BACK_TAB) {
            TirEnd(0, 1, 0);
            return 0;
        }
        if (isReturn) {
            if (!*control) {
                TirEnd(0, 0, *shift ? 1 : -1);
                return 0;
            }
            return (tirFlags & flagControlReturnBreaks) && !*shift ? 1 : 0;
        }
        if (*code == keyEscape) {
            restore();
            TirEnd(1, 0, 0);
            return 0;
        }
        return 1;
    }
    if (*code == keyEscape && (tirFlags & flagEscapeCancels)) {
        restore();
        TirEnd(1, 0, 0);
        return 0;
    }
    if (isReturn && (tirFlags & flagReturnEnds)) {
        TirEnd(0, 0, -1);
        return 0;
    }
    return 1;
}

void TirEditor::EdtCharAfter(short, short, short) {
    TirFit();
}

void TirEditor::EdtClipboardAfter() {
    TirFit();
}

void TirEditor::EdtFocusTaken() {
    // The click that took the focus goes on to where it was made: the toolkit gives that
    // window the focus itself.
    if (tirFlags & flagFocusEnds)
        TirEnd(0, 0, 0);
}

// ---- The window's operations ----

short WinWindow::WinEditTextInRectCreate(short id, LPNT at, eUtlAnchor anchor, uint16_t flags,
                                         LPNT click, short limit, short length, const char* text) {
    DbgTrace(tag, "Edit Text In Rect(%d) '%s'", winNumber, winTitle ? winTitle : "");
    if (id < 1) {
        DbgTrace(tag, "... resource id must be greater than zero");
        return 0;
    }
    if (winCtlTable.Find(int32_t(id))) {
        DbgTrace(tag, "... Txt with id %d already exists", id);
        return 0;
    }
    WinTool tool;
    WinToolGet(&tool);
    TirEditor* editor = new (std::nothrow) TirEditor(id, winModule, this, tool.backColor);
    if (!editor) {
        DbgTrace(tag, "... unable to create text edit object");
        return 0;
    }
    if (editor->EdtInited() != 1) {
        DbgTrace(tag, "... unable to initialize text edit object");
        delete editor;
        return 0;
    }
    if (!editor->TirStart(at, anchor, flags, click, limit, length, text)) {
        DbgTrace(tag, "... can't create working buffer");
        delete editor;
        return 0;
    }
    if (!winCtlTable.Insert(int32_t(id), editor)) {
        delete editor;
        return 0;
    }
    // The order matters. TirFit measures the text TirSetUp put in and brings the cover to the
    // front, so the editor's own WinFront has to follow or the cover would lie over it. The caret
    // needs the placed editor, and with flagSelectAll it is left alone to keep the selection.
    editor->TirSetUp();
    editor->TirFit();
    editor->WinFront();
    editor->WinShow();
    if (!(flags & flagSelectAll))
        editor->TirCaretAtClick();
    return 1;
}

void WinWindow::WinEditTextInRectDestroy(short id) {
    TirEditor* editor = id > 0 ? static_cast<TirEditor*>(winCtlTable.Find(int32_t(id))) : nullptr;
    if (!editor)
        return;
    // Detached before the result is delivered, so the id is free again and the window can start a
    // new editing under it from WinEditTextInRectDone.
    winCtlTable.Detach(int32_t(id));
    editor->TirFinish();
}

// Ends the editings with ids 1 to 10 here, then does the same in the child windows at any depth.
// The walk stops by comparing with Last(), not by waiting for a null link.
void WinWindow::WinEditTextInRectDestroyAll() {
    for (short id = 1; id <= allEditing; ++id)
        WinEditTextInRectDestroy(id);
    DoubleList* children = ChildList();
    for (DoubleListElement* element = children->First(); element;
         element = element == children->Last() ? nullptr : element->LinkNext())
        static_cast<WinWindow*>(static_cast<TreeElement*>(element))->WinEditTextInRectDestroyAll();
}
