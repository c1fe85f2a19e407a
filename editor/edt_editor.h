// The multi-line text editor: a child window that holds, shows and edits a plain text. It is
// drawn with the window's own drawing operations and measures with the window's font; long
// paragraphs are wrapped to the width of its drawing rectangle, the client area less the
// margins. Derived classes follow the user's keys, clipboard use and focus through the hooks
// at the end of the table.
#pragma once

#include <cstdint>

#include "editor/edt_line_store.h"
#include "window/win_window.h"

// What Return does.
enum eEdtCRType : int32_t {
    eEdtCRTypeNone = 0,    // inserts nothing, and the text has no line breaks
    eEdtCRTypeBreak = 1,   // inserts a line break
    eEdtCRTypeOffered = 2, // offered to EdtCharBefore first; a line break only if it agrees
};

// The order of the virtual operations is frozen: module libraries are built against it.
class EdtEditor : public WinWindow {
public:
    // Creates the window from the window resource `id` of the module, as a child of `parent`
    // (a top-level window when null). EdtInited tells whether that worked.
    EdtEditor(TskVezoModule* module, WinWindow* parent, short id);
    ~EdtEditor() override;

    // 0 when construction failed: such an editor must not be used.
    virtual short EdtInited();

    // ---- Geometry: the drawing rectangle is the client rectangle less the margins ----
    virtual LRCT* EdtRectDrawGet(LRCT* rect);
    virtual LRCT* EdtRectClientGet(LRCT* rect);
    virtual LRCT* EdtRectOuterGet(LRCT* rect);
    // `rect` becomes the text area: the window grows around it by the margins.
    virtual void EdtMoveClient(LRCT* rect);
    // The window lies one pixel inside `rect`.
    virtual void EdtMoveOuter(LRCT* rect);
    virtual void EdtShow();
    virtual void EdtHide();
    virtual void EdtFront();

    // ---- Settings; the set operations return the value stored ----
    virtual eEdtCRType EdtCRTypeGet();
    // Type 0 removes every line break from the text.
    virtual eEdtCRType EdtCRTypeSet(eEdtCRType type);
    virtual WinFont* EdtFontGet(WinFont* font);
    // The font is drawn opaque; the text is laid out again and shown from the top.
    virtual void EdtFontSet(WinFont* font);
    virtual short EdtLimitGet();
    // A negative limit means 32767; a limit below the text's length cuts the text.
    virtual short EdtLimitSet(short limit);
    virtual short EdtReadOnlyGet();
    virtual short EdtReadOnlySet(short readOnly);
    virtual short EdtVScrollBarGet();
    virtual short EdtVScrollBarSet(short on);
    virtual short EdtWrapGet();
    virtual short EdtWrapSet(short on);
    // Auto scroll: the view follows the caret.
    virtual short EdtScrollGet();
    virtual short EdtScrollSet(short on);
    // Margins in device pixels; new margins take effect with the next size.
    virtual void EdtMarginGet(short* left, short* top, short* right, short* bottom);
    virtual void EdtMarginSet(short left, short top, short right, short bottom);

    // ---- The clipboard: the selection as text; a failure beeps ----
    // Copies the selection and removes it, unless the text is read-only.
    virtual void EdtClipCut();
    virtual void EdtClipCopy();
    // The clipboard's text replaces the selection, when it fits the limit and the text is not
    // read-only; the caret follows the pasted text.
    virtual void EdtClipPaste();

    // ---- The text ----
    // Non-zero: removes the selection; zero: the whole text. 1, or 0 when memory ran out.
    virtual short EdtClear(short selectionOnly);
    // Characters, line breaks included.
    virtual short EdtCharCount();
    // The text, at most `length` characters and a terminating zero (length < 1: empty).
    virtual char* EdtGet(char* buffer, short length);
    // The whole text; the buffer holds EdtCharCount() + 1 bytes.
    virtual char* EdtGet(char* buffer);
    // The text (its first `length` characters; negative: all) replaces the whole text; not
    // subject to the limit or the read-only flag. 1, or 0 when memory ran out.
    virtual short EdtSet(const char* text, short length);
    virtual short EdtSet(const char* text);
    // The selection as character offsets from the start of the text. Returns 1.
    virtual short EdtSelectionGet(short* start, short* end);
    // Selects between two character offsets, in either order; negative offsets count as 0.
    virtual void EdtSelectionSet(short start, short end);

