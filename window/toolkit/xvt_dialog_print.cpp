// The print dialogs: the page set-up on QPageSetupDialog, the job on QPrintDialog.
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <cstring>

#include "window/toolkit/xvt_dialog_p.h"
#include "window/toolkit/xvt_print_p.h"
#include "window/toolkit/xvt_text_p.h"

namespace {

// The print dialog's button that opens the printer's own set-up.
const char* const setupButtonName = "properties";

// The null test comes first because the record is read through the request.
bool requestUsable(const XVT_PRINT_REQUEST* request) {
    return xvtDialogRequestUsable(request && xvt_print_is_valid(request->record));
}

// The file a PDF record shows when it names none: the default place.
QString pdfFileShown(const PRINT_RCD& record) {
    // Both printerPrepare, which proposes this path, and recordTake, which compares with it, go
    // through here, so the two agree on what the default is.
    return xvtPrintPdfPath(record, nullptr);
}

// The printer of the record, or a PDF file when the record names none or printing to a file
// is chosen.
void printerPrepare(QPrinter* printer, const XVT_PRINT_REQUEST& request) {
    const PRINT_RCD& record = *request.record;
    // PRD_PRINT_TO_FILE wins over a named printer, whose name then stays in the record until a
    // dialog is confirmed.
    if (record.printer[0] && !(request.flags & PRD_PRINT_TO_FILE)) {
        printer->setPrinterName(xvtText(record.printer));
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFileShown(record));
    }
    // Applied after the destination is chosen, because the page set-up a QPrinter can take depends
    // on whether it is a real printer or a PDF.
    xvtPrintPrinterFromRecord(printer, record, xvtPrintResolution(record));
}

// The confirmed printer into the record: where it prints and its page set-up.
void recordTake(PRINT_RCD* record, const QPrinter& printer) {
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    // An empty name is how the record says "PDF"; printerPrepare reads it the same way next time.
    const QByteArray name = toFile ? QByteArray() : xvtBytes(printer.printerName());
    // Compared before the name field is overwritten below. Two empty names match, so going from
    // PDF to PDF counts as the same printer.
    const bool samePrinter =
        strncmp(record->printer, name.constData(), sizeof record->printer) == 0;
    // Kept aside because taking over the printer's set-up can replace it.
    const int32_t resolution = record->resolution;
    xvtPrintRecordFromPrinter(record, printer);
    // A PDF keeps the resolution it was set up with; another printer prints at its own.
    if (samePrinter)
        record->resolution = resolution;
    // Clearing the whole field and copying at most its size less one keeps the name terminated and
    // leaves no bytes of a longer old name behind it.
    memset(record->printer, 0, sizeof record->printer);
    memcpy(record->printer, name.constData(),
           std::min(static_cast<size_t>(name.size()), sizeof record->printer - 1));
    memset(record->file, 0, sizeof record->file);
    // The file field is already cleared here, so the comparison is with the path shown for a
    // record that names no file. A path equal to that leaves the field empty, and the record goes
    // on following the default; any other path is stored.
    if (toFile && printer.outputFileName() != pdfFileShown(*record)) {
        const QByteArray file = QFile::encodeName(printer.outputFileName());
        memcpy(record->file, file.constData(),
               std::min(static_cast<size_t>(file.size()), sizeof record->file - 1));
    }
}

} // namespace

// The request is written only after the dialog was accepted: the record takes the printer and page
// set-up, and the flags tell whether the output is a file.
short xvt_dm_print_setup(XVT_PRINT_REQUEST* request) {
    if (!requestUsable(request))
        return 0;
    if (xvtDialogUnattended("print set-up dialog", "Page Setup"))
        return 0;
    QPrinter printer(QPrinter::HighResolution);
    printerPrepare(&printer, *request);
    // The dialog works on this printer through the pointer, so the printer is declared first and
    // outlives it; the choices are read back from the printer, not from the dialog.
    QPageSetupDialog dialog(&printer);
    const XVT_DIALOG_HOOK hook = (request->flags & PRD_ENABLE_SETUP_HOOK) ? request->hook : nullptr;
    if (!xvtDialogRun(&dialog, hook)) {
        xvtDialogErrorSet(DM_ERR_NONE);
        return 0;
    }
    recordTake(request->record, printer);
    // Only this bit follows the outcome; the caller's other flags stay.
    request->flags = (request->flags & ~PRD_PRINT_TO_FILE) |
                     (printer.outputFormat() == QPrinter::PdfFormat ? PRD_PRINT_TO_FILE : 0u);
    return 1;
}

short xvt_dm_print_job(XVT_PRINT_REQUEST* request) {
    if (!requestUsable(request))
        return 0;
    if (xvtDialogUnattended("print dialog", "Print"))
        return 0;
    QPrinter printer(QPrinter::HighResolution);
    printerPrepare(&printer, *request);
    // Limits that are missing or reversed are repaired: 0 and 0 become 1 to 1. std::clamp needs
    // lowest <= highest, which the next line ensures. With limits 2 to 10, a request for pages 1
    // to 50 becomes 2 to 10.
    const int lowest = std::max<int>(request->minPage, 1);
    const int highest = std::max<int>(request->maxPage, lowest);
    printer.setFromTo(std::clamp<int>(request->fromPage, lowest, highest),
                      std::clamp<int>(request->toPage, lowest, highest));
    printer.setCopyCount(std::max<int>(request->copies, 1));
    printer.setCollateCopies((request->flags & PRD_COLLATE) != 0);

    QPrintDialog dialog(&printer);
    // The request's flags say what to hide while Qt's options say what to offer, hence the
    // negations.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !(request->flags & PRD_HIDE_PRINT_TO_FILE));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(request->flags & PRD_NO_SELECTION));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setMinMax(lowest, highest);
    dialog.setPrintRange((request->flags & PRD_PAGE_NUMS) ? QAbstractPrintDialog::PageRange
                                                          : QAbstractPrintDialog::AllPages);
    const XVT_DIALOG_HOOK hook = (request->flags & PRD_ENABLE_PRINT_HOOK) ? request->hook : nullptr;
    // Found by its object name inside Qt's dialog. If there is no such button the pointer is null,
    // and xvt_dm_item_enable answers 0 for the item.
    QWidget* setup = dialog.findChild<QPushButton*>(QLatin1String(setupButtonName));
    if (!xvtDialogRun(&dialog, hook, {{DM_ITEM_PRINT_SETUP, setup}})) {
        xvtDialogErrorSet(DM_ERR_NONE);
        return 0;
    }
    recordTake(request->record, printer);
    // These three bits are set anew from the outcome, so a choice the user took back does not
    // linger.
    uint32_t flags = request->flags & ~(PRD_PAGE_NUMS | PRD_COLLATE | PRD_PRINT_TO_FILE);
    // The page numbers are written for a page range only; otherwise the request keeps its old
    // ones, so callers must look at PRD_PAGE_NUMS before using them.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        flags |= PRD_PAGE_NUMS;
        request->fromPage = static_cast<uint16_t>(printer.fromPage());
        request->toPage = static_cast<uint16_t>(printer.toPage());
    }
    if (printer.collateCopies())
        flags |= PRD_COLLATE;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        flags |= PRD_PRINT_TO_FILE;
    request->flags = flags;
    // Fitted to the 16-bit field before the cast: 70000 copies become 65535 instead of wrapping to
    // 4464.
    request->copies = static_cast<uint16_t>(std::clamp(printer.copyCount(), 1, 0xFFFF));
    return 1;
}
