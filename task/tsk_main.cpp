#include "task/tsk_main.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "foundation/config/ini.h"
#include "foundation/config/ini_p.h"
#include "foundation/debug/dbg_log_p.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "foundation/profiler/prf.h"
#include "foundation/strings/str.h"
#include "foundation/strings/str_format.h"
#include "foundation/utilities/utl_system.h"
#include "graphics/dialogs/dlg_common.h"
#include "graphics/fonts/win_font.h"
#include "picture/clp_clipboard.h"
#include "picture/prt_control.h"
#include "task/hook/tsk_hook.h"
#include "task/notify/not_notify.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main_p.h"
#include "task/tsk_resources.h"
#include "task/window/tsk_window.h"
#include "window/alerts/msg_alert.h"
#include "window/layers/win_layers.h"
#include "window/menus/men_menu.h"
#include "window/progress/utl_progress.h"
#include "window/toolkit/xvt.h"
#include "window/win_window.h"

namespace {

short suspended = 0;
TskVezoModule* activeModule = nullptr;

// The managers start in this order and stop in the reverse one: directories, configuration
// files, debug trace window, strings, menus, printing, window fonts, common dialogs,
// notifications, timers, profiler, clipboard.
void managersInit() {
    DirInit();
    IniInit();
    DbgInit();
    StrInit();
    MenInit();
    PrtInit();
    WinFontInit();
    DlgInit();
    NotInit();
    TmrInit();
    PrfInit();
    ClpInit();
}

void managersExit() {
    ClpExit();
    PrfExit();
    TmrExit();
    NotExit();
    DlgExit();
    WinFontExit();
    PrtExit();
    MenExit();
    StrExit();
    DbgExit();
    IniExit();
    DirExit();
}

// A configuration file that is no regular file (a FIFO, say) is never opened, so it cannot block
// start-up; the user hears of it once.
void irregularFilesReport() {
    for (eIniFile file : {eIniFileSettings, eIniFileState})
        if (IniFileIrregular(file))
            TskError("The configuration file %s is not a regular file: it is left alone",
                     IniFilePath(file)->FileStringGet());
}

// The command line goes to the task window's native window as a copy-data message, as another
// instance of the program would send it.
void commandLineHandOver() {
    // Every module has been through its phases: the task menu lists its tools from now on, so
    // the bar keeps its shape when the user first opens one of its menus.
    if (TskWindow* window = TskWindowGet())
        window->TskMenuPrepare();
    const char* text =
        reinterpret_cast<const char*>(xvt_vobj_get_attr(NULL_WIN, ATTR_APP_CMD_LINE));
    NM_COPYDATASTRUCT data;
    data.id = TskCopyDataCommandLine;
    data.size = text ? static_cast<uint32_t>(strlen(text) + 1) : 0;
    data.data = text;
    WINDOW task = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    xvt_native_send(xvt_native_handle(task), NM_COPYDATA, 0,
                    reinterpret_cast<unsigned long>(&data));
}

} // namespace

int tskModuleCalls = 0;
short tskQuitApproved = 0;

// Start-up, in this order: the managers; the module list; the framework's own resources; the
// native hook; window layering; the task menu and window; the splash box; the tool folder; the
// modules; phases 1 to 4; the command line; the awakening.
void TskInit() {
    managersInit();
    TskModuleListCreate();
    TskResContextCreate(nullptr);
    irregularFilesReport();
    TskHooksInstall();
    WinLayeringStart();
    TskWindowStart();
    UtlSplashOpen("");
    UtlSoundPlay("startup.wav");

    DirPath folder;
    if (TskToolFolderFind(&folder) && TskModulesLoad(&folder)) {
        TskPhasesRun();
        UtlProgressOpen("Loading Files ...");
        commandLineHandOver();
        UtlProgressClose();
        TskModulesWakeUp();
    }
    // A folder that is missing or holds no module ends start-up here.
    UtlProgressClose();
    // Start-up is the first event of the program: a quit approved during it takes effect now.
    TskExit();
}

short TskExitVezoQuery() {
    tskQuitApproved = 0;
    // Before start-up and after shutdown there is nothing to end.
    DoubleList* list = TskModuleList();
    if (!list)
        return 0;
    list->Reset();
    while (DoubleListElement* element = list->Next()) {
        TskVezoModule* module = static_cast<TskVezoModule*>(element);
        if (module->TskInitSuccessful() == 1) {
            DbgTrace("Tsk", "Quit Query: %s", module->TskVezoName());
            // A module that fails while asked has not agreed.
            short agreed = TskModuleCall<short>(module, "TskQuitRequest", 0,
                                                [&] { return module->TskQuitRequest(); });
            if (!agreed)
                return 0;
        }
        list->GoTo(module);
    }
    tskQuitApproved = 1;
    return 1;
}

// Shutdown, in this order: every initialised module's TskQuitDo; the pending window deletions;
// every module unloaded; the task window's position saved and the window destroyed; window
// layering ended; the native hook removed; the framework's resources and the module list; the
// managers in the reverse order of their start; the toolkit application ended.
void TskExit() {
    TskQuitCarryOut();
}

