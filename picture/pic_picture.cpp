// The picture object: its buffer, byte order, frame, length and version, the plain duplicate,
// picture resources, and the snapshot of a window's drawing state that capture and playback
// start from.
#include "picture/pic_picture.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "foundation/resources/res_lookup.h"
#include "graphics/coords/win_coord_frame.h"
#include "window/win_window.h"

namespace {

// Each construction takes the next value, copies made by PicDuplicate included, so the numbers in
// the traces start at 0 and tell instances apart.
short pictureCounter = 0;

// Records are packed bytes, so a word can stand at an odd address; memcpy reads it without an
// aligned access. No bytes are exchanged, so the buffer has to be in the internal order first.
int16_t load16(const char* bytes) {
    int16_t value;
    std::memcpy(&value, bytes, 2);
    return value;
}

// Keeps only the low 16 bits: 70000 is stored as 4464.
void store16(char* bytes, int32_t value) {
    const int16_t narrow = static_cast<int16_t>(value);
    std::memcpy(bytes, &narrow, 2);
}

} // namespace

PicPicture::PicPicture(TskVezoModule* module, ePicFormat format)
    : picNumber(pictureCounter++), picModule(module), picWindow(nullptr), picFormat(format),
      picTextForced(0), picDrawState(0), picClipSaved{0, 0, 0, 0}, picToolSaved(),
      picFontSaved(), picClip{0, 0, 0, 0}, picTool(), picFont(), picForeColor(0), picBackColor(0),
      picBackPattern(0), picFillPattern(0), picPenPattern(0), picPenSize(0),
      picPenMode(0), picFontName{}, picTextFace(0), picTextMode(0), picTextSize(0),
      picTextRotation(0), picOvalHeight(0), picOvalWidth(0), picOriginH(0),
      picOriginV(0), picPenLocation{0, 0}, picTextLocation{0, 0}, picLastRect{0, 0, 0, 0},
      picLastRRect{0, 0, 0, 0}, picLastOval{0, 0, 0, 0}, picLastArc{0, 0, 0, 0}, picBuffer(nullptr),
      picCursor(nullptr), picBufferSize(0), picWriteFailed(0), picOffsetH(0), picOffsetV(0) {
    DbgTrace("Pic", "Constructor(%d)", picNumber);
}

// The buffer is released with free, so whatever is put in picBuffer has to come from the C heap,
// not from new.
PicPicture::~PicPicture() {
    DbgTrace("Pic", "Destructor(%d)", picNumber);
    free(picBuffer);
}

// ---- Buffer and byte order ----

char* PicPicture::PicBufferAlloc(unsigned size) {
    // The old buffer goes first, so a size of 0 or a failed allocation leaves an empty picture,
    // not the previous one. picFormat is not touched; a caller filling in the other order declares
    // it with PicFormatSet.
    PicBufferFree();
    picWriteFailed = 0;
    if (size == 0)
        return nullptr;
    // Zeroed, so that a caller who fills less than it asked for leaves no stale memory behind.
    picBuffer = static_cast<char*>(calloc(size, 1));
    if (!picBuffer)
        return nullptr;
    picBufferSize = size;
    picCursor = picBuffer;
    return picBuffer;
}

void PicPicture::PicBufferFree() {
    free(picBuffer);
    picBuffer = nullptr;
    picCursor = nullptr;
    picBufferSize = 0;
}

char* PicPicture::PicBufferGet() {
    return picBuffer;
}

unsigned PicPicture::PicBufferSize() {
    return picBufferSize;
}

ePicFormat PicPicture::PicFormatSet(ePicFormat format) {
    // Only the label changes. PicTransmogrify trusts it to decide whether to convert and in which
    // direction.
    picFormat = format;
    return picFormat;
}

ePicFormat PicPicture::PicFormatGet() {
    return picFormat;
}

uint32_t PicPicture::PicCursorOffset() const {
    return picBuffer && picCursor ? static_cast<uint32_t>(picCursor - picBuffer) : 0;
}

// ---- Checks, frame, length and version ----

ePicError PicPicture::PicCheck() {
    if (!picBuffer || picBufferSize == 0)
        return ePicErrEmpty;
    // Opcode and version number are single bytes, so this test holds in either byte order and can
    // run before any conversion. The size is compared first to keep both reads inside the buffer.
    if (picBufferSize >= PicHeaderSize && picBuffer[PicHeaderVersion] == 0x11 &&
        picBuffer[PicHeaderVersion + 1] == 1)
        return ePicErrNone;
    DbgTrace("Pic", "Check(%d)", picNumber);
    return ePicErrVersion;
}

ePicError PicPicture::PicCheckInternal() {
    const ePicError error = PicCheck();
    return error == ePicErrNone ? PicTransmogrify(ePicFormatInternal) : error;
}

ePicError PicPicture::PicRectGet(LRCT* frame) {
    if (const ePicError error = PicCheckInternal(); error != ePicErrNone)
        return error;
    if (frame) {
        // The frame's words are top, left, bottom, right. A stored 10 comes back as 140 logical
        // units.
        const char* words = picBuffer + PicHeaderFrame;
        *frame = LRCT{14 * load16(words), 14 * load16(words + 2), 14 * load16(words + 4),
                      14 * load16(words + 6)};
    }
    return ePicErrNone;
}

