// A fixture library loaded as a module, the way the module host leaves it: the library is
// open, a module object of its name holds the library's handle and resource context. Windows,
// menus and alerts made with get() find their resources in the library.
#pragma once

#include <string>

class TskVezoModule;

class ModuleLibrary {
public:
    // `file` is the library's path below the folder the test fixtures are built into.
    ModuleLibrary(const std::string& file, const char* name);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // True when the library loaded and its resource image opened; else error() says why.
    bool loaded() const { return module != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }
    // The module object, null when the library did not load.
    TskVezoModule* get() const { return module; }

private:
    void* library = nullptr;
    TskVezoModule* module = nullptr;
    std::string error_;
};
