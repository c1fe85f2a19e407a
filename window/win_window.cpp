// The window object's life: construction, creation from a window resource, the create event's
// set-up, destruction of the toolkit window, delayed deletion and its sweep, the accessors and
// the hooks whose default does nothing.
#include "window/win_window.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "foundation/debug/dbg_trace.h"
#include "foundation/strings/str.h"
#include "foundation/strings/str_format.h"
#include "picture/bit_bitmap.h"
#include "picture/pic_picture.h"
#include "task/hook/tsk_hook.h"
#include "task/tsk_resources.h"
#include "window/layers/win_layers.h"
#include "window/menus/men_menu.h"
#include "window/navigate/win_navigate.h"
#include "window/toolkit/xvt_res.h"
#include "window/win_handler.h"

namespace {

// Every construction takes the next number, so trace lines tell the windows apart.
short windowCounter = 0;

const char* titleOf(const char* title) {
    return title ? title : "";
}

// Cursor resource numbers a created window starts with.
enum : short { cursorArrow = 1020, cursorSpinFirst = 1050 };

// A definition entry's rectangle in pixels, by the entry's unit kind: dialog units are a
// quarter of the horizontal and an eighth of the vertical base unit, characters whole ones.
RCT entryRectPixels(const WIN_DEF& entry) {
    int32_t baseH = 0;
    int32_t baseV = 0;
    int32_t top = entry.rct.top;
    int32_t left = entry.rct.left;
    int32_t bottom = entry.rct.bottom;
    int32_t right = entry.rct.right;
    if (entry.units == U_DIALOG || entry.units == U_CHARS) {
        xvt_app_get_dialog_base_units(&baseH, &baseV);
        const int32_t h = entry.units == U_DIALOG ? 4 : 1;
        const int32_t v = entry.units == U_DIALOG ? 8 : 1;
        left = left * baseH / h;
        right = right * baseH / h;
        top = top * baseV / v;
        bottom = bottom * baseV / v;
    }
    return RCT{WinDeviceClamp(top), WinDeviceClamp(left), WinDeviceClamp(bottom),
               WinDeviceClamp(right)};
}

PNT entryCornerPixels(const WIN_DEF& entry) {
    const RCT r = entryRectPixels(entry);
    return PNT{r.top, r.left};
}

} // namespace

WinWindow::WinWindow(TskVezoModule* module, WinWindow* parent, eWinLayer layer, eWinStyleHint hint,
                     eWinNavigate navigate)
    : TmrTimer(eTmrIdle), TreeElement(), winEvent(nullptr), winNumber(windowCounter++),
      winResourceId(0), winModule(module), winLayer(layer), winStyleHint(hint), winDeletePending(0),
      winMenu(nullptr), winAppData(nullptr), winTitle(nullptr), winFrame(), winFont(), winTool(),
      winToolSentPen(), winToolSentBrush(), winColorSentBack(0), winColorSentFore(0),
      winDrawModeSent(0), winOpaqueSent(0), winFontSent(), winToolsStale(1), winFontStale(1),
      winPenWidthDevice(0), winPenPosition{0, 0}, winFontSizeDevice(0), winFontHeight(0),
      winFontLeading(0), winFontAscent(0), winFontDescent(0), winClip{0, 0, 0, 0}, winClipOn(0),
      winPicture(nullptr), winPictureFrame(), winBitmap(nullptr), winBitmapFrame(), winHandle(0),
      winCursor(cursorArrow), winCursorSpin{cursorSpinFirst, cursorSpinFirst + 1,
                                            cursorSpinFirst + 2, cursorSpinFirst + 3},
      winCtlCount(0), winTxtCount(0), winCtlState{0, 0}, winCtlValue{0, 0}, winPrinterFrame(),
      winPrtControl(nullptr), winFrameCurrent(&winFrame), winNavigate(navigate), winNavCurrent(0),
      winNavLast(0), winNavDefault(0), winModalWaitingFlag(0) {
    DbgTrace("WinCreate", "Constructor(%d): Top:%d  Layer:%d  Nav:%d", winNumber, parent ? 0 : 1,
             static_cast<int>(layer), static_cast<int>(navigate));
    WinFrameSelect(eWinFrameWindow);
    WinLayerAttach(this, parent, layer);
}

WinWindow::~WinWindow() {
    DbgTrace("WinCreate", "Destructor(%d) '%s'", winNumber, titleOf(winTitle));
    // A capture still running ends here and what it made goes with the window; the window's
    // own frame is current again before the window goes.
    if (winPicture)
        delete WinPictureCaptureStop();
    if (winBitmap)
        delete WinBitmapCaptureStop();
    WinDestroy();
    // The menu's destructor clears this window's menu pointer: take it first.
    MenMenu* menu = winMenu;
    winMenu = nullptr;
    delete menu;
    WinLayerDetach(this, winLayer);
    free(winTitle);
    winTitle = nullptr;
}

