// Playback: a picture's records become calls of a window's own drawing operations, with every
// coordinate scaled to logical units and moved to the position asked for.
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "graphics/draw/win_tool.h"
#include "picture/bit_bitmap.h"
#include "picture/pic_angle.h"
#include "picture/pic_cursor.h"
#include "picture/pic_mac_values.h"
#include "picture/pic_op_table.h"
#include "picture/pic_picture.h"
#include "picture/pic_playback_p.h"
#include "window/win_window.h"

namespace {

// Foreground that inversion draws with in place of the picture's own colour, combined with the XOR
// draw mode.
constexpr uint32_t black = 0x07000000u;

// Keeps the low 16 bits. Oval sizes are multiplied by 14 first, so a picture value up to 2340 (14
// x 2340 = 32760) comes through unchanged.
int16_t narrow16(int32_t value) {
    return static_cast<int16_t>(value);
}

} // namespace

// ---- Drawing states ----

void PicPlayback::Stale() {
    // Nothing is sent to the window here. The next StateApply finds a mismatch and sends
    // everything at once, so a run of state records costs one call.
    picture.picDrawState = ePicDrawStale;
}

// Sends the window the font or tool a drawing needs, but only when the state differs from the last
// one sent. Text and shapes share this one cached state, so text, shape, text sends the font
// twice. A handler that changes a picture field read here must call Stale, or the next drawing in
// the same state keeps the old value.
void PicPlayback::StateApply(ePicDrawState state) {
    if (picture.picDrawState == state)
        return;
    picture.picDrawState = state;
    if (state == ePicDrawText) {
        WinFont& font = picture.picFont;
        // Copies the whole face array rather than a string, so picFontName must be at least as
        // large as font.face.
        std::memcpy(font.face, picture.picFontName, sizeof font.face);
        font.size = picture.picTextSize;
        font.rotation = picture.picTextRotation;
        font.style = picture.picTextFace;
        font.foreColor = picture.picForeColor;
        font.backColor = picture.picBackColor;
        font.opaque = picture.picTextMode;
        window.WinFontSet(&font);
        return;
    }
    WinTool& tool = picture.picTool;
    switch (state) {
    case ePicDrawFrame:
        tool.penType = picture.picPenPattern;
        tool.penWidth = picture.picPenSize;
        tool.widthScaled = 1;
        tool.brushType = eWinBrushHollow;
        tool.drawMode = picture.picPenMode;
        break;
    case ePicDrawPaint:
        tool.penType = tool.brushType = picture.picPenPattern;
        tool.penWidth = picture.picPenSize;
        tool.widthScaled = 1;
        tool.drawMode = picture.picPenMode;
        break;
    case ePicDrawErase:
        tool.penType = tool.brushType = picture.picBackPattern;
        tool.penWidth = picture.picPenSize;
        tool.widthScaled = 1;
        tool.drawMode = eWinDrawModeCopy;
        break;
    case ePicDrawFillFrame:
        tool.penType = picture.picPenPattern;
        tool.penWidth = picture.picPenSize;
        tool.widthScaled = 1;
        tool.brushType = picture.picFillPattern;
        tool.drawMode = eWinDrawModeCopy;
        break;
    // Leaves before the common colour assignments below, because inverting must not depend on the
    // picture's colours. The black left in the tool is replaced when the next state other than
    // text or invert is applied.
    case ePicDrawInvert:
        tool.penType = eWinPenHollow;
        tool.brushType = eWinBrushFore;
        tool.foreColor = black;
        tool.drawMode = eWinDrawModeXor;
        window.WinToolSet(&tool);
        return;
    default: // fill
        tool.penType = eWinPenHollow;
        tool.brushType = picture.picFillPattern;
        tool.drawMode = eWinDrawModeCopy;
        break;
    }
    tool.foreColor = picture.picForeColor;
    tool.backColor = picture.picBackColor;
    window.WinToolSet(&tool);
}

// ---- Coordinates ----

