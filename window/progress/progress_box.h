// The progress box and the splash box: a small floating box of the modal layer with one line of
// text and a percentage bar; the splash box shows the program's picture and identification
// above them. At most one box is open at a time (utl_progress.h opens and closes it).
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"
#include "window/win_window.h"

class BitBitmap;

enum eProgressKind : short {
    eProgressKindProgress = 0, // window resource 1701
    eProgressKindSplash = 1,   // window resource 1706
};

// Adds no virtual operation to WinWindow's; it overrides the destructor, WinCreateDone and
// WinUpdate in their slots.
class ProgressBox : public WinWindow {
public:
    // Creates the window of the kind, centred on the screen and shown in front. When the window
    // cannot be created the box has no toolkit window (WinXvtGet answers NULL_WIN).
    explicit ProgressBox(short kind);
    // Frees the identification texts and the picture.
    ~ProgressBox() override;

    void WinCreateDone() override;
    void WinUpdate(LRCT* rect) override;

    // ---- Internal operations of the open, percentage and close functions ----
    short ProgressKindGet() const { return progressKind; }
    // Shows the text verbatim in the text line, brings the box to the front and updates it.
    void ProgressTextSet(const char* text);
    // Stores the percentage and marks the bar for redrawing when it changed; then brings the
    // box to the front and updates it.
    void ProgressPercentSet(int32_t percent);
    int32_t ProgressPercentGet() const { return progressPercent; }
    // The bar's rectangle, logical units of the box.
    const LRCT& ProgressBarAreaGet() const { return progressBarArea; }

protected:
    void identificationDraw();
    void barDraw();

    short progressKind;        // eProgressKind
    short progressTextControl; // the control showing the text line
    LRCT progressSplashArea;   // splash box: the part above and including the text line
    int32_t progressPercent;   // -1 until the first percentage arrives
    LRCT progressBarArea;
    BitBitmap* progressPicture; // splash box only, owned; null when it did not load
    // The identification texts of the splash box, owned; null when missing.
    char* progressName;
    char* progressEdition;
    char* progressVersion;
    char* progressYears;
    char* progressMaker;
    char* progressFirstSign;
    char* progressSecondSign;
};
