// The task kernel's state shared with the rest of the framework: the active module, the
// suspended flag, the hand-over of files to the modules, and the boundary around every call the
// framework makes into a module.
#pragma once

#include <exception>

#include "task/tsk_module.h"

class FilePath;

// The module that owns the focused document window. Switching to another module suspends the
// old one ("Vezo Suspending: %s") and resumes the new one ("Vezo Resuming: %s"); switching to
// the active module does nothing; null makes no module active.
void TskActiveModuleSet(TskVezoModule* module);
TskVezoModule* TskActiveModuleGet();
// Forgets the module if it is the active one, without calling it (it is being destroyed).
void TskActiveModuleForget(TskVezoModule* module);

// Carries out an approved quit (the shutdown of TskExit) unless a call into a module runs now;
// 1 when the program was shut down. The idle pass calls it, so that a quit approved anywhere (a
// timer's expiry, an event a module dispatched itself) takes effect once the module's code has
// returned.
short TskQuitCarryOut();

// Set and cleared by the native hook as the application leaves and regains the foreground.
void TskSuspendedSet(short suspended);

// Hands one file to every initialised module, in list order.
void TskFileHandOver(FilePath* file);

// Shows a titled message to the user in the framework's alert, with the error icon and one OK
// button, which is the default button when `defaultButton` is 1 (none when 0). The text is shown
// verbatim. When the alert cannot be made, the toolkit's own error box shows it instead.
void TskMessageBox(const char* title, const char* text, short defaultButton);

// Reports an exception that escaped a module's operation, naming the module (or the file of a
// library whose entry failed) and the operation.
void TskModuleFault(const char* module, const char* operation, const char* what);

// The name a fault report gives: the module's own; for no module, the module whose library holds
// `code` (an address of the object's class, see TskModuleOfCode), else "System Services".
const char* TskModuleNameFor(TskVezoModule* module, const void* code = nullptr);

// The virtual table of a polymorphic object: it lies in the library that defines the object's
// class, which is how an object is traced back to its module.
inline const void* TskCodeOf(const void* object) {
    return object ? *static_cast<const void* const*>(object) : nullptr;
}

// The calls into modules running now; they nest (a module's handler dispatches an event, say).
extern int tskModuleCalls;

// Marks module code as running for as long as it lives. While any runs, an approved quit waits,
// so that no module is unloaded under its own code. Inline: every event passes here three times.
class TskModuleCallScope {
public:
    TskModuleCallScope() { ++tskModuleCalls; }
    ~TskModuleCallScope() { --tskModuleCalls; }
    TskModuleCallScope(const TskModuleCallScope&) = delete;
    TskModuleCallScope& operator=(const TskModuleCallScope&) = delete;
};
// 1 while a call into a module runs.
short TskModuleCallRunning();

// 1 from the moment every module approved a quit until it is carried out.
extern short tskQuitApproved;
// What the end of every dispatched event does: an approved quit is carried out (TskExit) once no
// module code runs any more. Inline, as events come in floods and a quit is rare.
inline void TskQuitIfApproved() {
    if (tskQuitApproved)
        TskQuitCarryOut();
}

// The catching half of the boundary, for a caller that marks module code as running itself
// (TskModuleCallScope) around several calls.
template <typename Result, typename Name, typename Call>
Result TskFaultCatch(Name name, const char* operation, Result failed, Call call) {
    try {
        return call();
    } catch (const std::exception& error) {
        TskModuleFault(name(), operation, error.what());
    } catch (...) {
        TskModuleFault(name(), operation, nullptr);
    }
    return failed;
}

// The boundary around every call the framework makes into a module. An exception escaping the
// call is reported as "The Vezo Module %s failed in %s: %s", with the text `name()` gives and the
// operation, and turns into `failed`, so one faulty module never ends the whole program.
template <typename Result, typename Name, typename Call>
Result TskGuardedCall(Name name, const char* operation, Result failed, Call call) {
    TskModuleCallScope running;
    return TskFaultCatch(name, operation, failed, call);
}

// A call into the module (null: the framework itself, or the module whose library holds `code`).
template <typename Result, typename Call>
Result TskModuleCall(TskVezoModule* module, const char* operation, Result failed, Call call,
                     const void* code = nullptr) {
    return TskGuardedCall([&] { return TskModuleNameFor(module, code); }, operation, failed, call);
}

// The same for operations that return nothing: 1 when the call returned normally.
template <typename Call>
short TskModuleCallVoid(TskVezoModule* module, const char* operation, Call call,
                        const void* code = nullptr) {
    return TskModuleCall<short>(
        module, operation, 0,
        [&]() -> short {
            call();
            return 1;
        },
        code);
}

// Asks the module about its pending error (TskErrHandler) inside the module boundary; a handler
// that fails has not reported the error.
short TskErrHandlerCall(TskVezoModule* module);
