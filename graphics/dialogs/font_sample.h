// The sample of the framework's font dialog: a child window inside the dialog's "Sample" group
// box that draws "Sample Text" in its window font, the font being chosen.
#pragma once

#include "window/win_window.h"

class FontSample : public WinWindow {
public:
    // Created from window resource 1801 as a child of the dialog; `result` receives the
    // creation's result (eWinWindowCreated on success).
    FontSample(eWinWindow& result, WinWindow* parent);
    ~FontSample() override;

    void WinCreateDone() override;
    void WinUpdate(LRCT* rect) override;
};
