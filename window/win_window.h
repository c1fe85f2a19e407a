// The window object: the base class of every window of the system. The object exists before
// and after its toolkit window: it is constructed, creates its toolkit window from a window
// resource, receives the window's events as virtual calls (WinHandler) and loses the toolkit
// window with WinDestroy; it is deleted directly or, usually, by the delayed-deletion sweep.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"
#include "foundation/containers/dictionary.h"
#include "foundation/containers/tree.h"
#include "foundation/utilities/utl_geometry.h"
#include "graphics/coords/win_coord_frame.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "task/timers/tmr_timer.h"
#include "window/toolkit/xvt.h"
#include "window/win_types.h"

class MenMenu;
class PicPicture;
class BitBitmap;
class PrtControl;

// Module libraries are built against this class's virtual table, so every slot of the table is
// declared here, in its final order: an operation not built yet fails loudly at its slot, and
// later work fills in bodies but never adds, removes or reorders a virtual operation.
class WinWindow : public TmrTimer, public TreeElement {
public:
    // Attached to the layer structure under `parent` (a top-level window of `layer` when
    // parent is null). No toolkit window exists yet.
    WinWindow(TskVezoModule* module, WinWindow* parent, eWinLayer layer, eWinStyleHint hint,
              eWinNavigate navigate);
    // Destroys the toolkit window and the attached menu and leaves the layer structure.
    ~WinWindow() override;

    // The window's idle timer: sends the window the idle-expiry user event and keeps the
    // timer.
    short TmrExpiry() override;

    // ---- Life cycle ----
    virtual eWinWindow WinCreateRes(short id);
    // Destroys the toolkit windows of the children, then the window's own; the object stays.
    virtual void WinDestroy();
    // Destroys the toolkit window now and deletes the object at the next sweep.
    virtual void WinDelayedDelete();
    virtual short WinDelayedDeletePending();
    virtual short WinWhatAmI();
    // The native window handle, recorded by the native hook when the native window is made.
    virtual uint32_t WinHandleGet();
    virtual void WinHandleSet(uint32_t handle);

    // ---- Accessors ----
    // The screen's vertical and horizontal resolution in pixels per inch.
    virtual int32_t WinResolutionHeightGet();
    virtual int32_t WinResolutionWidthGet();
    virtual eWinLayer WinLayerGet();
    virtual void* WinAppDataGet();
    virtual void* WinAppDataSet(void* data);
    virtual TskVezoModule* WinModule();
    virtual WinWindow* WinParent();
    // Copies the title into the buffer, cut to fit; a null buffer or a size below 1 leaves it
    // untouched. Returns buffer.
    virtual char* WinTitleGet(char* buffer, short size);
    // Formats the title like printf (at most 1023 characters; null gives the empty title).
    virtual void WinTitleSet(const char* format, ...);

    // ---- Modal wait ----
    virtual void WinModalWait();
    virtual short WinModalWaiting();
    virtual void WinModalExit();

    // ---- Offset, scale and pixel adjustment of the current frame ----
    virtual void WinOffsetGet(int32_t* h, int32_t* v);
    virtual void WinOffsetSet(int32_t h, int32_t v);
    virtual void WinScaleGet(short* numerator, short* denominator);
    virtual void WinScaleSet(short numerator, short denominator);
    virtual int32_t WinSnapWidth(int32_t width);
    virtual int32_t WinSnapHeight(int32_t height);
    virtual void WinPixelAdjustPnt(short scaled, LPNT* point, int32_t dh, int32_t dv);
    virtual void WinPixelAdjustRect(short scaled, LRCT* rect, int32_t dleft, int32_t dtop,
                                    int32_t dright, int32_t dbottom);

    // ---- Front, visibility and show states ----
    virtual short WinFront();
    virtual void WinShow();
    virtual void WinHide();
    virtual short WinIsVisible();
    virtual void WinShowState(eWinShow state);
    virtual short WinIsNormal();
    virtual short WinIsMaximized();
    virtual short WinIsMinimized();

