// The controls of a window: creation and destruction, geometry in logical coordinates, state,
// titles, check boxes and radio groups, edit selections, lists and scroll bars. Every operation
// looks the control up in the window's current drawing target and forwards to the toolkit.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "foundation/debug/dbg_trace.h"
#include "foundation/strings/str_format.h"
#include "graphics/coords/win_coord_frame.h"
#include "window/navigate/win_navigate.h"
#include "window/toolkit/xvt_ctl.h"
#include "window/toolkit/xvt_scroll.h"
#include "window/win_window.h"

namespace {

// The major tag marks changes to the control itself, such as creation, moving, focus and
// visibility; the minor tag marks changes to its content, such as titles, check marks and list
// suspension.
const char* const tagMajor = "WinControlMajor";
const char* const tagMinor = "WinControlMinor";

// Titles and list texts are formatted into this many characters, the terminator included.
enum : int { textSize = 1024 };

// Radio groups hold at most this many buttons; the array has room for the end mark besides.
enum : int { radioGroupMax = 63 };

// The range of ids that the radio group search scans. A group box or radio button with an id
// outside it is not found by that search.
enum : short { idFirst = 1, idLast = 255 };

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// the border shared by two adjoining boxes lies in only one of them. An empty rectangle contains
// nothing.
bool contains(const LRCT& rect, const LPNT& point) {
    return rect.left <= point.h && point.h < rect.right && rect.top <= point.v &&
           point.v < rect.bottom;
}

} // namespace

// ---- Life ----

short WinWindow::CtlCreate(short id, e_win_type type, LRCT* rect, uint32_t flags,
                           const char* format, ...) {
    // Starts empty so that a null format gives a control without a title.
    char title[textSize] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        Strvsnprintf(title, sizeof title, format, args);
        va_end(args);
    }
    DbgTrace(tagMajor, "Ctrl Create: %d %s", id, title);
    // Zero and negative ids are refused before the toolkit is called; the reason is traced under
    // two tags, so it shows with either of them.
    if (id <= 0) {
        DbgTrace(tagMajor, "... resource id must be greater than zero");
        DbgTrace("WinCreate", "... resource id must be greater than zero");
        return 0;
    }
    const WINDOW target = WinXvtGet();
    WINDOW control = NULL_WIN;
    // A null rectangle or a window without a drawing target skips creation and ends in the same
    // failure path as a refusal by the toolkit.
    if (rect && target != NULL_WIN) {
        const RCT device = WinFrameRectToToolkit(*winFrameCurrent, *rect);
        control = xvt_ctl_create(type, &device, title, target, flags, 0, id);
    }
    if (control == NULL_WIN) {
        DbgTrace(tagMajor, "... failed");
        return 0;
    }
    // Counted only once the control exists, which keeps the count in step with CtlDestroy. The
    // font is applied after creation because it is addressed by the id of the new control.
    ++winCtlCount;
    WinNavigate::ControlFontApply(this, id);
    return 1;
}

void WinWindow::CtlDestroy(short id) {
    DbgTrace(tagMajor, "Ctrl Destroy: %d", id);
    const WINDOW control = xvt_win_get_ctl(WinXvtGet(), id);
    // An unknown id leaves both the count and the navigation untouched, so destroying the same
    // control twice does not count down twice.
    if (control == NULL_WIN)
        return;
    xvt_vobj_destroy(control);
    --winCtlCount;
    // Navigation is told last, when the control is already destroyed and the count lowered.
    WinNavigate::ControlGone(this, id);
}

// Returns the kept count without asking the toolkit; CtlCreate raises it and CtlDestroy lowers it.
short WinWindow::CtlCountGet() {
    return winCtlCount;
}

short WinWindow::CtlExists(short id) {
    return xvt_win_get_ctl(WinXvtGet(), id) != NULL_WIN ? 1 : 0;
}

e_win_type WinWindow::CtlType(short id) {
    return xvt_vobj_get_type(xvt_win_get_ctl(WinXvtGet(), id));
}

