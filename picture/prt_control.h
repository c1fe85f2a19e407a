// A printer set-up: the toolkit's print record and the program's own settings (copies, page
// range, collation, printing to a file, scale), with a cache of the page size and resolution.
// A window prints by handing one to WinWindow::PrtStart.
#pragma once

#include <cstddef>
#include <cstdint>

#include "window/toolkit/xvt.h"

// The print block's first 64 bytes; the toolkit's print record follows them. Callers store
// whole blocks (PrtRecordGet, PrtRecordSet), so the layout is fixed.
struct PrtRecord {
    int32_t prtPageHeight;       // logical units, cached
    int32_t prtPageWidth;        // logical units, cached
    int32_t prtResolutionHeight; // vertical dots per inch, cached
    int32_t prtResolutionWidth;  // horizontal dots per inch, cached
    int16_t prtCopies;
    int16_t prtPageFirst; // the range to print
    int16_t prtPageLast;
    int16_t prtPageLowest; // the page numbers there are
    int16_t prtPageHighest;
    int16_t prtPageAll;     // 1: every page, 0: the range
    int16_t prtCollate;     //
    int16_t prtFileOffered; // printing to a file is offered
    int16_t prtFileChosen;  // and chosen
    int16_t prtSetupInJob;  // the job dialog may open the set-up
    int16_t prtScale;       // percent
    char prtReserved[26];
};
static_assert(sizeof(PrtRecord) == 64, "the print block's header is 64 bytes");
static_assert(
    offsetof(PrtRecord, prtPageWidth) == 4 && offsetof(PrtRecord, prtResolutionHeight) == 8 &&
        offsetof(PrtRecord, prtResolutionWidth) == 12 && offsetof(PrtRecord, prtCopies) == 16 &&
        offsetof(PrtRecord, prtPageFirst) == 18 && offsetof(PrtRecord, prtPageLast) == 20 &&
        offsetof(PrtRecord, prtPageLowest) == 22 && offsetof(PrtRecord, prtPageHighest) == 24 &&
        offsetof(PrtRecord, prtPageAll) == 26 && offsetof(PrtRecord, prtCollate) == 28 &&
        offsetof(PrtRecord, prtFileOffered) == 30 && offsetof(PrtRecord, prtFileChosen) == 32 &&
        offsetof(PrtRecord, prtSetupInJob) == 34 && offsetof(PrtRecord, prtScale) == 36 &&
        offsetof(PrtRecord, prtReserved) == 38,
    "the print block's fields lie where stored blocks have them");

// The order of the virtual operations is frozen: module libraries are built against it.
class PrtControl {
public:
    // A set-up of the default printer: one copy, collated, every page, no file, set-up allowed
    // in the job, scale 100. Without a printer (no default record, or a page of no size) the
    // control has no block and is not available.
    PrtControl();
    virtual ~PrtControl();
    virtual short PrtIsAvailable();
    // The block's size: 64 bytes and the toolkit's record; 0 without a block.
    virtual int32_t PrtRecordSize();
    // A copy of the whole block, freed by the caller with free(); null without a block.
    virtual PrtRecord* PrtRecordGet();
    // Copies a whole block in (PrtRecordSize bytes). A scale outside 20 ... 400 becomes 100; a
    // record whose printer is gone is replaced by the default printer's. 1 when the record's
    // printer was valid, 0 when it was replaced or there is no block.
    virtual short PrtRecordSet(PrtRecord* record);
    // The set-up and job dialogs; 1 when confirmed (the cache then follows).
    virtual short PrtDlgSetup();
    virtual short PrtDlgJob();
    virtual int32_t PrtResolutionHeightGet();
    virtual int32_t PrtResolutionWidthGet();
    // The printable page in logical units at the scale.
    virtual int32_t PrtPageHeightGet();
    virtual int32_t PrtPageWidthGet();
    // Copies of the whole document (collated) and of each page (not collated).
    virtual short PrtDocCopiesGet();
    virtual short PrtPageCopiesGet();
    virtual void PrtCopiesSet(short copies);
    virtual short PrtCollateGet();
    virtual void PrtCollateSet(short collate);
    // Any pointer may be null.
    virtual void PrtPageGet(short* all, short* first, short* last, short* lowest, short* highest);
    virtual void PrtPageSet(short all, short first, short last, short lowest, short highest);
    virtual void PrtFileGet(short* offered, short* chosen);
    // Chosen is stored as 0 when printing to a file is not offered.
    virtual void PrtFileSet(short offered, short chosen);
    virtual void PrtSetupInJobDisable();
    virtual void PrtSetupInJobEnable();
    virtual short PrtScaleGet();
    virtual short PrtScaleMaxGet();
    virtual short PrtScaleMinGet();
    // Limited to 20 ... 400; the cache follows.
    virtual void PrtScaleSet(short scale);

    // ---- Internal operations of printing and the print dialogs ----
    // The toolkit's record inside the block; null without a block.
    PRINT_RCD* PrtToolkitRecordGet();
    // 1 when the job dialog may open the set-up.
    short PrtSetupInJobGet();
    // Asks the printer for its page size and resolutions (the defaults of the toolkit when it
    // does not answer) and caches the page at the scale.
    void PrtCacheUpdate();
    // Replaces the toolkit's part of the block by the default record.
    void PrtDefaultRecordApply();

protected:
    PrtRecord* prtRecord;  // the block, null without a printer
    int32_t prtRecordSize; // 64 + the toolkit record's size
};

// The process-wide default print record, made again when it was marked for renewal; null when
// none can be made. Its size into *size.
PRINT_RCD* PrtDefaultRecordGet(int32_t* size);
// Start-up: the default record is cleared and marked for renewal. Shutdown destroys it.
void PrtInit();
void PrtExit();
// The printers may have changed while the application was in the background.
void PrtRenewSet();
