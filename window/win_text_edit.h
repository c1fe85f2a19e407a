// Native text edits: fields of a window, addressed like controls by a positive id. Each is a
// child window of class TxtEditor, an editor that reports its keys, its clipboard use and its
// focus to the window holding it; the window manages its fields through its Txt* operations.
#pragma once

#include "editor/edt_editor.h"

class TxtEditor : public EdtEditor {
public:
    // A field of `parent` made from the framework's text-edit window definition.
    TxtEditor(short id, TskVezoModule* module, WinWindow* parent);

    short TxtId() const { return txtId; }

    // Tab, back tab and a Return the field does not take go to the window's keyboard
    // navigation, even in a read-only field.
    void WinKey(short code, short shift, short control) override;

    short EdtCharBefore(short* code, short* shift, short* control) override;
    void EdtCharAfter(short code, short shift, short control) override;
    void EdtClipboardAfter() override;
    void EdtFocusGiven() override;
    void EdtFocusTaken() override;

private:
    // The key goes to the window's navigation instead of into the text.
    bool navigationKey(short code);

    short txtId;
};
