// The information box (the About box): the product icon and lines of text, one under the other,
// with an OK button below them, in the modal layer, centred and waited for. An entry that begins
// with "*" is drawn as a separator line instead of text.
#pragma once

#include <cstdint>

#include "window/win_window.h"

// Shows the box and returns when the user has closed it. `lines` ends with a null entry; null
// is taken as no lines. The texts stay the caller's and must live during the call. Nothing is
// shown when the window cannot be created. When nobody can answer (xvt_app_unattended_answer),
// the title and the lines go to standard error instead.
void MsgInfo(const char* title, const char* const* lines);

// The box's window (framework window resource 1704): control 1 marks the icon's place, control
// 2 the first text line, control 3 is the OK button. It lays itself out when it is created.
class MsgInfoObj : public WinWindow {
public:
    MsgInfoObj(const char* title, const char* const* lines);
    ~MsgInfoObj() override;

    void WinCreateDone() override;
    void WinUpdate(LRCT* rect) override;
    // The close box and the OK button end the wait.
    void WinClose() override;
    void WinControl(short id, e_win_type type, s_ctlinfo* info) override;

protected:
    const char* msgTitle;
    const char* const* msgLines;
    LPNT msgIconAt;        // top-left corner of control 1
    LPNT msgTextAt;        // top-left corner of control 2: the first line's top
    int32_t msgLineHeight; // of the box's font
};