// ---- Focus ----

short WinWindow::CtlFrontGet() {
    // Any value of winNavCurrent that is not positive is reported as 0, meaning no control.
    return winNavCurrent > 0 ? winNavCurrent : 0;
}

// Id 0, the value CtlFrontGet gives for no control, is ignored, so a saved result can be passed
// back without a test. The navigation's current control is set before the toolkit is asked to move
// the focus.
void WinWindow::CtlFrontSet(short id) {
    if (id == 0)
        return;
    DbgTrace(tagMajor, "Ctrl Front: %d", id);
    WinNavigate::CurrentSet(this, id);
    xvt_scr_set_focus_vobj(xvt_win_get_ctl(WinXvtGet(), id));
}

// ---- Geometry ----

void WinWindow::CtlMove(short id, LRCT* rect) {
    DbgTrace(tagMajor, "Ctrl Move: %d", id);
    const WINDOW control = xvt_win_get_ctl(WinXvtGet(), id);
    if (control == NULL_WIN || !rect)
        return;
    // The conversion uses the window's current frame, so the same logical rectangle can land
    // elsewhere after the frame changes. The corrections below work on the device values: left 40
    // and right 30 become 40 and 40, a width of zero with the left edge kept.
    RCT device = WinFrameRectToToolkit(*winFrameCurrent, *rect);
    // A rectangle without area shrinks the control to nothing where it is asked to be.
    if (device.right < device.left)
        device.right = device.left;
    if (device.bottom < device.top)
        device.bottom = device.top;
    xvt_vobj_move(control, &device);
}

LRCT* WinWindow::CtlRectClientGet(short id, LRCT* rect) {
    if (!rect)
        return rect;
    // Starts at zero so that a defined rectangle is converted even if the toolkit writes nothing.
    // The result is in logical coordinates of the current frame, the inverse direction of CtlMove.
    RCT device{0, 0, 0, 0};
    xvt_vobj_get_client_rect(xvt_win_get_ctl(WinXvtGet(), id), &device);
    *rect = WinFrameRectToLogical(*winFrameCurrent, device);
    return rect;
}

// Works like CtlRectClientGet but asks for the outer rectangle. The radio group search relies on
// this one for both boxes and buttons, so that their positions compare in the same coordinates.
LRCT* WinWindow::CtlRectOuterGet(short id, LRCT* rect) {
    if (!rect)
        return rect;
    RCT device{0, 0, 0, 0};
    xvt_vobj_get_outer_rect(xvt_win_get_ctl(WinXvtGet(), id), &device);
    *rect = WinFrameRectToLogical(*winFrameCurrent, device);
    return rect;
}

// ---- Enabling and visibility ----

void WinWindow::CtlEnable(short id) {
    DbgTrace(tagMajor, "Ctrl Enable: %d", id);
    xvt_vobj_set_enabled(xvt_win_get_ctl(WinXvtGet(), id), 1);
}

// Unlike CtlEnable, this also informs the navigation, as CtlHide and CtlDestroy do, because the
// control can no longer take part in it.
void WinWindow::CtlDisable(short id) {
    DbgTrace(tagMajor, "Ctrl Disable: %d", id);
    xvt_vobj_set_enabled(xvt_win_get_ctl(WinXvtGet(), id), 0);
    WinNavigate::ControlGone(this, id);
}

// A missing control counts as disabled, so 0 does not prove that the control exists; CtlExists
// tells the two apart.
short WinWindow::CtlIsEnabled(short id) {
    const WINDOW control = xvt_win_get_ctl(WinXvtGet(), id);
    return control != NULL_WIN && xvt_vobj_is_enabled(control) ? 1 : 0;
}

void WinWindow::CtlShow(short id) {
    DbgTrace(tagMajor, "Ctrl Show: %d", id);
    xvt_vobj_set_visible(xvt_win_get_ctl(WinXvtGet(), id), 1);
}