short WinWindow::TmrExpiry() {
    WinUserEventSend(this, WinUserIdleExpiry);
    return 0;
}

// ---- Life cycle ----

eWinWindow WinWindow::WinCreateRes(short id) {
    DbgTrace("WinCreate", "Create(%d) '%s': %d", winNumber, titleOf(winTitle), id);
    if (id <= 0) {
        DbgTrace("WinCreate", "... resource id must be greater than zero");
        return eWinWindowFailed;
    }
    if (winFrame.target != NULL_WIN) {
        DbgTrace("WinCreate", "... XVT window already exists");
        return eWinWindowExists;
    }
    WIN_DEF* def = TskResWinDefLoad(winModule, id);
    if (!def) {
        DbgTrace("WinCreate", "... unable to read window resource");
        return eWinWindowNoResource;
    }

    WinWindow* parent = WinParent();
    WINDOW toolkitParent = parent
                               ? parent->WinXvtGet()
                               : static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    // The title is the entry's text verbatim, never a format.
    WinTitleSet("%s", titleOf(def[0].text));

    winCursor = cursorArrow;
    for (short i = 0; i < 4; ++i)
        winCursorSpin[i] = static_cast<short>(cursorSpinFirst + i);
    winCtlCount = 0;
    winTxtCount = 0;
    winResourceId = id;
    WinFontDefaultGet(&winFont);
    WinToolSystemGet(&winTool);
    WinToolsStaleSet();
    WinOffsetSet(0, 0);
    WinScaleSet(1, 1);

    // Native text edits are made by the framework when the create event arrives, not by the
    // toolkit: their entries leave the array, the gaps closed.
    WIN_DEF* kept = def + 1;
    for (WIN_DEF* entry = def + 1; entry->wtype != W_NONE; ++entry) {
        if (entry->wtype == WC_TEXTEDIT) {
            xvt_mem_free(entry->text);
            continue;
        }
        *kept++ = *entry;
    }
    *kept = WIN_DEF{};
    kept->wtype = W_NONE;

    TskAwaitedWindowSet(this);
    const EVENT_MASK mask = EM_ALL & ~(1u << E_MOUSE_MOVE);
    WINDOW created =
        xvt_win_create_def(def, toolkitParent, mask, WinHandler, reinterpret_cast<intptr_t>(this));
    // The create event stored the window already; a toolkit that reports it only here is
    // answered the same way.
    if (created != NULL_WIN)
        winFrame.target = created;

    if (created != NULL_WIN) {
        for (WIN_DEF* entry = def + 1; entry->wtype != W_NONE; ++entry) {
            if (entry->wtype != WC_ICON)
                continue;
            const PNT corner = entryCornerPixels(*entry);
            const LPNT point = WinFramePntToLogical(*winFrameCurrent, corner);
            WinDrawIcon(point, entry->v.ctl.icon_id);
        }
    }
    xvt_res_free_win_def(def);

    if (created == NULL_WIN) {
        // No native window will come for this object.
        TskAwaitedWindowSet(nullptr);
        winFrame.target = NULL_WIN;
        DbgTrace("WinCreate", "... XVT couldn't create");
        return eWinWindowFailed;
    }
    WinLayerEnable();
    return eWinWindowCreated;
}

void WinWindow::WinCreationDone() {
    WinTool tool;
    WinFont font;
    WinToolSet(WinToolSystemGet(&tool));
    WinFontSet(WinFontSystemGet(&font));
    if (winMenu)
        winMenu->MenWindowUpdate();

    // Controls of the window's resource are counted and given the control font; its native
    // text edits are made here, at their rectangles, read-only and limited as the entries say.
    if (WIN_DEF* def = TskResWinDefLoad(winModule, winResourceId)) {
        for (WIN_DEF* entry = def + 1; entry->wtype != W_NONE; ++entry) {
            if (entry->wtype >= WC_PUSHBUTTON && entry->wtype <= WC_GROUPBOX) {
                WinNavigate::ResourceControl(this, entry->v.ctl.ctrl_id);
            } else if (entry->wtype == WC_TEXTEDIT) {
                const short id = entry->v.tx.ctrl_id;
                LRCT outer = WinUnscaledRectToLogical(entryRectPixels(*entry));
                if (!TxtCreate(id, &outer))
                    continue;
                if (entry->v.tx.attrib & 1u)
                    TxtReadOnlySet(id, 1);
                if (entry->v.tx.limit > 0)
                    TxtLimitSet(id, entry->v.tx.limit);
            }
        }
        xvt_res_free_win_def(def);
    }

    WinNavigate::CreationDone(this);
}