    // ---- Geometry, placement and saved positions ----
    virtual LRCT* WinRectClientGet(LRCT* rect);
    virtual LRCT* WinRectOuterGet(LRCT* rect);
    // Null invalidates the whole window.
    virtual void WinRectInvalidate(LRCT* rect);
    virtual short WinUpdateRequired(LRCT* rect);
    virtual void WinUpdateDoNow();
    // Null `to` is the screen (logical units, 14 per pixel).
    virtual short WinTranslatePnt(WinWindow* to, LPNT* out, LPNT in);
    virtual short WinTranslateRect(WinWindow* to, LRCT* out, LRCT in);
    // The client area becomes `rect` (parent logical coordinates for a child window, screen
    // logical coordinates otherwise).
    virtual void WinMove(LRCT* rect);
    virtual void WinMoveWithScrollBars(LRCT* rect);
    virtual short WinPositionIniGet(eWinShow* state, short keepSize, eIniFile file,
                                    const char* section, const char* key);
    virtual short WinPositionIniSet(eIniFile file, const char* section, const char* key);
    virtual void WinPosition(eWinPosContain contain, short cascade, eWinPos leftRule,
                             short leftPercent, eWinPos topRule, short topPercent,
                             eWinPos rightRule, short rightPercent, eWinPos bottomRule,
                             short bottomPercent);

    // ---- Menu ----
    virtual short WinMenuAttach(MenMenu* menu);
    virtual MenMenu* WinMenuDetach();

    // ---- Idle timer ----
    virtual void WinIdleStart();
    virtual void WinIdleStop();

    // ---- Mouse ----
    virtual short WinMouseInClient();
    virtual void WinMouseMoveOn();
    virtual void WinMouseMoveOff();
    virtual void WinMouseTrapOn();
    virtual void WinMouseTrapOff();

    // ---- Bitmap and picture capture: drawing goes into a bitmap or a recorded picture ----
    // 1 when the capture started.
    virtual short WinBitmapCaptureStart(LRCT* area);
    // The captured bitmap, owned by the caller; null without a capture.
    virtual BitBitmap* WinBitmapCaptureStop();
    virtual short WinPictureCaptureStart(LRCT* frame);
    // The recorded picture, owned by the caller; null without a capture or after a failed write.
    virtual PicPicture* WinPictureCaptureStop();

    // ---- Caret and cursor ----
    virtual void WinCaretOn(int32_t h, int32_t v);
    virtual void WinCaretOff();
    virtual void WinCaretDimensionSet(short width, short height);
    virtual short WinCursorGet();
    virtual void WinCursorSet(short cursor);
    virtual void WinCursorSpinSet(short first, short second, short third, short fourth);
    virtual void WinCursorSpin();

    // ---- Font, tool and clip ----
    virtual WinFont* WinFontGet(WinFont* font);
    virtual void WinFontSet(WinFont* font);
    virtual void WinFontMetrics(int32_t* height, int32_t* leading, int32_t* ascent,
                                int32_t* descent);
    // The logical width of the first `length` characters (-1: the whole text).
    virtual int32_t WinTextWidth(const char* text, short length);
    virtual WinTool* WinToolGet(WinTool* tool);
    virtual void WinToolSet(WinTool* tool);
    virtual LRCT* WinClipGet(LRCT* rect);
    // Null removes the clip.
    virtual void WinClipSet(LRCT* rect);

