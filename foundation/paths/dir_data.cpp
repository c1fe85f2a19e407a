/*
 * Finds where the program's own data lies by stepping from the executable's folder to the
 * installed data folder. The file lookup builds on the folder lookup, and both depend on DirInit
 * having recorded the executable's folder.
 */
#include "foundation/paths/dir_data_p.h"

#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"

// The data folder relative to the executable's folder, as the installation lays them out.
#ifndef ZELKOR_DATA_FROM_BINARY
#error "ZELKOR_DATA_FROM_BINARY names the installed data folder relative to the executable's"
#endif

short DirDataFolder(DirPath* folder) {
    if (!folder)
        return 0;
    DirPath data;
    data.DirInitExecutable();
    if (!data.DirStringSet(ZELKOR_DATA_FROM_BINARY) || !data.DirExists())
        return 0;
    *folder = data;
    return 1;
}

void DirDataFileFolder(DirPath* folder, const char* name) {
    if (!folder)
        return;
    // Set before the other tests, so each early return below leaves the executable's folder as the
    // answer.
    folder->DirInitExecutable();
    DirPath data;
    if (!name || !*name || !DirDataFolder(&data))
        return;
    FilePath beside(folder, nullptr, nullptr, nullptr);
    FilePath installed(&data, nullptr, nullptr, nullptr);
    if (!beside.FileFullNameSet(name) || !installed.FileFullNameSet(name))
        return;
    if (!beside.FileExists() && installed.FileExists())
        *folder = data;
}
