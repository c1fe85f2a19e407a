// Native text edits: the field class and the window's operations on its fields.
#include "window/win_text_edit.h"

#include <new>

#include "foundation/debug/dbg_trace.h"
#include "window/navigate/win_navigate.h"

namespace {

const char* const tag = "WinTextEdit";
// TxtCreate reports its failures under this tag, while the call itself is traced under the one
// above, so a failed create leaves one line under each.
const char* const createTag = "WinCreate";

// The first value is not a key: the constructor passes it to EdtEditor. The others are the ASCII
// codes that navigationKey compares with.
enum : short { resTextEditWindow = 3, keyTab = 9, keyLineFeed = 10, keyReturn = 13 };

} // namespace

// ---- The field ----

TxtEditor::TxtEditor(short id, TskVezoModule* module, WinWindow* parent)
    : EdtEditor(module, parent, resTextEditWindow, true), txtId(id) {}

// Tab and back tab are navigation keys in every state of the field. Return depends on it: code 13
// is left to a writable field of type eEdtCRTypeBreak, but counts as navigation once the same
// field is read-only or has another type.
bool TxtEditor::navigationKey(short code) {
    if (code == keyTab || code == KC_BACK_TAB)
        return true;
    // Return goes to the window unless the field takes it: a read-only field takes nothing.
    return (code == keyLineFeed || code == keyReturn) &&
           (EdtCRTypeGet() != eEdtCRTypeBreak || EdtReadOnlyGet());
}

void TxtEditor::WinKey(short code, short shift, short control) {
    if (navigationKey(code)) {
        // EdtEditor::WinKey is bypassed, so a navigation key is never handled as text input. The
        // result can be ignored, since nothing further is done with the key whatever it is.
        EdtCharBefore(&code, &shift, &control);
        return;
    }
    EdtEditor::WinKey(code, shift, control);
}

// Returns 0 when navigation has used up the key, 1 when there is no parent to ask, and otherwise
// the parent's answer. The parent's TxtCharBefore gets the caller's own pointers, so it can alter
// the key as well as judge it.
short TxtEditor::EdtCharBefore(short* code, short* shift, short* control) {
    WinWindow* parent = WinParent();
    if (!parent)
        return 1;
    if (navigationKey(*code)) {
        WinNavigate::Key(parent, *code);
        return 0;
    }
    return parent->TxtCharBefore(txtId, code, shift, control);
}

void TxtEditor::EdtCharAfter(short code, short shift, short control) {
    if (WinWindow* parent = WinParent())
        parent->TxtCharAfter(txtId, code, shift, control);
}

void TxtEditor::EdtClipboardAfter() {
    if (WinWindow* parent = WinParent())
        parent->TxtClipboardAfter(txtId);
}

// Focus changes are reported to navigation with the positive id, unlike CurrentSet, which
// TxtFrontSet calls with the negated one.
void TxtEditor::EdtFocusGiven() {
    if (WinWindow* parent = WinParent())
        WinNavigate::TextEditFocusGiven(parent, txtId);
}

void TxtEditor::EdtFocusTaken() {
    if (WinWindow* parent = WinParent())
        WinNavigate::TextEditFocusTaken(parent, txtId);
}

// ---- The window's fields ----

namespace {

// Gives null for an unknown id and for any id below 1, which the callers treat as nothing to do.
// The cast relies on winTxtTable holding nothing but TxtEditor objects, as TxtCreate inserts them.
TxtEditor* fieldOf(Dictionary& table, short id) {
    return id > 0 ? static_cast<TxtEditor*>(table.Find(int32_t(id))) : nullptr;
}

} // namespace

