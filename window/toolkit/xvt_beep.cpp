#include "window/toolkit/xvt_beep_p.h"

#include "window/toolkit/xvt_app_p.h"

namespace {

int beeps = 0;

} // namespace

void xvt_scr_beep(void) {
    ++beeps;
    if (xvtApp())
        QApplication::beep();
}

int xvtBeepCount() {
    return beeps;
}
