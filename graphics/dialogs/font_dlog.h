// The framework's own font dialog: a modal window with an edit field and a list for each of
// face, style and size, and a sample drawn in the font being chosen. Its faces and their styles
// are those of the font catalogue.
#pragma once

#include "graphics/fonts/win_font.h"
#include "window/win_window.h"

class FontSample;

class FontDLOG : public WinWindow {
public:
    // Created from window resource 1800; `font` (not owned) receives the choice on OK.
    // `result` receives the creation's result (eWinWindowCreated on success).
    FontDLOG(eWinWindow& result, WinFont* font);
    ~FontDLOG() override;

    void WinCreateDone() override;
    void WinControl(short id, e_win_type type, s_ctlinfo* info) override;

    // Looks for the text among the items of the list control `id`, byte by byte or ignoring
    // case. Found: 1, with the item's index. Not found: 0, with the index of the last item the
    // text sorts before (0 when there is none). `unused` has no effect.
    short CtlListFind(short id, char* text, short caseSensitive, short unused, short* index);
    // 1 after a valid OK, else 0.
    short GetResult();

private:
    void styleListFill();
    void selectByText(short field, short list);
    // Reads the choice into the font; with alerts, an invalid choice is told to the user.
    bool validate(WinFont* font, bool alerts);
    void sampleUpdate();
    void close(short result);

    FontSample* fontSample; // owned; null when there is none
    WinFont* fontChosen;    // the caller's
    short fontResult;
};