short WinWindow::TxtCreate(short id, LRCT* outer) {
    DbgTrace(tag, "TextEdit Create: %d", id);
    if (id < 1) {
        DbgTrace(createTag, "... resource id must be greater than zero");
        return 0;
    }
    // Checked before anything is built, so a duplicate id leaves the existing field untouched.
    if (fieldOf(winTxtTable, id)) {
        DbgTrace(createTag, "... Txt with id %d already exists", id);
        return 0;
    }
    TxtEditor* field = new (std::nothrow) TxtEditor(id, winModule, this);
    if (!field) {
        DbgTrace(createTag, "... unable to create text edit object");
        return 0;
    }
    // Insert is tried only on a field that initialized properly. The count is raised after both
    // succeed, so the failure path has just the object to delete.
    if (field->EdtInited() != 1 || !winTxtTable.Insert(int32_t(id), field)) {
        DbgTrace(createTag, "... unable to initialize text edit object");
        delete field;
        return 0;
    }
    ++winTxtCount;
    // Placed before it is shown, so that the field does not first appear somewhere else.
    field->EdtMoveOuter(outer);
    field->EdtShow();
    return 1;
}

void WinWindow::TxtDestroy(short id) {
    DbgTrace(tag, "TextEdit Destroy: %d", id);
    TxtEditor* field = fieldOf(winTxtTable, id);
    if (!field)
        return;
    // Detach leaves the object alive, as it is still deleted below. From here on a lookup by this
    // id fails, so code that runs while the focus moves cannot reach the dying field through the
    // table.
    winTxtTable.Detach(int32_t(id));
    --winTxtCount;
    // The focus moves on while the field still exists, so that it goes where navigation says
    // and not where the toolkit would send it from a vanished widget.
    WinNavigate::TextEditDestroyed(this, id);
    delete field;
}

short WinWindow::TxtExists(short id) {
    return fieldOf(winTxtTable, id) ? 1 : 0;
}

// A text field is held in winNavCurrent as its negated id: -5 gives 5, while 0 or a positive value
// such as 7 gives 0, meaning that no text field is current.
short WinWindow::TxtFrontGet() {
    return winNavCurrent <= 0 ? static_cast<short>(-winNavCurrent) : 0;
}

void WinWindow::TxtFrontSet(short id) {
    DbgTrace(tag, "TextEdit Front: %d", id);
    TxtEditor* field = fieldOf(winTxtTable, id);
    if (!field)
        return;
    // The sign marks a text field: id 4 is passed as -4, the form that TxtFrontGet turns back into
    // 4.
    WinNavigate::CurrentSet(this, static_cast<short>(-id));
    field->EdtFront();
}

void WinWindow::TxtMoveClient(short id, LRCT* rect) {
    DbgTrace(tag, "TextEdit Move Client: %d", id);
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtMoveClient(rect);
}

void WinWindow::TxtMoveOuter(short id, LRCT* rect) {
    DbgTrace(tag, "TextEdit Move Outer: %d", id);
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtMoveOuter(rect);
}

// The caller's pointer comes back even for an unknown id, with the rectangle left as it was, so
// the result does not tell whether the field exists.
LRCT* WinWindow::TxtRectClientGet(short id, LRCT* rect) {
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtRectClientGet(rect);
    return rect;
}

LRCT* WinWindow::TxtRectOuterGet(short id, LRCT* rect) {
    // A field's outer rectangle holds its window and the one-pixel ring around it, as it was
    // given to TxtCreate and TxtMoveOuter: a plain child window has no border of its own, so the
    // window's outer rectangle alone would make every move to the rectangle read here shrink
    // the field by a pixel on each side.
    if (TxtEditor* field = fieldOf(winTxtTable, id)) {
        field->EdtRectOuterGet(rect);
        if (rect)
            field->WinPixelAdjustRect(0, rect, -1, -1, 1, 1);
    }
    return rect;
}

// The casts here and in TxtCRTypeSet carry the number over unchanged, so eWinTxtCRType and
// eEdtCRType must keep matching values.
eWinTxtCRType WinWindow::TxtCRTypeGet(short id) {
    TxtEditor* field = fieldOf(winTxtTable, id);
    return field ? static_cast<eWinTxtCRType>(field->EdtCRTypeGet()) : eWinTxtCRTypeBreak;
}

