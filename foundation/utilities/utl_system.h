// Questions about the system: colours and metrics in the framework's units, the kind of
// operating system, the memory figure of the RAM array, and playing a sound file.
#pragma once

#include <cstdint>

// What UtlAttrGet answers. Colours come in the toolkit's form 0x00RRGGBB (the window
// background from the toolkit, the others from the standard light palette); sizes come in
// logical units (toolkit pixels times 1008 / 72); the others are the toolkit's application
// attributes of the number given, unchanged.
enum eUtlAttr : int32_t {
    eUtlAttrToolkit102 = 0,    // application attribute 102
    eUtlAttrAppRecord = 1,     // application attribute 104: the application record
    eUtlAttrToolkit101 = 2,    // application attribute 101
    eUtlAttrWindowBack = 3,    // application attribute 100: the window background colour
    eUtlAttrButtonFace = 4,    // the button face colour
    eUtlAttrWindowText = 5,    // the window text colour
    eUtlAttrHighlightText = 6, // the highlighted text colour
    eUtlAttrHighlight = 7,     // the highlight colour
    eUtlAttrGrayText = 8,      // the grey (disabled) text colour
    eUtlAttrScreenHeight = 9,  // attribute 400
    eUtlAttrScreenWidth = 10,  // attribute 401
    eUtlAttrCascade408 = 11,   // attribute 408: a cascade step
    eUtlAttrCascade409 = 12,   // attribute 409: the other cascade step
    eUtlAttrFrame501 = 13,     // attribute 501: frame sizes, in pairs height / width
    eUtlAttrFrame500 = 14,     // attribute 500
    eUtlAttrFrame503 = 15,     // attribute 503
    eUtlAttrFrame502 = 16,     // attribute 502
    eUtlAttrFrame505 = 17,     // attribute 505
    eUtlAttrFrame504 = 18,     // attribute 504
    eUtlAttrTitleHeight = 19,  // attribute 506
    eUtlAttrMenuHeight = 20,   // attribute 507
    eUtlAttrControl200 = 21,   // attributes 200 to 206: control sizes (scroll bars among them)
    eUtlAttrControl201 = 22,
    eUtlAttrControl202 = 23,
    eUtlAttrControl203 = 24,
    eUtlAttrControl204 = 25,
    eUtlAttrControl205 = 26,
    eUtlAttrControl206 = 27
};

// The kind of operating system, in the design's four classes.
enum eUtlOS : int32_t {
    eUtlOSOld = 0,   // outside the NT family, before version 3.50
    eUtlOSNew = 1,   // outside the NT family, version 3.50 or later
    eUtlOSNTOld = 2, // the NT family before version 3.70
    eUtlOSNTNew = 3  // the NT family, version 3.70 or later
};

// The attribute's value (see eUtlAttr); 0 for a value outside the table. The application
// record comes back as a pointer, so the result is pointer-wide.
intptr_t UtlAttrGet(eUtlAttr attr);

// The kind of operating system. Linux answers eUtlOSNTOld: a protected, multi-user system on
// which the display forms of paths keep names exactly as they are (names are case-sensitive).
eUtlOS UtlOS();

// The memory figure that bounds a RAM array: always 1048576.
uint32_t UtlMemoryFree();

// Plays the sound file of that name from the executable directory (or an installation's data
// folder), asynchronously, through the desktop's player when there is one. An empty name, a
// missing file or a missing player does nothing; nothing is reported.
void UtlSoundPlay(const char* name);
