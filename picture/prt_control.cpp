// The printer set-up and the process-wide default print record.
#include "picture/prt_control.h"

#include <cstdlib>
#include <cstring>

#include "foundation/debug/dbg_trace.h"

namespace {

// Builds and keeps a print block in one allocation: the header with the program's settings and
// cached page measures, then a copy of the toolkit's print record. That copy comes from a
// process-wide default record, made on demand and made again once renew is set. A new scale or a
// newly stored block leads to PrtCacheUpdate, which asks the printer and turns dots into logical
// units. Without a block the getters answer fixed values or write nothing, and the setters do
// nothing.
constexpr int32_t kHeaderSize = sizeof(PrtRecord);
// The least scale keeps scale / 2 at 10 or more, so the scale cannot make the divisor in
// logicalExtent zero.
constexpr short kScaleMin = 20;
constexpr short kScaleMax = 400;
constexpr short kScaleDefault = 100;

PRINT_RCD* defaultRecord = nullptr;
int32_t defaultSize = 0;
// Set at start and after every resume: the next use makes the record again.
short renew = 1;

// The page's extent in logical units: dots * 100800 / (2 * (scale / 2) * resolution). The
// product is formed in 64 bits, so no printer's page overflows it.
int32_t logicalExtent(int32_t dots, short scale, int32_t resolution) {
    // The halving drops an odd percent: 75 counts as 2 * 37 = 74, the same rounding as in PrtPage,
    // which sets the window scale to scale / 2 over 50. The resolution must not be zero. A page of
    // 3300 dots at 300 per inch and scale 100 gives 3300 * 100800 / 30000 = 11088 units; at scale
    // 50 the divisor is 15000 and the page holds 22176.
    const int64_t divisor = int64_t(2) * (scale / 2) * resolution;
    return static_cast<int32_t>(int64_t(dots) * 100800 / divisor);
}

} // namespace

// The record stays owned here: callers copy from it and must not destroy it. The pointer is good
// until a later call renews the record, or PrtInit or PrtExit destroys it.
PRINT_RCD* PrtDefaultRecordGet(int32_t* size) {
    if (renew) {
        if (defaultRecord)
            xvt_print_destroy(defaultRecord);
        defaultSize = 0;
        defaultRecord = xvt_print_create(&defaultSize);
        // The mark is cleared on success only, so a failed creation is tried again at the next
        // call.
        if (defaultRecord)
            renew = 0;
    }
    if (size)
        *size = defaultRecord ? defaultSize : 0;
    return defaultRecord;
}

void PrtInit() {
    if (defaultRecord)
        xvt_print_destroy(defaultRecord);
    defaultRecord = nullptr;
    defaultSize = 0;
    renew = 1;
}

// The renewal mark is left as it stands: once a record was made and then destroyed here,
// PrtDefaultRecordGet returns null until PrtInit or PrtRenewSet sets the mark again.
void PrtExit() {
    if (defaultRecord)
        xvt_print_destroy(defaultRecord);
    defaultRecord = nullptr;
    defaultSize = 0;
}

void PrtRenewSet() {
    renew = 1;
}

// Virtual calls made in here reach PrtControl's own versions, even when a derived class overrides
// them. After a failure prtRecord is null, which is what the other methods test.
PrtControl::PrtControl() : prtRecord(nullptr), prtRecordSize(0) {
    DbgTrace("Prt", "Constructor");
    int32_t size = 0;
    PRINT_RCD* record = PrtDefaultRecordGet(&size);
    if (!record) {
        DbgTrace("Prt", "... unable to allocate XVT PRINT_RCD");
        return;
    }
    // The zeroed header gives the cache and the reserved bytes a defined start. prtRecord has to
    // be set before PrtToolkitRecordGet can tell where the copy goes.
    prtRecord = static_cast<PrtRecord*>(std::calloc(1, kHeaderSize + size));
    if (!prtRecord) {
        DbgTrace("Prt", "... unable to allocate System Services Print Record");
        return;
    }
    prtRecordSize = kHeaderSize + size;
    std::memcpy(PrtToolkitRecordGet(), record, size);
    PrtCopiesSet(1);
    PrtCollateSet(1);
    PrtPageSet(1, -1, -1, 1, 1);
    PrtFileSet(0, 0);
    PrtSetupInJobEnable();
    // This fills the cache for the first time. The scale must be stored before any cache update,
    // because the zero left by calloc would make the divisor in logicalExtent zero. The page test
    // below reads the result.
    PrtScaleSet(kScaleDefault);
    if (PrtPageHeightGet() <= 0 || PrtPageWidthGet() <= 0) {
        DbgTrace("Prt", "... height or width is zero. No printer installed ?");
        std::free(prtRecord);
        prtRecord = nullptr;
        prtRecordSize = 0;
    }
}

