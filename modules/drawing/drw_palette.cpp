/*
 * Describes the tool palette as a table of cells and passes each choice on to the module, which
 * keeps the current tool and tells the design windows.
 */
#include "drw_palette.h"

#include "drw_module.h"

namespace {

// Icon resources: the normal form of each tool, and its highlighted form 10 numbers on.
enum : short { IconFirst = 101, IconHighlight = 10 };
enum : short { PaletteId = 1, CellPixels = 32 };

// The third field is the DrwTool value that reaches PalChange; the icons follow the order of the
// rows.
PalCell cells[] = {
    {IconFirst + 0, IconFirst + 0 + IconHighlight, DrwToolSelect, nullptr},
    {IconFirst + 1, IconFirst + 1 + IconHighlight, DrwToolWire, nullptr},
    {IconFirst + 2, IconFirst + 2 + IconHighlight, DrwToolResistor, nullptr},
    {IconFirst + 3, IconFirst + 3 + IconHighlight, DrwToolCapacitor, nullptr},
    {IconFirst + 4, IconFirst + 4 + IconHighlight, DrwToolGround, nullptr},
    {IconFirst + 5, IconFirst + 5 + IconHighlight, DrwToolText, nullptr},
    {0, 0, 0, nullptr},
};

// The tool chosen at the start must match the initial `tool` of DrwModule, as nothing here
// synchronises them.
PalDef definition = {PaletteId, 1, 0, CellPixels, CellPixels, 6, 1, DrwToolSelect, cells};

} // namespace

DrwPalette::DrwPalette(DrwModule* module, LPNT position, eWinWindow& result)
    : PalPalette(module, ePalWinTypeFloating, nullptr, &definition, position, nullptr, 1, result),
      drawing(module) {}

void DrwPalette::PalChange(void*, short, short value) {
    drawing->ToolSet(value);
}
