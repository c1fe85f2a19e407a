// The file and directory dialogs: the filter list, the start directory and file, and the
// rewriting of a multiple selection.
#include <cstring>
#include <string>

#include "foundation/debug/dbg_trace.h"
#include "foundation/strings/str.h"
#include "graphics/dialogs/dlg_common.h"
#include "graphics/dialogs/dlg_common_p.h"
#include "window/toolkit/xvt.h"

namespace {

const char* const allFiles = "All Files;*;";

constexpr uint32_t openFlags =
    FD_LONG_NAMES | FD_PATH_MUST_EXIST | FD_ENABLE_HOOK | FD_HIDE_READONLY;
constexpr uint32_t saveFlags = openFlags | FD_OVERWRITE_PROMPT;
constexpr uint32_t multipleFlags = openFlags | FD_MULTIPLE;
constexpr uint32_t directoryFlags =
    FD_LONG_NAMES | FD_FILE_MUST_EXIST | FD_PATH_MUST_EXIST | FD_ENABLE_HOOK | FD_HIDE_READONLY;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Copies the text into the buffer of `size` bytes, cut to fit and terminated.
void copyCut(char* buffer, size_t size, const std::string& text) {
    const size_t length = text.size() < size ? text.size() : size - 1;
    memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// The filter list and the start of a file dialog; false, with nothing shown, for a filter
// that does not fit.
bool filtersAndStart(const char* filter, const char* path, DlgFilterList* filters,
                     DlgStart* start) {
    if (!DlgFilterBuild(filter, filters)) {
        DbgTrace("Dlg", "... filter too long");
        return false;
    }
    *start = DlgStartSplit(path, filters->extension);
    return true;
}

// A file request for the filter list, the start and the title.
XVT_FILE_REQUEST fileRequest(const DlgFilterList& filters, const DlgStart& start, const char* title,
                             uint32_t flags) {
    XVT_FILE_REQUEST request{};
    request.filter = filters.list.c_str();
    request.filterIndex = 1;
    request.initialDir = start.directory.c_str();
    request.title = title;
    request.flags = flags;
    request.hook = DlgCommonHook;
    return request;
}

// The single and the save dialog.
short fileDialog(char* path, const char* title, const char* filter, bool saving) {
    if (!path)
        return 0;
    DlgFilterList filters;
    DlgStart start;
    if (!filtersAndStart(filter, path, &filters, &start))
        return 0;
    DlgKindSet(saving ? eDlgKindSave : eDlgKindOpen);

    char file[DlgFileSize];
    copyCut(file, sizeof file - 1, start.file);
    XVT_FILE_REQUEST request = fileRequest(filters, start, title, saving ? saveFlags : openFlags);
    request.file = file;
    request.fileSize = DlgFileSize - 1;
    DbgTrace("Dlg", saving ? "File Save" : "File Open");
    const short confirmed = saving ? xvt_dm_file_save(&request) : xvt_dm_file_open(&request);
    if (!confirmed) {
        DlgFailureReport();
        return 0;
    }
    copyCut(path, DlgFileSize, file);
    return 1;
}

// A single chosen file, as its full path, becomes the multiple form: its directory with the
// final '/', a zero, the name, two zeros. The buffer has room for the byte more.
void multipleFormMake(char* buffer) {
    const size_t length = strlen(buffer);
    if (buffer[length + 1] != '\0')
        return; // several names already
    size_t cut = length;
    while (cut > 0 && !isSeparator(buffer[cut - 1]))
        --cut;
    memmove(buffer + cut + 1, buffer + cut, length - cut);
    buffer[cut] = '\0';
    buffer[length + 1] = '\0';
    buffer[length + 2] = '\0';
}

} // namespace

bool DlgFilterBuild(const char* filter, DlgFilterList* out) {
    std::string combined = filter ? std::string(filter) + ";" + allFiles : std::string(allFiles);
    if (combined.size() > DlgFilterTextLimit)
        return false;
    out->list.clear();
    out->extension.clear();
    void* cursor = nullptr;
    int field = 0;
    for (char* text = StrTok(combined.c_str(), ';', &cursor); text;
         text = StrTok(nullptr, ';', &cursor), ++field) {
        if (field == 1)
            out->extension.assign(text, strnlen(text, DlgExtensionSize - 1));
        switch (field % 3) {
        case 0:
            out->list.append(text).push_back('\0');
            break;
        case 1:
            out->list.append("*.").append(text).push_back('\0');
            break;
        default:
            break;
        }
    }
    out->list.push_back('\0');
    // Groups with empty third fields give a list longer than their text.
    return out->list.size() <= DlgFilterListSize;
}

DlgStart DlgStartSplit(const char* path, const std::string& extension) {
    const std::string text = path ? path : "";
    size_t cut = text.size();
    while (cut > 0 && !isSeparator(text[cut - 1]))
        --cut;
    DlgStart start;
    if (cut > 0)
        // The root keeps its '/': without it the dialog would start in the working directory.
        start.directory = text.substr(0, cut == 1 ? 1 : cut - 1);
    const std::string name = text.substr(cut);
    start.file = !name.empty() && name[0] != '.' ? name : "*." + extension;
    return start;
}

short DlgFileOpen(char* path, const char* title, const char* filter) {
    return fileDialog(path, title, filter, false);
}

short DlgFileSaveAs(char* path, const char* title, const char* filter) {
    return fileDialog(path, title, filter, true);
}

short DlgFileOpenMultiple(char* path, char* buffer, short size, const char* title,
                          const char* filter) {
    if (!buffer || size < 1)
        return 0;
    DlgFilterList filters;
    DlgStart start;
    if (!filtersAndStart(filter, path, &filters, &start))
        return 0;
    DlgKindSet(eDlgKindOpen);

    copyCut(buffer, static_cast<size_t>(size), start.file);
    XVT_FILE_REQUEST request = fileRequest(filters, start, title, multipleFlags);
    request.file = buffer;
    // The byte more that the multiple form of a single file needs stays free.
    request.fileSize = size - 1;
    DbgTrace("Dlg", "File Open");
    if (!xvt_dm_file_open(&request)) {
        DlgFailureReport();
        return 0;
    }
    multipleFormMake(buffer);
    return 1;
}

short DlgDirOpen(char* dir, const char* title) {
    if (!dir)
        return 0;
    DlgKindSet(eDlgKindDirectory);
    const std::string startDirectory(dir, strnlen(dir, DlgDirSize - 1));
    // The answer ends with two zeros: one byte beyond the caller's room is the toolkit's.
    char chosen[DlgDirSize + 1] = "";
    XVT_FILE_REQUEST request{};
    request.file = chosen;
    request.fileSize = sizeof chosen;
    request.initialDir = startDirectory.c_str();
    request.title = title;
    request.flags = directoryFlags;
    request.hook = DlgCommonHook;
    DbgTrace("Dlg", "Dir Open");
    if (!xvt_dm_dir_open(&request)) {
        DlgFailureReport();
        return 0;
    }
    copyCut(dir, DlgDirSize, chosen);
    return 1;
}