    // ---- Drawing ----
    virtual void WinDrawArc(LRCT* rect, int32_t hStart, int32_t vStart, int32_t hStop,
                            int32_t vStop);
    virtual void WinDrawLine(LPNT point);
    virtual void WinDrawOval(LRCT* rect);
    virtual void WinDrawPolygon(LPNT* points, short count);
    virtual void WinDrawRect(LRCT* rect);
    virtual void WinDrawRoundrect(LRCT* rect, int32_t ovalWidth, int32_t ovalHeight);
    virtual void WinDrawText(LPNT point, const char* text, short length);
    // The bitmap stretched into the rectangle.
    virtual void WinDrawBitmap(LRCT* rect, BitBitmap* bitmap);
    virtual void WinDrawIcon(LPNT point, short icon);
    // Plays the picture back with its frame's top-left corner at the point.
    virtual void WinDrawPicture(LPNT point, PicPicture* picture);
    // A comment into the picture being recorded; nothing otherwise.
    virtual void WinPictureComment(short kind, short length, void* data);
    virtual void WinMoveTo(LPNT point);
    virtual void WinRectClear(LRCT* rect, uint32_t color);
    virtual void WinRectInvert(LRCT* rect);

    // ---- Text in rectangles: multi-line texts hung on a point by one of nine anchors ----
    // (a negative length means up to the terminating zero)
    // The caret position for a text line whose baseline point is `at`.
    virtual void WinCaretTextInRect(LPNT* caret, LPNT at, eUtlAnchor anchor);
    // The text's bounding rectangle, anchored at `at`.
    virtual void WinSizeTextInRect(LRCT* rect, LPNT at, eUtlAnchor anchor, uint16_t flags,
                                   short length, const char* text);
    virtual void WinDrawTextInRect(LPNT at, eUtlAnchor anchor, uint16_t flags, short length,
                                   const char* text);
    // Starts editing the text in place; 1 or 0.
    virtual short WinEditTextInRectCreate(short id, LPNT at, eUtlAnchor anchor, uint16_t flags,
                                          LPNT click, short limit, short length, const char* text);
    virtual void WinEditTextInRectDestroy(short id);
    virtual void WinEditTextInRectDestroyAll();

    // ---- Scrolling ----
    virtual void WinRectScroll(LRCT* rect, int32_t dh, int32_t dv);
    virtual short WinScrollPosGet(e_scroll_type type);
    virtual void WinScrollPosSet(e_scroll_type type, short position);
    virtual void WinScrollRangeGet(e_scroll_type type, short* minimum, short* maximum);
    virtual void WinScrollRangeSet(e_scroll_type type, short minimum, short maximum);

    // ---- Event handlers, called by WinHandler with logical coordinates ----
    // Around every handler call of an event.
    virtual void WinBefore(s_event* event);
    virtual void WinAfter(s_event* event);
    virtual void WinCreateDone();
    virtual void WinFocusGiven();
    virtual void WinFocusTaken();
    // Default: WinDestroy, then WinDelayedDelete.
    virtual void WinClose();
    virtual void WinSize(int32_t height, int32_t width);
    // Default: clears the rectangle with the system background colour.
    virtual void WinUpdate(LRCT* rect);
    virtual void WinMouseUp(LPNT* point, short shift, short control, short button);
    virtual void WinMouseDown(LPNT* point, short shift, short control, short button);
    virtual void WinMouseDbl(LPNT* point, short shift, short control, short button);
    virtual void WinMouseMove(LPNT* point, short shift, short control, short button);
    virtual void WinKey(short code, short shift, short control);
    virtual void WinVScroll(e_scroll_ctl what, short position);
    virtual void WinHScroll(e_scroll_ctl what, short position);
    virtual void WinMenuBefore(MenMenu* menu);
    virtual void WinMenuHit(MenMenu* menu, short tag, short shift, short control);
    virtual void WinControl(short id, e_win_type type, s_ctlinfo* info);
    virtual void WinIdleExpiry();
    virtual void WinColorChange();
    virtual void WinModalWaitDone();
    // In-place editing ended with the edited text (the original one when cancelled). Default:
    // nothing.
    virtual void WinEditTextInRectDone(short id, short cancelled, const char* text, short length,
                                       short h, short v);

