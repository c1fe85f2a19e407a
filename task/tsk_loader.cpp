#include "task/tsk_loader_p.h"

#include <dlfcn.h>

#include <string>
#include <vector>

#include "foundation/config/ini.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/errors/err.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/paths/file_path.h"
#include "foundation/strings/str_format.h"
#include "task/notify/not_notify_p.h"
#include "task/timers/tmr_timer_p.h"
#include "task/tsk_main.h"
#include "task/tsk_main_p.h"
#include "task/tsk_resources.h"
#include "window/layers/win_layers.h"
#include "window/progress/utl_progress.h"
#include "window/win_window.h"

namespace {

// The decorated name of the module entry's declaration on this compiler.
const char* const entrySymbol = "_Z11TskVezoMainR14eTskVezoModulePP13TskVezoModulec";

typedef void (*TskVezoMainEntry)(eTskVezoModule& result, TskVezoModule** module, char);

DoubleList* moduleList = nullptr;

// The loaded object holding the address: the dynamic loader's own record of it, found in its
// sorted table of mappings; null for an address outside every library (the heap, the stack).
const void* mappingOf(const void* address) {
    dl_find_object found;
    return address && _dl_find_object(const_cast<void*>(address), &found) == 0
               ? static_cast<const void*>(found.dlfo_link_map)
               : nullptr;
}

// Where a module library is mapped: the mapping of its entry.
const void* libraryMapping(void* library) {
    return library ? mappingOf(dlsym(library, entrySymbol)) : nullptr;
}

// The address range a library is mapped at, from its first segment to the end of its last (the
// loader keeps the gaps between them for the library). Asking whether an address lies in the
// library is then two comparisons.
class LibraryExtent {
public:
    // The range of the library that holds its module entry; none for no library.
    explicit LibraryExtent(void* library) {
        dl_find_object found;
        void* entry = library ? dlsym(library, entrySymbol) : nullptr;
        if (entry && _dl_find_object(entry, &found) == 0) {
            start = reinterpret_cast<uintptr_t>(found.dlfo_map_start);
            end = reinterpret_cast<uintptr_t>(found.dlfo_map_end);
        }
    }
    bool empty() const { return start == end; }
    bool holds(const void* address) const {
        const uintptr_t at = reinterpret_cast<uintptr_t>(address);
        return at >= start && at < end;
    }

private:
    uintptr_t start = 0;
    uintptr_t end = 0;
};

// What a released library leaves behind. The objects its modules made that outlive them point
// into its code (their virtual tables) or at the module objects; every one goes before the
// library is released, or it would be called into unmapped code later.
struct Leftovers {
    // The module objects of the library, already destroyed: compared, never followed.
    std::vector<uintptr_t> modules;
    LibraryExtent library;