int32_t PicPlayback::V(int16_t v) const {
    // One picture unit is 14 logical units. The offset already contains the frame's corner, so the
    // corner lands on the position given to PicDraw.
    return 14 * v + picture.picOffsetV;
}

int32_t PicPlayback::H(int16_t h) const {
    return 14 * h + picture.picOffsetH;
}

// The vertical word comes first in the stream. The output is written only after both words are
// read, so a failed read leaves the caller's point as it was.
bool PicPlayback::Point(LPNT& point) {
    int16_t v, h;
    if (!cursor.Word(v) || !cursor.Word(h))
        return false;
    point = LPNT{V(v), H(h)};
    return true;
}

// Reads all four words before storing, so a truncated record does not leave a half-changed "last"
// rectangle behind.
bool PicPlayback::Rect(LRCT& rect) {
    int16_t top, left, bottom, right;
    if (!cursor.Word(top) || !cursor.Word(left) || !cursor.Word(bottom) || !cursor.Word(right))
        return false;
    rect = LRCT{V(top), H(left), V(bottom), H(right)};
    return true;
}

// ---- Records that are passed over or stop playback ----

bool PicPlayback::Pass(PicPlayback& playback, uint8_t opcode) {
    // The conversion operation is borrowed for its walking: it finds the length of data that
    // carries its own and leaves the cursor after it. A row without one needs a real fixed length,
    // since PicOpVariable (-1) would become a skip of 4294967295 bytes.
    const PicOpRow& row = PicOpLookup(opcode);
    if (row.toInternal)
        return row.toInternal(playback.cursor, opcode);
    return playback.cursor.Skip(static_cast<uint32_t>(row.length));
}

// The false ends Run, and PicDraw reports ePicErrFailed. Whatever was drawn before this record
// stays on the window.
bool PicPlayback::Stop(PicPlayback&, uint8_t) {
    return false;
}

// ---- State records ----

bool PicPlayback::Pattern(PicPlayback& playback, uint8_t opcode) {
    char* bytes;
    if (!playback.cursor.Take(8, bytes))
        return false;
    // Only patterns known to the table survive; eight bytes that match none give code 0.
    const int32_t code = PicPatternFromMac(reinterpret_cast<const uint8_t*>(bytes));
    PicPicture& picture = playback.picture;
    if (opcode == ePicOpBkPat)
        picture.picBackPattern = code;
    else if (opcode == ePicOpPnPat)
        picture.picPenPattern = code;
    else
        picture.picFillPattern = code;
    playback.Stale();
    return true;
}

bool PicPlayback::TxFace(PicPlayback& playback, uint8_t) {
    uint8_t face;
    if (!playback.cursor.Byte(face))
        return false;
    // Keeps QuickDraw's bold (1) and italic (2) bits and drops the rest: a face of 7, which adds
    // underline, becomes 3.
    playback.picture.picTextFace = face & 3;
    playback.Stale();
    return true;
}

bool PicPlayback::TxMode(PicPlayback& playback, uint8_t) {
    // The transfer mode itself is passed over: after any such record the font is sent with opaque
    // set to 0.
    if (!playback.cursor.Skip(2))
        return false;
    playback.picture.picTextMode = 0;
    playback.Stale();
    return true;
}

bool PicPlayback::PnSize(PicPlayback& playback, uint8_t) {
    int16_t v, h;
    if (!playback.cursor.Word(v) || !playback.cursor.Word(h))
        return false;
    // The window's pen has a single width, so the smaller side wins: a pen 1 high and 3 wide draws
    // with width 1.
    playback.picture.picPenSize = v < h ? v : h;
    playback.Stale();
    return true;
}

bool PicPlayback::PnMode(PicPlayback& playback, uint8_t) {
    int16_t mode;
    if (!playback.cursor.Word(mode))
        return false;
    // Besides the tool, this mode decides whether VerbState may join a fill with its outline.
    playback.picture.picPenMode = PicModeFromMac(mode);
    playback.Stale();
    return true;
}

