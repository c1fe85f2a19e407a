// An alert whose window a module designs itself in a window resource: the module creates it,
// sets its title and texts, and waits for one of its push buttons. It lives in the modal layer
// and is centred on the screen while it waits.
#pragma once

#include "window/win_window.h"

class AltAlert : public WinWindow {
public:
    explicit AltAlert(TskVezoModule* module);
    ~AltAlert() override;

    // The operations below follow WinWindow's in the virtual table, in this order.
    // Creates the window from the module's window resource `id`: 1, or 0 when it cannot.
    virtual short AltCreate(short id);
    // Formats the title like printf (at most 1023 characters) and sets it verbatim.
    virtual void AltTitle(const char* format, ...);
    // Formats the text of a control and sets it verbatim.
    virtual void AltModify(short control, const char* format, ...);
    // Centres the window on the screen, shows it in front and waits until a push button is
    // pressed; returns that button's id (0 when the wait ended otherwise, for example by the
    // close box). When nobody can answer (xvt_app_unattended_answer), the title and texts go to
    // standard error and the default push button, or else the first one, answers as if pressed.
    virtual short AltWait();

    // A push button ends the wait, answering its id; other controls do not.
    void WinControl(short id, e_win_type type, s_ctlinfo* info) override;
    // The close box ends the wait without a button; the object stays its creator's.
    void WinClose() override;

    short AltNumber() const { return altNumber; }

protected:
    short altNumber;  // from a process-wide counter, for traces
    short altPressed; // the push button that ended the wait, 0 for none
};
