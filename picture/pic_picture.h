// The picture: one vector drawing held as a QuickDraw version 1 byte stream (a header, then
// one-byte opcodes each followed by its data, ending with the end opcode 0xFF). The stream is
// in the internal byte order (16-bit and 32-bit values least significant byte first) or in the
// Macintosh order of PICT files, picture resources and the clipboard. Pictures are made by
// capturing a window's drawing, read from resources or handed in by a caller, converted
// between the two orders in place and played back onto any window.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"

class BitBitmap;
class WinWindow;
class PicPlayback;
struct PicRecordWriter;

// The byte order of a picture's buffer.
enum ePicFormat : int32_t {
    ePicFormatInternal = 0, // little-endian
    ePicFormatMacintosh = 1 // big-endian
};

enum ePicError : int32_t {
    ePicErrNone = 0,
    ePicErrEmpty = 2,   // no buffer, or a buffer of size 0
    ePicErrVersion = 3, // the stream does not start as a version 1 picture
    ePicErrFailed = 4   // conversion or playback did not reach the end opcode
};

// Transforms of PicDuplicate. Adding 8 to a rotation flips top and bottom before rotating.
enum ePicMirrorRotate : int32_t {
    ePicRotateLeft = 0,
    ePicRotateRight = 1,
    ePicRotate180 = 2,
    ePicRotateNone = 3,
    ePicMirrorRotateLeft = 8,
    ePicMirrorRotateRight = 9,
    ePicMirrorRotate180 = 10,
    ePicMirror = 11
};

// The kinds of the framework's private LongComment records. Their data starts with the
// signature PicCommentSignature, stored like every other 32-bit value.
enum ePicComment : int16_t {
    PicCommentBitmapData = 3993,   // up to PicBitmapChunk bytes of platform picture bytes
    PicCommentBitmap = 3994,       // left, top, right, bottom; 32-bit total size of the data
    PicCommentTextInRect = 3995,   // v, h, anchor, flags, count; the characters
    PicCommentBackColor = 3996,    // 32-bit colour value
    PicCommentForeColor = 3997,    // 32-bit colour value
    PicCommentTextRotation = 3998, // 16-bit degrees
    PicCommentFontName = 3999      // the name and its terminating zero
};

enum : uint32_t {
    // "ZKPC": the first character in the most significant byte.
    PicCommentSignature = 0x5A4B5043u,
    // Bitmap data is cut into chunks of this size, so every record's size word stays positive.
    PicBitmapChunk = 30000,
    // The buffer grows by this many bytes when a record does not fit.
    PicBufferStep = 1000,
    // Offsets of the stream's header: size word, frame, then Version 0x11 and the number 1.
    PicHeaderFrame = 2,
    PicHeaderVersion = 10,
    PicHeaderSize = 12
};

class PicPicture {
public:
    // An empty picture of the module (null: the framework) in the given byte order.
    PicPicture(TskVezoModule* module, ePicFormat format);
    // Frees the buffer.
    virtual ~PicPicture();

    // A new picture holding the drawing rotated or mirrored about the frame's top-left corner,
    // owned by the caller; null when the frame cannot be read or the copy cannot be made.
    virtual PicPicture* PicDuplicate(ePicMirrorRotate transform);
    // A new picture with a copy of the stream; null when memory runs out.
    virtual PicPicture* PicDuplicate();
    // Loads the custom resource (type 1000) `id` of the module's library as a Macintosh-format
    // picture. 1 when a copy was made.
    virtual short PicCreateRes(short id);
    // A fresh buffer of exactly `size` bytes for the caller to fill (the old one is freed);
    // clears the write-failed flag. Null when memory runs out.
    virtual char* PicBufferAlloc(unsigned size);
    virtual void PicBufferFree();
    virtual char* PicBufferGet();
    // The allocated size, not the length of the picture (that is PicSize).
    virtual unsigned PicBufferSize();
    // Declares the byte order of the buffer's contents without touching them.
    virtual ePicFormat PicFormatSet(ePicFormat format);
    virtual ePicFormat PicFormatGet();
    // Converts the buffer in place to the byte order.
    virtual ePicError PicTransmogrify(ePicFormat format);
    // The frame in logical units (14 per picture unit); leaves the picture internal.
    virtual ePicError PicRectGet(LRCT* frame);
    // Writes the logical frame over the frame words; leaves the picture internal.
    virtual ePicError PicRectSet(LRCT* frame);
    // The length of the picture in bytes, 0 on any error. The byte order is kept.
    virtual unsigned PicSize();
    // 0 without data, 1 for a version 1 picture, 2 for anything else.
    virtual short PicVersionGet();

