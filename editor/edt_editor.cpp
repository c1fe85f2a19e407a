// The editor's life, its settings and the operations that read and change the text.
#include "editor/edt_editor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "picture/clp_clipboard.h"

namespace {

// The limit is the largest value a short holds, so text lengths and offsets fit the short
// parameters and results of the public methods. It also serves as a line number beyond the text
// when everything down to the end is to be repainted.
enum : short { maximumCharacters = 32767, cursorIBeam = 1021, defaultMargin = 4 };

// The whole text as a range: from the start to a position past every line.
const EdtPosition textStart{0, 0};
const EdtPosition textEnd{maximumCharacters, maximumCharacters};

} // namespace

EdtEditor::EdtEditor(TskVezoModule* module, WinWindow* parent, short id)
    : EdtEditor(module, parent, id, false) {}

// A constructor cannot return a result, so edtInited starts at 1 and drops to 0 when the store or
// the window cannot be made. The object exists either way, and its owner must ask EdtInited before
// using it.
EdtEditor::EdtEditor(TskVezoModule* module, WinWindow* parent, short id, bool frameworkDefinition)
    : WinWindow(module, parent, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff),
      edtInited(1), edtStore(nullptr), edtCRType(eEdtCRTypeBreak), edtReadOnly(0), edtScrollBar(0),
      edtWrap(1), edtAutoScroll(1), edtMarginLeft(defaultMargin), edtMarginTop(defaultMargin),
      edtMarginRight(defaultMargin), edtMarginBottom(defaultMargin),
      edtTopLine(0), edtRectClient{0, 0, 0, 0}, edtRectDraw{0, 0, 0, 0}, edtScrollRepeat(0),
      edtScrollMin(0), edtScrollMax(0) {
    edtStore = new (std::nothrow) EdtLineStore();
    if (!edtStore) {
        DbgTrace("Edt", "EdtEditor: Unable to allocate line store");
        edtInited = 0;
        return;
    }
    // The definition is read while the window is created and when its create event arrives.
    if (frameworkDefinition)
        winModule = nullptr;
    // The module is put back before the result is tested, so a failed creation restores it too.
    const eWinWindow created = WinCreateRes(id);
    winModule = module;
    if (created != eWinWindowCreated) {
        DbgTrace("Edt", "EdtEditor: Unable to construct window");
        edtInited = 0;
    }
}

// The editor owns the store. Deleting null does nothing, so an editor whose allocation failed
// needs no test here.
EdtEditor::~EdtEditor() {
    delete edtStore;
    edtStore = nullptr;
}

short EdtEditor::EdtInited() {
    return edtInited;
}

// The store gets its window first, because the font setting below already lays out the text
// through the store. The remaining settings go through their public setters, some of which return
// early when the value is the one the constructor gave.
void EdtEditor::WinCreateDone() {
    edtStore->window = this;
    WinFont font;
    if (WinWindow* parent = WinParent()) {
        short numerator = 1;
        short denominator = 1;
        parent->WinScaleGet(&numerator, &denominator);
        WinScaleSet(numerator, denominator);
        WinTool tool;
        WinToolSet(parent->WinToolGet(&tool));
        parent->WinFontGet(&font);
        // Everything of the parent's font is taken over except its rotation.
        font.rotation = 0;
    } else {
        // A top-level editor keeps its own font, drawn opaque like every editor's.
        WinFontGet(&font);
    }
    EdtFontSet(&font);
    EdtCRTypeSet(eEdtCRTypeBreak);
    EdtLimitSet(maximumCharacters);
    EdtReadOnlySet(0);
    EdtVScrollBarSet(0);
    EdtWrapSet(1);
    EdtScrollSet(1);
    // EdtVScrollBarSet(0) finds the value unchanged and updates nothing, so the bar is brought in
    // line here, after the wrap and scroll settings.
    EdtScrollBarUpdate();
    WinCursorSet(cursorIBeam);
}

// ---- Settings ----

eEdtCRType EdtEditor::EdtCRTypeGet() {
    return edtCRType;
}

eEdtCRType EdtEditor::EdtCRTypeSet(eEdtCRType type) {
    if (type == edtCRType)
        return edtCRType;
    edtCRType = type;
    if (type == eEdtCRTypeNone) {
        // The selection and the top line are reset while the old lines still exist, so neither is
        // left pointing at a line that the new layout no longer has.
        EdtViewReset();
        edtStore->BreaksRemove();
        EdtRelayout();
    }
    return edtCRType;
}

WinFont* EdtEditor::EdtFontGet(WinFont* font) {
    return WinFontGet(font);
}

void EdtEditor::EdtFontSet(WinFont* font) {
    if (!font)
        return;
    // The flag is set on a copy, so the caller's font stays as it was.
    WinFont opaque = *font;
    opaque.opaque = 1;
    EdtViewReset();
    WinFontSet(&opaque);
    EdtRelayout();
}

short EdtEditor::EdtLimitGet() {
    return edtStore->limit;
}