    // ---- Printing: the job's body and its hooks ----
    // After the job. Default: nothing.
    virtual void PrtDone(short result);
    // The job's body; the default prints one page.
    virtual short PrtThread();
    // Draws the part `area` of a page; the default draws a test page.
    virtual void PrtUpdate(LRCT* area);

    // ---- Controls, addressed by their window-unique positive ids ----
    // The title is formatted like printf. 1 when the control was made.
    virtual short CtlCreate(short id, e_win_type type, LRCT* rect, uint32_t flags,
                            const char* format, ...);
    virtual void CtlDestroy(short id);
    virtual short CtlCountGet();
    virtual short CtlExists(short id);
    virtual e_win_type CtlType(short id);
    // The control that has the navigation focus, 0 for none.
    virtual short CtlFrontGet();
    // Makes the control the current navigation item and gives it the keyboard focus.
    virtual void CtlFrontSet(short id);
    virtual void CtlMove(short id, LRCT* rect);
    virtual LRCT* CtlRectClientGet(short id, LRCT* rect);
    virtual LRCT* CtlRectOuterGet(short id, LRCT* rect);
    virtual void CtlEnable(short id);
    virtual void CtlDisable(short id);
    virtual short CtlIsEnabled(short id);
    virtual void CtlShow(short id);
    virtual void CtlHide(short id);
    virtual short CtlIsVisible(short id);
    // Copies at most `length` characters (1023 for a negative length), zero-filling the rest;
    // a title of `length` characters or more is not terminated. Returns buffer.
    virtual char* CtlTitleGet(short id, char* buffer, short length);
    virtual void CtlTitleSet(short id, const char* format, ...);
    virtual void CtlCheckBoxSet(short id);
    virtual void CtlCheckBoxClear(short id);
    // Returns the new state.
    virtual short CtlCheckBoxToggle(short id);
    virtual short CtlCheckBoxState(short id);
    // Checks the button and clears the others of its group.
    virtual void CtlRadioSet(short id);
    // The first checked button of the group, -1 for none.
    virtual short CtlRadioState(short id);
    // The ids of the radio buttons in the group box that holds the button's top-left corner
    // (the button alone outside any group box), ended by -1; freed by the caller with free().
    // Null when memory runs out.
    virtual short* CtlRadioGroup(short id);
    virtual void CtlEditTextSelect(short id, short start, short end);
    virtual void CtlListSuspend(short id);
    virtual void CtlListResume(short id);
    virtual short CtlListAdd(short id, short index, s_slist* list);
    virtual short CtlListClear(short id);
    virtual short CtlListCount(short id);
    // A new string list the caller destroys.
    virtual s_slist* CtlListGet(short id);
    virtual short CtlListItemAdd(short id, short index, const char* format, ...);
    virtual short CtlListItemDelete(short id, short index);
    virtual short CtlListItemGet(short id, short index, char* buffer, short length);
    virtual short CtlListItemSelectedSet(short id, short index);
    virtual short CtlListItemSelectedClear(short id, short index);
    virtual short CtlListItemIsSelected(short id, short index);
    virtual short CtlListSelectedCount(short id);
    virtual s_slist* CtlListSelectedGet(short id);
    virtual short CtlListSelectedFirst(short id, char* buffer, short length);
    // 1 with the index of the first selected item, 0 when none is selected.
    virtual short CtlListSelectedFirstIndex(short id, short* index);
    virtual short CtlScrollPosGet(short id, e_scroll_type type);
    virtual void CtlScrollPosSet(short id, e_scroll_type type, short position);
    virtual void CtlScrollRangeGet(short id, e_scroll_type type, short* minimum, short* maximum);
    virtual void CtlScrollRangeSet(short id, e_scroll_type type, short minimum, short maximum);