bool PicPlayback::OvSize(PicPlayback& playback, uint8_t) {
    int16_t height, width;
    if (!playback.cursor.Word(height) || !playback.cursor.Word(width))
        return false;
    playback.picture.picOvalHeight = narrow16(14 * height);
    playback.picture.picOvalWidth = narrow16(14 * width);
    playback.Stale();
    return true;
}

bool PicPlayback::Origin(PicPlayback& playback, uint8_t) {
    int16_t first, second;
    if (!playback.cursor.Word(first) || !playback.cursor.Word(second))
        return false;
    playback.picture.picOriginH = 14 * first;
    playback.picture.picOriginV = 14 * second;
    playback.Stale();
    return true;
}

bool PicPlayback::TxSize(PicPlayback& playback, uint8_t) {
    int16_t size;
    if (!playback.cursor.Word(size))
        return false;
    playback.picture.picTextSize = size;
    playback.Stale();
    return true;
}

bool PicPlayback::Color(PicPlayback& playback, uint8_t opcode) {
    int32_t color;
    if (!playback.cursor.Long(color))
        return false;
    // The classic constant gives only an approximate colour. When a private colour comment
    // follows, ExactColor overwrites it before anything is drawn.
    if (opcode == ePicOpFgColor)
        playback.picture.picForeColor = PicColorFromMac(color);
    else
        playback.picture.picBackColor = PicColorFromMac(color);
    playback.Stale();
    return true;
}

// A font name changes the cached name alone: the font is sent again only when another record
// makes the state stale.
bool PicPlayback::FontName(PicPlayback& playback, uint8_t) {
    uint8_t length;
    char* name;
    // The name's own length byte decides how much is taken; the data length word and the font
    // number are skipped unread.
    if (!playback.cursor.Skip(4) || !playback.cursor.Byte(length) ||
        !playback.cursor.Take(length, name))
        return false;
    char* kept = playback.picture.picFontName;
    // At most 63 characters are kept, leaving room for the terminator in 64 bytes. The cursor has
    // already passed the full name, so a longer one does not disturb the next record.
    const size_t count = length < 63 ? length : 63;
    std::memcpy(kept, name, count);
    kept[count] = 0;
    return true;
}

// ---- Lines and text ----

void PicPlayback::DrawLine(LPNT from, LPNT to) {
    StateApply(ePicDrawPaint);
    window.WinMoveTo(from);
    window.WinDrawLine(to);
    // Remembering the end point is what lets the two "from" opcodes continue a chain of lines.
    picture.picPenLocation = to;
}

bool PicPlayback::Line(PicPlayback& playback, uint8_t opcode) {
    PicCursor& cursor = playback.cursor;
    LPNT from = playback.picture.picPenLocation;
    LPNT to;
    if (opcode == ePicOpLine || opcode == ePicOpShortLine)
        if (!playback.Point(from))
            return false;
    if (opcode == ePicOpLine || opcode == ePicOpLineFrom) {
        if (!playback.Point(to))
            return false;
    } else {
        uint8_t dh, dv;
        if (!cursor.Byte(dh) || !cursor.Byte(dv))
            return false;
        // The bytes are signed and arrive horizontal first, unlike the words of a point. From v
        // 140, h 280, the bytes 0xFE and 5 mean dh -2 and dv 5, giving v 210, h 252.
        to = LPNT{from.v + 14 * static_cast<int8_t>(dv), from.h + 14 * static_cast<int8_t>(dh)};
    }
    playback.DrawLine(from, to);
    return true;
}

bool PicPlayback::Text(PicPlayback& playback, uint8_t opcode) {
    PicCursor& cursor = playback.cursor;
    // A reference, so each record moves the stored text location and the next relative one counts
    // from there. It is kept apart from the pen location, which text leaves alone.
    LPNT& at = playback.picture.picTextLocation;
    if (opcode == ePicOpLongText) {
        if (!playback.Point(at))
            return false;
    } else {
        uint8_t dh = 0, dv = 0;
        if (opcode != ePicOpDVText && !cursor.Byte(dh))
            return false;
        if (opcode != ePicOpDHText && !cursor.Byte(dv))
            return false;
        // These offsets are unsigned, unlike those of short lines: 0xFE moves 254 units, or 3556
        // logical units, forward.
        at.h += 14 * dh;
        at.v += 14 * dv;
    }
    uint8_t count;
    char* characters;
    if (!cursor.Byte(count) || !cursor.Take(count, characters))
        return false;
    playback.StateApply(ePicDrawText);
    playback.window.WinDrawText(at, characters, count);
    return true;
}

