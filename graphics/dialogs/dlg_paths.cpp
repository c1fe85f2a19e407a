// The path classes' dialogs: a directory, a file to open or to save, and several files to open.
// They are the path classes' operations, built here with the dialogs they open, since the
// foundation sees nothing of the layers above it.
#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "foundation/paths/file_path_list.h"
#include "foundation/strings/str_format.h"
#include "graphics/dialogs/dlg_common.h"
#include "graphics/dialogs/dlg_common_p.h"

namespace {

// The dialogs take a path of at most 255 characters.
struct DialogPath {
    explicit DialogPath(const char* start) { Strsnprintf(text, sizeof text, "%s", start); }
    char text[DlgFileSize];
};

} // namespace

short DirPath::DirDialogOpen(const char* prompt) {
    char dir[DlgDirSize];
    Strsnprintf(dir, sizeof dir, "%s", DirStringGet());
    const short result = DlgDirOpen(dir, prompt);
    if (result == 1)
        DirStringSet(dir);
    return result;
}

namespace {

// Shows the dialog starting at the file's display text; a chosen file becomes the path.
short fileDialog(FilePath* file, short (*dialog)(char*, const char*, const char*),
                 const char* title, const char* filter) {
    DialogPath path(file->FileDisplayGet(0));
    const short result = dialog(path.text, title, filter);
    if (result == 1)
        file->FileStringSet(path.text);
    return result;
}

} // namespace

short FilePath::FileDialogOpen(const char* title, const char* filter) {
    return fileDialog(this, DlgFileOpen, title, filter);
}

short FilePath::FileDialogSaveAs(const char* title, const char* filter) {
    return fileDialog(this, DlgFileSaveAs, title, filter);
}

short FilePathList::FileDialogOpen(FilePath* start, const char* title, const char* filter) {
    if (!start || !selection)
        return 0;
    DialogPath path(start->FileDisplayGet(0));
    const short result = DlgFileOpenMultiple(path.text, selection, SelectionSize, title, filter);
    if (result == 1)
        FileSelectionApply(selection, SelectionSize);
    return result;
}
