// The portability toolkit's interface: the C-style types and xvt_* operations the framework
// calls. The implementation lives beside this header, on Qt; nothing above this layer sees Qt.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/base/zk_types.h"

// An opaque toolkit window: windows, controls and print windows. NULL_WIN is none.
typedef intptr_t WINDOW;
#define NULL_WIN ((WINDOW)0)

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

// Attribute numbers read with xvt_vobj_get_attr and set with xvt_vobj_set_attr.
enum : int32_t {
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
    ATTR_NATIVE_GRAPHIC_CONTEXT = 601,
    ATTR_NATIVE_WINDOW = 602,
    ATTR_EVENT_HOOK = 703,
    ATTR_APP_CMD_LINE = 10000,
    ATTR_APP_INSTANCE = 10001,
    ATTR_CREATEWINDOW_HOOK = 10019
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

// Window style bits the create-window hook looks at.
enum : uint32_t { NWS_POPUP = 0x80000000u, NWS_CHILD = 0x40000000u };

// Toolkit string lists.
struct s_slist;
typedef s_slist* SLIST;
struct s_slist_elt;
typedef s_slist_elt* SLIST_ELT;

// ---- Application ----
// Creates the toolkit application; 0 when it cannot be created (no display, for example).
short xvt_app_create(int argc, char** argv);
// Runs the event loop; `started` is called once the loop runs. Returns when the application ends.
int xvt_app_run(void (*started)(void));
// Ends the application: the event loop returns.
void xvt_app_destroy(void);
void xvt_app_allow_quit(void);
void xvt_app_process_pending_events(void);
// Shows the text in the toolkit's fatal-error box, then ends the process.
[[noreturn]] void xvt_dm_post_fatal_exit(const char* text);
// The toolkit's own modal error box.
void xvt_dm_post_error(const char* text);

// ---- Attributes ----
intptr_t xvt_vobj_get_attr(WINDOW win, int32_t attr);
void xvt_vobj_set_attr(WINDOW win, int32_t attr, intptr_t value);

// ---- Memory ----
void* xvt_mem_alloc(size_t size);
void* xvt_mem_zalloc(size_t size);
void* xvt_mem_realloc(void* block, size_t size);
void xvt_mem_free(void* block);

// ---- String lists ----
SLIST xvt_slist_create(void);
void xvt_slist_destroy(SLIST list);
int32_t xvt_slist_count(SLIST list);
SLIST_ELT xvt_slist_get_first(SLIST list);
SLIST_ELT xvt_slist_get_next(SLIST list, SLIST_ELT elt);
// The element's text; stores its data in *data when data is not null.
char* xvt_slist_get(SLIST list, SLIST_ELT elt, intptr_t* data);
intptr_t* xvt_slist_get_data(SLIST_ELT elt);
// Adds a copy of the text before the element (at the end when elt is null).
short xvt_slist_add_at_elt(SLIST list, SLIST_ELT elt, const char* text, intptr_t data);
short xvt_slist_add_at_pos(SLIST list, int32_t pos, const char* text, intptr_t data);
short xvt_slist_add_sorted(SLIST list, const char* text, intptr_t data, short unique,
                           short case_sensitive);
short xvt_slist_rem(SLIST list, SLIST_ELT elt);

// ---- Windows ----
WINDOW xvt_win_create(WIN_TYPE type, const RCT* rct, const char* title, int32_t menu_rid,
                      WINDOW parent, uint32_t flags, EVENT_MASK mask, EVENT_HANDLER handler,
                      intptr_t app_data);
void xvt_vobj_destroy(WINDOW win);
intptr_t xvt_vobj_get_data(WINDOW win);
void xvt_vobj_set_data(WINDOW win, intptr_t data);
WIN_TYPE xvt_vobj_get_type(WINDOW win);
WINDOW xvt_vobj_get_parent(WINDOW win);
short xvt_vobj_is_valid(WINDOW win);
// Sends the event to the window's handler at once (used for user events, kind 19).
void xvt_win_dispatch_event(WINDOW win, EVENT* event);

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
