/*
 * Lets tests look into a toolkit window's state. Each query looks the window's record up again by
 * its handle instead of keeping a pointer, so a probe can outlive its window. Without a record,
 * queries answer with null, false or an empty value.
 */
#include "support/window_probe.h"

#include <QMenuBar>

#include "window/toolkit/xvt_window_p.h"

namespace {

QImage& noPixels() {
    static QImage none;
    // Reset on each call, because callers get a writable reference and could have left an image in
    // it.
    none = QImage();
    return none;
}

} // namespace

bool WindowProbe::exists() const {
    return xvtWindowFind(win) != nullptr;
}

QImage& WindowProbe::pixels() const {
    XvtWindow* record = xvtWindowFind(win);
    return record ? record->backing() : noPixels();
}

QWidget* WindowProbe::client() const {
    XvtWindow* record = xvtWindowFind(win);
    return record ? record->widget() : nullptr;
}

QWidget* WindowProbe::frame() const {
    XvtWindow* record = xvtWindowFind(win);
    return record ? record->frame() : nullptr;
}

QMenuBar* WindowProbe::menuBar() const {
    XvtWindow* record = xvtWindowFind(win);
    return record ? record->menuBar.data() : nullptr;
}

QPoint WindowProbe::caretPos() const {
    XvtWindow* record = xvtWindowFind(win);
    return record ? record->caret.pos : QPoint();
}

QSize WindowProbe::caretSize() const {
    XvtWindow* record = xvtWindowFind(win);
    return record ? record->caret.size : QSize();
}

bool WindowProbe::caretVisible() const {
    XvtWindow* record = xvtWindowFind(win);
    return record && record->caret.visible;
}

// Lists the ids in the order of the record's control definitions; a window that is gone gives an
// empty list.
std::vector<int> WindowProbe::controlIds() const {
    std::vector<int> ids;
    if (XvtWindow* record = xvtWindowFind(win))
        for (const XvtControlDef& control : record->controlDefs)
            ids.push_back(control.id);
    return ids;
}

size_t WindowProbe::windowCount() {
    return xvtWindowsAll().size();
}
