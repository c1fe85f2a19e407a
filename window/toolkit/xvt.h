// The portability toolkit's interface: the C-style types and xvt_* operations the framework
// calls. The implementation lives beside this header, on Qt; nothing above this layer sees Qt.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/base/zk_types.h"

// An opaque toolkit window: windows, controls and print windows. NULL_WIN is none.
typedef intptr_t WINDOW;
#define NULL_WIN ((WINDOW)0)

// A toolkit picture: recorded drawing that can be drawn again into any rectangle.
typedef intptr_t PICTURE;
#define NULL_PICT ((PICTURE)0)

// Device point and rectangle: 16-bit members in the order of LPNT and LRCT.
struct PNT {
    int16_t v;
    int16_t h;
};
struct RCT {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// Event kinds 0 to 19.
enum EVENT_TYPE : int32_t {
    E_CREATE = 0,
    E_DESTROY = 1,
    E_FOCUS = 2,
    E_SIZE = 3,
    E_UPDATE = 4,
    E_CLOSE = 5,
    E_MOUSE_DOWN = 6,
    E_MOUSE_UP = 7,
    E_MOUSE_MOVE = 8,
    E_MOUSE_DBL = 9,
    E_CHAR = 10,
    E_VSCROLL = 11,
    E_HSCROLL = 12,
    E_COMMAND = 13,
    E_FONT = 14,
    E_CONTROL = 15,
    E_TIMER = 16,
    E_QUIT = 17,
    E_HELP = 18,
    E_USER = 19
};

// Window and control types of window definitions.
enum e_win_type : int32_t {
    W_NONE = 0,
    W_DOC = 1,
    W_PLAIN = 2,
    W_DBL = 3,
    W_PRINT = 4,
    W_TASK = 5,
    W_SCREEN = 6,
    W_NO_BORDER = 7,
    W_PIXMAP = 8,
    W_MODAL = 9,
    W_MODELESS = 10,
    WC_PUSHBUTTON = 11,
    WC_RADIOBUTTON = 12,
    WC_CHECKBOX = 13,
    WC_HSCROLL = 14,
    WC_VSCROLL = 15,
    WC_EDIT = 16,
    WC_TEXT = 17,
    WC_LBOX = 18,
    WC_LISTBUTTON = 19,
    WC_LISTEDIT = 20,
    WC_GROUPBOX = 21,
    WC_TEXTEDIT = 22,
    WC_ICON = 23
};
typedef e_win_type WIN_TYPE;

// What a scroll event reports.
enum e_scroll_ctl : int32_t {
    SC_NONE = 0,
    SC_LINE_UP = 1,
    SC_LINE_DOWN = 2,
    SC_PAGE_UP = 3,
    SC_PAGE_DOWN = 4,
    SC_THUMB = 5,
    SC_THUMBTRACK = 6
};
enum e_scroll_type : int32_t { HSCROLL = 0, VSCROLL = 1, HVSCROLL = 2 };

// What a control event carries; the first member is the control's type.
struct s_ctlinfo {
    e_win_type type;
    WINDOW win;
    union {
        struct {
            int16_t dbl_click;
        } lbox;
        struct {
            e_scroll_ctl what;
            int16_t pos;
        } scroll;
        struct {
            int16_t focus_change;
            int16_t active;
        } edit;
    } v;
};

// The event record: a kind and the kind's data.
struct s_event {
    EVENT_TYPE type;
    union {
        struct {
            int16_t active;
        } active;
        struct {
            int16_t height;
            int16_t width;
        } size;
        struct {
            RCT rct;
        } update;
        struct {
            PNT where;
            int16_t shift;
            int16_t control;
            int16_t button;
        } mouse;
        struct {
            int16_t ch;
            int16_t shift;
            int16_t control;
        } chr;
        struct {
            e_scroll_ctl what;
            int16_t pos;
        } scroll;
        struct {
            int16_t tag;
            int16_t shift;
            int16_t control;
        } cmd;
        struct {
            int16_t id;
            s_ctlinfo ci;
        } ctl;
        struct {
            int32_t id;
        } timer;
        struct {
            int32_t id;
            void* ptr;
        } user;
    } v;
};
typedef s_event EVENT;

// A toolkit event handler: the toolkit window (as a long) and the event.
typedef int32_t (*EVENT_HANDLER)(intptr_t win, EVENT* event);
typedef uint32_t EVENT_MASK;
#define EM_ALL ((EVENT_MASK)0xFFFFFFFFu)

// Mouse events number the buttons 0 (left), 1 (right) and 2 (middle).

// Character events carry an 8-bit character (control characters included: Tab 9, Enter 13,
// Escape 27, Backspace 8, Delete 127, Control with a letter 1 to 26) or one of these key codes.
enum : int16_t {
    KC_UP = 301,
    KC_DOWN = 302,
    KC_RIGHT = 303,
    KC_LEFT = 304,
    KC_PAGE_UP = 305,
    KC_PAGE_DOWN = 306,
    KC_LINE_HOME = 307,
    KC_LINE_END = 308,
    KC_TEXT_HOME = 309, // Control with Home
    KC_TEXT_END = 310,  // Control with End
    KC_WORD_LEFT = 313, // Control with Left
    KC_WORD_RIGHT = 314,
    KC_BACK_TAB = 315
};

// Window flags of xvt_win_create.
enum : uint32_t { WSF_INVISIBLE = 0x10u }; // the window is created hidden

// Attribute numbers read with xvt_vobj_get_attr and set with xvt_vobj_set_attr.
enum : int32_t {
    ATTR_BACK_COLOR = 100, // the window background colour, 0x00RRGGBB
    ATTR_APP_RECORD = 104, // the application record (s_app_record*)
    ATTR_CTL_VSCROLL_WIDTH = 203,
    ATTR_CTL_HSCROLL_HEIGHT = 204,
    ATTR_TASK_WINDOW = 300,
    ATTR_SCREEN_WINDOW = 301,
    ATTR_SCREEN_HEIGHT = 400,
    ATTR_SCREEN_WIDTH = 401,
    ATTR_SCREEN_HRES = 402,
    ATTR_SCREEN_VRES = 403,
    ATTR_CASCADE_HEIGHT = 408,
    ATTR_CASCADE_WIDTH = 409,
    ATTR_FRAME_WIDTH = 500,
    ATTR_FRAME_HEIGHT = 501,
    ATTR_DOCFRAME_WIDTH = 502,
    ATTR_DOCFRAME_HEIGHT = 503,
    ATTR_DBLFRAME_WIDTH = 504,
    ATTR_DBLFRAME_HEIGHT = 505,
    ATTR_TITLE_HEIGHT = 506,
    ATTR_MENU_HEIGHT = 507,
    ATTR_NATIVE_GRAPHIC_CONTEXT = 601, // the window's drawing surface (its backing image)
    ATTR_NATIVE_WINDOW = 602,
    ATTR_EVENT_HOOK = 703,
    // Set to 1 on the screen window while a bitmap destroys its pixmap, and back to 0 after;
    // the layer needs nothing of it.
    ATTR_PIXMAP_RELEASE = 704,
    ATTR_APP_CMD_LINE = 10000,
    ATTR_APP_INSTANCE = 10001,
    ATTR_CREATEWINDOW_HOOK = 10019
};

// The application record: the application's name and the program's absolute path.
struct s_app_record {
    const char* name;
    const char* program;
};

// The native event hook (attribute 703): sees every native message before the toolkit acts.
// It stores its answer in *result and returns 1 to let the toolkit go on, 0 to stop it.
typedef short (*XVT_EVENT_HOOK)(HWND window, unsigned message, unsigned wParam,
                                unsigned long lParam, long* result);

// The native create-window hook (attribute 10019): pointers to the twelve creation parameters.
typedef HWND (*XVT_CREATEWINDOW_HOOK)(uint32_t* exStyle, const char** className,
                                      const char** windowName, uint32_t* style, int32_t* x,
                                      int32_t* y, int32_t* width, int32_t* height, HWND* parent,
                                      uintptr_t* menu, HINSTANCE* instance, void** param);

// Native message numbers the toolkit layer produces and hands to the event hook.
enum : unsigned {
    NM_CREATE = 0x0001,
    NM_ACTIVATEAPP = 0x001C,
    NM_SYSCOLORCHANGE = 0x0015,
    NM_GETMINMAXINFO = 0x0024,
    NM_WINDOWPOSCHANGING = 0x0046,
    NM_COPYDATA = 0x004A,
    NM_NCHITTEST = 0x0084,
    NM_NCMOUSEMOVE = 0x00A0,
    NM_NCLBUTTONDOWN = 0x00A1,
    NM_NCRBUTTONDOWN = 0x00A4,
    NM_NCMBUTTONDOWN = 0x00A7,
    NM_SYSCOMMAND = 0x0112,
    NM_ENTERSIZEMOVE = 0x0231,
    NM_EXITSIZEMOVE = 0x0232,
    NM_DROPFILES = 0x0233,
    NM_IDLE = 1555
};

// The data of a copy-data message (its lParam points at it).
struct NM_COPYDATASTRUCT {
    uint32_t id;
    uint32_t size;
    const void* data;
};

// Flags of a window-position record (NM_WINDOWPOSCHANGING).
enum : uint32_t {
    SWP_NOSIZE = 0x0001u,
    SWP_NOMOVE = 0x0002u,
    SWP_NOZORDER = 0x0004u, // the stacking order stays; insertAfter is not used
    SWP_NOACTIVATE = 0x0010u,
    SWP_SHOWWINDOW = 0x0040u,
    SWP_HIDEWINDOW = 0x0080u
};
// The insert-after handle that puts a window on top of its siblings.
#define NM_HWND_TOP ((HWND)0)

// The data of a window-position-changing message (its lParam points at it). The hook may change
// the flags and the insert-after handle: when SWP_NOZORDER is clear afterwards, the window is
// placed directly below the window insertAfter names (on top for NM_HWND_TOP). Positions are
// the outer rectangle in pixels (screen for a top-level window, the parent's client area for a
// child).
struct NM_WINDOWPOS {
    HWND window;
    HWND insertAfter;
    int32_t x, y, cx, cy;
    uint32_t flags;
};

// A point of the native records.
struct NM_POINT {
    int32_t x, y;
};
// The data of a get-min-max-info message (its lParam points at it), filled with the layer's
// defaults: the available screen area as maximised position and size, the window's current
// minimum and maximum sizes as the tracking sizes. The hook may change them; the layer applies
// them to the window's minimum and maximum sizes and to maximising. Sizes are outer sizes in
// pixels.
struct NM_MINMAXINFO {
    NM_POINT maxSize;
    NM_POINT maxPosition;
    NM_POINT minTrackSize;
    NM_POINT maxTrackSize;
};

// The data of a drop-files message (its lParam points at it): the local paths of the dropped
// files in the order of the drop, and the drop point in the window's client coordinates. The
// record and its texts are valid while the hook handles the message. The message number has
// the same name: write the type as `struct NM_DROPFILES`.
struct NM_DROPFILES {
    uint32_t count;
    const char* const* files;
    NM_POINT point;
};

// System commands (wParam of NM_SYSCOMMAND).
enum : unsigned { NSC_MOVE = 0xF010u, NSC_MINIMIZE = 0xF020u, NSC_RESTORE = 0xF120u };

// Native show commands of xvt_native_show.
enum : int32_t {
    NSW_HIDE = 0,
    NSW_SHOWNORMAL = 1,
    NSW_SHOWMINIMIZED = 2,
    NSW_SHOWMAXIMIZED = 3,
    NSW_SHOWNOACTIVATE = 4,
    NSW_SHOW = 5,
    NSW_RESTORE = 9
};

// Window style bits the create-window hook looks at.
enum : uint32_t { NWS_POPUP = 0x80000000u, NWS_CHILD = 0x40000000u };

// Toolkit string lists.
struct s_slist;
typedef s_slist* SLIST;
struct s_slist_elt;
typedef s_slist_elt* SLIST_ELT;

// ---- Application ----
// Creates the toolkit application; 0 when it cannot be created (no display, for example).
// Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) and without QT_QPA_PLATFORM the
// application runs headless on the offscreen platform. A second call answers 1 and keeps the
// application (and the command line) of the first; an application created by the process
// before is taken over.
short xvt_app_create(int argc, char** argv);
// 1 when nobody can answer a box: the application runs on a platform without a screen a person
// looks at (offscreen or minimal), however that platform was chosen, or does not exist yet.
// The environment variable ZELKOR_UNATTENDED decides instead when it is "1" (unattended on any
// platform) or "0" (attended: a program in the process answers, as the test suite does).
short xvt_app_unattended(void);
// The one rule of every interaction that waits for a person: alerts, information and error
// boxes, pop-up menus, modal waits and the common dialogs ask it before they wait. Unattended,
// it writes one line to standard error telling what would have been asked and the answer the
// caller takes by itself,
//     unattended <kind> "<title>": <text> -> <answer>
// (": <text>" only when there is a text; a line break inside a part is written as "\n"), and
// answers 1: the caller then answers with `answer` without waiting. With somebody to answer it
// writes nothing and answers 0.
short xvt_app_unattended_answer(const char* kind, const char* title, const char* text,
                                const char* answer);
// Runs the event loop; `started` is called once the loop runs. Returns when the application ends.
int xvt_app_run(void (*started)(void));
// Ends the application: the event loop returns.
void xvt_app_destroy(void);
// Answers a quit request of the desktop session: a window's handler calls it on E_QUIT.
void xvt_app_allow_quit(void);
// Processes the events that are waiting; when none is waiting it waits at most 10 ms for one,
// so that a loop around it does not spin.
void xvt_app_process_pending_events(void);
// Writes the text to stderr and, with a display, shows it in the toolkit's modal fatal-error
// box; then ends the process with the failure code 1.
[[noreturn]] void xvt_dm_post_fatal_exit(const char* text);
// The toolkit's own modal error box, with one OK button (stderr when unattended).
void xvt_dm_post_error(const char* text);

// ---- Attributes ----
intptr_t xvt_vobj_get_attr(WINDOW win, int32_t attr);
// A colour of the desktop's palette as 0x00RRGGBB.
enum XVT_SYS_COLOR : int32_t {
    XVT_SYS_BUTTON_FACE = 0,
    XVT_SYS_WINDOW_TEXT = 1,
    XVT_SYS_HIGHLIGHT_TEXT = 2,
    XVT_SYS_HIGHLIGHT = 3,
    XVT_SYS_GRAY_TEXT = 4
};
uint32_t xvt_sys_color(XVT_SYS_COLOR role);
void xvt_vobj_set_attr(WINDOW win, int32_t attr, intptr_t value);

// ---- Memory ----
void* xvt_mem_alloc(size_t size);
void* xvt_mem_zalloc(size_t size);
void* xvt_mem_realloc(void* block, size_t size);
void xvt_mem_free(void* block);
// A copy of a text in toolkit memory; null for a null text or when memory runs out.
char* xvt_mem_strdup(const char* text);

// ---- String lists ----
SLIST xvt_slist_create(void);
void xvt_slist_destroy(SLIST list);
int32_t xvt_slist_count(SLIST list);
SLIST_ELT xvt_slist_get_first(SLIST list);
SLIST_ELT xvt_slist_get_next(SLIST list, SLIST_ELT elt);
// The element's text; stores its data in *data when data is not null.
char* xvt_slist_get(SLIST list, SLIST_ELT elt, intptr_t* data);
intptr_t* xvt_slist_get_data(SLIST_ELT elt);
// Adds a copy of the text before the element (at the end when elt is null). 0 when the list or
// the text is null, the element is not one of the list's, or memory runs out.
short xvt_slist_add_at_elt(SLIST list, SLIST_ELT elt, const char* text, intptr_t data);
// Adds before the element at position pos (0 is the first); a position out of range appends.
short xvt_slist_add_at_pos(SLIST list, int32_t pos, const char* text, intptr_t data);
// Adds after the last element that does not sort after the text (byte order, or ignoring the
// case of ASCII letters). With `unique`, a text already present is not added again: 0.
short xvt_slist_add_sorted(SLIST list, const char* text, intptr_t data, short unique,
                           short case_sensitive);
// Removes and frees the element; 0 when it is not one of the list's.
short xvt_slist_rem(SLIST list, SLIST_ELT elt);

// ---- Windows ----
// Creates a window of kind W_DOC, W_PLAIN, W_DBL, W_NO_BORDER, W_MODAL or W_MODELESS with its
// client area at rct (screen coordinates for a top-level window, the parent's client
// coordinates for a child). The window is top-level when the parent is null, the screen or the
// task window, and for the dialog kinds; otherwise it is a child of the parent. The handler
// gets E_CREATE before this returns. NULL_WIN on failure.
WINDOW xvt_win_create(WIN_TYPE type, const RCT* rct, const char* title, int32_t menu_rid,
                      WINDOW parent, uint32_t flags, EVENT_MASK mask, EVENT_HANDLER handler,
                      intptr_t app_data);
// Sends E_DESTROY, destroys the child windows and then the window. Stale handles are harmless.
void xvt_vobj_destroy(WINDOW win);
intptr_t xvt_vobj_get_data(WINDOW win);
void xvt_vobj_set_data(WINDOW win, intptr_t data);
WIN_TYPE xvt_vobj_get_type(WINDOW win);
WINDOW xvt_vobj_get_parent(WINDOW win);
short xvt_vobj_is_valid(WINDOW win);
// Sends the event to the window's handler at once (used for user events, kind 19).
void xvt_win_dispatch_event(WINDOW win, EVENT* event);
// The window's own event mask: events whose bit is clear do not reach its handler.
EVENT_MASK xvt_win_get_event_mask(WINDOW win);
void xvt_win_set_event_mask(WINDOW win, EVENT_MASK mask);

// Creates a window from a window-definition array (window/toolkit/xvt_res.h): the first entry
// is the window (its kind, rectangle in its unit kind, title, menu and flags); the others, up to
// the entry of kind W_NONE, describe its controls, whose entries the window keeps for the
// controls made from them. Rectangles in dialog units
// (U_DIALOG) become pixels as left/right x horizontal base / 4 and top/bottom x vertical base /
// 8, in characters (U_CHARS) x the base (xvt_app_get_dialog_base_units). NULL_WIN on failure.
struct s_win_def;
WINDOW xvt_win_create_def(s_win_def* def, WINDOW parent, EVENT_MASK mask, EVENT_HANDLER handler,
                          intptr_t app_data);
// The dialog base units of the application font: the average character width and the height.
void xvt_app_get_dialog_base_units(int32_t* horizontal, int32_t* vertical);

// The title, copied into the buffer and cut to fit (always terminated); the buffer, or null when
// the window is not valid or the buffer is null or has no room.
char* xvt_vobj_get_title(WINDOW win, char* buffer, int32_t size);
void xvt_vobj_set_title(WINDOW win, const char* title);
void xvt_vobj_set_visible(WINDOW win, short visible);
short xvt_vobj_is_visible(WINDOW win);
void xvt_vobj_set_enabled(WINDOW win, short enabled);
short xvt_vobj_is_enabled(WINDOW win);
// Brings the window to the top of its siblings (the hook decides the final place) and
// activates a top-level window.
void xvt_vobj_raise(WINDOW win);
// Gives the window the keyboard focus (activating its top-level window).
void xvt_scr_set_focus_vobj(WINDOW win);
// The window that has the keyboard focus, NULL_WIN when none of the layer's windows has it.
WINDOW xvt_scr_get_focus_vobj(void);
// Sounds the system's warning beep.
void xvt_scr_beep(void);
// The client area: top 0, left 0, bottom and right its height and width. Null when not valid.
RCT* xvt_vobj_get_client_rect(WINDOW win, RCT* rct);
// The outer (frame) rectangle, in screen pixels for a top-level window and in the parent's
// client coordinates for a child window. Null when not valid.
RCT* xvt_vobj_get_outer_rect(WINDOW win, RCT* rct);
// Moves and sizes the window so that its client area becomes the rectangle (screen pixels for
// a top-level window, the parent's client coordinates for a child).
void xvt_vobj_move(WINDOW win, const RCT* rct);
// Translates points from the client coordinates of one window to another's; the screen window
// (or NULL_WIN) stands for screen coordinates.
void xvt_vobj_translate_points(WINDOW from, WINDOW to, PNT* points, int32_t count);

// Marks the rectangle of the client area (null: all of it) for redrawing.
void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rct);
// 1 when a part of the rectangle (null: the client area) is marked for redrawing.
short xvt_dwin_is_update_needed(WINDOW win, const RCT* rct);
// Sends E_UPDATE for the marked part now (one event, its bounding rectangle), then shows the
// backing image on the screen.
void xvt_dwin_update(WINDOW win);
// Puts a visible top-level window that was shown in this same event on the screen now, for a
// box that must be seen while the program is busy and runs no event loop (the splash and
// progress boxes): the window system's mapping and exposure of it are waited for, at most a
// quarter of a second; no input and no timers are delivered meanwhile.
void xvt_dwin_flush(WINDOW win);

