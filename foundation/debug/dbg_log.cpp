// The debug log's state, its start-up and shutdown, the writing of lines, the history and the
// "Debug" window, a plain toolkit window that shows the lines one under the other and wraps to
// the top when it is full.
#include "foundation/debug/dbg_log.h"

#include <cstring>
#include <new>

#include "foundation/config/ini.h"
#include "foundation/containers/dictionary.h"
#include "foundation/debug/dbg_log_file_p.h"
#include "foundation/debug/dbg_log_p.h"
#include "foundation/strings/str_format.h"
#include "foundation/utilities/utl_system.h"
#include "window/toolkit/xvt_draw.h"

namespace {

constexpr short HistorySlots = 80;
constexpr short HistoryWidth = 80; // characters kept of each line
constexpr int16_t DeviceMax = 32767;
constexpr uint32_t WindowFlagsShown = 0x803;
constexpr uint32_t WindowFlagsHidden = 0x813;
constexpr EVENT_MASK WindowEvents = 0xfffffeffu; // everything but mouse moves
constexpr int32_t TaggedValue = 1;
// Settings texts and their bounds: a longer value counts as missing, since a cut path or tag
// would name something else.
constexpr size_t FileNameMax = 1023;
constexpr size_t TagMax = 119;
const char* const Section = "Dbg";
const char* const PositionKey = "Debug WindowPos";
const char* const HoldLine = "Close this window or Press the SpaceBar to continue shutdown ... ";

enum : int16_t { KeySpace = 32, KeyControlQ = 17, KeyControlR = 18, KeyControlS = 19 };

// Shared by printing, the window handler, start-up and shutdown. A line passes only while logging
// is set; showing decides just whether it is also drawn, and exiting gives the space bar its
// meaning.
struct DbgState {
    WINDOW window = NULL_WIN;
    Dictionary* tags = nullptr;
    short logging = 0;
    short showing = 0;
    short hold = 0;
    short exiting = 0;
    DbgLogFile file;
    int32_t position = 0; // the bottom of the next line in the window, in pixels
    char history[HistorySlots][HistoryWidth + 1] = {};
    short next = 0; // the history slot written next
};

DbgState& state() {
    static DbgState s;
    return s;
}

void fontSelect(WINDOW window) {
    xvt_dwin_set_font_family(window, "courier");
    xvt_dwin_set_font_style(window, XVT_FS_BOLD);
    xvt_dwin_set_font_size(window, 8);
}

// Fills the rectangle with the window's background colour, the drawing tools kept.
void erase(WINDOW window, const RCT& rect) {
    DRAW_CTOOLS kept;
    if (!xvt_dwin_get_draw_ctools(window, &kept))
        return;
    DRAW_CTOOLS tools = kept;
    // The hollow pen keeps an outline from being drawn around the filled area.
    tools.pen.pat = PAT_HOLLOW;
    tools.brush.pat = PAT_SOLID;
    tools.brush.color = kept.back_color;
    tools.mode = M_COPY;
    xvt_dwin_set_draw_ctools(window, &tools);
    xvt_dwin_draw_rect(window, &rect);
    xvt_dwin_set_draw_ctools(window, &kept);
}

// Limits the value before the cast, which would otherwise wrap: 40000 becomes 32767 instead of
// -25536.
int16_t deviceClamp(int32_t value) {
    return static_cast<int16_t>(value > DeviceMax    ? DeviceMax
                                : value < -DeviceMax ? -DeviceMax
                                                     : value);
}

// Draws the line at the drawing position and blanks the slot of the next one.
void drawLine(const char* text) {
    DbgState& s = state();
    const WINDOW window = s.window;
    fontSelect(window);
    RCT client{};
    if (!xvt_vobj_get_client_rect(window, &client))
        return;
    short leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(window, &leading, &ascent, &descent);
    const int32_t height = leading + ascent + descent;
    // Starts at the top for the first line, or when the window has shrunk above the position. With
    // a height of 12 and a descent of 3, position 0 becomes 12 and the baseline lies at 9.
    if (s.position < height || s.position > client.bottom)
        s.position = height;
    xvt_dwin_draw_text(window, 5, deviceClamp(s.position - descent), text, -1);
    s.position += height;
    // In a client area 100 high with lines of 12, the eighth line ends at 96; the next would end
    // at 108, so the position wraps to 12 and the line there is blanked.
    if (s.position > client.bottom)
        s.position = height;
    erase(window, RCT{deviceClamp(s.position - height), 0, deviceClamp(s.position), client.right});
}

// Redraws from oldest to newest through drawLine, which leaves the history alone, so a replay adds
// no lines to it.
void historyReplay() {
    DbgState& s = state();
    erase(s.window, RCT{0, 0, 10000, 10000});
    s.position = 0;
    for (short age = 0; age < HistorySlots; ++age) {
        const char* line = DbgHistoryGet(age);
        if (*line)
            drawLine(line);
    }
}

void historyAdd(const char* line) {
    DbgState& s = state();
    char* slot = s.history[s.next];
    strncpy(slot, line, HistoryWidth);
    // strncpy writes no terminator when the line has 80 characters or more; the slot's extra byte
    // takes it.
    slot[HistoryWidth] = '\0';
    s.next = static_cast<short>((s.next + 1) % HistorySlots);
}

// The saved client rectangle, when it is a rectangle the toolkit can place; else the right
// part of the screen.
RCT windowRect() {
    const int32_t width = static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH));
    const int32_t height = static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT));
    RCT rect{deviceClamp(height / 3), deviceClamp(width / 2), deviceClamp(height - 5),
             deviceClamp(width - 5)};
    LRCT saved{};
    if (IniGetRect(eIniFileState, Section, PositionKey, nullptr, &saved)) {
        const auto inRange = [](int32_t value) {
            return value >= -DeviceMax && value <= DeviceMax;
        };
        // Checked in 32 bits before the casts, since a wrapped coordinate could pass for a valid
        // one. Empty and inverted rectangles keep the default.
        if (inRange(saved.top) && inRange(saved.left) && inRange(saved.bottom) &&
            inRange(saved.right) && saved.bottom > saved.top && saved.right > saved.left)
            rect = RCT{static_cast<int16_t>(saved.top), static_cast<int16_t>(saved.left),
                       static_cast<int16_t>(saved.bottom), static_cast<int16_t>(saved.right)};
    }
    return rect;
}

