// The toolkit layer's controls: the record a control window keeps besides its window record,
// shared by the control and list files.
//
// A control is a window record whose frame is a plain container in the parent's client widget
// and whose client widget is the Qt control filling it (QPushButton, QRadioButton, QCheckBox,
// QScrollBar, QLineEdit, QLabel, QListWidget, QComboBox or QGroupBox). The container follows
// the record's geometry and title, so the window operations work on controls unchanged.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

struct XvtControl {
    int16_t id = 0;
    // Set while the layer itself changes the control: the change is not reported.
    int quiet = 0;
    // The focus state of an edit field or list edit last reported.
    bool focused = false;
    // The font set on the control; none while it has the platform's font.
    std::unique_ptr<s_xvt_font> font;
};

// Holds the control quiet while it lives.
class XvtControlQuiet {
public:
    explicit XvtControlQuiet(XvtControl* control) : control_(control) {
        if (control_)
            ++control_->quiet;
    }
    ~XvtControlQuiet() {
        if (control_)
            --control_->quiet;
    }
    XvtControlQuiet(const XvtControlQuiet&) = delete;
    XvtControlQuiet& operator=(const XvtControlQuiet&) = delete;

private:
    XvtControl* control_;
};

// True for the control types WC_PUSHBUTTON to WC_GROUPBOX.
bool xvtIsControlType(WIN_TYPE type);
// The control record of a live control window, or null; *widget (when not null) receives the
// Qt control.
XvtControl* xvtControlOf(WINDOW ctl, QWidget** widget = nullptr);
// Makes the controls of the definition the window was created from that are not made yet.
void xvtControlsMakeFromDefs(WINDOW win);
// Creates a control from an entry whose rectangle is already in pixels.
WINDOW xvtControlCreate(const XvtControlDef& def, WINDOW parent, intptr_t app_data);
// Reports E_CONTROL for the control to its parent window (nothing while it is quiet).
void xvtControlReport(WINDOW ctl, s_ctlinfo info);
