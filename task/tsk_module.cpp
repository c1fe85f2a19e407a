/*
 * Gives each module object its place in the module list and the default behaviour that a library's
 * derived class overrides. The constructor joins the list and reports the connection through its
 * result; the destructor takes the module out of the framework's records again. The phases and the
 * quit query answer 1 by default, so a module that overrides none of them passes start-up and lets
 * a quit go ahead. The library handle and resource context are only stored here, for the framework
 * to set and read.
 */
#include "task/tsk_module.h"

#include <cstdlib>

#include "foundation/debug/dbg_trace.h"
#include "foundation/paths/file_path.h"
#include "foundation/strings/str.h"
#include "task/mru/mru.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main_p.h"
#include "task/window/tsk_window.h"

TskVezoModule::TskVezoModule(eTskVezoModule& result, const char* name, short awaken,
                             short userVisible)
    : name(StrNew(name ? name : "")), fileName(nullptr), initSuccessful(0),
      userVisible(userVisible), awaken(awaken), libraryHandle(0), resources(nullptr) {
    // Outside start-up and shutdown there is no list to join.
    if (DoubleList* list = TskModuleList())
        list->AttachAtTail(this);
    DbgTrace("Tsk", "Constructor: %s", this->name ? this->name : "");
    // Set before the derived constructor's body runs, so it vouches for this base part only.
    result = eTskVezoModuleConnected;
}

// The derived part is already gone here and a virtual call would reach only this class's versions,
// so the active module is forgotten without being suspended.
TskVezoModule::~TskVezoModule() {
    DbgTrace("Tsk", "Destructor: %s", name ? name : "");
    // Nothing the framework keeps may point at a module that is gone.
    TskActiveModuleForget(this);
    free(name);
    name = nullptr;
    if (DoubleList* list = TskModuleList())
        if (LinkNext())
            list->Detach(this);
}

uintptr_t TskVezoModule::TskHandleGet() {
    return libraryHandle;
}

void TskVezoModule::TskHandleSet(uintptr_t handle) {
    libraryHandle = handle;
}

void* TskVezoModule::TskResourcesGet() {
    return resources;
}

void TskVezoModule::TskResourcesSet(void* context) {
    resources = context;
}

short TskVezoModule::TskInit1() {
    return 1;
}

short TskVezoModule::TskInit2() {
    return 1;
}

short TskVezoModule::TskInit3() {
    return 1;
}

short TskVezoModule::TskInit4() {
    return 1;
}

void TskVezoModule::TskInitFile(FilePath*) {}

void TskVezoModule::TskVezoSuspend() {}

void TskVezoModule::TskVezoResume() {}

void TskVezoModule::TskSuspend() {}

void TskVezoModule::TskResume() {}

short TskVezoModule::TskQuitRequest() {
    return 1;
}

void TskVezoModule::TskQuitDo() {}

void TskVezoModule::TskWakeUp() {}

short TskVezoModule::TskErrHandler() {
    return 0;
}

void TskVezoModule::TskMenuHit(short, short, short, FilePath*) {}

// The recently used list belongs to the task window; with no task window there is no list.
void TskVezoModule::TskMenuMru(FilePath* file) {
    // Null until the task window's constructor has returned, and again once TskWindowEnd starts
    // deleting it; a file reported then is dropped silently.
    TskWindow* task = TskWindowGet();
    if (!task || !task->TskMruGet() || !file)
        return;
    task->TskMruGet()->MruAdd(file->FileDisplayGet(0), 0, 0);
}

char* TskVezoModule::TskVezoName() {
    return name;
}

char* TskVezoModule::TskFileName() {
    return fileName;
}

short TskVezoModule::TskInitSuccessful() {
    return initSuccessful;
}

short TskVezoModule::TskUserVisible() {
    return userVisible;
}

short TskVezoModule::TskAwaken() {
    return awaken;
}
