/*
 * Opens a fixture library and ties a module object and its resource context to it, undoing this in
 * reverse order on destruction.
 */
#include "support/module_library.h"

#include <dlfcn.h>

#include <cstdint>

#include "task/tsk_module.h"
#include "task/tsk_resources.h"

ModuleLibrary::ModuleLibrary(const std::string& file, const char* name) {
    const std::string path = std::string(ZELKOR_FIXTURE_DIR) + "/" + file;
    library = dlopen(path.c_str(), RTLD_NOW);
    if (!library) {
        const char* reason = dlerror();
        error_ = reason ? reason : path + ": not loaded";
        return;
    }
    eTskVezoModule result = eTskVezoModuleUnconnected;
    module = new TskVezoModule(result, name, 0, 1);
    module->TskHandleSet(reinterpret_cast<uintptr_t>(library));
    // On failure the module object stays set, so get() still returns it while loaded() is false,
    // and the destructor releases it.
    if (TskResContextCreate(module) != 1)
        error_ = path + ": the resource image did not open";
}

ModuleLibrary::~ModuleLibrary() {
    if (module) {
        TskResContextRelease(module);
        delete module;
    }
    if (library)
        dlclose(library);
}
