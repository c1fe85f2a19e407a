// The bridge between Qt's events and the toolkit's event records. Every widget the layer makes
// for a toolkit window is an XvtBridge<Widget>: it hands each Qt event to xvtBridgeEvent first,
// which turns the ones the toolkit knows into s_event records for the window's handler.
#pragma once

#include <QEvent>
#include <QWidget>

#include <utility>

#include "window/toolkit/xvt.h"

// Handles the Qt event for the toolkit window; true when Qt must not handle it further.
bool xvtBridgeEvent(WINDOW win, QWidget* widget, QEvent* event);

template <class Base> class XvtBridge : public Base {
public:
    template <class... Args>
    explicit XvtBridge(WINDOW win, Args&&... args) : Base(std::forward<Args>(args)...), win_(win) {}

    WINDOW toolkitWindow() const { return win_; }

protected:
    bool event(QEvent* event) override {
        return xvtBridgeEvent(win_, this, event) || Base::event(event);
    }

private:
    WINDOW win_;
};
