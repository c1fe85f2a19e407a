// Capture: while a window records into a picture, its drawing operations append records here.
// Only the state a drawing call needs and that changed since it was last written goes before
// each shape, so a picture is a compact run of state deltas and shapes.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/debug/dbg_trace.h"
#include "picture/bit_bitmap.h"
#include "picture/pic_angle.h"
#include "picture/pic_mac_values.h"
#include "picture/pic_op_table.h"
#include "picture/pic_picture.h"
#include "window/win_window.h"

namespace {

// Two rectangles are the same shape when all four edges match or both are empty.
bool sameRect(const LRCT& a, const LRCT& b) {
    // Shape relies on this: an empty rectangle after another empty one is written as a repeat,
    // even when their coordinates differ.
    const bool emptyA = a.top >= a.bottom || a.left >= a.right;
    const bool emptyB = b.top >= b.bottom || b.left >= b.right;
    if (emptyA && emptyB)
        return true;
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The longest text a private text comment keeps: its size word must stay positive.
constexpr int32_t textInRectMost = 32767 - 14;

} // namespace

// The writers and the state steps of capture.
struct PicRecordWriter {
    // A writer holds nothing but this reference. The write position and the last written state
    // live in the picture, so each capture call can make its own short-lived writer and carry on
    // where the previous one stopped.
    explicit PicRecordWriter(PicPicture& picture) : p(picture) {}
    PicPicture& p;

    // Room for `need` more bytes: the buffer grows by `grow` bytes when they do not fit. A
    // failed growth frees the buffer and every later write is skipped.
    bool Room(uint32_t need, uint32_t grow) {
        if (p.picWriteFailed)
            return false;
        const uint32_t used = p.picBuffer ? static_cast<uint32_t>(p.picCursor - p.picBuffer) : 0;
        // The buffer grows once, not in a loop, so `grow` must be at least `need`. Run keeps to
        // this by passing its count for both.
        if (p.picBuffer && p.picBufferSize - used >= need)
            return true;
        // The sum is taken in 64 bits so that a size beyond 32 bits is seen and handled as a
        // failed growth instead of wrapping to a small one.
        const uint64_t size = uint64_t(p.picBufferSize) + grow;
        char* grown =
            size > UINT32_MAX ? nullptr : static_cast<char*>(realloc(p.picBuffer, size_t(size)));
        // A failed realloc leaves the old block allocated, so it has to be freed here. The flag
        // then makes all later writes do nothing, and PicCaptureEnd reports it.
        if (!grown) {
            p.PicBufferFree();
            p.picWriteFailed = 1;
            return false;
        }
        p.picBuffer = grown;
        // realloc may move the block, so the cursor is rebuilt from its offset, which was taken
        // before the call.
        p.picCursor = grown + used;
        p.picBufferSize = static_cast<uint32_t>(size);
        return true;
    }
    void Byte(uint8_t value) {
        if (Room(1, PicBufferStep))
            *p.picCursor++ = static_cast<char>(value);
    }
    // The low 16 bits of the value.
    void Word(int32_t value) {
        if (!Room(2, PicBufferStep))
            return;
        const int16_t narrow = static_cast<int16_t>(value);
        // Opcodes and some counts are single bytes, so the cursor can be at an odd address; memcpy
        // writes there without an alignment requirement.
        std::memcpy(p.picCursor, &narrow, 2);
        p.picCursor += 2;
    }
    void Long(uint32_t value) {
        if (!Room(4, PicBufferStep))
            return;
        std::memcpy(p.picCursor, &value, 4);
        p.picCursor += 4;
    }
    void Run(const void* bytes, uint32_t count) {
        if (count == 0 || !Room(count, count))
            return;
        std::memcpy(p.picCursor, bytes, count);
        p.picCursor += count;
    }
    void Op(uint8_t opcode) {
        if (DbgTraceOn())
            DbgTrace("Pic", "Op Write: %2X : %s", opcode, PicOpLookup(opcode).name);
        Byte(opcode);
    }
    void Rect(const LRCT& rect) {
        Word(rect.top);
        Word(rect.left);
        Word(rect.bottom);
        Word(rect.right);
    }
    // A private comment's opcode, kind, size and signature; `data` bytes follow.
    void Private(int16_t kind, uint32_t data) {
        Op(ePicOpLongComment);
        Word(kind);
        // The size counts the 4 signature bytes and the data but not the size word itself, so 4
        // bytes of data give 8. The caller must write exactly `data` bytes next, or the record's
        // length will not match its contents.
        Word(static_cast<int32_t>(4 + data));
        Long(PicCommentSignature);
    }