    bool ownedModule(TskVezoModule* module) const {
        for (uintptr_t made : modules)
            if (made == reinterpret_cast<uintptr_t>(module))
                return true;
        return false;
    }
    // An object of a class the library defines. One that lies inside the library itself (a
    // static object) is left to the library's own release.
    bool madeHere(const void* object) const {
        return library.holds(TskCodeOf(object)) && !staticHere(object);
    }
    bool staticHere(const void* object) const { return library.holds(object); }
};

// The first window of a layer tree, parents before their children, that belongs to the
// library's modules.
WinWindow* leftoverWindow(DoubleList* siblings, const Leftovers& left) {
    for (DoubleListElement* element = siblings->First(); element;
         element = element == siblings->Last() ? nullptr : element->LinkNext()) {
        WinWindow* window = static_cast<WinWindow*>(static_cast<TreeElement*>(element));
        if ((left.ownedModule(window->WinModule()) && !left.staticHere(window)) ||
            left.madeHere(window))
            return window;
        if (WinWindow* child = leftoverWindow(window->ChildList(), left))
            return child;
    }
    return nullptr;
}

bool callbackMadeHere(NotCallback callback, const void* library) {
    return static_cast<const LibraryExtent*>(library)->holds(
        reinterpret_cast<const void*>(callback));
}

// Destroys the windows (with their children and menus) and the timers the library's modules
// left, takes its callbacks off every notifier and forgets its modules' pending error.
void leftoversRemove(const Leftovers& left) {
    if (left.library.empty())
        return;
    for (int layer = eWinLayerModal; layer <= eWinLayerDocument; ++layer) {
        Tree* tree = WinLayerList(static_cast<eWinLayer>(layer));
        // Deleting a window changes the tree: every deletion starts the walk again.
        while (WinWindow* window = tree ? leftoverWindow(tree->RootList(), left) : nullptr)
            delete window;
    }
    while (TmrTimer* timer = TmrTimerFind([&](TmrTimer* t) { return left.madeHere(t); }))
        delete timer;
    NotCallbacksRemove(callbackMadeHere, &left.library);
    TskVezoModule* module;
    int32_t number, location;
    intptr_t reference;
    if (ErrGet(module, number, location, reference) && left.ownedModule(module))
        ErrOverride(nullptr, number, location, reference);
}

// The alerts about the tool folder: a title and a text made from one path.
void folderAlert(const char* title, const char* format, const char* path) {
    char text[1024];
    Strsnprintf(text, sizeof text, format, path);
    TskMessageBox(title, text, 0);
}

// Every module attached to the list after `before` (all of them when `before` is null), which
// are the objects a library's entry constructed.
std::vector<TskVezoModule*> modulesAfter(DoubleListElement* before) {
    std::vector<TskVezoModule*> found;
    if (before)
        moduleList->GoTo(before);
    else
        moduleList->Reset();
    while (DoubleListElement* element = moduleList->Next())
        found.push_back(static_cast<TskVezoModule*>(element));
    return found;
}

// One pass of a phase over the initialised modules. The cursor goes back to the module after
// each call, since the module may walk the list itself.
void phaseRun(const char* operation, const char* progress, short (TskVezoModule::*phase)()) {
    moduleList->Reset();
    while (DoubleListElement* element = moduleList->Next()) {
        TskVezoModule* module = static_cast<TskVezoModule*>(element);
        if (module->TskInitSuccessful() == 1) {
            UtlProgressOpen(progress, module->TskVezoName());
            short result =
                TskModuleCall<short>(module, operation, 0, [&] { return (module->*phase)(); });
            module->TskInitSuccessfulSet(module->TskInitSuccessful() & result);
        }
        moduleList->GoTo(module);
    }
}

} // namespace

void TskModuleListCreate() {
    if (!moduleList)
        moduleList = new DoubleList();
}

void TskModuleListDestroy() {
    DoubleList* list = moduleList;
    // Module destructors see no list any more, so they do not detach from the dying list.
    moduleList = nullptr;
    delete list;
}

DoubleList* TskModuleList() {
    return moduleList;
}

short TskToolFolderGet(DirPath* folder, char* value, short capacity) {
    folder->DirInitExecutable();
    folder->DirStringSet("TOOLS");
    // A folder whose path does not fit is no folder: cut, it would name another one.
    return IniGetString(eIniFileSettings, "System", "ToolFolder", "", value, capacity) &&
                   !folder->DirStringSet(value)
               ? 0
               : 1;
}

short TskToolFolderFind(DirPath* folder) {
    char value[1024];
    if (!TskToolFolderGet(folder, value, sizeof value)) {
        folderAlert("Bad Directory", "There is no such 'ToolFolder' directory '%s'", value);
        return 0;
    }
    if (folder->DirExists())
        return 1;
    folderAlert("Bad Directory", "There is no such 'ToolFolder' directory '%s'",
                folder->DirDisplayGet());
    return 0;
}

short TskModulesLoad(DirPath* folder) {
    // The search yields the files in name order, which is the load order.
    FilePath* file = folder->DirFileFirst("*", "zkx");
    if (!file) {
        folderAlert("No Vezo Modules",
                    "There are no Vezo Modules in the 'ToolFolder' directory '%s'",
                    folder->DirStringGet());
        return 0;
    }
    while (file) {
        UtlProgressOpen("Loading %s", file->FileDisplayGet(1));
        TskModuleLoad(file);
        delete file;
        file = folder->DirFileNext();
    }
    return 1;
}