// ---- Shapes ----

ePicDrawState PicPlayback::VerbState(uint8_t opcode, const char* data, uint32_t size) {
    const uint8_t verb = opcode & 0x07;
    // The joined state always draws in copy mode, so an outline meant for another pen mode has to
    // stay a separate drawing. The cast relies on the drawing states following ePicDrawFrame in
    // the order of the verbs.
    if (verb != ePicVerbFill || picture.picPenMode != eWinDrawModeCopy)
        return static_cast<ePicDrawState>(ePicDrawFrame + verb);
    // The outline of the same shape: the frame opcode with the same data, or the frame's
    // "same" opcode (with the same angles, for arcs).
    const uint8_t family = opcode & 0xF8;
    const bool arcs = family == ePicOpFrameArc || family == ePicOpFrameSameArc;
    // Looks ahead on a separate cursor that starts at offset 0, so a mismatch costs nothing and,
    // on a match, its offset is the number of bytes to skip.
    PicCursor next(cursor.Here(), cursor.Remaining(), 0, false, false);
    uint8_t following;
    char* data2;
    if (!next.Byte(following))
        return ePicDrawFill;
    // For a fill of 0x34 this accepts 0x30 with the same 8 bytes. For 0x3C the family is 0x38 and
    // size is 0, so the opcode alone is enough.
    const bool full =
        following == family && next.Take(size, data2) && std::memcmp(data, data2, size) == 0;
    // A "same" arc still carries its two angle words, so the last 4 bytes of the fill's data are
    // compared with them: for a full arc of 12 bytes, those at offset 8. Other shapes compare
    // nothing beyond the opcode, and polygons join only through a full repeat.
    const uint32_t angles = arcs ? 4 : 0;
    const bool same = family < ePicOpFramePoly && following == (family | 0x08) && size >= angles &&
                      next.Take(angles, data2) &&
                      std::memcmp(data + size - angles, data2, angles) == 0;
    if (!full && !same)
        return ePicDrawFill;
    // Only now is the outline record consumed, so Run will not draw it a second time.
    if (!cursor.Skip(next.Offset()))
        return ePicDrawFill;
    return ePicDrawFillFrame;
}

bool PicPlayback::Shape(PicPlayback& playback, uint8_t opcode) {
    const uint8_t family = opcode & 0xF0;
    const bool same = (opcode & 0x08) != 0;
    PicPicture& picture = playback.picture;
    // Each family remembers its own rectangle: a "same" oval after a rectangle record repeats the
    // last oval, not that rectangle.
    LRCT& last = family == 0x30   ? picture.picLastRect
                 : family == 0x40 ? picture.picLastRRect
                                  : picture.picLastOval;
    const char* data = playback.cursor.Here();
    if (!same && !playback.Rect(last))
        return false;
    // A "same" record has no operands, hence size 0 against the 8 bytes of a full rectangle.
    playback.StateApply(playback.VerbState(opcode, data, same ? 0 : 8));
    // The window receives a pointer it may write through, so it gets a copy and the remembered
    // rectangle stays intact for later "same" records.
    LRCT rect = last;
    if (family == 0x30)
        playback.window.WinDrawRect(&rect);
    else if (family == 0x40)
        playback.window.WinDrawRoundrect(&rect, picture.picOvalWidth, picture.picOvalHeight);
    else
        playback.window.WinDrawOval(&rect);
    return true;
}

