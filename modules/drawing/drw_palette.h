// The tool palette: select, wire, resistor, capacitor, ground and text label, in one row, with
// a status line that shows where the pointer is in the design and the zoom.
#pragma once

#include <zelkor/zelkor.h>

class DrwModule;

class DrwPalette : public PalPalette {
public:
    // A floating palette with its top-left corner at the screen point; `result` as for
    // PalPalette.
    DrwPalette(DrwModule* module, LPNT position, eWinWindow& result);

    void PalChange(void* data, short id, short value) override;

private:
    DrwModule* drawing;
};