// Captures the mouse for the window until it is released.
void xvt_win_trap_pointer(WINDOW win);
void xvt_win_release_pointer(void);
// 1 when the pointer is over the window's client area and not over one of its child widgets.
short xvt_win_is_pointer_in_client(WINDOW win);

// The caret: a blinking bar drawn over the window's client area (not into its backing image).
void xvt_win_set_caret_pos(WINDOW win, PNT pos);
void xvt_win_set_caret_size(WINDOW win, int32_t width, int32_t height);
void xvt_win_set_caret_visible(WINDOW win, short visible);
short xvt_win_is_caret_visible(WINDOW win);

// Cursors by number: 1020 arrow, 1021 I-beam, 1022 cross, 1050 to 1053 the four frames of the
// busy spinner, 1100 the column-sizing cursor, 1102 the row-sizing cursor; other numbers show
// the arrow. 0 when the window is not valid.
short xvt_win_set_cursor(WINDOW win, int32_t cursor);
int32_t xvt_win_get_cursor(WINDOW win);

// 1 when the key is down now. Keys 0 to 4 are Shift, Control, Tab, Pause and Escape; other
// values are virtual-key codes (0x08 Backspace, 0x09 Tab, 0x0D Enter, 0x10 Shift, 0x11 Control,
// 0x12 Alt, 0x13 Pause, 0x1B Escape, 0x20 Space, 0x21 to 0x28 the page, Home, End and arrow
// keys, 0x2D Insert, 0x2E Delete, '0' to '9', 'A' to 'Z', 0x70 to 0x87 F1 to F24). Shift,
// Control and Alt are asked of Qt; the other keys count as down between a press and a release
// seen by one of the layer's windows, and as up once the application loses the keyboard.
short xvt_key_is_down(short key);