    // ---- State ----

    void ForeColor(uint32_t color) {
        if (color == p.picForeColor)
            return;
        ForeColorWrite(color);
    }
    void ForeColorWrite(uint32_t color) {
        // Writes without comparing, which TextState needs when it is forced. ForeColor is the
        // variant that skips an unchanged colour.
        ColorWrite(ePicOpFgColor, PicCommentForeColor, p.picForeColor, color);
    }
    void BackColor(uint32_t color) {
        if (color == p.picBackColor)
            return;
        BackColorWrite(color);
    }
    void BackColorWrite(uint32_t color) {
        ColorWrite(ePicOpBkColor, PicCommentBackColor, p.picBackColor, color);
    }
    // The colour in the Macintosh form, then exactly in a private comment; `recorded` follows.
    void ColorWrite(uint8_t opcode, int16_t comment, uint32_t& recorded, uint32_t color) {
        Op(opcode);
        Long(static_cast<uint32_t>(PicColorToMac(color)));
        Private(comment, 4);
        Long(color);
        // `recorded` refers to the picture's own picForeColor or picBackColor. Updating it
        // together with the write keeps it equal to what the record stream last set, which the
        // comparisons in ForeColor and BackColor depend on.
        recorded = color;
    }
    void Pattern(uint8_t opcode, int32_t code) {
        uint8_t pattern[8];
        PicPatternToMac(code, pattern);
        Op(opcode);
        Run(pattern, 8);
    }

    // Before an outline: false when the tool draws no outline.
    bool PenState() {
        WinTool tool;
        p.picWindow->WinToolGet(&tool);
        // Leaving before anything is written keeps the remembered state true: a hollow or
        // zero-width pen adds no records and changes no remembered value.
        if (tool.penWidth == 0 || tool.penType == eWinPenHollow)
            return false;
        ForeColor(tool.foreColor);
        BackColor(tool.backColor);
        if (tool.penWidth != p.picPenSize) {
            Op(ePicOpPnSize);
            // The size is written once for each dimension of the pen; the window's tool has a
            // single width for both.
            Word(tool.penWidth);
            Word(tool.penWidth);
            p.picPenSize = tool.penWidth;
        }
        if (tool.penType != p.picPenPattern) {
            Pattern(ePicOpPnPat, tool.penType);
            p.picPenPattern = tool.penType;
        }
        if (tool.drawMode != p.picPenMode) {
            Op(ePicOpPnMode);
            Word(PicModeToMac(tool.drawMode));
            p.picPenMode = tool.drawMode;
        }
        return true;
    }

    // Before a fill: false when the tool fills nothing.
    bool FillState() {
        WinTool tool;
        p.picWindow->WinToolGet(&tool);
        if (tool.brushType == eWinBrushHollow)
            return false;
        // Pen, fill and text share the two remembered colours. When an outline follows a fill with
        // the same tool, PenState finds the colours already written and adds none.
        ForeColor(tool.foreColor);
        BackColor(tool.backColor);
        if (tool.brushType != p.picFillPattern) {
            Pattern(ePicOpFillPat, tool.brushType);
            p.picFillPattern = tool.brushType;
        }
        return true;
    }

    // Before text, text in a rectangle and bitmaps; the first one after capture start writes
    // every attribute.
    void TextState() {
        WinFont font;
        p.picWindow->WinFontGet(&font);
        // The face is ended by force so that the strcmp and strlen below cannot run past the
        // array.
        font.face[sizeof font.face - 1] = 0;
        const bool forced = p.picTextForced != 0;
        if (forced || std::strcmp(font.face, p.picFontName) != 0) {
            const uint32_t length = static_cast<uint32_t>(std::strlen(font.face));
            Op(ePicOpFontName);
            // The size covers the zero word, the length byte and the characters: a face of 6
            // letters gives 2 + 1 + 6 = 9. The private copy that follows also keeps the
            // terminating zero, so its data is 7 bytes.
            Word(static_cast<int32_t>(length + 3));
            Word(0);
            Byte(static_cast<uint8_t>(length));
            Run(font.face, length);
            Private(PicCommentFontName, length + 1);
            Run(font.face, length + 1);
            std::memcpy(p.picFontName, font.face, sizeof p.picFontName);
        }
        if (forced || font.style != p.picTextFace) {
            Op(ePicOpTxFace);
            // Only the two low style bits go into the picture, but the whole style is remembered.
            // A change in the higher bits alone therefore writes the same byte again.
            Byte(static_cast<uint8_t>(font.style & 3));
            p.picTextFace = font.style;
        }
        if (forced || font.size != p.picTextSize) {
            Op(ePicOpTxSize);
            Word(font.size);
            p.picTextSize = font.size;
        }
        if (font.opaque != p.picTextMode) {
            Op(ePicOpTxMode);
            Word(0);
            p.picTextMode = font.opaque;
        }
        if (forced || font.rotation != p.picTextRotation) {
            Private(PicCommentTextRotation, 2);
            Word(font.rotation);
            p.picTextRotation = font.rotation;
        }
        // A shape may already have written these same colours; the first text writes them again
        // regardless, while later texts write only a change.
        if (forced)
            ForeColorWrite(font.foreColor);
        else
            ForeColor(font.foreColor);
        if (forced)
            BackColorWrite(font.backColor);
        else
            BackColor(font.backColor);
        p.picTextForced = 0;
    }

