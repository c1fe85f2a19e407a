// What a test reads of a toolkit window that the toolkit's interface does not answer: its
// pixels, its widgets, its caret and the controls it was made from. The one door from the
// tests above the toolkit into the toolkit's private window record.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstddef>
#include <vector>

#include "window/toolkit/xvt.h"

class QMenuBar;
class QWidget;

class WindowProbe {
public:
    explicit WindowProbe(WINDOW win) : win(win) {}

    // 1 while the window lives.
    bool exists() const;
    // The backing image that all drawing goes into, live: a test may paint it over. A null
    // image when the window is gone or has no pixels.
    QImage& pixels() const;
    // The client widget (shows the image, gets mouse and keys), the outer widget and the menu
    // bar; null when there is none.
    QWidget* client() const;
    QWidget* frame() const;
    QMenuBar* menuBar() const;
    // The caret, in client pixels.
    QPoint caretPos() const;
    QSize caretSize() const;
    bool caretVisible() const;
    // The ids of the control entries the window was created with, in their order.
    std::vector<int> controlIds() const;

    // The number of live toolkit windows.
    static size_t windowCount();

private:
    WINDOW win;
};