    // ---- Native text edits, addressed by their window-unique positive ids ----
    // An id without a field does nothing and answers 0 (1 for TxtCRTypeGet and TxtReadOnlyGet).
    // 1 when the field was made with `outer` as its outer rectangle.
    virtual short TxtCreate(short id, LRCT* outer);
    virtual void TxtDestroy(short id);
    virtual short TxtCountGet();
    virtual short TxtExists(short id);
    // The field that is the current navigation item, 0 for none.
    virtual short TxtFrontGet();
    virtual void TxtFrontSet(short id);
    virtual void TxtMoveClient(short id, LRCT* rect);
    virtual void TxtMoveOuter(short id, LRCT* rect);
    virtual LRCT* TxtRectClientGet(short id, LRCT* rect);
    virtual LRCT* TxtRectOuterGet(short id, LRCT* rect);
    virtual eWinTxtCRType TxtCRTypeGet(short id);
    // The set operations return the requested value.
    virtual eWinTxtCRType TxtCRTypeSet(short id, eWinTxtCRType type);
    virtual WinFont* TxtFontGet(short id, WinFont* font);
    virtual void TxtFontSet(short id, WinFont* font);
    virtual short TxtLimitGet(short id);
    virtual short TxtLimitSet(short id, short limit);
    virtual short TxtReadOnlyGet(short id);
    virtual short TxtReadOnlySet(short id, short readOnly);
    virtual short TxtVScrollBarGet(short id);
    virtual short TxtVScrollBarSet(short id, short on);
    // Removes the whole text.
    virtual short TxtClear(short id);
    virtual short TxtCharCount(short id);
    // The text replaces the field's whole content.
    virtual short TxtAdd(short id, const char* text, short length);
    virtual short TxtAdd(short id, const char* text);
    virtual short TxtGet(short id, char* buffer, short length);
    virtual short TxtGet(short id, char* buffer);
    virtual void TxtSelectionSet(short id, short start, short end);
    virtual short TxtSelectionGet(short id, short* start, short* end);
    // Before a key changes a field; may change the three values, and the field goes on only
    // with 1. Default: 1.
    virtual short TxtCharBefore(short id, short* code, short* shift, short* control);
    // After a key, a cut or a paste changed a field. Default: nothing.
    virtual void TxtCharAfter(short id, short code, short shift, short control);
    virtual void TxtClipboardAfter(short id);
    // Focus changes of fields reach the window as changes of its navigation items; these two
    // hooks are not called. Default: nothing.
    virtual void TxtFocusGiven(short id);
    virtual void TxtFocusTaken(short id);

    // ---- Printing: starting a job and printing a page ----
    // Runs the job in the print thread; its result.
    virtual short PrtStart(PrtControl* control, const char* title);
    // Prints one page band by band through PrtUpdate; the area's top-left corner is the page's.
    virtual short PrtPage(short page, LRCT* area);
    // The job's control while printing, else null.
    virtual PrtControl* PrtControlGet();

    // ---- Internal operations of the framework (not virtual) ----
    short WinNumber() const { return winNumber; }
    // The event being dispatched to this window, null outside dispatch.
    s_event* WinEventCurrent() const { return winEvent; }
    // The toolkit window of the current frame, NULL_WIN when there is none.
    WINDOW WinXvtGet() const { return winFrameCurrent->target; }
    // The frame drawing converts with now: the window, picture, bitmap or printer frame.
    const WinCoordFrame* WinFrameCurrentGet() const { return winFrameCurrent; }

    // Coordinates: select a frame (with recomputation), set the current frame's target,
    // re-derive the frames, and turn a tool's pen width into device units.
    void WinFrameSelect(eWinFrame frame);
    void WinFrameTargetSet(WINDOW target);
    void WinScaleRecompute();
    short WinPenWidthScale(short width);
    // Drawing: send what changed of the tool (font) since it was last sent; map a colour value
    // for the current target; mark tools and font as needing to be sent again.
    void WinToolApply();
    void WinFontApply();
    uint32_t WinColorMap(uint32_t color);
    void WinToolsStaleSet();
    void WinFontStaleSet();

protected:
    friend int32_t WinHandler(intptr_t window, s_event* event);
    friend void WinDelayedDeleteSweep();
    friend class WinNavigate;