void WinWindow::CtlHide(short id) {
    DbgTrace(tagMajor, "Ctrl Hide: %d", id);
    xvt_vobj_set_visible(xvt_win_get_ctl(WinXvtGet(), id), 0);
    WinNavigate::ControlGone(this, id);
}

// As with CtlIsEnabled, 0 means either hidden or missing.
short WinWindow::CtlIsVisible(short id) {
    const WINDOW control = xvt_win_get_ctl(WinXvtGet(), id);
    return control != NULL_WIN && xvt_vobj_is_visible(control) ? 1 : 0;
}

// ---- Titles ----

char* WinWindow::CtlTitleGet(short id, char* buffer, short length) {
    if (!buffer || length == 0)
        return buffer;
    // The length counts characters, and a negative one stands for 1023. With length 10, n is 10
    // and the toolkit gets room for 11 bytes.
    const int n = length < 0 ? textSize - 1 : length;
    char title[textSize] = "";
    // The toolkit terminates what it copies: n characters need n + 1 bytes, within the
    // buffer's own size.
    const int room = n + 1 < textSize ? n + 1 : textSize;
    xvt_vobj_get_title(xvt_win_get_ctl(WinXvtGet(), id), title, room);
    // strncpy fills the remainder with zeros, so n bytes are written however short the title is:
    // the buffer needs room for all of them, 1023 with a negative length.
    strncpy(buffer, title, static_cast<size_t>(n));
    return buffer;
}

// A null format clears the title. Longer texts are cut to 1023 characters, and the text is
// formatted even when no control has this id.
void WinWindow::CtlTitleSet(short id, const char* format, ...) {
    char title[textSize] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        Strvsnprintf(title, sizeof title, format, args);
        va_end(args);
    }
    DbgTrace(tagMinor, "Ctrl Title: %d %s", id, title);
    xvt_vobj_set_title(xvt_win_get_ctl(WinXvtGet(), id), title);
}

// ---- Check boxes and radio buttons ----

void WinWindow::CtlCheckBoxSet(short id) {
    DbgTrace(tagMinor, "Ctrl CheckBox Set: %d", id);
    xvt_ctl_set_checked(xvt_win_get_ctl(WinXvtGet(), id), 1);
}

void WinWindow::CtlCheckBoxClear(short id) {
    DbgTrace(tagMinor, "Ctrl CheckBox Clr: %d", id);
    xvt_ctl_set_checked(xvt_win_get_ctl(WinXvtGet(), id), 0);
}

short WinWindow::CtlCheckBoxToggle(short id) {
    const WINDOW control = xvt_win_get_ctl(WinXvtGet(), id);
    // Only a state of 0 turns into 1; any other answer clears the box. The new state is returned
    // as computed, without asking the toolkit again.
    const short state = xvt_ctl_is_checked(control) == 0 ? 1 : 0;
    DbgTrace(tagMinor, "Ctrl CheckBox Tgl: %d %d", id, state);
    xvt_ctl_set_checked(control, state);
    return state;
}

short WinWindow::CtlCheckBoxState(short id) {
    return xvt_ctl_is_checked(xvt_win_get_ctl(WinXvtGet(), id));
}

// Checks one button and clears the others of its group. The group comes from CtlRadioGroup as ids,
// which are turned into toolkit handles because the toolkit call wants the whole group as windows.
void WinWindow::CtlRadioSet(short id) {
    DbgTrace(tagMinor, "Ctrl Radio Set: %d", id);
    short* group = CtlRadioGroup(id);
    if (!group)
        return;
    const WINDOW target = WinXvtGet();
    WINDOW members[radioGroupMax];
    int32_t count = 0;
    // Stops at the end mark; the count test also keeps the copy within the 63 entries of members.
    for (const short* member = group; *member != -1 && count < radioGroupMax; ++member)
        members[count++] = xvt_win_get_ctl(target, *member);
    // The ids are no longer needed once the handles are gathered, so the list is released before
    // the toolkit call.
    free(group);
    xvt_ctl_check_radio_button(xvt_win_get_ctl(target, id), members, count);
}