// A negative limit means the maximum: -1 sets and returns 32767. Lowering the limit cuts the text
// and lays it out again, while raising it only records the new value.
short EdtEditor::EdtLimitSet(short limit) {
    if (limit < 0)
        limit = maximumCharacters;
    if (limit < edtStore->limit) {
        EdtViewReset();
        edtStore->Truncate(limit);
        edtStore->limit = limit;
        EdtRelayout();
    }
    edtStore->limit = limit;
    return limit;
}

short EdtEditor::EdtReadOnlyGet() {
    return edtReadOnly;
}

// Only the caret follows the flag here. Cut and paste test it themselves, but EdtSet and EdtClear
// do not, so the program can still change the text of a read-only editor.
short EdtEditor::EdtReadOnlySet(short readOnly) {
    edtReadOnly = readOnly;
    if (edtReadOnly)
        WinCaretOff();
    else
        EdtCaretPlace();
    return edtReadOnly;
}

short EdtEditor::EdtVScrollBarGet() {
    return edtScrollBar;
}

short EdtEditor::EdtVScrollBarSet(short on) {
    if (on != edtScrollBar) {
        edtScrollBar = on;
        EdtScrollBarUpdate();
    }
    return edtScrollBar;
}

short EdtEditor::EdtWrapGet() {
    return edtWrap;
}

short EdtEditor::EdtWrapSet(short on) {
    edtWrap = on;
    // The store has its own copy of the flag, which must be set before the relayout.
    edtStore->wrap = on;
    if (on == 1) {
        EdtViewReset();
        EdtRelayout();
    }
    return edtWrap;
}

// ---- The clipboard ----

void EdtEditor::EdtClipCut() {
    // Copying comes first, so text is removed only once the clipboard has taken it. An empty
    // selection counts as copied and causes no beep.
    if (!clipCopy()) {
        xvt_scr_beep();
        return;
    }
    // In a read-only editor a cut ends here, having worked as a copy.
    if (edtReadOnly)
        return;
    EdtClear(1);
    WinUpdateDoNow();
    EdtClipboardAfter();
}

void EdtEditor::EdtClipCopy() {
    if (!clipCopy())
        xvt_scr_beep();
}

void EdtEditor::EdtClipPaste() {
    if (edtReadOnly || !ClpTextAvailable())
        return;
    EdtLineStore& store = *edtStore;
    bool inserted = false;
    if (ClpOpen(0)) {
        unsigned size = 0;
        char* text = ClpTextGet(&size);
        // The pasted text takes the selection's place: the selection's characters make room.
        const int32_t selected = offsetOf(store.selectionEnd) - offsetOf(store.selectionStart);
        // With a limit of 100, 95 characters present and 10 of them selected, pasting 12 gives 95
        // - 10 + 12 = 97 and is accepted. The sum is made in 32 bits because it can exceed a
        // short.
        if (text && int32_t(store.count) - selected + int32_t(size) <= store.limit &&
            EdtReplace(text, short(size), store.selectionStart, store.selectionEnd)) {
            inserted = true;
            EdtCaretMove(-int32_t(size), 0, 0, 0);
        }
        // The text is freed whether or not it was inserted; free accepts null.
        free(text);
        ClpClose();
    }
    // A selection stays as it was until a text replaces it.
    if (!inserted) {
        xvt_scr_beep();
        return;
    }
    WinUpdateDoNow();
    EdtClipboardAfter();
}

// ---- The text ----

short EdtEditor::EdtClear(short selectionOnly) {
    short result;
    if (selectionOnly) {
        // The positions are passed by value, so the range stays fixed while the replacement moves
        // the selection.
        result = EdtReplace("", 0, edtStore->selectionStart, edtStore->selectionEnd);
    } else {
        EdtViewReset();
        result = EdtReplace("", 0, textStart, textEnd);
    }
    EdtCaretPlace();
    return result;
}

short EdtEditor::EdtCharCount() {
    int32_t total = 0;
    for (int32_t i = 0; EdtLine* line = edtStore->Line(i, false); ++i)
        total += line->length;
    return static_cast<short>(total);
}

// The buffer needs length + 1 bytes, as the closing zero comes after the characters. With lines of
// 5 and 7 characters and a length of 8, it copies 5, then 3, and writes the zero at index 8. A
// negative length gives an empty string.
char* EdtEditor::EdtGet(char* buffer, short length) {
    if (!buffer)
        return buffer;
    int32_t room = length < 0 ? 0 : length;
    char* out = buffer;
    for (int32_t i = 0; room > 0; ++i) {
        EdtLine* line = edtStore->Line(i, false);
        if (!line)
            break;
        const int32_t n = line->length < room ? line->length : room;
        if (n > 0)
            memcpy(out, line->text, size_t(n));
        out += n;
        room -= n;
    }
    *out = '\0';
    return buffer;
}

// No size is checked here: the buffer must hold EdtCharCount() + 1 bytes.
char* EdtEditor::EdtGet(char* buffer) {
    return EdtGet(buffer, EdtCharCount());
}

short EdtEditor::EdtSet(const char* text, short length) {
    EdtViewReset();
    const short result = EdtReplace(text ? text : "", length, textStart, textEnd);
    EdtCaretPlace();
    return result;
}