// A text setting of at most `max` characters; a longer value reads as empty.
void boundedSetting(const char* key, char* buffer, size_t max) {
    char value[FileNameMax + 2];
    // Room for max + 1 characters and the terminator lets an overlong value show itself: with a
    // max of 119, a cut value still measures 120 and is rejected. The local buffer requires max to
    // be at most FileNameMax.
    IniGetString(eIniFileSettings, Section, key, "", value, static_cast<short>(max + 2));
    const size_t length = strlen(value);
    if (length > max)
        value[0] = '\0';
    memcpy(buffer, value, strlen(value) + 1);
}

short booleanSetting(const char* key) {
    short value = 0;
    IniGetBoolean(eIniFileSettings, Section, key, 0, &value);
    return value;
}

} // namespace

// Returns at once when the window exists. Logging and showing are read early but stored only at
// the end, after the tags and the file are set up.
short DbgInit() {
    DbgState& s = state();
    if (s.window != NULL_WIN)
        return 1;
    // A start that failed at the window leaves its dictionary behind, and the next attempt reuses
    // it.
    if (!s.tags) {
        s.tags = new (std::nothrow) Dictionary;
        if (!s.tags)
            return 0;
    }
    // Every log starts with an empty history.
    memset(s.history, 0, sizeof s.history);
    s.next = 0;
    s.position = 0;
    const RCT rect = windowRect();
    const short logging = booleanSetting("logging");
    const short showing = booleanSetting("showwindow");
    const WINDOW task = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const WINDOW window = xvt_win_create(W_DOC, &rect, "Debug", 0, task,
                                         showing ? WindowFlagsShown : WindowFlagsHidden,
                                         WindowEvents, DbgWindowHandler, 0);
    if (window == NULL_WIN) {
        // The handler stores the handle of each event it gets, so one delivered during a failed
        // creation could have left a dead handle here.
        s.window = NULL_WIN;
        return 0;
    }
    s.window = window;

    // The last letter is replaced in place, giving the keys moduleA to moduleZ; each value is a
    // tag to let through.
    char key[] = "moduleA";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        key[6] = letter;
        char tag[TagMax + 1];
        boundedSetting(key, tag, TagMax);
        if (*tag)
            s.tags->Insert(tag, reinterpret_cast<void*>(static_cast<intptr_t>(TaggedValue)));
    }
    char file[FileNameMax + 1];
    boundedSetting("file", file, FileNameMax);
    s.file.Start(file);

    s.hold = booleanSetting("hold");
    xvt_dwin_update(window);
    s.logging = logging;
    s.showing = showing;
    return 1;
}