PrtControl::~PrtControl() {
    // The toolkit's record lies inside the block, so one free releases both parts and
    // xvt_print_destroy has no place here.
    std::free(prtRecord);
}

short PrtControl::PrtIsAvailable() {
    DbgTrace("Prt", prtRecord ? "PrtIsAvailable: True" : "PrtIsAvailable: False");
    return prtRecord ? 1 : 0;
}

int32_t PrtControl::PrtRecordSize() {
    return prtRecordSize;
}

PrtRecord* PrtControl::PrtRecordGet() {
    if (!prtRecord)
        return nullptr;
    auto* copy = static_cast<PrtRecord*>(std::malloc(prtRecordSize));
    if (copy)
        std::memcpy(copy, prtRecord, prtRecordSize);
    return copy;
}

short PrtControl::PrtRecordSet(PrtRecord* record) {
    DbgTrace("Prt", "Setting print record...");
    if (!prtRecord || !record)
        return 0;
    // The length is this control's own, so the caller's block must hold at least prtRecordSize
    // bytes. memmove also allows the control's own block as the source.
    std::memmove(prtRecord, record, prtRecordSize);
    // The scale is put right before PrtCacheUpdate divides by it. A stored 500 becomes 100 here,
    // whereas PrtScaleSet(500) stores 400.
    if (prtRecord->prtScale < kScaleMin || prtRecord->prtScale > kScaleMax)
        prtRecord->prtScale = kScaleDefault;
    // A stored record is good while its printer is still there; otherwise the default
    // printer's record takes its place.
    const short valid = xvt_print_is_valid(PrtToolkitRecordGet());
    if (!valid)
        PrtDefaultRecordApply();
    // The measures that came with the block may be out of date, so they are worked out afresh
    // whether or not the record was valid.
    PrtCacheUpdate();
    DbgTrace("Prt",
             valid ? "... No modifications required" : "... Modified for installed printers");
    return valid;
}

PRINT_RCD* PrtControl::PrtToolkitRecordGet() {
    return prtRecord
               ? reinterpret_cast<PRINT_RCD*>(reinterpret_cast<char*>(prtRecord) + kHeaderSize)
               : nullptr;
}

// The header is left alone, so copies, range and scale outlive a change of printer. The cached
// measures are not touched either; PrtCacheUpdate has to follow.
void PrtControl::PrtDefaultRecordApply() {
    int32_t size = 0;
    PRINT_RCD* record = PrtDefaultRecordGet(&size);
    if (!prtRecord || !record)
        return;
    // Both are the toolkit's records; the shorter length keeps the copy inside the block.
    const int32_t room = prtRecordSize - kHeaderSize;
    std::memcpy(PrtToolkitRecordGet(), record, size < room ? size : room);
}

void PrtControl::PrtCacheUpdate() {
    DbgTrace("Prt", "Updating cached data");
    if (!prtRecord)
        return;
    int32_t height = 0;
    int32_t width = 0;
    int32_t vres = 0;
    int32_t hres = 0;
    const short answered = xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, PrtToolkitRecordGet(), &height,
                                          &width, &vres, &hres);
    const bool zero = height == 0 || width == 0 || vres == 0 || hres == 0;
    if (!answered)
        DbgTrace("Prt", "... failed to retrieve from driver. Using defaults");
    else if (zero)
        DbgTrace("Prt", "... values from driver are zero. Using defaults");
    // One zero among the four discards them all, so a page size is not paired with a resolution
    // from the other source.
    if (!answered || zero) {
        height = static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_HEIGHT));
        width = static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_WIDTH));
        hres = static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_HRES));
        vres = static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_VRES));
    }
    if (height == 0 || width == 0 || vres == 0 || hres == 0) {
        DbgTrace("Prt", "... default values are zero. Cache not updated.");
        // Zeros replace the old measures and the divisions below are skipped. The constructor
        // takes a page of zero as having no printer.
        prtRecord->prtPageHeight = 0;
        prtRecord->prtPageWidth = 0;
        prtRecord->prtResolutionHeight = 0;
        prtRecord->prtResolutionWidth = 0;
        return;
    }
    const short scale = prtRecord->prtScale;
    prtRecord->prtPageHeight = logicalExtent(height, scale, vres);
    prtRecord->prtPageWidth = logicalExtent(width, scale, hres);
    prtRecord->prtResolutionHeight = vres;
    prtRecord->prtResolutionWidth = hres;
}