void WinWindow::WinDestroy() {
    DoubleList* children = ChildList();
    for (DoubleListElement* element = children->First(); element;
         element = element == children->Last() ? nullptr : element->LinkNext())
        static_cast<WinWindow*>(static_cast<TreeElement*>(element))->WinDestroy();

    DbgTrace("WinCreate", "Destroy(%d) '%s'", winNumber, titleOf(winTitle));
    if (winFrame.target == NULL_WIN)
        return;
    WinModalExit();
    WinLayerEnable(this);
    xvt_vobj_destroy(winFrame.target);
    winFrame.target = NULL_WIN;
    winHandle = 0;
}

void WinWindow::WinDelayedDelete() {
    if (winDeletePending) {
        DbgTrace("WinCreate", "... DelayedDelete called multiple times(%d) '%s'", winNumber,
                 titleOf(winTitle));
        return;
    }
    winDeletePending = 1;
    WinIdleStop();
    WinDestroy();
}

short WinWindow::WinDelayedDeletePending() {
    return winDeletePending;
}

short WinWindow::WinWhatAmI() {
    return 2;
}

uint32_t WinWindow::WinHandleGet() {
    return winHandle;
}

void WinWindow::WinHandleSet(uint32_t handle) {
    winHandle = handle;
}

namespace {

// The first window of the list, from its top (the last element) down, whose deletion is
// pending, or failing that the first among its children: windows such as in-place editors are
// deleted later than their parents are.
WinWindow* deletionPendingIn(DoubleList* list) {
    for (DoubleListElement* element = list->Last(); element;
         element = element == list->First() ? nullptr : element->LinkPrev()) {
        WinWindow* window = static_cast<WinWindow*>(static_cast<TreeElement*>(element));
        if (window->WinDelayedDeletePending())
            return window;
        if (WinWindow* child = deletionPendingIn(window->ChildList()))
            return child;
    }
    return nullptr;
}

} // namespace

void WinDelayedDeleteSweep() {
    // Deleting a window changes the lists: every deletion starts the walk again.
    for (;;) {
        WinWindow* pending = nullptr;
        for (int layer = eWinLayerModal; layer <= eWinLayerDocument && !pending; ++layer) {
            Tree* list = WinLayerList(static_cast<eWinLayer>(layer));
            if (list)
                pending = deletionPendingIn(list->RootList());
        }
        if (!pending)
            return;
        delete pending;
    }
}

// ---- Accessors ----

int32_t WinWindow::WinResolutionHeightGet() {
    return static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_VRES));
}

int32_t WinWindow::WinResolutionWidthGet() {
    return static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HRES));
}

eWinLayer WinWindow::WinLayerGet() {
    return winLayer;
}

void* WinWindow::WinAppDataGet() {
    return winAppData;
}

void* WinWindow::WinAppDataSet(void* data) {
    winAppData = data;
    return data;
}

TskVezoModule* WinWindow::WinModule() {
    return winModule;
}

WinWindow* WinWindow::WinParent() {
    TreeElement* parent = TreeElement::Parent();
    return parent ? static_cast<WinWindow*>(parent) : nullptr;
}

char* WinWindow::WinTitleGet(char* buffer, short size) {
    if (!buffer || size <= 0)
        return buffer;
    buffer[0] = '\0';
    const char* title = titleOf(winTitle);
    // Room for the terminator: a cut title stays a terminated text.
    StrAssign(title, static_cast<short>(strnlen(title, 0x7fff) + 1), buffer, size);
    buffer[size - 1] = '\0';
    return buffer;
}

void WinWindow::WinTitleSet(const char* format, ...) {
    char text[1024] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        Strvsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    char* copy = StrNew(text);
    if (!copy)
        return;
    free(winTitle);
    winTitle = copy;
    if (winFrame.target != NULL_WIN)
        xvt_vobj_set_title(winFrame.target, winTitle);
}

// ---- Idle timer ----

void WinWindow::WinIdleStart() {
    TmrStart();
}

void WinWindow::WinIdleStop() {
    TmrStop();
}

// ---- Counts of the window's native text edits and its print job ----

short WinWindow::TxtCountGet() {
    return winTxtCount;
}

PrtControl* WinWindow::PrtControlGet() {
    return winPrtControl;
}

// ---- Hooks a window overrides to follow its in-place editors, text edits and print jobs ----

void WinWindow::WinEditTextInRectDone(short, short, const char*, short, short, short) {}

void WinWindow::PrtDone(short) {}

short WinWindow::TxtCharBefore(short, short*, short*, short*) {
    return 1;
}

void WinWindow::TxtCharAfter(short, short, short, short) {}

void WinWindow::TxtClipboardAfter(short) {}

void WinWindow::TxtFocusGiven(short) {}

void WinWindow::TxtFocusTaken(short) {}