void DbgExit() {
    DbgState& s = state();
    s.exiting = 1;
    if (s.window != NULL_WIN) {
        // The wait ends through the handler, which clears showing on closing, on destruction and,
        // because exiting is set, on the space bar. The loop has to process events for that to
        // happen.
        if (s.showing == 1 && s.hold == 1) {
            drawLine(HoldLine);
            xvt_dwin_update(s.window);
            // Nobody can close the window of an unattended run: shutdown goes on.
            if (!xvt_app_unattended_answer("wait", "Debug", HoldLine, "continued"))
                while (s.showing == 1 && s.window != NULL_WIN)
                    xvt_app_process_pending_events();
        }
    }
    if (s.window != NULL_WIN) {
        const WINDOW task = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        RCT client{};
        if (xvt_vobj_get_client_rect(s.window, &client)) {
            // The corners move from the window's own coordinates to those of the task window, the
            // parent for which DbgInit passes the saved rectangle.
            PNT corners[2] = {{client.top, client.left}, {client.bottom, client.right}};
            xvt_vobj_translate_points(s.window, task, corners, 2);
            const LRCT saved{corners[0].v, corners[0].h, corners[1].v, corners[1].h};
            IniSetRect(eIniFileState, Section, PositionKey, &saved);
        }
        const WINDOW window = s.window;
        s.window = NULL_WIN;
        xvt_vobj_destroy(window);
    }
    // Events delivered while the window is being destroyed can make the handler store the handle
    // again, so it is cleared once more.
    s.window = NULL_WIN;
    s.showing = 0;
    s.logging = 0;
    s.exiting = 0;
    s.file.End();
    delete s.tags;
    s.tags = nullptr;
}

// A null tag skips the dictionary and depends on logging alone; a null format leaves just the
// prefix.
void DbgPrintInternal(const char* tag, const char* format, va_list args) {
    DbgState& s = state();
    if (!s.logging)
        return;
    char line[1024] = "";
    size_t prefix = 0;
    if (tag) {
        if (!s.tags ||
            s.tags->Find(tag) != reinterpret_cast<void*>(static_cast<intptr_t>(TaggedValue)))
            return;
        Strsnprintf(line, sizeof line, "%s: ", tag);
        // The tag Err gives a prefix of 5 characters and leaves 1019 bytes for the text. Measuring
        // the stored text keeps the offset inside the buffer even when the tag was cut.
        prefix = strlen(line);
    }
    if (format)
        Strvsnprintf(line + prefix, sizeof line - prefix, format, args);
    if (s.showing == 1 && s.window != NULL_WIN)
        drawLine(line);
    // File and history take the line even while the window is hidden, so a later replay can show
    // it.
    s.file.Append(line, strlen(line));
    historyAdd(line);
}

// Undoes what closing the window did, so that new lines are drawn again; those written in between
// come back with Control-R.
void DbgShowInternal() {
    DbgState& s = state();
    if (s.window == NULL_WIN)
        return;
    xvt_scr_set_focus_vobj(s.window);
    xvt_vobj_raise(s.window);
    xvt_vobj_set_visible(s.window, 1);
    s.showing = 1;
}

int32_t DbgWindowHandler(intptr_t handle, EVENT* event) {
    DbgState& s = state();
    const WINDOW window = static_cast<WINDOW>(handle);
    // Stored on each event, because events can arrive before xvt_win_create has returned the
    // handle to DbgInit.
    s.window = window;
    if (!event)
        return 1;
    switch (event->type) {
    case E_CREATE: {
        DRAW_CTOOLS tools;
        if (xvt_dwin_get_draw_ctools(window, &tools)) {
            const COLOR text = static_cast<COLOR>(UtlAttrGet(eUtlAttrWindowText));
            const COLOR back = static_cast<COLOR>(UtlAttrGet(eUtlAttrWindowBack));
            tools.fore_color = text;
            tools.pen.color = text;
            tools.back_color = back;
            tools.brush.color = back;
            xvt_dwin_set_draw_ctools(window, &tools);
        }
        fontSelect(window);
        break;
    }
    case E_UPDATE:
        // The text in the rectangle is not redrawn; Control-R brings lines back from the history.
        erase(window, event->v.update.rct);
        break;
    case E_CLOSE:
        // Closing only hides the window: logging goes on, DbgShowInternal can show it again, and a
        // wait in DbgExit ends.
        xvt_vobj_set_visible(window, 0);
        s.showing = 0;
        s.position = 0;
        break;
    case E_CHAR:
        // The space bar counts only during shutdown. Control-S turns logging on and Control-Q
        // turns it off, which also stops the file and the history.
        if (s.exiting && event->v.chr.ch == KeySpace)
            s.showing = 0;
        else if (event->v.chr.ch == KeyControlS)
            s.logging = 1;
        else if (event->v.chr.ch == KeyControlQ)
            s.logging = 0;
        else if (event->v.chr.ch == KeyControlR)
            historyReplay();
        break;
    case E_QUIT:
        xvt_app_allow_quit();
        break;
    case E_DESTROY:
        // The handle dies with the window; nothing is drawn on it any more.
        s.window = NULL_WIN;
        s.showing = 0;
        break;
    default:
        break;
    }
    return 1;
}

WINDOW DbgWindowGet() {
    return state().window;
}

const char* DbgHistoryGet(short age) {
    DbgState& s = state();
    if (age < 0 || age >= HistorySlots)
        return nullptr;
    // The slot written next is the oldest. With next at 5, age 0 reads slot 5 and age 79 reads
    // slot 84 % 80 = 4, the last one written.
    return s.history[(s.next + age) % HistorySlots];
}