    // The full opcode with the rectangle, or the "same" opcode when it repeats the last one of
    // its kind.
    void Shape(uint8_t full, LRCT& last, const LRCT& rect) {
        // `last` is shared by the fill and the outline of one family. A new rectangle that gets
        // both is written in full by the fill, one opcode and 8 bytes, and the outline then needs
        // only its one-byte "same" opcode.
        if (sameRect(rect, last)) {
            Op(static_cast<uint8_t>(full + 8));
            return;
        }
        Op(full);
        Rect(rect);
        last = rect;
    }
    // Fill first, outline second, each when the tool has it.
    void FilledShape(uint8_t family, LRCT& last, const LRCT& rect, const int32_t* angles) {
        // The outline comes second so that it is drawn over the fill. State goes before each shape
        // because a record is drawn with whatever state precedes it.
        if (FillState()) {
            Shape(static_cast<uint8_t>(family + ePicVerbFill), last, rect);
            // Angles follow the "same" opcode too, since only the rectangle is ever left out.
            // Families without angles pass null.
            if (angles) {
                Word(angles[0]);
                Word(angles[1]);
            }
        }
        if (PenState()) {
            Shape(static_cast<uint8_t>(family + ePicVerbFrame), last, rect);
            if (angles) {
                Word(angles[0]);
                Word(angles[1]);
            }
        }
    }
};

// ---- Start and end ----

void PicPicture::PicCaptureStart(WinWindow* window, const LRCT& frame) {
    DbgTrace("Pic", "Capture Start(%d)", picNumber);
    picWindow = window;
    picTextForced = 1;
    PicSnapshotTake(window);
    // The old bytes are dropped before the first write, so the new picture starts at the beginning
    // of a fresh buffer. The header is then 10 bytes, a zero word and the four frame words, ahead
    // of the first opcode.
    PicBufferFree();
    PicRecordWriter writer(*this);
    writer.Word(0);
    writer.Rect(frame);
    writer.Op(ePicOpVersion);
    writer.Byte(1);
    PicCaptureClipSet(&frame);
}

short PicPicture::PicCaptureEnd() {
    // The end opcode is written before the result is taken, so a failure in this last write is
    // reported as well. The snapshot taken at the start is restored in either case.
    PicRecordWriter(*this).Op(ePicOpEndPic);
    DbgTrace("Pic", "Capture End(%d)", picNumber);
    PicSnapshotRestore();
    return picWriteFailed ? 0 : 1;
}

// ---- Records ----

void PicPicture::PicCaptureClipSet(const LRCT* rect) {
    DbgTrace("Pic", "Capture Clip Set");
    PicRecordWriter writer(*this);
    writer.Op(ePicOpClip);
    // This size includes its own two bytes: 2 + 8 for the rectangle. Private comment sizes, in
    // contrast, leave their size word out.
    writer.Word(10);
    // Without a rectangle the clip reaches to 32767, the largest value a signed 16-bit field can
    // hold.
    writer.Rect(rect ? *rect : LRCT{0, 0, 32767, 32767});
}

void PicPicture::PicCaptureRect(const LRCT& rect) {
    DbgTrace("Pic", "Capture Rect");
    PicRecordWriter(*this).FilledShape(ePicOpFrameRect, picLastRect, rect, nullptr);
}

void PicPicture::PicCaptureOval(const LRCT& rect) {
    DbgTrace("Pic", "Capture Oval");
    // Each family keeps its own last rectangle, because a "same" opcode repeats the last shape of
    // its own kind and not simply the last shape drawn.
    PicRecordWriter(*this).FilledShape(ePicOpFrameOval, picLastOval, rect, nullptr);
}

void PicPicture::PicCaptureRoundRect(const LRCT& rect, int32_t ovalWidth, int32_t ovalHeight) {
    DbgTrace("Pic", "Capture Round Rect");
    PicRecordWriter writer(*this);
    // The corner size is a state of its own and must come before the shape that uses it. If either
    // dimension changes, both are written, height first.
    if (ovalWidth != picOvalWidth || ovalHeight != picOvalHeight) {
        writer.Op(ePicOpOvSize);
        writer.Word(ovalHeight);
        writer.Word(ovalWidth);
        picOvalHeight = ovalHeight;
        picOvalWidth = ovalWidth;
    }
    writer.FilledShape(ePicOpFrameRRect, picLastRRect, rect, nullptr);
}

void PicPicture::PicCaptureArc(const LRCT& rect, int32_t hStart, int32_t vStart, int32_t hStop,
                               int32_t vStop) {
    DbgTrace("Pic", "Capture Arc");
    // The window draws counter-clockwise from start to stop; the picture keeps the same arc
    // clockwise from stop.
    const int32_t startAngle = PicPointToAngle(rect, LPNT{vStart, hStart});
    const int32_t stopAngle = PicPointToAngle(rect, LPNT{vStop, hStop});
    // Start 90 and stop 0 give a sweep of 90, clockwise from 0. Start 0 and stop 270 give -270,
    // which becomes 90, clockwise from 270 through twelve o'clock.
    int32_t sweep = startAngle - stopAngle;
    if (sweep < 0)
        sweep += 360;
    // Equal angles mean the whole ellipse, not an empty arc. This also holds for two different
    // points on the same ray, or so close together that they round to one degree.
    if (sweep == 0)
        sweep = 360;
    const int32_t angles[2] = {stopAngle, sweep};
    PicRecordWriter(*this).FilledShape(ePicOpFrameArc, picLastArc, rect, angles);
}

void PicPicture::PicCapturePolygon(const LPNT* points, short count) {
    DbgTrace("Pic", "Capture Polygon");
    // The size word must stay positive: 10 + 4 x 8189 is the largest.
    if (!points || count < 1 || count > 8189)
        return;
    // The box starts as the first point, so a single point gives a box with no extent and the loop
    // can begin at the second.
    LRCT box{points[0].v, points[0].h, points[0].v, points[0].h};
    for (short i = 1; i < count; ++i) {
        box.top = points[i].v < box.top ? points[i].v : box.top;
        box.bottom = points[i].v > box.bottom ? points[i].v : box.bottom;
        box.left = points[i].h < box.left ? points[i].h : box.left;
        box.right = points[i].h > box.right ? points[i].h : box.right;
    }
    PicRecordWriter writer(*this);
    auto record = [&](uint8_t opcode) {
        writer.Op(opcode);
        // The size includes its own word and the 8 bytes of the box, so a triangle gives 10 + 12 =
        // 22. Polygons have no short repeat here: one that is both filled and outlined stores its
        // points twice.
        writer.Word(10 + 4 * count);
        writer.Rect(box);
        for (short i = 0; i < count; ++i) {
            writer.Word(points[i].v);
            writer.Word(points[i].h);
        }
    };
    if (writer.FillState())
        record(ePicOpFillPoly);
    if (writer.PenState())
        record(ePicOpFramePoly);
}

void PicPicture::PicCaptureLine(int32_t v, int32_t h) {
    DbgTrace("Pic", "Capture Line");
    PicRecordWriter writer(*this);
    // Each line record carries its own start, so lines need no separate move records.
    if (writer.PenState()) {
        writer.Op(ePicOpLine);
        writer.Word(picPenLocation.v);
        writer.Word(picPenLocation.h);
        writer.Word(v);
        writer.Word(h);
    }
    // The position advances even when the pen draws nothing; otherwise the next visible line would
    // start from an outdated point.
    picPenLocation = LPNT{v, h};
}

void PicPicture::PicCaptureMoveTo(int32_t v, int32_t h) {
    DbgTrace("Pic", "Capture Move To");
    // Nothing is written here. The position reaches the picture only as the start of a later line.
    picPenLocation = LPNT{v, h};
}

void PicPicture::PicCaptureText(int32_t v, int32_t h, const char* text, short length) {
    DbgTrace("Pic", "Capture Text");
    if (!text)
        return;
    // The count must fit in one byte, so longer texts are cut to 255 characters. A negative length
    // means up to the terminating zero, and a zero byte ends the text early for a positive length
    // too.
    const size_t most = length < 0 || length > 255 ? 255 : static_cast<size_t>(length);
    const uint32_t count = static_cast<uint32_t>(strnlen(text, most));
    PicRecordWriter writer(*this);
    writer.TextState();
    writer.Op(ePicOpLongText);
    writer.Word(v);
    writer.Word(h);
    writer.Byte(static_cast<uint8_t>(count));
    writer.Run(text, count);
}

void PicPicture::PicCaptureBitmap(const LRCT& rect, BitBitmap* bitmap) {
    DbgTrace("Pic", "Capture Text");
    if (!bitmap)
        return;
    PicRecordWriter writer(*this);
    writer.TextState(); // it carries the colours
    int32_t size = 0;
    // Without data no bitmap record is written, though any state TextState has just added remains
    // in the picture.
    const char* bytes = bitmap->BitPictureDataGet(&size);
    if (!bytes)
        return;
    writer.Private(PicCommentBitmap, 12);
    // The order here is left, top, right, bottom, unlike Rect, so that helper cannot be used. The
    // 12 bytes are these four words and the total size.
    writer.Word(rect.left);
    writer.Word(rect.top);
    writer.Word(rect.right);
    writer.Word(rect.bottom);
    writer.Long(static_cast<uint32_t>(size));
    // The data is split because a comment's size is a 16-bit word. Every piece is a full chunk
    // except possibly the last, and the pieces add up to the size written above.
    for (int32_t done = 0; done < size;) {
        const int32_t chunk = std::min<int32_t>(size - done, PicBitmapChunk);
        writer.Private(PicCommentBitmapData, static_cast<uint32_t>(chunk));
        writer.Run(bytes + done, static_cast<uint32_t>(chunk));
        done += chunk;
    }
    bitmap->BitPictureDataRelease();
}

void PicPicture::PicCaptureTextInRect(int32_t v, int32_t h, short anchor, unsigned short flags,
                                      short length, const char* text) {
    DbgTrace("Pic", "Capture Text In Rect");
    if (!text)
        return;
    // A zero-terminated text keeps its zero byte and says so with a negative count.
    int32_t count;
    uint32_t stored;
    // With "abc" and length -1, stored is 4, zero byte included, and count is -4. With "abc" and
    // length 10, the scan stops at the zero and both are 3, without the zero byte.
    if (length < 0) {
        stored = static_cast<uint32_t>(strnlen(text, textInRectMost - 1)) + 1;
        count = -static_cast<int32_t>(stored);
        if (text[stored - 1] != 0) // too long to keep whole: cut, counted as plain characters
            count = static_cast<int32_t>(stored);
    } else {
        stored = static_cast<uint32_t>(
            strnlen(text, static_cast<size_t>(length < textInRectMost ? length : textInRectMost)));
        count = static_cast<int32_t>(stored);
    }
    PicRecordWriter writer(*this);
    // The answers are ignored because the text is recorded even with a hollow brush or pen.
    // TextState comes last so that the font's colours are the ones in force at the record.
    writer.FillState();
    writer.PenState();
    writer.TextState();
    // The 10 bytes are the five words below. At the longest text the size word is 4 + 10 + 32753 =
    // 32767, its largest positive value.
    writer.Private(PicCommentTextInRect, 10 + stored);
    writer.Word(v);
    writer.Word(h);
    writer.Word(anchor);
    writer.Word(static_cast<int16_t>(flags));
    writer.Word(count);
    writer.Run(text, stored);
}

void PicPicture::PicCaptureComment(short kind, short length, const void* data) {
    DbgTrace("Pic", "Capture Comment");
    // A negative length or missing data drops the comment entirely, since a record announcing
    // bytes that are not there would spoil everything after it.
    if (length < 0 || (length > 0 && !data))
        return;
    PicRecordWriter writer(*this);
    // A comment without data takes the short form, which has no size word.
    if (length == 0) {
        writer.Op(ePicOpShortComment);
        writer.Word(kind);
        return;
    }
    writer.Op(ePicOpLongComment);
    writer.Word(kind);
    writer.Word(length);
    writer.Run(data, static_cast<uint32_t>(length));
}