ePicError PicPicture::PicRectSet(LRCT* frame) {
    picWriteFailed = 0;
    if (const ePicError error = PicCheckInternal(); error != ePicErrNone)
        return error;
    // A null frame writes nothing, but the picture has already been brought into the internal
    // order.
    if (frame) {
        // The reverse of PicRectGet: a logical 140 is stored as 10.
        char* words = picBuffer + PicHeaderFrame;
        store16(words, WinQuotient(frame->top, 1, 14));
        store16(words + 2, WinQuotient(frame->left, 1, 14));
        store16(words + 4, WinQuotient(frame->bottom, 1, 14));
        store16(words + 6, WinQuotient(frame->right, 1, 14));
    }
    return ePicErrNone;
}

unsigned PicPicture::PicSize() {
    DbgTrace("Pic", "Size(%d)", picNumber);
    if (picBufferSize == 0)
        return 0;
    // The length is stored nowhere, so it is found by walking to the end opcode, and a walk needs
    // a change of order. Hence the round trip: with the end opcode at offset 499 of a 1000-byte
    // buffer the result is 500. The walks also clean control characters out of texts, and that
    // stays in the buffer.
    const ePicFormat start = picFormat;
    const ePicFormat other = start == ePicFormatInternal ? ePicFormatMacintosh : ePicFormatInternal;
    const ePicError there = PicTransmogrify(other);
    if (there == ePicErrEmpty || there == ePicErrVersion)
        return 0;
    // The way back runs even when the way there broke: it retraces the same records and puts
    // back every value the first walk reversed.
    const ePicError back = PicTransmogrify(start);
    // After a broken walk the cursor stands where the walk stopped, so its offset is no length.
    if (there != ePicErrNone || back != ePicErrNone)
        return 0;
    return PicCursorOffset();
}

short PicPicture::PicVersionGet() {
    DbgTrace("Pic", "VersionGet(%d)", picNumber);
    if (picBufferSize == 0)
        return 0;
    // A buffer shorter than the header fails here and counts as 2, not 0.
    if (picBuffer && picBufferSize >= PicHeaderSize && picBuffer[PicHeaderVersion] == 0x11 &&
        picBuffer[PicHeaderVersion + 1] == 1)
        return 1;
    return 2;
}

// ---- Copies and resources ----

PicPicture* PicPicture::PicDuplicate() {
    DbgTrace("Pic", "Duplicate(%d)", picNumber);
    PicPicture* copy = new (std::nothrow) PicPicture(picModule, picFormat);
    if (!copy)
        return nullptr;
    // A picture without data gives an empty copy; null is kept for lack of memory.
    if (!picBuffer || picBufferSize == 0)
        return copy;
    // PicSize returns the stream to its starting order, so the bytes still match the format given
    // to the copy.
    const unsigned length = PicSize();
    if (!copy->PicBufferAlloc(picBufferSize)) {
        delete copy;
        return nullptr;
    }
    // The copy's buffer has the full allocated size, but only the picture's length is copied; the
    // rest stays zero from calloc.
    std::memcpy(copy->picBuffer, picBuffer, length);
    return copy;
}

short PicPicture::PicCreateRes(short id) {
    DbgTrace("Pic", "Create(%d): %d", picNumber, id);
    // Done before loading, so a failed load leaves the picture empty and marked as Macintosh.
    PicBufferFree();
    picFormat = ePicFormatMacintosh;
    short size = 0;
    void* bytes = TskResDataLoad(picModule, id, &size);
    if (!bytes)
        return 0;
    // The picture owns the loaded bytes from here on and frees them like its own allocation.
    picBuffer = static_cast<char*>(bytes);
    // A size of zero or less becomes 0, which PicCheck reports as empty.
    picBufferSize = size > 0 ? static_cast<uint16_t>(size) : 0;
    picCursor = picBuffer;
    return 1;
}

// ---- The window's drawing state ----

void PicPicture::PicSnapshotTake(WinWindow* window) {
    // The saved copies stay as read for PicSnapshotRestore; the working copies may change during
    // playback. picWindow is not set here.
    window->WinClipGet(&picClipSaved);
    window->WinToolGet(&picToolSaved);
    window->WinFontGet(&picFontSaved);
    picClip = picClipSaved;
    picTool = picToolSaved;
    picFont = picFontSaved;

    picForeColor = picTool.foreColor;
    picBackColor = picTool.backColor;
    picBackPattern = picTool.brushType;
    picFillPattern = picTool.penType;
    picPenPattern = picTool.penType;
    picPenSize = picTool.penWidth;
    picPenMode = picTool.drawMode;
    // Copies the whole 64-byte field, then forces a terminator, so at most 63 characters of the
    // name remain.
    std::memcpy(picFontName, picFont.face, sizeof picFontName);
    picFontName[sizeof picFontName - 1] = 0;
    picTextFace = picFont.style;
    picTextMode = picFont.opaque;
    picTextSize = picFont.size;
    picTextRotation = picFont.rotation;

    // Positions and previous shapes start at zero, so nothing carries over from an earlier capture
    // or playback.
    picPenLocation = LPNT{0, 0};
    picTextLocation = LPNT{0, 0};
    picOvalHeight = picOvalWidth = 0;
    picOriginH = picOriginV = 0;
    picLastRect = picLastRRect = picLastOval = picLastArc = LRCT{0, 0, 0, 0};
}

// Needs picWindow set and an earlier PicSnapshotTake of the same window; otherwise the window
// would receive values that were never its own.
void PicPicture::PicSnapshotRestore() {
    picWindow->WinClipSet(&picClipSaved);
    picWindow->WinToolSet(&picToolSaved);
    picWindow->WinFontSet(&picFontSaved);
}
