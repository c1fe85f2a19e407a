/*
 * Runs a modal question in a window built from a resource that the caller names. AltCreate has to
 * succeed first, then AltTitle and AltModify fill in the texts, and AltWait shows the window and
 * blocks. While it blocks, WinControl stores the pressed button in altPressed and hides the
 * window, and AltWait returns that value. Hiding instead of destroying keeps the controls for
 * another wait.
 */
#include "window/alerts/alt_alert.h"

#include <cstdarg>
#include <string>

#include "foundation/debug/dbg_trace.h"
#include "foundation/strings/str_format.h"
#include "window/toolkit/xvt.h"

namespace {

// Every alert takes the next number, so trace lines tell them apart.
short alertCounter = 0;

enum : short { lastControlId = 255 };

} // namespace

AltAlert::AltAlert(TskVezoModule* module)
    : WinWindow(module, nullptr, eWinLayerModal, eWinStyleHintNormal, eWinNavigateFull),
      altNumber(alertCounter++), altPressed(0) {
    DbgTrace("Alt", "Constructor(%d)", altNumber);
}

AltAlert::~AltAlert() {
    DbgTrace("Alt", "Destructor(%d)", altNumber);
}

short AltAlert::AltCreate(short id) {
    DbgTrace("Alt", "Create(%d): %d", altNumber, id);
    if (WinCreateRes(id) != eWinWindowCreated) {
        DbgTrace("Alt", "... couldn't create");
        return 0;
    }
    return 1;
}

void AltAlert::AltTitle(const char* format, ...) {
    char text[1024] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        Strvsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    // The finished text goes through "%s", so a percent sign in it isn't read as a format again.
    WinTitleSet("%s", text);
}

void AltAlert::AltModify(short control, const char* format, ...) {
    char text[1024] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        Strvsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    CtlTitleSet(control, "%s", text);
}

short AltAlert::AltWait() {
    DbgTrace("Alt", "Modal Wait(%d)", altNumber);
    // Clears the button of an earlier wait; otherwise closing the window by its close box would
    // return that old id.
    altPressed = 0;
    WinPosition(eWinPosContainScreen, 0, eWinPosCenter, 0, eWinPosCenter, 0, eWinPosCenter, 0,
                eWinPosCenter, 0);
    WinFront();
    WinShow();
    // With nobody to answer, the button that has the default look answers, or else the first
    // push button that could be pressed, as if pressed: the window hides. The window's texts
    // tell what it asked.
    short answer = winNavDefault;
    std::string texts;
    char buffer[1025];
    for (short id = 1; id <= lastControlId; ++id) {
        if (!CtlExists(id) || !CtlIsVisible(id))
            continue;
        // A nonzero default skips this search. Without one, if button 3 is disabled and button 4
        // enabled, 4 answers.
        if (!answer && CtlType(id) == WC_PUSHBUTTON && CtlIsEnabled(id))
            answer = id;
        if (CtlType(id) == WC_TEXT)
            texts += std::string(texts.empty() ? "" : " | ") + CtlTitleGet(id, buffer, 1024);
    }
    char title[1024];
    // The loop may have left another control's text in buffer, so the answer's label is read
    // afresh.
    if (answer)
        CtlTitleGet(answer, buffer, 1024);
    if (xvt_app_unattended_answer("alert", WinTitleGet(title, sizeof title), texts.c_str(),
                                  answer ? buffer : "nothing")) {
        WinHide();
        return answer;
    }
    WinModalWait();
    return altPressed;
}

void AltAlert::WinControl(short id, e_win_type type, s_ctlinfo*) {
    DbgTrace("Alt", "Control(%d): %d", altNumber, id);
    if (type != WC_PUSHBUTTON)
        return;
    altPressed = id;
    WinHide();
}

void AltAlert::WinClose() {
    WinHide();
}
