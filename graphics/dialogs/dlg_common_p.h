// The common dialogs' shared state and steps, for their own files and tests.
#pragma once

#include <cstdint>
#include <string>

// The common dialog being shown; each operation sets it just before it shows its dialog, and
// the hook reads it.
enum eDlgKind : int32_t {
    eDlgKindDirectory = 0,
    eDlgKindOpen = 1, // single or multiple
    eDlgKindSave = 2,
    eDlgKindFont = 3,
    eDlgKindPrintSetup = 4,
    eDlgKindPrintJob = 5
};
void DlgKindSet(eDlgKind kind);
// The print record's permission to reach the set-up from the job dialog, for the hook.
void DlgSetupInJobSet(short allowed);

// After a dialog returned 0: traces whether the user cancelled or why it failed.
void DlgFailureReport();

// Room of the single-file dialogs' buffers.
enum : int32_t {
    DlgFilterListSize = 128,
    DlgExtensionSize = 64,
    DlgFileSize = 256,
    DlgFilterTextLimit = 127,
    DlgDirSize = 128
};

// The filter list handed to the dialog: description and pattern texts by turns, each with its
// terminator, ended by one more zero; and the default extension (the first group's).
struct DlgFilterList {
    std::string list;
    std::string extension;
};
// False when the filter's combined text exceeds 127 characters or its list 128 bytes.
bool DlgFilterBuild(const char* filter, DlgFilterList* out);

// The start of a file dialog from the caller's path: the directory up to its last '/' and the
// file name behind it, or "*." and the default extension when that name is empty or begins
// with '.'.
struct DlgStart {
    std::string directory;
    std::string file;
};
DlgStart DlgStartSplit(const char* path, const std::string& extension);
