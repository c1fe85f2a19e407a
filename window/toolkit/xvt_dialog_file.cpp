// The file and directory dialogs on QFileDialog.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cstring>

#include "window/toolkit/xvt_dialog_p.h"
#include "window/toolkit/xvt_text_p.h"

namespace {

// A path of the file system from its bytes, and back.
QString pathText(const char* path) {
    // A null path becomes the empty text, which callers take as "none given".
    return path ? QFile::decodeName(QByteArray(path)) : QString();
}

QByteArray pathBytes(const QString& path) {
    return QFile::encodeName(path);
}

// The filters of the request as Qt writes them: "description (pattern)". Qt's own dialog takes
// "*.*" for names with a dot only; the framework means every file by it.
QStringList nameFilters(const char* list) {
    QStringList filters;
    // The list holds pairs of terminated texts and ends with an empty one:
    // "Text\0*.txt\0All\0*.*\0\0" gives "Text (*.txt)" and "All (*)". A null list gives no
    // filters.
    for (const char* at = list; at && *at;) {
        const char* description = at;
        at += strlen(at) + 1;
        // A description without a pattern ends the list: `at` is already on the closing
        // terminator, and stepping further would read past it.
        if (!*at)
            break;
        QString pattern = xvtText(at);
        at += strlen(at) + 1;
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        filters << xvtText(description) + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters;
}

// Writes the texts into the request's buffer, each terminated, and the empty text that ends
// them; false when they do not fit.
bool answerWrite(XVT_FILE_REQUEST* request, const QList<QByteArray>& texts) {
    // Starts at 1 for the closing empty text: the single path "/a/b" needs 4 + 1 + 1 = 6 bytes.
    qsizetype needed = 1;
    for (const QByteArray& text : texts)
        needed += text.size() + 1;
    // Tested before the first byte is written, so an answer that does not fit leaves the caller's
    // buffer as it was.
    if (needed > request->fileSize)
        return false;
    char* at = request->file;
    for (const QByteArray& text : texts) {
        memcpy(at, text.constData(), static_cast<size_t>(text.size()));
        at += text.size();
        *at++ = '\0';
    }
    *at = '\0';
    return true;
}

// The answer of a confirmed file dialog: one full path, or the directory and the names.
QList<QByteArray> fileAnswer(const QStringList& chosen) {
    // The list must not be empty, since first() is called on it; fileDialog tests that beforehand.
    // One file gives "/d/a.txt"; two give "/d", "a.txt", "b.txt", so a reader tells the forms
    // apart by whether a second text follows.
    if (chosen.size() == 1)
        return {pathBytes(QDir::cleanPath(chosen.first()))};
    const QDir directory = QFileInfo(chosen.first()).absoluteDir();
    QList<QByteArray> texts{pathBytes(directory.absolutePath())};
    for (const QString& file : chosen)
        texts << pathBytes(directory.relativeFilePath(file));
    return texts;
}

bool requestUsable(const XVT_FILE_REQUEST* request) {
    return xvtDialogRequestUsable(request && request->file && request->fileSize > 0);
}

void dialogPrepare(QFileDialog& dialog, const XVT_FILE_REQUEST* request) {
    // Set before the other properties, as Qt asks. With Qt's own dialog the QDialog is the window
    // on screen, so a hook that measures or moves it by its handle acts on what the user sees.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request->title && *request->title)
        dialog.setWindowTitle(xvtText(request->title));
    const QString start = pathText(request->initialDir);
    dialog.setDirectory(start.isEmpty() ? QDir::currentPath() : start);
}

// Answers 1 with the choice in request->file, or 0 with the error set. A cancelled dialog leaves
// DM_ERR_NONE, which is how a caller tells it from a failure; success does not touch the error, so
// it has meaning only after a 0.
short fileDialog(XVT_FILE_REQUEST* request, bool saving) {
    if (!requestUsable(request))
        return 0;
    if (xvtDialogUnattended(saving ? "save dialog" : "open dialog", request->title))
        return 0;

    QFileDialog dialog;
    dialogPrepare(dialog, request);
    const uint32_t flags = request->flags;
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!(flags & FD_OVERWRITE_PROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else if (flags & FD_MULTIPLE) {
        // This mode accepts existing files only, so FD_FILE_MUST_EXIST adds nothing to
        // FD_MULTIPLE.
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else {
        dialog.setFileMode((flags & FD_FILE_MUST_EXIST) ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    }
    const QStringList filters = nameFilters(request->filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int32_t index = request->filterIndex;
        // filterIndex counts from 1: 2 selects filters[1], while 0, a negative number or one past
        // the end selects the first.
        dialog.selectNameFilter(
            filters.value(index >= 1 && index <= filters.size() ? index - 1 : 0));
    }
    const QString start = pathText(request->file);
    // The buffer is input as well as output: a plain name in it is preselected, but one with a
    // wildcard is a pattern and names no file.
    if (!start.isEmpty() && !start.contains(QLatin1Char('*')) && !start.contains(QLatin1Char('?')))
        dialog.selectFile(start);

    const XVT_DIALOG_HOOK hook = (flags & FD_ENABLE_HOOK) ? request->hook : nullptr;
    // The second test keeps an empty list from fileAnswer.
    if (!xvtDialogRun(&dialog, hook) || dialog.selectedFiles().isEmpty()) {
        xvtDialogErrorSet(DM_ERR_NONE);
        return 0;
    }
    if (!answerWrite(request, fileAnswer(dialog.selectedFiles()))) {
        xvtDialogErrorSet(DM_ERR_BUFFER_TOO_SMALL);
        return 0;
    }
    return 1;
}

} // namespace

short xvt_dm_file_open(XVT_FILE_REQUEST* request) {
    return fileDialog(request, false);
}

short xvt_dm_file_save(XVT_FILE_REQUEST* request) {
    return fileDialog(request, true);
}

// Of the flags only FD_ENABLE_HOOK counts here; the filters and the buffer's earlier content are
// not read. The result is a single path closed by the empty text, with the same error rules as the
// file dialogs.
short xvt_dm_dir_open(XVT_FILE_REQUEST* request) {
    if (!requestUsable(request))
        return 0;
    if (xvtDialogUnattended("directory dialog", request->title))
        return 0;

    QFileDialog dialog;
    dialogPrepare(dialog, request);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const XVT_DIALOG_HOOK hook = (request->flags & FD_ENABLE_HOOK) ? request->hook : nullptr;
    if (!xvtDialogRun(&dialog, hook)) {
        xvtDialogErrorSet(DM_ERR_NONE);
        return 0;
    }
    // Nothing chosen in it: the directory the dialog shows.
    const QStringList chosen = dialog.selectedFiles();
    const QString directory =
        chosen.isEmpty() ? dialog.directory().absolutePath() : QDir::cleanPath(chosen.first());
    if (!answerWrite(request, {pathBytes(directory)})) {
        xvtDialogErrorSet(DM_ERR_BUFFER_TOO_SMALL);
        return 0;
    }
    return 1;
}
