// The program's life: start-up, the quit negotiation and shutdown, and the services through
// which modules find each other and report system errors.
#pragma once

#include "foundation/base/zk_types.h"
#include "task/tsk_module.h"

// The whole start-up: managers, module list, native hook, the modules of the tool folder, their
// four phases, the command line's files and the awakening. Called once by the host, once the
// toolkit runs. An approval of the quit during start-up is carried out when start-up ends.
void TskInit();

// Asks every initialised module, in list order, whether the program may end; the first refusal
// ends the query. Returns 1, and marks the quit approved, when every module agreed.
short TskExitVezoQuery();

// Shuts the program down when a quit was approved, else does nothing. Called at the end of
// every event, so an approved quit takes effect once the event that approved it is handled.
// While a module's code runs (the event was dispatched from inside a module, or the quit was
// approved in a timer's expiry) the quit waits for the next idle pass.
void TskExit();

// Walks the module list, failed modules included: with *module null the walk starts at the first
// module. Each call stores the next module in *module and returns 1, or stores null and returns
// 0 at the end. A null `module` returns 0.
short TskLayer(TskVezoModule** module);

// 1 while the application is in the background.
short TskIsSuspended();

// Formats the text (at most 1023 characters), traces it and shows it in the system error box.
void TskError(const char* format, ...);
// Formats the text (at most 1023 characters) and ends the process in the fatal-error box.
[[noreturn]] void TskFatal(const char* format, ...);

// The library of the first initialised module named exactly `name`; null when there is none.
HINSTANCE TskVezoHandleGet(const char* name);
// The address of the function `functionName` (at most 127 characters) exported by the library
// of module `moduleName`, as TskVezoHandleGet returned it; null, with a system error, when the
// library is null or has no such function.
void* TskVezoConnect(HINSTANCE library, const char* moduleName, const char* functionName);
