// The symbols of the parts. Each is drawn once, upright, into a picture; its seven other
// orientations are the picture's rotated and mirrored duplicates, so a part in any orientation
// is one picture played at its place, at any zoom and on the printer.
#pragma once

#include <zelkor/zelkor.h>

#include <memory>
#include <vector>

#include "drw_design.h"

class DrwSymbols {
public:
    // Records the symbols on the window (any window of the module's: the pictures do not keep
    // it). False when a picture could not be made; the symbols are then not drawn.
    bool Make(WinWindow* window);
    bool Made() const { return made; }

    // Plays the part's symbol with its origin at the part's place.
    void Draw(WinWindow* window, const DrwElement& part) const;
    // The rectangle the symbol covers.
    static LRCT Bounds(const DrwElement& part);
    // The ends of the part that wires connect to.
    static std::vector<LPNT> Pins(const DrwElement& part);

    // The tool symbols are drawn with.
    static WinTool Tool();

private:
    struct Orientation {
        std::shared_ptr<PicPicture> picture;
        LPNT corner; // where the picture's frame corner goes, from the part's origin
    };
    struct Symbol {
        Orientation orientations[8]; // turns + 4 when mirrored
    };
    static int kindIndex(DrwKind kind);

    Symbol symbols[3];
    bool made = false;
};
