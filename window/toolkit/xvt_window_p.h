// The toolkit layer's window records and the table that maps window handles to them.
// Handles are never reused, so a handle of a destroyed window simply finds no record.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <string>
#include <vector>

#include "window/toolkit/xvt.h"

struct XvtWindow {
    WINDOW handle = NULL_WIN;
    HWND native = 0;
    WIN_TYPE type = W_NONE;
    WINDOW parent = NULL_WIN;
    uint32_t flags = 0;
    EVENT_MASK mask = 0;
    EVENT_HANDLER handler = nullptr;
    intptr_t data = 0;
    std::string title;
    // Null for the screen and task windows, which stand for things the layer does not draw.
    QPointer<QWidget> widget;
    // Everything drawn into the window goes here; the widget shows it.
    QImage image;
    // The part of the image nobody has drawn yet: it is handed to the handler as E_UPDATE.
    QRegion invalid;
    // Windows destroyed together with this one (children and owned top-level windows).
    std::vector<WINDOW> children;
    bool destroying = false;
};

// The record of a live window, or null.
XvtWindow* xvtWindowFind(WINDOW win);
// The window that owns a native handle, NULL_WIN when none does.
WINDOW xvtWindowOfNative(HWND native);

// Every live window, in the order of creation.
std::vector<WINDOW> xvtWindowsAll();

// Creates the screen and the task window (once, with the application).
void xvtWindowsStart();
WINDOW xvtScreenWindow();
// The task window: the one stored with attribute 300, or the layer's own.
WINDOW xvtTaskWindow();
void xvtTaskWindowSet(WINDOW win);

// Sends the event to the window's handler when the window's mask admits its kind. Answers the
// handler's result, 0 when the event was not sent. The record may be gone afterwards.
int32_t xvtDispatch(WINDOW win, EVENT* event);

// Marks a client-area rectangle as not drawn and asks the widget to repaint it.
void xvtWindowInvalidate(XvtWindow* window, const QRect& rect);
// Resizes the backing image to the widget's client size, keeping what was drawn; the new part
// becomes invalid.
void xvtWindowImageResize(XvtWindow* window, const QSize& size);
// The background the backing image starts with.
QColor xvtWindowBackground();
