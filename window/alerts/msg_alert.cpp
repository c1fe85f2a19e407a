/*
 * Builds a standard alert, waits for an answer and returns it as an eMsgReturn. MsgAlert creates
 * the window, sizes it for the message, centres it, fills in texts and buttons, then blocks. A
 * pressed button reaches MsgPress through WinControl or WinClose, or directly when nobody can
 * answer; it turns the button's label into msgResult and destroys the window. MsgAlert reads that
 * result before it deletes the object. Labels link the two tables, so a text in buttonSets needs
 * its match in labels.
 */
#include "window/alerts/msg_alert.h"

#include <cstdarg>
#include <cstring>

#include "foundation/strings/str_format.h"
#include "graphics/draw/win_tool.h"
#include "window/toolkit/xvt.h"

namespace {

enum : short {
    alertResource = 1703,
    ctlIcon = 1,
    ctlMessage = 2,
    ctlFirstButton = 3,
    // A message above this many characters gets the taller window.
    longMessage = 180,
};

// Room for the formatted message, its terminator included.
constexpr size_t messageRoom = 1012;

struct ButtonSet {
    eMsgButton set;
    // The labels of buttons 3, 4 and 5; null hides the button.
    const char* labels[3];
    // Upper limit for the default button; it equals the number of labels that aren't null, which
    // come first.
    short count;
    // Buttons 4 and 5 exchange their places, so that "Cancel" comes last.
    bool swapped;
};

const ButtonSet buttonSets[] = {
    {eMsgButtonAbortRetryIgnore, {"Abort", "Retry", "Ignore"}, 3, false},
    {eMsgButtonOk, {"OK", nullptr, nullptr}, 1, false},
    {eMsgButtonOkCancel, {"OK", "Cancel", nullptr}, 2, false},
    {eMsgButtonRetryCancel, {"Retry", "Cancel", nullptr}, 2, false},
    {eMsgButtonYesNo, {"Yes", "No", nullptr}, 2, false},
    {eMsgButtonYesNoCancel, {"Yes", "Cancel", "No"}, 3, true},
    {eMsgButtonContinueQuietCancel, {"Continue", "Cancel", "Quiet"}, 3, true},
};

// An unknown set gives null, so MsgAlert leaves the buttons as they are, marks no default and
// takes button 3 when nobody can answer.
const ButtonSet* buttonSetOf(eMsgButton set) {
    for (const ButtonSet& entry : buttonSets)
        if (entry.set == set)
            return &entry;
    return nullptr;
}

struct Label {
    const char* text;
    eMsgReturn result;
};

const Label labels[] = {
    {"Abort", eMsgReturnAbort},   {"Cancel", eMsgReturnCancel},
    {"Ignore", eMsgReturnIgnore}, {"No", eMsgReturnNo},
    {"OK", eMsgReturnOk},         {"Retry", eMsgReturnRetry},
    {"Yes", eMsgReturnYes},       {"Continue", eMsgReturnContinue},
    {"Quiet", eMsgReturnQuiet},
};

short iconOf(eMsgIcon icon) {
    switch (icon) {
    case eMsgIconNote:
        return 1001;
    case eMsgIconInformation:
        return 1000;
    case eMsgIconError:
        return 1003;
    case eMsgIconWarning:
        return 1002;
    }
    // Any other value gives 0, for which WinUpdate draws no icon.
    return 0;
}

// A quarter taller: bottom += (bottom - top) / 4.
void growQuarter(LRCT* r) {
    // Whole-number division drops the rest: top 10 and bottom 60 give bottom 72.
    r->bottom += (r->bottom - r->top) / 4;
}

// The client area and the message a quarter taller. The client area is moved in screen
// coordinates, which WinMove takes for a top-level window.
void growForLongMessage(MsgAlertObj* alert) {
    LRCT local;
    LRCT screen;
    alert->WinRectClientGet(&local);
    if (alert->WinTranslateRect(nullptr, &screen, local)) {
        growQuarter(&screen);
        alert->WinMove(&screen);
    }
    LRCT message;
    alert->CtlRectOuterGet(ctlMessage, &message);
    growQuarter(&message);
    alert->CtlMove(ctlMessage, &message);
}

void buttonsSet(MsgAlertObj* alert, const ButtonSet* set) {
    if (!set)
        return;
    for (short i = 0; i < 3; ++i) {
        const short id = static_cast<short>(ctlFirstButton + i);
        if (set->labels[i])
            alert->CtlTitleSet(id, "%s", set->labels[i]);
        else
            alert->CtlHide(id);
    }
    // Both places are read before either button moves, because after the first move buttons 4 and
    // 5 share one place. Only positions change, so in the set of "Yes", "No" and "Cancel" default
    // button 2 still means "Cancel".
    if (set->swapped) {
        LRCT fourth;
        LRCT fifth;
        alert->CtlRectOuterGet(ctlFirstButton + 1, &fourth);
        alert->CtlRectOuterGet(ctlFirstButton + 2, &fifth);
        alert->CtlMove(ctlFirstButton + 1, &fifth);
        alert->CtlMove(ctlFirstButton + 2, &fourth);
    }
}

} // namespace