// Returns the id of the first checked button, in the order of the group, not a yes or no for the
// id passed in. The result is -1 when none is checked or the group could not be allocated.
short WinWindow::CtlRadioState(short id) {
    short* group = CtlRadioGroup(id);
    if (!group)
        return -1;
    const WINDOW target = WinXvtGet();
    short checked = -1;
    for (const short* member = group; *member != -1; ++member)
        if (xvt_ctl_is_checked(xvt_win_get_ctl(target, *member)) == 1) {
            checked = *member;
            break;
        }
    free(group);
    return checked;
}

// Works out the group from the layout on screen, since no membership is stored. Returns a malloc'd
// list of ids ended by -1, which the caller must free, or null when memory runs out. Moving a
// button or its box can therefore change the group.
short* WinWindow::CtlRadioGroup(short id) {
    short* group = static_cast<short*>(malloc((radioGroupMax + 1) * sizeof(short)));
    if (!group)
        return nullptr;
    LRCT outer;
    CtlRectOuterGet(id, &outer);
    const LPNT corner{outer.top, outer.left};

    // The group is the first group box, by id, that holds the button's top-left corner.
    const WINDOW target = WinXvtGet();
    LRCT box{0, 0, 0, 0};
    bool found = false;
    // The loop ends as soon as a box matches, which leaves that box's rectangle in box for the
    // second pass. With nested boxes the lower id wins, not the inner box.
    for (short candidate = idFirst; candidate <= idLast && !found; ++candidate) {
        const WINDOW control = xvt_win_get_ctl(target, candidate);
        if (control == NULL_WIN || xvt_vobj_get_type(control) != WC_GROUPBOX)
            continue;
        CtlRectOuterGet(candidate, &box);
        found = contains(box, corner);
    }
    // Without an enclosing box the button forms a group of its own, so setting it clears no other.
    if (!found) {
        group[0] = id;
        group[1] = -1;
        return group;
    }

    int count = 0;
    // Collects the radio buttons whose top-left corner lies in the box, in ascending id order. For
    // box 10 around buttons 11, 12 and 13 the list is 11, 12, 13, -1. Stopping at 63 leaves the
    // 64th entry for the end mark.
    for (short member = idFirst; member <= idLast && count < radioGroupMax; ++member) {
        const WINDOW control = xvt_win_get_ctl(target, member);
        if (control == NULL_WIN || xvt_vobj_get_type(control) != WC_RADIOBUTTON)
            continue;
        LRCT button;
        CtlRectOuterGet(member, &button);
        if (contains(box, LPNT{button.top, button.left}))
            group[count++] = member;
    }
    group[count] = -1;
    return group;
}

void WinWindow::CtlEditTextSelect(short id, short start, short end) {
    xvt_ctl_set_text_sel(xvt_win_get_ctl(WinXvtGet(), id), start, end);
}

// ---- Lists ----

void WinWindow::CtlListSuspend(short id) {
    // Pair it with CtlListResume around a run of list changes, so that the list is not updated for
    // each one.
    DbgTrace(tagMinor, "Ctrl List Suspend: %d", id);
    xvt_list_suspend(xvt_win_get_ctl(WinXvtGet(), id));
}

void WinWindow::CtlListResume(short id) {
    DbgTrace(tagMinor, "Ctrl List Resume: %d", id);
    xvt_list_resume(xvt_win_get_ctl(WinXvtGet(), id));
}

// Inserts a whole string list in one call; CtlListItemAdd inserts a single formatted text through
// the same toolkit function.
short WinWindow::CtlListAdd(short id, short index, s_slist* list) {
    return xvt_list_add(xvt_win_get_ctl(WinXvtGet(), id), index, list);
}