    // Creation done: run when the create event arrives, before WinCreateDone.
    void WinCreationDone();
    // The call of an operation whose body is not built yet: traced, and an error recorded for
    // the window's module.
    void WinNotBuilt(const char* operation);

    s_event* winEvent;          // the event being dispatched, null outside dispatch
    short winNumber;            // from a process-wide counter, for traces
    short winResourceId;        // the id given to WinCreateRes
    TskVezoModule* winModule;   // the owner (null: the framework); finds the resources
    eWinLayer winLayer;         // fixed at construction
    eWinStyleHint winStyleHint; // stored for the creator
    short winDeletePending;     // set by WinDelayedDelete
    MenMenu* winMenu;           // owned, deleted with the window
    void* winAppData;           // free for the owner
    char* winTitle;             // copy of the last title set, null for none

    // The window frame; its first member is the toolkit window. With it the font, tools and
    // clip of normal drawing.
    WinCoordFrame winFrame;
    WinFont winFont;           // current font
    WinTool winTool;           // current tool
    WinTool winToolSentPen;    // the tool as last sent for the pen
    WinTool winToolSentBrush;  // the tool as last sent for the brush
    uint32_t winColorSentBack; // last sent colours, unmapped
    uint32_t winColorSentFore;
    int32_t winDrawModeSent; // last sent draw mode
    short winOpaqueSent;     // last sent opaque-text flag
    WinFont winFontSent;     // the font as last sent
    short winToolsStale;     // everything must be sent again
    short winFontStale;      // colours, opaque flag and font must be sent again
    short winPenWidthDevice; // last result of the pen-width rule
    PNT winPenPosition;      // the pen position in device units
    short winFontSizeDevice; // the device size of the font last sent
    int32_t winFontHeight;   // metrics of the font last sent, logical units
    int32_t winFontLeading;
    int32_t winFontAscent;
    int32_t winFontDescent;
    LRCT winClip;    // the clip last set, logical units
    short winClipOn; // 0 while no clip is set

    PicPicture* winPicture;        // the picture being recorded, null when not capturing
    WinCoordFrame winPictureFrame; // current while recording; always 1:1
    BitBitmap* winBitmap;          // the bitmap being drawn into, null when not capturing
    WinCoordFrame winBitmapFrame;  // current while drawing into the bitmap

    uint32_t winHandle;     // the native window handle, 0 for none
    short winCursor;        // cursor resource number
    short winCursorSpin[4]; // the four cursors of the spin animation
    short winCtlCount;      // controls of the window
    short winTxtCount;      // native text edits of the window
    short winCtlState[2];   // kept by the controls and text edits
    int32_t winCtlValue[2];

    WinCoordFrame winPrinterFrame;  // current while a page is printed
    PrtControl* winPrtControl;      // the print job's control while printing, else null
    WinCoordFrame* winFrameCurrent; // one of the four frames above

    eWinNavigate winNavigate; // eWinNavigateOff switches navigation off
    short winNavCurrent;      // > 0 a control id, < 0 minus a text-edit id, 0 none
    short winNavLast;         // the item that had the focus most recently
    short winNavDefault;      // the push button with the default look, 0 for none
    Dictionary winCtlTable;   // id -> in-place editor; controls are the toolkit's, found by id
    Dictionary winTxtTable;   // id -> native text edit

    short winModalWaitingFlag; // set while WinModalWait runs for this window
};

// The delayed-deletion sweep, run by every idle pass and at shutdown: deletes the top-level
// windows whose deletion is pending, walking the layers from the top, until none is left.
void WinDelayedDeleteSweep();