// ---- Timers ----
// Creates a timer that sends E_TIMER to the window every `interval` milliseconds; -1 on failure.
int32_t xvt_timer_create(WINDOW win, uint32_t interval);
void xvt_timer_destroy(int32_t id);

// ---- Native layer ----
// The native handle the toolkit layer assigned to a window (0 for none).
HWND xvt_native_handle(WINDOW win);
// Delivers a native message to the installed event hook at once, as the system would, and
// returns the hook's result. Without a hook nothing happens and 0 is returned.
long xvt_native_send(HWND window, unsigned message, unsigned wParam, unsigned long lParam);
// Queues a native message for the event hook; the event loop delivers it later, after the
// events already waiting. 1 when queued, 0 without an application.
short xvt_native_post(HWND window, unsigned message, unsigned wParam, unsigned long lParam);
// The pending-message test: 1 when a posted native message is waiting. The layer cannot look
// into the window system's queue without returning to the event loop, so it answers "nothing
// waiting" (0) only once per quiet moment and 1 after that, until the application has seen new
// activity or delivers a posted NM_IDLE. When the event loop is about to wait after activity,
// the layer posts NM_IDLE to the task window's native handle itself.
short xvt_native_pending(void);
// The native window operations the framework uses directly on native handles (0 or nothing for
// a handle no window of the layer owns).
short xvt_native_is_visible(HWND window);
short xvt_native_is_minimized(HWND window);
short xvt_native_is_maximized(HWND window);
// Shows the window with a show command NSW_*; 1 when the window was visible before.
short xvt_native_show(HWND window, int32_t command);
// Places the window below insertAfter (NM_HWND_TOP: on top) unless SWP_NOZORDER, moves it so
// that its outer rectangle starts at (x, y) unless SWP_NOMOVE, gives it the outer size (cx, cy)
// unless SWP_NOSIZE, and shows, hides or activates it as the flags say; the event hook hears
// NM_WINDOWPOSCHANGING first. 0 when the handle is unknown.
short xvt_native_set_pos(HWND window, HWND insertAfter, int32_t x, int32_t y, int32_t cx,
                         int32_t cy, uint32_t flags);