short WinWindow::CtlListClear(short id) {
    return xvt_list_clear(xvt_win_get_ctl(WinXvtGet(), id));
}

short WinWindow::CtlListCount(short id) {
    return static_cast<short>(xvt_list_count_all(xvt_win_get_ctl(WinXvtGet(), id)));
}

s_slist* WinWindow::CtlListGet(short id) {
    return xvt_list_get_all(xvt_win_get_ctl(WinXvtGet(), id));
}

// The text is cut to 1023 characters, and a null format adds an empty entry.
short WinWindow::CtlListItemAdd(short id, short index, const char* format, ...) {
    char text[textSize] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        Strvsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    return xvt_list_add(xvt_win_get_ctl(WinXvtGet(), id), index, text);
}

short WinWindow::CtlListItemDelete(short id, short index) {
    return xvt_list_rem(xvt_win_get_ctl(WinXvtGet(), id), index);
}

short WinWindow::CtlListItemGet(short id, short index, char* buffer, short length) {
    return xvt_list_get_elt(xvt_win_get_ctl(WinXvtGet(), id), index, buffer, length);
}

// Shares its toolkit call with CtlListItemSelectedClear; the last argument, 1 or 0, decides
// between selecting and deselecting.
short WinWindow::CtlListItemSelectedSet(short id, short index) {
    return xvt_list_set_sel(xvt_win_get_ctl(WinXvtGet(), id), index, 1);
}

short WinWindow::CtlListItemSelectedClear(short id, short index) {
    return xvt_list_set_sel(xvt_win_get_ctl(WinXvtGet(), id), index, 0);
}

short WinWindow::CtlListItemIsSelected(short id, short index) {
    return xvt_list_is_sel(xvt_win_get_ctl(WinXvtGet(), id), index);
}

short WinWindow::CtlListSelectedCount(short id) {
    return static_cast<short>(xvt_list_count_sel(xvt_win_get_ctl(WinXvtGet(), id)));
}

s_slist* WinWindow::CtlListSelectedGet(short id) {
    return xvt_list_get_sel(xvt_win_get_ctl(WinXvtGet(), id));
}

short WinWindow::CtlListSelectedFirst(short id, char* buffer, short length) {
    return xvt_list_get_first_sel(xvt_win_get_ctl(WinXvtGet(), id), buffer, length);
}

// The return value tells whether anything is selected. The index may be null when only that
// matters; otherwise it receives -1 if there is no selection.
short WinWindow::CtlListSelectedFirstIndex(short id, short* index) {
    const int32_t first = xvt_list_get_sel_index(xvt_win_get_ctl(WinXvtGet(), id));
    if (index)
        *index = static_cast<short>(first);
    return first != -1 ? 1 : 0;
}

// ---- Scroll-bar controls ----

short WinWindow::CtlScrollPosGet(short id, e_scroll_type type) {
    return static_cast<short>(xvt_sbar_get_pos(xvt_win_get_ctl(WinXvtGet(), id), type));
}

void WinWindow::CtlScrollPosSet(short id, e_scroll_type type, short position) {
    xvt_sbar_set_pos(xvt_win_get_ctl(WinXvtGet(), id), type, position);
}

void WinWindow::CtlScrollRangeGet(short id, e_scroll_type type, short* minimum, short* maximum) {
    // The toolkit writes ints while the callers hold shorts, so the limits pass through locals and
    // are narrowed afterwards. Either output may be null if the caller wants just one limit.
    int low = 0;
    int high = 0;
    xvt_sbar_get_range(xvt_win_get_ctl(WinXvtGet(), id), type, &low, &high);
    if (minimum)
        *minimum = static_cast<short>(low);
    if (maximum)
        *maximum = static_cast<short>(high);
}

void WinWindow::CtlScrollRangeSet(short id, e_scroll_type type, short minimum, short maximum) {
    xvt_sbar_set_range(xvt_win_get_ctl(WinXvtGet(), id), type, minimum, maximum);
}