short TskModuleLoad(FilePath* file) {
    if (!moduleList)
        return 0;
    if (!file->FileStringFits()) {
        TskError("The Vezo Module %s was not loaded: its path is longer than %d characters",
                 file->FileFullNameGet(), DirPathSize - 1);
        return 0;
    }
    void* library = dlopen(file->FileStringGet(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        TskError("%s", reason ? reason : "The library could not be loaded.");
        return 0;
    }
    TskVezoMainEntry entry = reinterpret_cast<TskVezoMainEntry>(dlsym(library, entrySymbol));
    if (!entry) {
        TskError("Module %s is not compatible with this version.", file->FileFullNameGet());
        dlclose(library);
        return 0;
    }

    eTskVezoModule result = eTskVezoModuleUnconnected;
    TskVezoModule* module = nullptr;
    DoubleListElement* before = moduleList->Last();
    const std::string fileName = file->FileFullNameGet();
    const short returned = TskGuardedCall([&] { return fileName.c_str(); }, "TskVezoMain", short(0),
                                          [&]() -> short {
                                              entry(result, &module, 0);
                                              return 1;
                                          });
    if (!returned || result == eTskVezoModuleUnconnected || !module) {
        if (returned)
            TskError("The Vezo Module %s did not connect to the System Services", fileName.c_str());
        // Whatever the entry constructed goes, handed back or not: its code is about to be
        // unmapped.
        Leftovers left{{}, LibraryExtent(library)};
        for (TskVezoModule* made : modulesAfter(before)) {
            left.modules.push_back(reinterpret_cast<uintptr_t>(made));
            delete made;
        }
        leftoversRemove(left);
        dlclose(library);
        return 0;
    }

    module->TskHandleSet(reinterpret_cast<uintptr_t>(library));
    TskResContextCreate(module);
    module->TskInitSuccessfulSet(1);
    return 1;
}

void TskPhasesRun() {
    if (!moduleList)
        return;
    phaseRun("TskInit1", "Phase 1 initialization of %s", &TskVezoModule::TskInit1);
    phaseRun("TskInit2", "Phase 2 initialization of %s", &TskVezoModule::TskInit2);
    phaseRun("TskInit3", "Phase 3 initialization of %s", &TskVezoModule::TskInit3);
    phaseRun("TskInit4", "Phase 4 initialization of %s", &TskVezoModule::TskInit4);
}

void TskModulesWakeUp() {
    if (!moduleList)
        return;
    moduleList->Reset();
    while (DoubleListElement* element = moduleList->Next()) {
        TskVezoModule* module = static_cast<TskVezoModule*>(element);
        if (module->TskInitSuccessful() == 1 && module->TskAwaken() == 1)
            TskModuleCallVoid(module, "TskWakeUp", [&] { module->TskWakeUp(); });
        moduleList->GoTo(module);
    }
}

void TskModulesUnload() {
    if (!moduleList)
        return;
    moduleList->Reset();
    while (DoubleListElement* element = moduleList->First()) {
        TskVezoModule* module = static_cast<TskVezoModule*>(element);
        DbgTrace("Tsk", "Unloading: %s", module->TskVezoName());
        TskResContextRelease(module);
        void* library = reinterpret_cast<void*>(module->TskHandleGet());
        const Leftovers left{{reinterpret_cast<uintptr_t>(module)}, LibraryExtent(library)};
        // The destructor takes the module off the list.
        delete module;
        leftoversRemove(left);
        if (library)
            dlclose(library);
    }
}

TskVezoModule* TskModuleOfCode(const void* address) {
    const void* mapping = mappingOf(address);
    if (!mapping || !moduleList)
        return nullptr;
    for (DoubleListElement* element = moduleList->First(); element;
         element = element == moduleList->Last() ? nullptr : element->LinkNext()) {
        TskVezoModule* module = static_cast<TskVezoModule*>(element);
        if (libraryMapping(reinterpret_cast<void*>(module->TskHandleGet())) == mapping)
            return module;
    }
    return nullptr;
}