bool PicPlayback::Arc(PicPlayback& playback, uint8_t opcode) {
    PicPicture& picture = playback.picture;
    const char* data = playback.cursor.Here();
    const bool same = (opcode & 0x08) != 0;
    if (!same && !playback.Rect(picture.picLastArc))
        return false;
    int16_t start, arc;
    if (!playback.cursor.Word(start) || !playback.cursor.Word(arc))
        return false;
    // Both angle words must be read before this call, since the look-ahead starts at the cursor.
    // The sizes count the angles: 4 alone, or 12 with the rectangle.
    const ePicDrawState state = playback.VerbState(opcode, data, same ? 4 : 12);
    int32_t sweep = arc;
    // A turn of 360 degrees or more in either direction becomes a single full one: 400 and -360
    // both give 360.
    if (sweep >= 360 || sweep < -359)
        sweep = 360;
    LRCT rect = picture.picLastArc;
    // The window draws counter-clockwise from the first point to the second; the picture's arc
    // runs clockwise from its start angle.
    const LPNT first = PicAngleToPoint(rect, sweep > 0 ? start + sweep : start);
    // The end points swap with the sign of the sweep. Start 0 with arc 90 runs counter-clockwise
    // from 90 to 0; start 90 with arc -30 runs from 90 to 60.
    const LPNT second = PicAngleToPoint(rect, sweep > 0 ? start : start + sweep);
    playback.StateApply(state);
    playback.window.WinDrawArc(&rect, first.h, first.v, second.h, second.v);
    return true;
}

bool PicPlayback::Polygon(PicPlayback& playback, uint8_t opcode) {
    PicCursor& cursor = playback.cursor;
    const char* data = cursor.Here();
    int16_t size;
    if (!cursor.Word(size) || !cursor.Skip(8) || size < 10)
        return false;
    // The size counts its own word and the 8 bytes of bounding rectangle: 26 gives (26 - 10) / 4 =
    // 4 points. A 16-bit size allows at most 8189 points, so the count fits the short passed on
    // later.
    const int32_t count = size >= 14 ? (size - 10) / 4 : 0;
    // Checked before allocating, so a size the remaining bytes cannot satisfy fails without
    // claiming memory.
    if (!cursor.Has(4u * static_cast<uint32_t>(count)))
        return false;
    if (count == 0)
        return true;
    LPNT* points = new (std::nothrow) LPNT[static_cast<size_t>(count)];
    if (!points) {
        DbgTrace("Pic", "... Unable to allocate PicDraw poly array");
        // Lack of memory loses this polygon only: its points are skipped and playback goes on at
        // the next record.
        return cursor.Skip(4u * static_cast<uint32_t>(count));
    }
    for (int32_t i = 0; i < count; ++i)
        if (!playback.Point(points[i])) {
            delete[] points;
            return false;
        }
    playback.StateApply(playback.VerbState(opcode, data, 10 + 4u * static_cast<uint32_t>(count)));
    playback.window.WinDrawPolygon(points, static_cast<short>(count));
    delete[] points;
    return true;
}

// ---- Comments ----

bool PicPlayback::ShortComment(PicPlayback& playback, uint8_t) {
    int16_t kind;
    if (!playback.cursor.Word(kind))
        return false;
    playback.window.WinPictureComment(kind, 0, nullptr);
    return true;
}

void PicPlayback::ExactColor(int16_t kind, uint32_t color) {
    // The two system values stand for whatever colours picToolSaved holds, so they are resolved at
    // playback rather than fixed in the picture.
    if (color == WinColorSystemFore)
        color = picture.picToolSaved.foreColor;
    else if (color == WinColorSystemBack)
        color = picture.picToolSaved.backColor;
    if (kind == PicCommentForeColor)
        picture.picForeColor = color;
    else
        picture.picBackColor = color;
    Stale();
}