int32_t PrtControl::PrtResolutionHeightGet() {
    return prtRecord ? prtRecord->prtResolutionHeight : 0;
}

int32_t PrtControl::PrtResolutionWidthGet() {
    return prtRecord ? prtRecord->prtResolutionWidth : 0;
}

int32_t PrtControl::PrtPageHeightGet() {
    return prtRecord ? prtRecord->prtPageHeight : 0;
}

int32_t PrtControl::PrtPageWidthGet() {
    return prtRecord ? prtRecord->prtPageWidth : 0;
}

// The copies go either to the document or to the page, and the two counts multiply to the number
// set: 3 copies give 3 and 1 when collated, 1 and 3 when not. PrtStart begins no job when either
// is zero or less.
short PrtControl::PrtDocCopiesGet() {
    if (!prtRecord)
        return 0;
    return prtRecord->prtCollate ? prtRecord->prtCopies : 1;
}

short PrtControl::PrtPageCopiesGet() {
    if (!prtRecord)
        return 0;
    return prtRecord->prtCollate ? 1 : prtRecord->prtCopies;
}

void PrtControl::PrtCopiesSet(short copies) {
    if (prtRecord)
        prtRecord->prtCopies = copies;
}

short PrtControl::PrtCollateGet() {
    return prtRecord ? prtRecord->prtCollate : 0;
}

void PrtControl::PrtCollateSet(short collate) {
    if (prtRecord)
        prtRecord->prtCollate = collate;
}

// Without a block the caller's variables stay untouched, so they need values beforehand.
void PrtControl::PrtPageGet(short* all, short* first, short* last, short* lowest, short* highest) {
    if (!prtRecord)
        return;
    if (all)
        *all = prtRecord->prtPageAll;
    if (first)
        *first = prtRecord->prtPageFirst;
    if (last)
        *last = prtRecord->prtPageLast;
    if (lowest)
        *lowest = prtRecord->prtPageLowest;
    if (highest)
        *highest = prtRecord->prtPageHighest;
}

// The numbers are stored as given, without a check that first is at most last. The constructor
// passes -1 for both, with all set to 1.
void PrtControl::PrtPageSet(short all, short first, short last, short lowest, short highest) {
    if (!prtRecord)
        return;
    prtRecord->prtPageAll = all;
    prtRecord->prtPageFirst = first;
    prtRecord->prtPageLast = last;
    prtRecord->prtPageLowest = lowest;
    prtRecord->prtPageHighest = highest;
}

void PrtControl::PrtFileGet(short* offered, short* chosen) {
    if (!prtRecord)
        return;
    if (offered)
        *offered = prtRecord->prtFileOffered;
    if (chosen)
        *chosen = prtRecord->prtFileChosen;
}

void PrtControl::PrtFileSet(short offered, short chosen) {
    if (!prtRecord)
        return;
    prtRecord->prtFileOffered = offered;
    prtRecord->prtFileChosen = offered ? chosen : 0;
}

void PrtControl::PrtSetupInJobDisable() {
    if (prtRecord)
        prtRecord->prtSetupInJob = 0;
}

void PrtControl::PrtSetupInJobEnable() {
    if (prtRecord)
        prtRecord->prtSetupInJob = 1;
}

short PrtControl::PrtSetupInJobGet() {
    return prtRecord ? prtRecord->prtSetupInJob : 0;
}

short PrtControl::PrtScaleGet() {
    return prtRecord ? prtRecord->prtScale : kScaleDefault;
}

short PrtControl::PrtScaleMaxGet() {
    return kScaleMax;
}

short PrtControl::PrtScaleMinGet() {
    return kScaleMin;
}

void PrtControl::PrtScaleSet(short scale) {
    if (!prtRecord)
        return;
    // 10 is stored as 20. The page's extent depends on the scale, so the printer is asked again at
    // each call, even when the scale stays the same.
    prtRecord->prtScale = scale < kScaleMin ? kScaleMin : scale > kScaleMax ? kScaleMax : scale;
    PrtCacheUpdate();
}