short TskQuitCarryOut() {
    // Never while a module's code is on the stack: the module would be unloaded under it. The
    // approval stays for the end of the outermost event or the next idle pass.
    if (!tskQuitApproved || TskModuleCallRunning())
        return 0;
    tskQuitApproved = 0;

    if (DoubleList* list = TskModuleList()) {
        list->Reset();
        while (DoubleListElement* element = list->Next()) {
            TskVezoModule* module = static_cast<TskVezoModule*>(element);
            if (module->TskInitSuccessful() == 1) {
                DbgTrace("Tsk", "Quit Do: %s", module->TskVezoName());
                TskModuleCallVoid(module, "TskQuitDo", [&] { module->TskQuitDo(); });
            }
            list->GoTo(module);
        }
    }
    WinDelayedDeleteSweep();
    TskModulesUnload();
    TskWindowEnd();

    DbgTrace("Tsk", "Exiting Window Layering");
    WinLayeringEnd();
    DbgTrace("Tsk", "Exiting OS Event Capture");
    TskHooksRemove();
    DbgTrace("Tsk", "Unloading System Services Resources");
    TskResContextRelease(nullptr);
    TskModuleListDestroy();
    // A module that asked again while it was told to quit changes nothing now.
    tskQuitApproved = 0;
    DbgTrace("Tsk", "Exiting Managers");
    managersExit();

    xvt_app_destroy();
    return 1;
}

short TskLayer(TskVezoModule** module) {
    if (!module)
        return 0;
    DoubleList* list = TskModuleList();
    DoubleListElement* next = nullptr;
    if (list) {
        if (*module) {
            list->GoTo(*module);
        } else {
            list->Reset();
        }
        next = list->Next();
    }
    *module = static_cast<TskVezoModule*>(next);
    return next ? 1 : 0;
}

short TskIsSuspended() {
    return suspended;
}

void TskSuspendedSet(short value) {
    suspended = value;
}

void TskError(const char* format, ...) {
    char text[1024] = "";
    va_list args;
    va_start(args, format);
    if (format)
        Strvsnprintf(text, sizeof text, format, args);
    va_end(args);
    DbgTrace("Tsk", "%s", text);
    TskMessageBox("System Error", text, 1);
}

void TskFatal(const char* format, ...) {
    char text[1024] = "";
    va_list args;
    va_start(args, format);
    if (format)
        Strvsnprintf(text, sizeof text, format, args);
    va_end(args);
    xvt_dm_post_fatal_exit(text);
}

HINSTANCE TskVezoHandleGet(const char* name) {
    DoubleList* list = TskModuleList();
    if (!list || !name)
        return nullptr;
    list->Reset();
    while (DoubleListElement* element = list->Next()) {
        TskVezoModule* module = static_cast<TskVezoModule*>(element);
        const char* moduleName = module->TskVezoName();
        if (module->TskInitSuccessful() == 1 && moduleName && strcmp(moduleName, name) == 0)
            return reinterpret_cast<HINSTANCE>(module->TskHandleGet());
    }
    return nullptr;
}

void* TskVezoConnect(HINSTANCE library, const char* moduleName, const char* functionName) {
    if (!moduleName)
        moduleName = "";
    if (!functionName)
        functionName = "";
    if (!library) {
        TskError("DLL Failure: Couldn't find Vezo Module '%s'", moduleName);
        return nullptr;
    }
    char exported[128];
    Strsnprintf(exported, sizeof exported, "%s", functionName);
    void* function = dlsym(library, exported);
    if (!function)
        TskError("DLL Failure: Couldn't find function '%s' in Vezo Module '%s'", exported,
                 moduleName);
    return function;
}

void TskActiveModuleSet(TskVezoModule* module) {
    if (module == activeModule)
        return;
    if (activeModule) {
        TskVezoModule* old = activeModule;
        DbgTrace("Tsk", "Vezo Suspending: %s", old->TskVezoName());
        TskModuleCallVoid(old, "TskVezoSuspend", [&] { old->TskVezoSuspend(); });
    }
    activeModule = module;
    if (module) {
        DbgTrace("Tsk", "Vezo Resuming: %s", module->TskVezoName());
        TskModuleCallVoid(module, "TskVezoResume", [&] { module->TskVezoResume(); });
    }
}

TskVezoModule* TskActiveModuleGet() {
    return activeModule;
}

void TskActiveModuleForget(TskVezoModule* module) {
    if (activeModule == module)
        activeModule = nullptr;
}

void TskFileHandOver(FilePath* file) {
    DoubleList* list = TskModuleList();
    if (!list || !file)
        return;
    if (TskWindow* task = TskWindowGet())
        task->WinFront();
    list->Reset();
    while (DoubleListElement* element = list->Next()) {
        TskVezoModule* module = static_cast<TskVezoModule*>(element);
        if (module->TskInitSuccessful() == 1)
            TskModuleCallVoid(module, "TskInitFile", [&] { module->TskInitFile(file); });
        list->GoTo(module);
    }
}

void TskMessageBox(const char* title, const char* text, short defaultButton) {
    // The text goes as an argument, never as a format: it is shown verbatim.
    if (MsgAlert(eMsgIconError, eMsgButtonOk, defaultButton, title, "%s", text ? text : "") !=
        eMsgReturnNotShown)
        return;
    // Without the framework's resources or a toolkit application the alert cannot be made; the
    // toolkit's own box, which has a text only, still tells the user, the title in front.
    std::string message = std::string(title ? title : "") + ": " + (text ? text : "");
    xvt_dm_post_error(message.c_str());
}

void TskModuleFault(const char* module, const char* operation, const char* what) {
    TskError("The Vezo Module %s failed in %s: %s", module ? module : "", operation,
             what ? what : "unknown exception");
}

const char* TskModuleNameFor(TskVezoModule* module, const void* code) {
    if (!module)
        module = TskModuleOfCode(code);
    if (!module)
        return "System Services";
    const char* name = module->TskVezoName();
    return name ? name : "";
}

short TskErrHandlerCall(TskVezoModule* module) {
    return TskModuleCall<short>(module, "TskErrHandler", 0,
                                [&] { return module->TskErrHandler(); });
}

short TskModuleCallRunning() {
    return tskModuleCalls > 0 ? 1 : 0;
}
