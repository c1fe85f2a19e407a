// The common dialogs' runner: every dialog of the layer runs through it, application-modal,
// with a native handle of its own that its hook is told, and with the extended error of the
// last dialog.
#pragma once

#include <QDialog>

#include <map>

#include "window/toolkit/xvt.h"

// The error the next dialog operation that returns 0 leaves behind.
void xvtDialogErrorSet(uint32_t error);

// Whether a dialog can be shown for a request: it is whole and an application exists to show
// it. Otherwise the error says why not.
bool xvtDialogRequestUsable(bool whole);

// Runs the dialog modally: it gets a native handle and its size; the hook (when not null) hears
// NM_INITDIALOG before the dialog shows and NM_DESTROY once it has closed. `items` are the
// dialog's items by number, for xvt_dm_item_enable. Answers whether the dialog was accepted.
bool xvtDialogRun(QDialog* dialog, XVT_DIALOG_HOOK hook,
                  const std::map<int32_t, QWidget*>& items = {});

// 1 when nobody can answer: the kind and the title are told, the error is "cancelled", and the
// caller returns 0 without showing its dialog.
bool xvtDialogUnattended(const char* kind, const char* title);