short EdtEditor::EdtSet(const char* text) {
    return EdtSet(text, -1);
}

// Offsets count from the start of the text, stored line breaks included. Either pointer may be
// null when that end is not wanted.
short EdtEditor::EdtSelectionGet(short* start, short* end) {
    if (start)
        *start = static_cast<short>(offsetOf(edtStore->selectionStart));
    if (end)
        *end = static_cast<short>(offsetOf(edtStore->selectionEnd));
    return 1;
}

void EdtEditor::EdtSelectionSet(short a, short b) {
    int32_t lo = a < b ? a : b;
    int32_t hi = a < b ? b : a;
    if (lo < 0)
        lo = 0;
    if (hi < 0)
        hi = 0;
    const int32_t total = edtStore->LineCount();
    const EdtPosition pastEnd{total, 0};

    // An offset equal to a line's full length stays at the end of a wrapped line; after a
    // line break it is the start of the next line.
    const auto beyond = [](EdtLine* line, int32_t offset) {
        return offset > line->length || (offset == line->length && line->EndsWithBreak());
    };
    int32_t index = 0;
    EdtLine* line = edtStore->Line(0, false);
    while (line && beyond(line, lo)) {
        lo -= line->length;
        // Both offsets stay relative to the same line, so the search for the end goes on from the
        // start's line instead of from the top.
        hi -= line->length;
        line = edtStore->Line(++index, false);
    }
    EdtPosition start = line ? EdtPosition{index, lo} : pastEnd;
    while (line && beyond(line, hi)) {
        hi -= line->length;
        line = edtStore->Line(++index, false);
    }
    EdtPosition end = line ? EdtPosition{index, hi} : pastEnd;

    start = edtStore->Clamp(start);
    end = edtStore->Clamp(end);
    EdtSelect(start.line, start.column, 0);
    EdtSelect(end.line, end.column, 1);
}

// ---- Hooks ----

short EdtEditor::EdtCharBefore(short*, short*, short*) {
    return 1;
}

void EdtEditor::EdtCharAfter(short, short, short) {}
// Cut and paste call this after the window is updated; a cut with nothing selected gets here too.
void EdtEditor::EdtClipboardAfter() {}
void EdtEditor::EdtFocusGiven() {}
void EdtEditor::EdtFocusTaken() {}

// ---- Internal ----

int32_t EdtEditor::offsetOf(EdtPosition position) {
    return edtStore->OffsetOf(position.line) + position.column;
}

bool EdtEditor::clipCopy() {
    const EdtPosition from = edtStore->selectionStart;
    const EdtPosition to = edtStore->selectionEnd;
    // With nothing selected the clipboard keeps its contents.
    if (from == to)
        return true;
    // The selected lines one after another, line breaks as stored.
    size_t room = 1;
    for (int32_t i = from.line; i <= to.line; ++i)
        if (EdtLine* line = edtStore->Line(i, false))
            room += size_t(line->length);
    char* lines = static_cast<char*>(malloc(room));
    if (!lines)
        return false;
    size_t used = 0;
    size_t start = 0;
    size_t end = 0;
    for (int32_t i = from.line; i <= to.line; ++i) {
        EdtLine* line = edtStore->Line(i, false);
        if (!line)
            break;
        if (i == from.line)
            start = used + size_t(from.column);
        if (i == to.line)
            end = used + size_t(to.column);
        if (line->length > 0)
            memcpy(lines + used, line->text, size_t(line->length));
        used += size_t(line->length);
    }
    // If the last line was not found, end is still 0 and is raised to start; a column past the
    // gathered text is held to its end. The length passed on is therefore never negative.
    end = std::min(std::max(end, start), used);
    start = std::min(start, end);
    // A text the clipboard does not take is not copied: a cut then keeps it.
    bool copied = false;
    ClpClear();
    if (ClpOpen(1)) {
        copied = ClpTextPut(lines + start, unsigned(end - start)) == 1;
        ClpClose();
    }
    free(lines);
    return copied;
}

// Clearing, setting and pasting all change the text through here, which keeps the display and
// scroll bar in step. Placing the caret is left to the callers.
short EdtEditor::EdtReplace(const char* text, short length, EdtPosition from, EdtPosition to) {
    const short result = edtStore->Replace(text, length, from, to);
    const int32_t changed = edtStore->selectionStart.line;
    // From the line above the change; to the end only when the lines below moved.
    EdtRepaint(changed > 0 ? changed - 1 : 0,
               edtStore->LinesMoved() ? int32_t(maximumCharacters) : edtStore->ChangedLast());
    EdtScrollBarUpdate();
    return result;
}

// Nothing is repainted here: callers follow it with EdtRelayout or EdtReplace, which do that.
void EdtEditor::EdtViewReset() {
    edtStore->SelectionReset();
    edtTopLine = 0;
}

void EdtEditor::EdtRelayout() {
    // The lines must be rebuilt first, since the repaint, the scroll bar and the caret all depend
    // on the new layout.
    edtStore->ReflowAll();
    EdtRepaint(0, maximumCharacters);
    EdtScrollBarUpdate();
    EdtCaretPlace();
}