// The window's show state (0 normal, 1 minimised, 2 maximised) and its normal (restored) outer
// rectangle in screen pixels; 0 when the handle is unknown.
short xvt_native_get_placement(HWND window, int32_t* state, RCT* normal);
// The stacking order of the layer's top-level windows, the topmost first: stores up to `size`
// native handles and answers the number of top-level windows.
int32_t xvt_native_z_order(HWND* handles, int32_t size);

// ---- Common dialogs ----
// The file, directory and font dialogs run application-modal on Qt's own dialogs (never the
// desktop's, so that their hook can place them and a program can drive them) and return when
// they have closed: 1 confirmed, 0 cancelled or failed (xvt_dm_error tells which). When nobody
// can answer (xvt_app_unattended_answer) they tell the dialog's kind and title and return as
// cancelled without showing anything. Texts are the framework's 8-bit texts; paths are the
// file system's bytes.

// The messages a dialog's hook hears: NM_INITDIALOG once the dialog has its size, before it
// shows; NM_DESTROY when it has closed, before the operation returns.
enum : unsigned { NM_DESTROY = 0x0002, NM_INITDIALOG = 0x0110 };
// A dialog's hook: the dialog's native handle (valid from NM_INITDIALOG to NM_DESTROY), the
// message and its data. Its answer is not used.
typedef unsigned (*XVT_DIALOG_HOOK)(HWND dialog, unsigned message, unsigned wParam,
                                    intptr_t lParam);

