// Windows made from window-definition arrays: the first entry is the window, the others are its
// controls, whose entries the window keeps for the controls made from them.
#include <QApplication>
#include <QFontMetrics>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_ctl_p.h"
#include "window/toolkit/xvt_res.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

bool isWindowEntry(WIN_TYPE type) {
    switch (type) {
    case W_DOC:
    case W_PLAIN:
    case W_DBL:
    case W_NO_BORDER:
    case W_MODAL:
    case W_MODELESS:
        return true;
    default:
        return false;
    }
}

bool isDialogEntry(WIN_TYPE type) {
    return type == W_MODAL || type == W_MODELESS;
}

// The entry's rectangle in pixels: dialog units are quarters of the horizontal and eighths of
// the vertical base unit, characters whole base units.
QRect pixels(const WIN_DEF& entry, int32_t base_h, int32_t base_v) {
    int32_t top = entry.rct.top, left = entry.rct.left;
    int32_t bottom = entry.rct.bottom, right = entry.rct.right;
    if (entry.units == U_DIALOG) {
        left = left * base_h / 4;
        right = right * base_h / 4;
        top = top * base_v / 8;
        bottom = bottom * base_v / 8;
    } else if (entry.units == U_CHARS) {
        left *= base_h;
        right *= base_h;
        top *= base_v;
        bottom *= base_v;
    }
    return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

} // namespace

void xvt_app_get_dialog_base_units(int32_t* horizontal, int32_t* vertical) {
    int32_t h = 0, v = 0;
    if (xvtApp()) {
        // The average width of the letters, rounded, and the height of the application font.
        const QFontMetrics metrics(QApplication::font());
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        h = (letters / 26 + 1) / 2;
        v = metrics.height();
    }
    if (horizontal)
        *horizontal = h;
    if (vertical)
        *vertical = v;
}

WINDOW xvt_win_create_def(WIN_DEF* def, WINDOW parent, EVENT_MASK mask, EVENT_HANDLER handler,
                          intptr_t app_data) {
    if (!def || !isWindowEntry(def[0].wtype))
        return NULL_WIN;
    int32_t base_h = 0, base_v = 0;
    xvt_app_get_dialog_base_units(&base_h, &base_v);
    const WIN_DEF& first = def[0];
    const RCT rct = xvtRct(pixels(first, base_h, base_v));
    const bool dialog = isDialogEntry(first.wtype);
    const uint32_t flags = dialog ? first.v.dlg.flags : first.v.win.flags;
    const int32_t menu = dialog ? 0 : first.v.win.menu_rid;

    // The controls are known before the window's create event, as they would exist by then.
    std::vector<XvtControlDef> controls;
    for (const WIN_DEF* entry = def + 1; entry->wtype != W_NONE; ++entry) {
        XvtControlDef control;
        control.type = entry->wtype;
        control.rect = pixels(*entry, base_h, base_v);
        control.text = entry->text ? entry->text : "";
        if (entry->wtype == WC_TEXTEDIT) {
            control.id = entry->v.tx.ctrl_id;
            control.flags = entry->v.tx.attrib;
        } else {
            control.id = entry->v.ctl.ctrl_id;
            control.flags = entry->v.ctl.flags;
            control.icon = entry->v.ctl.icon_id;
        }
        controls.push_back(control);
    }
    const WINDOW win = xvtWindowCreate(first.wtype, &rct, first.text, menu, parent, flags, mask,
                                       handler, app_data, std::move(controls));
    // The controls asked for during the create event exist already; the others are made now.
    xvtControlsMakeFromDefs(win);
    return win;
}