    // ---- Internal operations of the framework ----

    // The instance number the traces show.
    short PicNumber() const { return picNumber; }
    // Where the cursor stands: after a walk or a playback, just after the end opcode, or at the
    // record where it stopped.
    uint32_t PicCursorOffset() const;
    // ePicErrEmpty without a buffer, ePicErrVersion unless 0x11 0x01 stand at offset 10.
    ePicError PicCheck();
    // PicCheck, then the buffer brought into the internal format: what reading the records needs.
    ePicError PicCheckInternal();
    // Plays the picture onto the window with the frame's top-left corner at the logical
    // position. The window's clip, tool and font are as before afterwards.
    ePicError PicDraw(WinWindow* window, LPNT position);

    // Capture, called by the window's drawing operations while this picture records them.
    // Coordinates are 32-bit device coordinates; the stream keeps their low 16 bits.
    void PicCaptureStart(WinWindow* window, const LRCT& frame);
    // Writes the end opcode and gives the window its clip, tool and font back. 1 when no
    // write failed.
    short PicCaptureEnd();
    // Null: the clip was removed.
    void PicCaptureClipSet(const LRCT* rect);
    void PicCaptureArc(const LRCT& rect, int32_t hStart, int32_t vStart, int32_t hStop,
                       int32_t vStop);
    void PicCaptureLine(int32_t v, int32_t h);
    void PicCaptureOval(const LRCT& rect);
    void PicCapturePolygon(const LPNT* points, short count);
    void PicCaptureRect(const LRCT& rect);
    void PicCaptureRoundRect(const LRCT& rect, int32_t ovalWidth, int32_t ovalHeight);
    void PicCaptureText(int32_t v, int32_t h, const char* text, short length);
    // The bitmap's platform picture bytes travel in a bitmap comment and data chunks.
    void PicCaptureBitmap(const LRCT& rect, BitBitmap* bitmap);
    void PicCaptureTextInRect(int32_t v, int32_t h, short anchor, unsigned short flags,
                              short length, const char* text);
    void PicCaptureMoveTo(int32_t v, int32_t h);
    void PicCaptureComment(short kind, short length, const void* data);

private:
    friend class PicPlayback;
    friend struct PicRecordWriter;

    // Window clip, tool and font into the saved and current copies; caches from them.
    void PicSnapshotTake(WinWindow* window);
    void PicSnapshotRestore();
    // Runs the conversion walk over the buffer; false when it did not reach the end opcode.
    bool PicWalk(ePicFormat target);

    short picNumber;          // from a process-wide counter, for traces
    TskVezoModule* picModule; // finds picture resources; null: the framework
    WinWindow* picWindow;     // captured window, or the playback target
    ePicFormat picFormat;     // byte order of the buffer's contents
    short picTextForced;      // the next text state writes every attribute
    int32_t picDrawState;     // playback: the kind of tool applied to the target, 0 stale
    LRCT picClipSaved;        // the window's when capture or playback began
    WinTool picToolSaved;
    WinFont picFontSaved;
    LRCT picClip; // working copies; playback builds what it applies here
    WinTool picTool;
    WinFont picFont;
    uint32_t picForeColor;  // last foreground colour written or read
    uint32_t picBackColor;  // last background colour
    int32_t picBackPattern; // pattern codes of the tool's styles
    int32_t picFillPattern;
    int32_t picPenPattern;
    short picPenSize;
    int32_t picPenMode; // the framework's draw mode
    char picFontName[64];
    short picTextFace;
    short picTextMode; // the font's opaque flag
    short picTextSize;
    short picTextRotation;
    int32_t picOvalHeight;
    int32_t picOvalWidth;
    int32_t picOriginH; // read from Origin records and not otherwise used
    int32_t picOriginV;
    LPNT picPenLocation;
    LPNT picTextLocation;
    LRCT picLastRect; // the previous shape of each kind, for the "same" opcodes
    LRCT picLastRRect;
    LRCT picLastOval;
    LRCT picLastArc;
    char* picBuffer;        // owned; null when there is none
    char* picCursor;        // read or write position inside the buffer
    uint32_t picBufferSize; // allocated bytes
    short picWriteFailed;   // growing failed: every later write is skipped
    int32_t picOffsetH;     // playback: logical offset added to every coordinate
    int32_t picOffsetV;
};
