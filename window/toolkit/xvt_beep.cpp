// The warning beep: the platform's own sound where it has one.
#include "window/toolkit/xvt_beep_p.h"

#include <QApplication>

#include "window/toolkit/xvt.h"

namespace {

int beeps = 0;

} // namespace

void xvt_scr_beep(void) {
    ++beeps;
    QApplication::beep();
}

int xvtBeepCount() {
    return beeps;
}