eMsgReturn MsgReturnOfLabel(const char* label) {
    if (label)
        for (const Label& entry : labels)
            if (strcmp(entry.text, label) == 0)
                return entry.result;
    return eMsgReturnAbort;
}

MsgAlertObj::MsgAlertObj(short icon)
    : WinWindow(nullptr, nullptr, eWinLayerModal, eWinStyleHintNormal, eWinNavigateFull),
      msgIcon(icon), msgResult(eMsgReturnNotShown) {}

MsgAlertObj::~MsgAlertObj() = default;

void MsgAlertObj::MsgPress(short id) {
    // Room for a label of 1024 characters; a longer one is no label of the set anyway.
    char label[1025];
    CtlTitleGet(id, label, 1024);
    label[1024] = '\0';
    // The label has to be read and the result stored before WinDestroy, since the control goes
    // with the window and the wait ends.
    msgResult = MsgReturnOfLabel(label);
    WinDestroy();
}

void MsgAlertObj::WinUpdate(LRCT* rect) {
    WinRectClear(rect, WinColorSystemBack);
    if (!msgIcon)
        return;
    LRCT place;
    CtlRectOuterGet(ctlIcon, &place);
    WinDrawIcon(LPNT{place.top, place.left}, msgIcon);
}

void MsgAlertObj::WinControl(short id, e_win_type type, s_ctlinfo*) {
    if (type == WC_PUSHBUTTON)
        MsgPress(id);
}

// With "Retry" and "Cancel" this presses button 4, with "OK" alone button 3. "Yes" and "No" are
// two buttons without a "Cancel", so closing does nothing.
void MsgAlertObj::WinClose() {
    short only = 0;
    short shown = 0;
    char label[1025];
    for (short id = ctlFirstButton; id < ctlFirstButton + 3; ++id) {
        if (!CtlIsVisible(id))
            continue;
        ++shown;
        only = id;
        CtlTitleGet(id, label, 1024);
        label[1024] = '\0';
        if (strcmp(label, "Cancel") == 0) {
            MsgPress(id);
            return;
        }
    }
    if (shown == 1)
        MsgPress(only);
}

eMsgReturn MsgAlert(eMsgIcon icon, eMsgButton buttons, short defaultButton, const char* title,
                    const char* format, ...) {
    MsgAlertObj* alert = new MsgAlertObj(iconOf(icon));
    if (alert->WinCreateRes(alertResource) != eWinWindowCreated) {
        delete alert;
        return eMsgReturnNotShown;
    }

    char message[messageRoom] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        Strvsnprintf(message, sizeof message, format, args);
        va_end(args);
    }
    // A message of 180 characters keeps the normal size, one of 181 grows it. This comes before
    // WinPosition so that the centring works with the final height.
    if (strlen(message) > longMessage)
        growForLongMessage(alert);
    alert->WinPosition(eWinPosContainScreen, 0, eWinPosCenter, 0, eWinPosCenter, 0, eWinPosCenter,
                       0, eWinPosCenter, 0);

    alert->WinTitleSet("%s", title ? title : "");
    alert->CtlTitleSet(ctlMessage, "%s", message);
    // Control 1 only lends its rectangle; WinUpdate draws the icon there itself.
    alert->CtlHide(ctlIcon);
    const ButtonSet* set = buttonSetOf(buttons);
    buttonsSet(alert, set);

    const short count = set ? set->count : 0;
    // Limits the default to the set's size: with "OK" and "Cancel", 5 becomes 2 and so control 4,
    // while 0 or -1 stays and picks no default.
    const short chosen = defaultButton < count ? defaultButton : count;
    if (chosen > 0)
        alert->CtlFrontSet(static_cast<short>(ctlFirstButton + chosen - 1));

    // With nobody to answer, the default button (else the first) answers.
    const auto answer = static_cast<short>(ctlFirstButton + (chosen > 0 ? chosen - 1 : 0));
    char label[1025];
    alert->CtlTitleGet(answer, label, 1024);
    label[1024] = '\0';
    if (xvt_app_unattended_answer("alert", title, message, label)) {
        alert->MsgPress(answer);
    } else {
        alert->WinFront();
        alert->WinShow();
        alert->WinModalWait();
    }
    const eMsgReturn result = alert->MsgResult();
    delete alert;
    return result;
}
