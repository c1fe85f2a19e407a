// The design a Drawing window shows: parts, wires, text labels and placed pictures, in logical
// units (1008 to the inch), with the operations the editor applies to a selection of them.
#pragma once

#include <zelkor/zelkor.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class DrwKind { Resistor, Capacitor, Ground, Wire, Label, Picture };

// Everything snaps to a grid of an eighth of an inch.
constexpr int32_t DrwGrid = 126;
// Coordinates stay within this many units of the origin (about 1000 inches), so that every
// conversion to device units fits at every zoom.
constexpr int32_t DrwCoordinateLimit = 1000000;

struct DrwElement {
    DrwKind kind = DrwKind::Resistor;
    // A part: its origin; a label: its anchor point (the text stands above and right of it);
    // a wire: one end; a picture: the top-left corner of its frame.
    LPNT at{0, 0};
    LPNT to{0, 0};         // a wire: the other end
    short turns = 0;       // quarter turns counter-clockwise (parts and labels)
    bool mirrored = false; // a part: flipped left to right before it is turned
    std::string text;      // a part: its reference; a label: its text (line breaks allowed)
    // A picture: the PICT bytes in the Macintosh order (what is saved), and the picture played
    // from them, made when first needed.
    std::vector<unsigned char> pict;
    std::shared_ptr<PicPicture> playable;
    bool selected = false;
};

bool DrwIsPart(DrwKind kind);

// The offset turned as a part's orientation turns it: flipped left to right first when
// mirrored, then turned counter-clockwise on the screen (where v grows downwards).
LPNT DrwOrient(LPNT offset, short turns, bool mirrored);

// The nearest grid point.
int32_t DrwSnap(int32_t value);
LPNT DrwSnap(LPNT point);

class DrwDesign {
public:
    std::vector<DrwElement> elements;

    // Adds the element, which becomes the whole selection.
    void Add(DrwElement element);
    bool AnySelected() const;
    void SelectNone();
    void SelectAll();
    void DeleteSelected();
    // Moves the selection by the distance.
    void MoveSelected(int32_t dv, int32_t dh);
    // The next free reference with the prefix ("R" gives R1, R2, ...).
    std::string NextReference(const char* prefix) const;
};