// The data of a private comment after its signature.
bool PicPlayback::PrivateComment(int16_t kind, char* data, uint16_t size) {
    PicCursor fields(data, size, 0, false, false);
    switch (kind) {
    case PicCommentBackColor:
    case PicCommentForeColor: {
        int32_t color;
        if (fields.Long(color))
            ExactColor(kind, static_cast<uint32_t>(color));
        return true;
    }
    case PicCommentTextRotation: {
        int16_t rotation;
        if (fields.Word(rotation)) {
            picture.picTextRotation = rotation;
            Stale();
        }
        return true;
    }
    case PicCommentFontName: {
        // The name may fill the comment without a terminator, so the search is bounded by the data
        // and by 63 characters, and the zero is added here.
        const size_t count = strnlen(data, size < 63 ? size : 63);
        std::memcpy(picture.picFontName, data, count);
        picture.picFontName[count] = 0;
        Stale();
        return true;
    }
    case PicCommentBitmap: {
        int16_t left, top, right, bottom;
        int32_t total;
        // The fields come left, top, right, bottom, not in the picture's usual order, and are
        // rearranged for LRCT. A negative total turns into a huge unsigned size, which Bitmap
        // compares with the bytes remaining.
        if (fields.Word(left) && fields.Word(top) && fields.Word(right) && fields.Word(bottom) &&
            fields.Long(total))
            Bitmap(LRCT{V(top), H(left), V(bottom), H(right)}, static_cast<uint32_t>(total));
        return true;
    }
    case PicCommentTextInRect: {
        int16_t v, h, anchor, flags, count;
        if (!fields.Word(v) || !fields.Word(h) || !fields.Word(anchor) || !fields.Word(flags) ||
            !fields.Word(count))
            return true;
        // A negative count marks zero-terminated text and its magnitude is the number of bytes
        // stored. With -6 and a zero among the 6 bytes, -6 is passed on; without one, the length
        // becomes 6.
        const uint32_t stored = count < 0 ? uint32_t(-int32_t(count)) : uint32_t(count);
        char* characters;
        if (!fields.Take(stored, characters))
            return true;
        // A zero-terminated text must end inside the comment; one that does not is drawn as
        // far as it was stored.
        short length = count;
        if (count < 0 && strnlen(characters, stored) == stored)
            length = static_cast<short>(stored > 32767 ? 32767 : stored);
        StateApply(ePicDrawText);
        window.WinDrawTextInRect(LPNT{V(v), H(h)}, static_cast<eUtlAnchor>(anchor),
                                 static_cast<uint16_t>(flags), length, characters);
        return true;
    }
    default: // bitmap data met on its own
        return true;
    }
}

// Collects the data chunks that follow the bitmap comment and draws once all have arrived. It
// reads from the main cursor, which must already stand after that comment.
void PicPlayback::Bitmap(LRCT rect, uint32_t size) {
    // The data must follow in the picture: a size the rest of the picture cannot hold is not
    // allocated, and its chunks, if any, are passed over one by one.
    if (size == 0 || size > cursor.Remaining())
        return;
    char* bytes = static_cast<char*>(malloc(size));
    if (!bytes)
        return;
    uint32_t done = 0;
    while (done < size) {
        // Every chunk but the last must be full. Two full chunks and 100 more bytes need a third
        // record whose size word is 104, the extra 4 being the signature.
        const uint32_t chunk = size - done < PicBitmapChunk ? size - done : PicBitmapChunk;
        // One data chunk: opcode, kind, size word and signature, then its bytes. Anything else
        // ends the bitmap here and is read as the record it is.
        PicCursor probe(cursor.Here(), cursor.Remaining(), 0, false, false);
        uint8_t opcode;
        int16_t kind, sizeWord;
        int32_t signature;
        char* data;
        if (!probe.Byte(opcode) || opcode != ePicOpLongComment || !probe.Word(kind) ||
            kind != PicCommentBitmapData || !probe.Word(sizeWord) ||
            static_cast<uint16_t>(sizeWord) != chunk + 4 || !probe.Long(signature) ||
            static_cast<uint32_t>(signature) != PicCommentSignature || !probe.Take(chunk, data))
            break;
        std::memcpy(bytes + done, data, chunk);
        done += chunk;
        // Moves the main cursor only after the whole chunk has been matched, so a foreign record
        // is left for Run to read.
        if (!cursor.Skip(probe.Offset()))
            break;
    }
    // An incomplete bitmap is not drawn, though the chunks already matched stay consumed. The
    // bitmap object ends with this block, before its source bytes are freed.
    if (done == size) {
        BitBitmap bitmap(nullptr);
        if (bitmap.BitFromPictureData(bytes, static_cast<int32_t>(size))) {
            StateApply(ePicDrawFrame);
            window.WinDrawBitmap(&rect, &bitmap);
        }
    }
    free(bytes);
}

