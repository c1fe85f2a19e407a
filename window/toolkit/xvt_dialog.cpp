#include "window/toolkit/xvt_dialog_p.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include "window/toolkit/xvt_native_p.h"

namespace {

// Keeps an item disabled while the hook wants it so: a dialog may enable its items again when
// it shows or when the user changes another of its choices.
class ItemHold : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::EnabledChange && widget && widget->isEnabled())
            widget->setEnabled(false);
        return QObject::eventFilter(watched, event);
    }
};

struct OpenDialog {
    QPointer<QDialog> dialog;
    std::map<int32_t, QPointer<QWidget>> items;
};

struct DialogState {
    uint32_t error = DM_ERR_NONE;
    // Dialogs open now, by their native handle; one normally, more while a hook opens another.
    std::map<HWND, OpenDialog> open;
};

DialogState& state() {
    static DialogState s;
    return s;
}

QDialog* dialogOf(HWND handle) {
    auto found = state().open.find(handle);
    return found == state().open.end() ? nullptr : found->second.dialog.data();
}

} // namespace

void xvtDialogErrorSet(uint32_t error) {
    state().error = error;
}

bool xvtDialogRequestUsable(bool whole) {
    if (!whole) {
        xvtDialogErrorSet(DM_ERR_DIALOG_FAILURE);
        return false;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        xvtDialogErrorSet(DM_ERR_INITIALIZATION);
        return false;
    }
    return true;
}

bool xvtDialogUnattended(const char* kind, const char* title) {
    if (!xvt_app_unattended_answer(kind, title, nullptr, "cancelled"))
        return false;
    xvtDialogErrorSet(DM_ERR_NONE);
    return true;
}

bool xvtDialogRun(QDialog* dialog, XVT_DIALOG_HOOK hook, const std::map<int32_t, QWidget*>& items) {
    const HWND handle = xvtNativeAssign();
    OpenDialog& open = state().open[handle];
    open.dialog = dialog;
    for (const auto& [number, widget] : items)
        open.items[number] = widget;
    dialog->setWindowModality(Qt::ApplicationModal);
    // The size the dialog shows with and its frame, known before it shows, so that the hook
    // can place it; a dialog the hook moved keeps its place when it shows.
    dialog->adjustSize();
    dialog->winId();
    if (hook)
        hook(handle, NM_INITDIALOG, 0, 0);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (hook)
        hook(handle, NM_DESTROY, 0, 0);
    state().open.erase(handle);
    return accepted;
}

uint32_t xvt_dm_error(void) {
    return state().error;
}

short xvt_dm_get_outer_rect(HWND handle, RCT* rect) {
    QDialog* dialog = dialogOf(handle);
    if (!dialog || !rect)
        return 0;
    const QRect outer = dialog->frameGeometry();
    *rect = RCT{static_cast<int16_t>(outer.top()), static_cast<int16_t>(outer.left()),
                static_cast<int16_t>(outer.top() + outer.height()),
                static_cast<int16_t>(outer.left() + outer.width())};
    return 1;
}

short xvt_dm_move(HWND handle, int32_t left, int32_t top) {
    QDialog* dialog = dialogOf(handle);
    if (!dialog)
        return 0;
    dialog->move(left, top);
    return 1;
}

short xvt_dm_item_enable(HWND handle, int32_t item, short enabled) {
    auto found = state().open.find(handle);
    if (found == state().open.end() || !found->second.dialog)
        return 0;
    auto widget = found->second.items.find(item);
    if (widget == found->second.items.end() || !widget->second)
        return 0;
    QWidget* target = widget->second;
    ItemHold* hold = target->findChild<ItemHold*>(QString(), Qt::FindDirectChildrenOnly);
    if (enabled) {
        delete hold;
    } else if (!hold) {
        target->installEventFilter(new ItemHold(target));
    }
    target->setEnabled(enabled != 0);
    return 1;
}
