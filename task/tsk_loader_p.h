// The module host: the module list, finding the tool folder, loading and unloading module
// libraries, and the passes over the modules that start-up and shutdown make.
#pragma once

#include "task/tsk_module.h"

class DirPath;
class FilePath;

// The module list lives from start-up to the end of shutdown; null outside that time.
void TskModuleListCreate();
// Destroys the list and any module objects still in it (unloading has emptied it normally).
void TskModuleListDestroy();
DoubleList* TskModuleList();

// Points the folder at the tool folder: TOOLS beside the executable, or the settings file's
// `ToolFolder` of section `System` (absolute, or relative to that default; '\' reads as '/').
// 0 when the configured value does not fit a path: `value` then holds it and the folder stays
// at the default.
short TskToolFolderGet(DirPath* folder, char* value, short capacity);
// The same, showing "Bad Directory" and returning 0 when the folder does not exist or its path
// does not fit.
short TskToolFolderFind(DirPath* folder);
// Loads every module file (*.zkx) of the folder in the order of their names. When the folder
// holds none, shows "No Vezo Modules" and returns 0. Files that do not load are reported one by
// one and skipped.
short TskModulesLoad(DirPath* folder);
// Loads one module library and connects it; 1 when its module joined the list as initialised.
// Every failure is reported with TskError; a file whose path does not fit is never opened.
short TskModuleLoad(FilePath* file);
// Phases 1 to 4, each one complete pass over the initialised modules.
void TskPhasesRun();
// Wakes every initialised module that asks for it, in list order.
void TskModulesWakeUp();
// Destroys every module, initialised or not, in list order, and releases its library.
void TskModulesUnload();
// The loaded module whose library holds the address (code or data of the library); null for
// none or a null address.
TskVezoModule* TskModuleOfCode(const void* address);