// Flags of a file request.
enum : uint32_t {
    FD_OVERWRITE_PROMPT = 0x00002u, // saving asks before an existing file is replaced
    FD_HIDE_READONLY = 0x00004u,    // no read-only choice (the layer never offers one)
    FD_ENABLE_HOOK = 0x00020u,      // the request's hook hears the dialog's messages
    FD_MULTIPLE = 0x00200u,         // opening may choose several files
    FD_PATH_MUST_EXIST = 0x00800u,  // the chosen file's directory exists
    FD_FILE_MUST_EXIST = 0x01000u,  // the chosen file exists
    FD_LONG_NAMES = 0x200000u       // names as they are (the layer never shortens them)
};

// The extended error codes of xvt_dm_error.
enum : uint32_t {
    DM_ERR_NONE = 0,                   // the user cancelled
    DM_ERR_INITIALIZATION = 0x0002u,   // the dialog could not be made (no application)
    DM_ERR_NO_FONTS = 0x2001u,         // no font is installed
    DM_ERR_BUFFER_TOO_SMALL = 0x3003u, // the answer does not fit the request's buffer
    DM_ERR_DIALOG_FAILURE = 0xFFFFu    // a request without its buffers
};

// A file or directory request.
struct XVT_FILE_REQUEST {
    // The filters: description and pattern texts by turns, each terminated, ended by an empty
    // text; null for none. A pattern "*.*" shows every file, also those without a dot.
    const char* filter;
    int32_t filterIndex; // the filter shown first, 1 for the first pair
    // In: the start file name (ignored when it holds a wildcard). Out, when confirmed: the
    // answer, ended by an empty text (two zeros). For a single file (and for a directory) its
    // full path; for several files (FD_MULTIPLE) their directory and then each name,
    // every text terminated. An answer that does not fit `fileSize` bytes fails with
    // DM_ERR_BUFFER_TOO_SMALL.
    char* file;
    int32_t fileSize;
    const char* initialDir; // the directory shown first; null or empty: the working directory
    const char* title;      // null or empty: the dialog's own title
    uint32_t flags;         // FD_*
    XVT_DIALOG_HOOK hook;
};
short xvt_dm_file_open(XVT_FILE_REQUEST* request);
short xvt_dm_file_save(XVT_FILE_REQUEST* request);
// The directory dialog: confirmed, the directory it shows (or the one chosen in it) is the
// answer, without a file being chosen. The filter and the multiple flag are not used.
short xvt_dm_dir_open(XVT_FILE_REQUEST* request);

