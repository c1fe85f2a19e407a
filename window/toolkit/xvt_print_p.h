// The toolkit layer's printing: print records and their page layouts, and the print window of a
// job, which draws its pages on a QPrinter (a printer of the printing system) or a QPdfWriter (a
// PDF file).
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include "window/toolkit/xvt.h"

// The place of the PDF file when neither the record nor the environment names one: the
// directory of ZELKOR_PRINT_DIR, else the user's documents folder, else the home folder.
QString xvtPrintDirectory();
// The file a PDF record prints to: the record's file, else the title made into a file name
// (every '/' and control character a '_', "Zelkor" for an empty title) with ".pdf" in the
// print directory.
QString xvtPrintPdfPath(const PRINT_RCD& record, const char* title);
// The record's paper, orientation and margins.
QPageLayout xvtPrintLayout(const PRINT_RCD& record);
// The paper, orientation, margins, resolution, duplex and colour of a printer into the record.
void xvtPrintRecordFromPrinter(PRINT_RCD* record, const QPrinter& printer);
// The record's page layout, duplex and colour, at the resolution, onto a printer.
void xvtPrintPrinterFromRecord(QPrinter* printer, const PRINT_RCD& record, int resolution);
// The resolution the record prints at: its own, lowered where the page would be more than
// 32767 dots high or wide, so that every dot of the page has a toolkit coordinate.
int xvtPrintResolution(const PRINT_RCD& record);

// Printing attributes: the default record's page size and resolutions (404 to 407), and the
// settings of rectangles and banding (10022, 10028).
intptr_t xvtPrintAttrGet(int32_t attr);
void xvtPrintAttrSet(int32_t attr, intptr_t value);
