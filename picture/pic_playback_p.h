// Playback of one picture onto one window: the reading cursor, the drawing states, and the
// playback operations of the opcode table.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

class PicCursor;
class PicPicture;
class WinWindow;

// Which kind of tool was last applied to the target; stale means the next shape or text
// applies its own.
enum ePicDrawState : int32_t {
    ePicDrawStale = 0,
    ePicDrawFrame = 1,
    ePicDrawPaint = 2,
    ePicDrawErase = 3,
    ePicDrawInvert = 4,
    ePicDrawFill = 5,
    ePicDrawText = 6,
    // A fill and the outline that follows it drawn in one call: the fill's brush, the frame's
    // pen, copy mode.
    ePicDrawFillFrame = 7
};

class PicPlayback {
public:
    PicPlayback(PicPicture& picture, WinWindow& window, PicCursor& cursor)
        : picture(picture), window(window), cursor(cursor) {}

    // Runs the records from the cursor to the end opcode; false when playback stopped.
    bool Run();

    // ---- Playback operations of the opcode table ----
    // A record that is not drawn: its data is passed over as its conversion layout has it.
    static bool Pass(PicPlayback& playback, uint8_t opcode);
    // Records that end playback with failure.
    static bool Stop(PicPlayback& playback, uint8_t opcode);
    static bool Pattern(PicPlayback& playback, uint8_t opcode);
    static bool TxFace(PicPlayback& playback, uint8_t opcode);
    static bool TxMode(PicPlayback& playback, uint8_t opcode);
    static bool PnSize(PicPlayback& playback, uint8_t opcode);
    static bool PnMode(PicPlayback& playback, uint8_t opcode);
    static bool OvSize(PicPlayback& playback, uint8_t opcode);
    static bool Origin(PicPlayback& playback, uint8_t opcode);
    static bool TxSize(PicPlayback& playback, uint8_t opcode);
    static bool Color(PicPlayback& playback, uint8_t opcode);
    static bool Line(PicPlayback& playback, uint8_t opcode);
    static bool Text(PicPlayback& playback, uint8_t opcode);
    static bool FontName(PicPlayback& playback, uint8_t opcode);
    static bool Shape(PicPlayback& playback, uint8_t opcode);
    static bool Arc(PicPlayback& playback, uint8_t opcode);
    static bool Polygon(PicPlayback& playback, uint8_t opcode);
    static bool ShortComment(PicPlayback& playback, uint8_t opcode);
    static bool LongComment(PicPlayback& playback, uint8_t opcode);

private:
    // The tool or font of a drawing state, applied to the target unless it is the current one.
    void StateApply(ePicDrawState state);
    void Stale();
    // Stream coordinates to the target's logical ones.
    int32_t V(int16_t v) const;
    int32_t H(int16_t h) const;
    bool Point(LPNT& point);
    bool Rect(LRCT& rect);
    void DrawLine(LPNT from, LPNT to);
    // The state a shape record's verb applies. A fill whose outline follows at once, over the
    // same shape and in copy mode, is drawn with it in one call: the outline record is passed
    // and the state is the combined one.
    ePicDrawState VerbState(uint8_t opcode, const char* data, uint32_t size);
    bool PrivateComment(int16_t kind, char* data, uint16_t size);
    // The chunks after a bitmap comment, and the bitmap they make drawn into the rectangle.
    void Bitmap(LRCT rect, uint32_t size);
    void ExactColor(int16_t kind, uint32_t color);

    PicPicture& picture;
    WinWindow& window;
    PicCursor& cursor;
};
