// The identity of a Vezo Module: the object a module library's entry constructs, through which
// the framework drives the module (phases, files, quit, awakening) and which every window, menu,
// picture and error of the module names as its owner. A null module means the framework itself.
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"

class FilePath;

// The connection result of a module's entry. The framework presets it to
// eTskVezoModuleUnconnected; the module's constructor sets it to eTskVezoModuleConnected.
enum eTskVezoModule { eTskVezoModuleConnected = 0, eTskVezoModuleUnconnected = 1 };

// Every module object is an element of the module list, in construction (load) order.
//
// Module libraries are built against this class's layout and virtual table: no field and no
// virtual operation is ever added, removed or reordered.
class TskVezoModule : public DoubleListElement {
public:
    // Copies the name, attaches the module at the tail of the module list and sets result to
    // eTskVezoModuleConnected. Awaken modules are woken at the end of start-up; user-visible
    // modules are listed in the task window's tool menu.
    TskVezoModule(eTskVezoModule& result, const char* name, short awaken, short userVisible);
    // Detaches the module from the module list.
    ~TskVezoModule() override;

    // The loaded library of the module (set by the framework right after the entry returned).
    virtual uintptr_t TskHandleGet();
    virtual void TskHandleSet(uintptr_t handle);
    // The module's resource context (set by the framework when the module is loaded).
    virtual void* TskResourcesGet();
    virtual void TskResourcesSet(void* resources);
    // The four initialisation phases; 0 excludes the module from everything that follows.
    virtual short TskInit1();
    virtual short TskInit2();
    virtual short TskInit3();
    virtual short TskInit4();
    // Once per file named on the command line or dropped on a window; every module sees every
    // file and decides itself whether it is meant.
    virtual void TskInitFile(FilePath* file);
    // The module stops or starts being the active module.
    virtual void TskVezoSuspend();
    virtual void TskVezoResume();
    // The application goes to the background or comes back to the foreground.
    virtual void TskSuspend();
    virtual void TskResume();
    // The quit query: 0 refuses the quit.
    virtual short TskQuitRequest();
    // An approved quit, before the module is unloaded.
    virtual void TskQuitDo();
    // The end of start-up (awaken modules) and the task window's tool menu.
    virtual void TskWakeUp();
    // Asked first about an error of this module; nonzero when the module reported it itself.
    virtual short TskErrHandler();
    // Task-window menu commands forwarded to the module named "Drawing".
    virtual void TskMenuHit(short tag, short shift, short control, FilePath* file);
    // Called by the module after opening or saving a file.
    virtual void TskMenuMru(FilePath* file);
    virtual char* TskVezoName();
    virtual char* TskFileName();
    virtual short TskInitSuccessful();
    virtual short TskUserVisible();
    virtual short TskAwaken();

    // The framework's bookkeeping of the phases: the flag only ever goes from 1 to 0 after the
    // module was loaded.
    void TskInitSuccessfulSet(short successful) { initSuccessful = successful; }

    TskVezoModule(const TskVezoModule&) = delete;
    TskVezoModule& operator=(const TskVezoModule&) = delete;

protected:
    char* name;
    // Owned by the derived module; the base class starts it as null and never sets it.
    char* fileName;
    short initSuccessful;
    short userVisible;
    short awaken;
    uintptr_t libraryHandle;
    void* resources;
};

// The entry every module library exports. The framework finds it by the compiler's decorated
// name of exactly this declaration, so a library built against another declaration is refused
// as incompatible. The entry constructs the module object and stores it in *module; the third
// argument carries no value.
void TskVezoMain(eTskVezoModule& result, TskVezoModule** module, char);