bool PicPlayback::LongComment(PicPlayback& playback, uint8_t) {
    PicCursor& cursor = playback.cursor;
    int16_t kind, sizeWord;
    char* data;
    if (!cursor.Word(kind) || !cursor.Word(sizeWord))
        return false;
    const uint16_t size = static_cast<uint16_t>(sizeWord);
    // Takes the data before looking at it, which puts the cursor on the next record, where Bitmap
    // expects its first chunk.
    if (!cursor.Take(size, data))
        return false;
    // A kind in the private range is not enough: without the signature the comment goes to the
    // window like any other, data untouched.
    if (size >= 4 && kind >= PicCommentBitmapData && kind <= PicCommentFontName) {
        uint32_t signature;
        std::memcpy(&signature, data, 4);
        if (signature == PicCommentSignature)
            return playback.PrivateComment(kind, data + 4, static_cast<uint16_t>(size - 4));
    }
    playback.window.WinPictureComment(kind, static_cast<short>(size), data);
    return true;
}

// ---- The loop ----

bool PicPlayback::Run() {
    const bool traced = DbgTraceOn();
    for (;;) {
        uint8_t opcode;
        if (!cursor.Byte(opcode))
            return false;
        const PicOpRow& row = PicOpLookup(opcode);
        if (traced)
            DbgTrace("Pic", "Op Read : %2X : %s", opcode, row.name);
        if (PicOpIsEnd(opcode))
            return true;
        // A row without a play operation is skipped by its fixed length, so rows of variable
        // length need an operation of their own.
        if (row.play ? !row.play(*this, opcode) : !cursor.Skip(static_cast<uint32_t>(row.length)))
            return false;
    }
}

ePicError PicPicture::PicDraw(WinWindow* window, LPNT position) {
    DbgTrace("Pic", "Draw(%d)", picNumber);
    if (!window)
        return ePicErrNone;
    picWindow = window;
    // Comes before the header is read and before the snapshot is taken, so this early return has
    // nothing to restore.
    if (const ePicError error = PicCheckInternal(); error != ePicErrNone)
        return error;

    PicSnapshotTake(window);
    picDrawState = ePicDrawStale;
    int16_t top, left;
    std::memcpy(&top, picBuffer + PicHeaderFrame, 2);
    std::memcpy(&left, picBuffer + PicHeaderFrame + 2, 2);
    // With the frame's top at 10 and a position of 100, the offset is 100 - 140 = -40, and V(10)
    // gives 100 again.
    picOffsetV = position.v - 14 * top;
    picOffsetH = position.h - 14 * left;
    // The picture's point (0, 0) is where the pen and every "same" shape start.
    picPenLocation = picTextLocation = LPNT{picOffsetV, picOffsetH};
    // Empty rectangles, so a "same" record that comes before any full one does not reuse a shape
    // from an earlier playback.
    for (LRCT* last : {&picLastRect, &picLastRRect, &picLastOval, &picLastArc})
        *last = LRCT{picOffsetV, picOffsetH, picOffsetV, picOffsetH};

    PicCursor cursor(picBuffer, picBufferSize, PicHeaderVersion, false, false);
    PicPlayback playback(*this, *window, cursor);
    const bool complete = playback.Run();
    picCursor = picBuffer + cursor.Offset();
    // Reached after failure as well as success, so each snapshot taken above is matched by one
    // restore.
    PicSnapshotRestore();
    return complete ? ePicErrNone : ePicErrFailed;
}