    // ---- Hooks for derived classes ----
    // Before a key changes the text; may change the three values. The key goes on only with
    // 1. Default: 1.
    virtual short EdtCharBefore(short* code, short* shift, short* control);
    // After a key changed the text. Default: nothing.
    virtual void EdtCharAfter(short code, short shift, short control);
    // After a cut or paste changed the text. Default: nothing.
    virtual void EdtClipboardAfter();
    virtual void EdtFocusGiven();
    virtual void EdtFocusTaken();

    // ---- Window handlers ----
    void WinCreateDone() override;
    void WinFocusGiven() override;
    void WinFocusTaken() override;
    void WinSize(int32_t height, int32_t width) override;
    void WinUpdate(LRCT* rect) override;
    void WinMouseUp(LPNT* point, short shift, short control, short button) override;
    void WinMouseDown(LPNT* point, short shift, short control, short button) override;
    void WinMouseDbl(LPNT* point, short shift, short control, short button) override;
    void WinMouseMove(LPNT* point, short shift, short control, short button) override;
    void WinKey(short code, short shift, short control) override;
    void WinVScroll(e_scroll_ctl what, short position) override;

    // ---- Internal operations of the editor (not virtual) ----
    EdtLineStore* EdtStore() { return edtStore; }
    short EdtTopLine() const { return edtTopLine; }
    // The position the point (logical) shows.
    EdtPosition EdtHitTest(LPNT point);

protected:
    // The framework's own editors (native text edits, in-place editors) belong to a module but
    // take their window definition from the framework's resources: a module's library carries
    // only its own.
    EdtEditor(TskVezoModule* module, WinWindow* parent, short id, bool frameworkDefinition);

    // Replaces the text between two positions and keeps the view up to date: the lines from
    // the one above the change are painted again and the scroll bar follows.
    short EdtReplace(const char* text, short length, EdtPosition from, EdtPosition to);
    // Selects up to (line, column): without extend both ends, with extend from the anchor.
    void EdtSelect(int32_t line, int32_t column, short extend);
    // Moves the caret `back` characters backwards (negative: forwards) and `up` lines upwards
    // (negative: downwards), extending the selection or not.
    void EdtCaretMove(int32_t back, int32_t up, short extend, short stayAtEnd);
    void EdtScrollTo(int32_t top);
    void EdtScrollBarUpdate();
    // Asks for the lines first to last to be painted again.
    void EdtRepaint(int32_t first, int32_t last);
    void EdtCaretPlace();
    // The view goes back to an empty selection at (0, 0), scrolled to the top.
    void EdtViewReset();
    // The text laid out again, all of it painted again and the scroll bar brought up to date.
    void EdtRelayout();

    short edtInited;
    EdtLineStore* edtStore; // owned
    eEdtCRType edtCRType;
    short edtReadOnly;
    short edtScrollBar;
    short edtWrap;
    short edtAutoScroll;
    short edtMarginLeft; // device pixels between the client and the drawing rectangle
    short edtMarginTop;
    short edtMarginRight;
    short edtMarginBottom;
    short edtTopLine; // the first visible line
    LRCT edtRectClient;
    LRCT edtRectDraw;
    int32_t edtScrollRepeat; // TmrElapse time from which dragging may scroll again
    short edtScrollMin;      // the range of valid top lines
    short edtScrollMax;

private:
    int32_t lineHeight();
    int32_t visibleLines();
    int32_t pageSize();
    int32_t lastLineIndex();
    void linePaint(int32_t index, EdtLine* line, int32_t top, uint32_t background);
    // The characters of a word move: backwards (left) or forwards from the caret end.
    int32_t wordLeftCount();
    int32_t wordRightCount();
    void selectionCollapseToTop();
    // The character offset of a position from the start of the text.
    int32_t offsetOf(EdtPosition position);
    // The selection onto the clipboard as text; an empty selection counts as copied. False
    // when memory runs out or the clipboard does not take it.
    bool clipCopy();
};
