// The ready-made alert: an icon, a message and one to three standard buttons in the framework's
// alert window, shown in the modal layer, centred on the screen and waited for. The answer is
// decided by the label of the button pressed, never by its position.
#pragma once

#include "window/win_window.h"

// The icon beside the message.
enum eMsgIcon {
    eMsgIconNote = 0,        // icon 1001
    eMsgIconInformation = 1, // icon 1000
    eMsgIconError = 2,       // icon 1003
    eMsgIconWarning = 3,     // icon 1002
};

// The button set: the labels of the alert's buttons 3, 4 and 5, in the order the user sees them
// (the framework's alert stacks them top to bottom). Any other value leaves the buttons as the
// window resource has them.
enum eMsgButton {
    eMsgButtonAbortRetryIgnore = 10,
    eMsgButtonOk = 11,
    eMsgButtonOkCancel = 12,
    eMsgButtonRetryCancel = 13,
    eMsgButtonYesNo = 14,
    eMsgButtonYesNoCancel = 15,         // "Cancel" is button 4, shown last
    eMsgButtonContinueQuietCancel = 16, // "Cancel" is button 4, shown last
};

// The answer, by the label of the pressed button.
enum eMsgReturn {
    eMsgReturnNotShown = 0,
    eMsgReturnAbort = 1, // also any label that is none of the others
    eMsgReturnCancel = 2,
    eMsgReturnIgnore = 3,
    eMsgReturnNo = 4,
    eMsgReturnOk = 5,
    eMsgReturnRetry = 6,
    eMsgReturnYes = 7,
    eMsgReturnContinue = 8,
    eMsgReturnQuiet = 9,
};

// Shows the alert and returns the pressed button's answer; eMsgReturnNotShown when the window
// cannot be created. `defaultButton` 1 to 3 (at most the number of buttons of the set) makes
// that button the default; 0 or less, none. The message is formatted (at most 1011 characters,
// longer output is cut) and, like the title, shown verbatim; a message above 180 characters gets
// a taller window. When nobody can answer (xvt_app_unattended_answer), the title, the message
// and the answer go to standard error and the alert answers as if its default button,
// or else its first one, had been pressed.
eMsgReturn MsgAlert(eMsgIcon icon, eMsgButton buttons, short defaultButton, const char* title,
                    const char* format, ...);

// The alert's window (framework window resource 1703): control 1 marks the icon's place,
// control 2 holds the message, controls 3, 4 and 5 are the buttons.
class MsgAlertObj : public WinWindow {
public:
    // `icon` is the icon resource drawn at control 1's corner, 0 for none.
    explicit MsgAlertObj(short icon);
    ~MsgAlertObj() override;

    // The answer of the pressed button; eMsgReturnNotShown while none was pressed.
    eMsgReturn MsgResult() const { return msgResult; }
    // Answers as the push button `id` does (its label decides) and destroys the toolkit window,
    // which ends the wait.
    void MsgPress(short id);

    void WinUpdate(LRCT* rect) override;
    void WinControl(short id, e_win_type type, s_ctlinfo* info) override;
    // The close box answers "Cancel" when that button shows, or the only button when there is
    // one; otherwise the alert stays until a button is pressed.
    void WinClose() override;

protected:
    short msgIcon;
    eMsgReturn msgResult;
};

// The answer a button label stands for (exact comparison).
eMsgReturn MsgReturnOfLabel(const char* label);
