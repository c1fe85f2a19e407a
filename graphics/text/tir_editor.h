// In-place editing of a text in a rectangle: a borderless editor laid over the text that grows
// and shrinks with it while its anchor point stays put, and a cover window behind it that hides
// the drawing underneath. When the editing ends the window hears the result through
// WinEditTextInRectDone.
#pragma once

#include <cstdint>

#include "editor/edt_editor.h"

class TirEditor;

// The cover behind an in-place editor, in the colour of the window's background.
class TirHideWindow : public WinWindow {
public:
    TirHideWindow(TskVezoModule* module, WinWindow* parent, TirEditor* editor, uint32_t color);
    ~TirHideWindow() override;

    // 1 when the window could be created.
    short TirCreated() const { return tirCreated; }
    // Grows to hold the rectangle (the parent's coordinates) and two pixels around it; the cover
    // never shrinks while the editing lasts.
    void TirGrow(const LRCT& rect);
    // The editor is gone: a press no longer ends anything.
    void TirEditorForget() { tirEditor = nullptr; }

    void WinUpdate(LRCT* rect) override;
    void WinMouseDown(LPNT* point, short shift, short control, short button) override;

private:
    LRCT tirRect;
    uint32_t tirColor;
    TirEditor* tirEditor;
    short tirCreated;
};

class TirEditor : public EdtEditor {
public:
    // A child of `parent` for the editing of `id`, with its cover in `coverColor`.
    TirEditor(short id, TskVezoModule* module, WinWindow* parent, uint32_t coverColor);
    ~TirEditor() override;

    short TirId() const { return tirId; }
    // Takes the editing's data and the text into the working buffer (at most `limit`
    // characters; negative: 32000). 0 when the buffer cannot be allocated.
    short TirStart(LPNT at, eUtlAnchor anchor, uint16_t flags, LPNT click, short limit,
                   short length, const char* text);
    // The editor set up for the editing, holding the text.
    void TirSetUp();
    // The editor's text measured in place: the editor and its cover follow it.
    void TirFit();
    // The caret goes to the character the click point lies on.
    void TirCaretAtClick();
    // Ends the editing once: the window forgets the editor, which goes with its cover at the
    // next sweep, and hears the result.
    void TirEnd(short cancelled, short h, short v);
    // Called by the window that forgot the editor: the result goes to the window.
    void TirFinish();

    // The focus keeps the selection the editing started with (all of the text, or the caret at
    // the click).
    void WinFocusGiven() override;
    // Tab, back tab, Return and Escape are the editing's, whatever the editor would do.
    void WinKey(short code, short shift, short control) override;
    short EdtCharBefore(short* code, short* shift, short* control) override;
    void EdtCharAfter(short code, short shift, short control) override;
    void EdtClipboardAfter() override;
    void EdtFocusTaken() override;

    // The cover is gone before the editor.
    void TirCoverForget() { tirHide = nullptr; }

private:
    // The text given at creation into the working buffer again, for a cancel.
    void restore();

    TirHideWindow* tirHide; // owned
    short tirId;
    LPNT tirAt;
    eUtlAnchor tirAnchor;
    uint16_t tirFlags;
    LPNT tirClick;
    short tirLength;
    short tirLimit;
    char* tirBuffer;   // owned, limit + 1 bytes
    char* tirOriginal; // owned copy of the text given at creation
    short tirCancelled;
    short tirH;
    short tirV;
};