// A font request.
struct XVT_FONT_REQUEST {
    char face[64];       // in and out: the family
    int32_t pointTenths; // in and out: the size in tenths of a point
    int32_t weight;      // in and out: 100 to 900, 400 regular, 700 bold
    short italic;        // in and out
    int32_t escapement;  // tenths of a degree; carried, the dialog does not show it
    short hooked;        // the hook hears the dialog's messages
    XVT_DIALOG_HOOK hook;
};
short xvt_dm_font_select(XVT_FONT_REQUEST* request);

// What ended the last dialog that returned 0: DM_ERR_NONE when the user cancelled.
uint32_t xvt_dm_error(void);

// The open dialog of a native handle a hook was given: its outer rectangle in screen pixels,
// its move (the outer rectangle's top-left corner goes there; size, stacking and activation
// stay), and the enabling of one of its items. 0 when no open dialog has the handle (or, for
// an item, the dialog has no such item).
short xvt_dm_get_outer_rect(HWND dialog, RCT* rect);
short xvt_dm_move(HWND dialog, int32_t left, int32_t top);
short xvt_dm_item_enable(HWND dialog, int32_t item, short enabled);

// ---- Printing ----
// A print record: the printer and the page set-up of a job. It is a plain block of fixed size
// that the framework copies byte for byte and keeps inside its own print records, so it holds
// no pointers. Texts are zero-terminated and cut to their fields.
struct PRINT_RCD {
    char magic[4];        // "ZKPR"
    int32_t size;         // sizeof(PRINT_RCD)
    char printer[256];    // the printing system's destination; empty: a PDF file
    char file[1024];      // the PDF file; empty: the default place (the job's title, .pdf)
    int32_t paperWidth;   // the paper's portrait size in micrometres
    int32_t paperHeight;  //
    int32_t landscape;    // 0 portrait, 1 landscape
    int32_t resolution;   // dots per inch in both directions
    int32_t marginTop;    // unprintable margins in micrometres, of the paper as it is turned
    int32_t marginLeft;   //
    int32_t marginBottom; //
    int32_t marginRight;  //
    int32_t duplex;       // 0 one-sided, 1 long edge, 2 short edge
    int32_t colour;       // 1 colour, 0 greyscale
    char reserved[64];    // zero
};