// Returns the requested type, not the previous one, and does so even when there is no such field.
// The limit, read-only and scroll bar setters follow the same rule.
eWinTxtCRType WinWindow::TxtCRTypeSet(short id, eWinTxtCRType type) {
    DbgTrace(tag, "TextEdit CRTypeSet: %d", id);
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtCRTypeSet(static_cast<eEdtCRType>(type));
    return type;
}

WinFont* WinWindow::TxtFontGet(short id, WinFont* font) {
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtFontGet(font);
    return font;
}

void WinWindow::TxtFontSet(short id, WinFont* font) {
    // A null font is traced as an empty face name but still handed on to EdtFontSet.
    DbgTrace(tag, "TextEdit Font: %d '%s'", id, font ? font->face : "");
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtFontSet(font);
}

short WinWindow::TxtLimitGet(short id) {
    TxtEditor* field = fieldOf(winTxtTable, id);
    return field ? field->EdtLimitGet() : 0;
}

short WinWindow::TxtLimitSet(short id, short limit) {
    DbgTrace(tag, "TextEdit Limit: %d %d", id, limit);
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtLimitSet(limit);
    return limit;
}

// A missing field reads as read-only, so a caller that tests this before writing will not try to
// write to it.
short WinWindow::TxtReadOnlyGet(short id) {
    TxtEditor* field = fieldOf(winTxtTable, id);
    return field ? field->EdtReadOnlyGet() : 1;
}

short WinWindow::TxtReadOnlySet(short id, short readOnly) {
    DbgTrace(tag, "TextEdit ReadOnly: %d %d", id, readOnly);
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtReadOnlySet(readOnly);
    return readOnly;
}

short WinWindow::TxtVScrollBarGet(short id) {
    TxtEditor* field = fieldOf(winTxtTable, id);
    return field ? field->EdtVScrollBarGet() : 0;
}

short WinWindow::TxtVScrollBarSet(short id, short on) {
    DbgTrace(tag, "TextEdit VScrollBar: %d %d", id, on);
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtVScrollBarSet(on);
    return on;
}

short WinWindow::TxtClear(short id) {
    DbgTrace(tag, "TextEdit Clear: %d", id);
    TxtEditor* field = fieldOf(winTxtTable, id);
    return field ? field->EdtClear(0) : 0;
}

// 0 can mean an empty field or a missing one; TxtExists tells them apart.
short WinWindow::TxtCharCount(short id) {
    TxtEditor* field = fieldOf(winTxtTable, id);
    return field ? field->EdtCharCount() : 0;
}

short WinWindow::TxtAdd(short id, const char* text, short length) {
    DbgTrace(tag, "TextEdit Add: %d", id);
    TxtEditor* field = fieldOf(winTxtTable, id);
    return field ? field->EdtSet(text, length) : 0;
}

short WinWindow::TxtAdd(short id, const char* text) {
    return TxtAdd(id, text, -1);
}

// The result says only that the field exists. On 0 the buffer has not been written, so its
// contents must not be read.
short WinWindow::TxtGet(short id, char* buffer, short length) {
    DbgTrace(tag, "TextEdit Get: %d", id);
    TxtEditor* field = fieldOf(winTxtTable, id);
    if (!field)
        return 0;
    field->EdtGet(buffer, length);
    return 1;
}

// No length reaches EdtGet here, so the caller has to provide a buffer large enough for the
// field's text.
short WinWindow::TxtGet(short id, char* buffer) {
    DbgTrace(tag, "TextEdit Get: %d", id);
    TxtEditor* field = fieldOf(winTxtTable, id);
    if (!field)
        return 0;
    field->EdtGet(buffer);
    return 1;
}

void WinWindow::TxtSelectionSet(short id, short start, short end) {
    DbgTrace(tag, "TextEdit SelSet: %d %d %d", id, start, end);
    if (TxtEditor* field = fieldOf(winTxtTable, id))
        field->EdtSelectionSet(start, end);
}

// With no such field the result is 0 and neither start nor end is written.
short WinWindow::TxtSelectionGet(short id, short* start, short* end) {
    TxtEditor* field = fieldOf(winTxtTable, id);
    return field ? field->EdtSelectionGet(start, end) : 0;
}
