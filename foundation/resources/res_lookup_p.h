// How the library lookups find a module's library. The module class belongs to the task layer,
// which installs the finder when the framework's library is loaded.
#pragma once

#include "foundation/base/zk_types.h"

// The loaded library of a (non-null) module, found by the module's name; null when there is
// none.
typedef HINSTANCE (*ResModuleLibrary)(TskVezoModule* module);

// Installs the finder and returns the previous one; with none installed no module has a library.
ResModuleLibrary ResModuleLibrarySet(ResModuleLibrary find);