// Attributes of printing: the default record's page height and width in dots and its
// horizontal and vertical resolutions (read); whether rectangles go to the printer as its own
// commands and whether pages are printed in bands (set; 0 or 1).
enum : int32_t {
    ATTR_PRINTER_HEIGHT = 404,
    ATTR_PRINTER_WIDTH = 405,
    ATTR_PRINTER_HRES = 406,
    ATTR_PRINTER_VRES = 407,
    ATTR_PRINTER_PCL_RECTS = 10022,
    ATTR_PRINTER_BANDING = 10028
};

// A new record for the default printer (the printing system's default destination, else a PDF
// file), its size in *size; the caller destroys it. Null without an application.
PRINT_RCD* xvt_print_create(int32_t* size);
void xvt_print_destroy(PRINT_RCD* record);
// 1 when the record is whole and its printer exists (a PDF file always does).
short xvt_print_is_valid(const PRINT_RCD* record);

// Escape codes of xvt_app_escape.
enum : int32_t { XVT_ESC_GET_PRINTER_INFO = 4000 };
// XVT_ESC_GET_PRINTER_INFO: the record's page height and width in dots and its vertical and
// horizontal resolutions. 1 when the record's printer answered; 0 for another code, an invalid
// record or a null pointer.
short xvt_app_escape(int32_t code, const PRINT_RCD* record, int32_t* height, int32_t* width,
                     int32_t* vres, int32_t* hres);

// The body of a print job: called with the data given to xvt_print_start_thread.
typedef short (*XVT_PRINT_FUNCTION)(intptr_t data);
// Runs the job and answers its result. The job runs on the event thread and returns before
// this does; nothing else runs meanwhile.
short xvt_print_start_thread(XVT_PRINT_FUNCTION function, intptr_t data);
// The print window of a job: a drawing target whose pages go to the record's printer, or to a
// PDF file. The document begins with the first page. NULL_WIN when the printer cannot be
// opened; a PDF file that cannot be written is also told in the toolkit's error box, naming
// it. xvt_vobj_destroy ends the document: a PDF file is written beside its place and renamed
// into it once it is whole, and a failure is told in the error box.
WINDOW xvt_print_create_win(const PRINT_RCD* record, const char* title);
// Begins the next page of the print window of the record; 0 when the printer refuses it.
short xvt_print_open_page(const PRINT_RCD* record);
// The next band of the open page in dots, null when the page has no band left. Drawing on the
// print window lands inside the current band. Without banding the band is the whole page.
RCT* xvt_print_get_next_band(void);
// Ends the page; 0 when no page was open.
short xvt_print_close_page(const PRINT_RCD* record);

// ---- Print dialogs ----
// Flags of a print request.
enum : uint32_t {
    PRD_PAGE_NUMS = 0x0002u,           // the range fromPage to toPage, not every page
    PRD_NO_SELECTION = 0x0004u,        // no "selection" choice (the layer never offers one)
    PRD_COLLATE = 0x0010u,             // copies are collated
    PRD_PRINT_TO_FILE = 0x0020u,       // printing to a file (a PDF) is chosen
    PRD_PRINT_SETUP = 0x0040u,         // the request is for the set-up
    PRD_ENABLE_PRINT_HOOK = 0x1000u,   // the hook hears the job dialog
    PRD_ENABLE_SETUP_HOOK = 0x2000u,   // the hook hears the set-up dialog
    PRD_HIDE_PRINT_TO_FILE = 0x100000u // printing to a file is not offered
};
// The item of the job dialog that opens the printer's own set-up (xvt_dm_item_enable).
enum : int32_t { DM_ITEM_PRINT_SETUP = 1024 };

// A print request. Confirmed, the record holds the chosen printer (empty: a PDF file, and the
// file when one was named) and page set-up, and the flags, pages and copies the choices.
struct XVT_PRINT_REQUEST {
    PRINT_RCD* record; // in and out; a copy the caller keeps until it takes the answer
    uint32_t flags;    // PRD_*
    uint16_t fromPage;
    uint16_t toPage;
    uint16_t minPage;
    uint16_t maxPage;
    uint16_t copies;
    XVT_DIALOG_HOOK hook;
};
// The set-up of the printer's page: paper, orientation and margins.
short xvt_dm_print_setup(XVT_PRINT_REQUEST* request);
// The job: the printer or a PDF file, the pages, the copies and their collation, and the
// printer's own set-up.
short xvt_dm_print_job(XVT_PRINT_REQUEST* request);
