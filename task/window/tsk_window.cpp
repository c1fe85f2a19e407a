#include "task/window/tsk_window.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/debug/dbg_trace.h"
#include "foundation/paths/dir_data_p.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "foundation/profiler/prf.h"
#include "foundation/strings/str.h"
#include "foundation/utilities/utl_geometry.h"
#include "foundation/utilities/utl_launch_p.h"
#include "foundation/utilities/utl_system.h"
#include "task/mru/mru.h"
#include "task/tsk_main.h"
#include "task/tsk_main_p.h"
#include "task/utl_product.h"
#include "window/alerts/msg_info.h"
#include "window/layers/win_layers.h"
#include "window/menus/men_menu.h"

namespace {

TskWindow* taskWindow = nullptr;

// Where the task window's position is kept.
const char* const positionSection = "System";
const char* const positionKey = "Task WindowPos";

// The recently used list of the task window.
const char* const mruName = "Drw Mru";
constexpr short mruDepth = 10;

// The module the document commands go to.
const char* const drawingName = "Drawing";

// One pixel in screen logical units.
constexpr int32_t pixelUnits = 14;

// Titles are read with room for this many characters.
constexpr short titleCapacity = 1024;

// The About box lists the framework's strings from this number on, up to the first missing one.
enum : short { aboutLinesFirst = 1000, aboutLinesLast = 1020 };

// The release notes (beside the executable, or in an installation's data folder), and the
// desktop's file opener.
const char* const helpBaseName = "Relnotes";
const char* const helpType = "Hlp";
const char* const helpOpener = "xdg-open";

std::string textOf(const char* text) {
    return text ? text : "";
}

// A label as the menu shows it: '&' and '~' mark mnemonics in menu texts and are doubled to
// stand for themselves; backslashes are doubled where the entry is a title or a path.
std::string menuLabel(const char* text, bool doubleBackslashes) {
    std::string label;
    for (const char* at = text ? text : ""; *at; ++at) {
        const char c = *at;
        label += c;
        if (c == '&' || c == '~' || (c == '\\' && doubleBackslashes))
            label += c;
    }
    return label;
}

// The title: the product name, a blank, the title addition and, while the profiler records,
// " (Profiler)".
std::string windowTitle() {
    char* name = nullptr;
    char* addition = nullptr;
    UtlProductIDGet(&name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &addition);
    std::string title = textOf(name) + " " + textOf(addition);
    UtlProductIDFree(name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, addition);
    if (PrfIsActive())
        title += " (Profiler)";
    return title;
}

void listFree(SLIST& list) {
    if (list)
        xvt_slist_destroy(list);
    list = nullptr;
}

// The datum of the element at that position of the list; 0 when there is none.
intptr_t listDatum(SLIST list, int32_t position) {
    if (!list || position < 0)
        return 0;
    SLIST_ELT element = xvt_slist_get_first(list);
    for (int32_t i = 0; element && i < position; ++i)
        element = xvt_slist_get_next(list, element);
    if (!element)
        return 0;
    intptr_t datum = 0;
    xvt_slist_get(list, element, &datum);
    return datum;
}

bool moduleListed(TskVezoModule* wanted) {
    TskVezoModule* module = nullptr;
    while (TskLayer(&module))
        if (module == wanted)
            return true;
    return false;
}

bool windowListed(WinWindow* wanted) {
    WinWindow* window = nullptr;
    while (WinLayerTopToBottom(&window))
        if (window == wanted)
            return true;
    return false;
}

// The first initialised module named exactly "Drawing", null when none is loaded.
TskVezoModule* drawingModule() {
    TskVezoModule* module = nullptr;
    while (TskLayer(&module)) {
        const char* name = module->TskVezoName();
        if (module->TskInitSuccessful() == 1 && name && strcmp(name, drawingName) == 0)
            return module;
    }
    return nullptr;
}

void drawingMenuHit(short tag, short shift, short control, FilePath* file) {
    TskVezoModule* drawing = drawingModule();
    if (!drawing)
        return;
    TskModuleCallVoid(drawing, "TskMenuHit",
                      [&] { drawing->TskMenuHit(tag, shift, control, file); });
}

// New Design and Open Design go to the "Drawing" module, which asks the user itself. Without
// one the task window asks, with the save or the open dialog, and hands the chosen design to
// every module, as a file dropped on a window; a new design's file need not exist yet.
void designCommand(short tag, short shift, short control) {
    if (drawingModule()) {
        drawingMenuHit(tag, shift, control, nullptr);
        return;
    }
    FilePath design;
    const short chosen = tag == TskCmdNewDesign ? design.FileDialogSaveAs("New Design", nullptr)
                                                : design.FileDialogOpen("Open Design", nullptr);
    if (chosen == 1)
        TskFileHandOver(&design);
}

// The About box: the product name, the edition and the version; the copyright line; then the
// framework's own lines.
void about() {
    char* name = nullptr;
    char* edition = nullptr;
    char* version = nullptr;
    char* years = nullptr;
    char* maker = nullptr;
    char* trademark = nullptr;
    char* copyright = nullptr;
    UtlProductIDGet(&name, &edition, &version, &years, &maker, &trademark, &copyright, nullptr);
    std::vector<std::string> lines;
    lines.push_back(textOf(name) + textOf(trademark) + " " + textOf(edition) + "   Version " +
                    textOf(version) + " (32)");
    lines.push_back(textOf(copyright) + textOf(years) + " " + textOf(maker));
    for (short number = aboutLinesFirst; number <= aboutLinesLast; ++number) {
        char* line = StrRes(nullptr, number);
        if (!line)
            break;
        lines.push_back(line);
        free(line);
    }
    const std::string title = "About " + textOf(name);
    UtlProductIDFree(name, edition, version, years, maker, trademark, copyright, nullptr);

    std::vector<const char*> entries;
    for (const std::string& line : lines)
        entries.push_back(line.c_str());
    entries.push_back(nullptr);
    MsgInfo(title.c_str(), entries.data());
}

// ---- The release notes ----

// The program that opens the release notes: ZELKOR_HELP_OPENER when it is set (set and empty
// switches the help off), else the desktop's file opener.
std::string helpProgram() {
    if (const char* chosen = std::getenv("ZELKOR_HELP_OPENER"))
        return UtlProgramFind(chosen);
    return UtlProgramFind(helpOpener);
}

// The release notes open through the desktop; without a file or an opener nothing happens.
void techNotes() {
    DirPath dir;
    DirDataFileFolder(&dir, (std::string(helpBaseName) + "." + helpType).c_str());
    FilePath file(&dir, helpBaseName, helpType, nullptr);
    if (!file.FileExists())
        return;
    const std::string program = helpProgram();
    if (program.empty())
        return;
    UtlProgramLaunch(program, file.FileStringGet());
}

// Only the title and the menu bar remain of the window; it goes where it was last saved (the
// position only), else to the top-left corner of the screen.
void shrinkAndPlace(TskWindow* window) {
    LRCT client;
    LRCT placed;
    window->WinRectClientGet(&client);
    if (window->WinTranslateRect(nullptr, &placed, client)) {
        // A move to one pixel row first lays the frame out around the client area, whatever
        // it was before; then no row is left.
        placed.bottom = placed.top + pixelUnits;
        window->WinMove(&placed);
        placed.bottom = placed.top;
        window->WinMove(&placed);
    }
    if (!window->WinPositionIniGet(nullptr, 1, eIniFileState, positionSection, positionKey))
        window->TskPlaceTopLeft();
}

} // namespace

TskWindow::TskWindow(eWinWindow& result, MenMenu* menu)
    : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintTask, eWinNavigateOff),
      tskWindowList(nullptr), tskToolList(nullptr), tskMru(nullptr) {
    WinMenuAttach(menu);
    result = WinCreateRes(TskWindowResource);
    if (result != eWinWindowCreated)
        return;
    // From here on the native hook, the menus and the placement know this window as the task
    // window; it must be known before it shows, so that it is never held to a document
    // window's minimum size.
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, WinXvtGet());

    shrinkAndPlace(this);
    WinTitleSet("%s", windowTitle().c_str());
    tskMru = new Mru(mruName, mruDepth);
    WinFront();
    WinShow();
    // The toolkit lays the menu bar and the window manager's frame out around the client area
    // only once the window shows: the strip is fitted again to what it shows now.
    shrinkAndPlace(this);
    // The menu bar shows its window menu as a menu from the start, not only after the first
    // press on the bar.
    TskMenuPrepare();
}

TskWindow::~TskWindow() {
    delete tskMru;
    tskMru = nullptr;
    listFree(tskWindowList);
    listFree(tskToolList);
    if (taskWindow == this)
        taskWindow = nullptr;
}

void TskWindow::WinClose() {
    TskExitVezoQuery();
}

void TskWindow::WinMenuBefore(MenMenu* menu) {
    if (!menu)
        return;

    // The window menu: Cascade, Tile and the titled document windows in sorted order.
    menu->MenDeleteChildren(TskCmdWindow);
    menu->MenAttachChild(TskCmdWindow, TskCmdCascade, 0, "Cascade");
    menu->MenAttachChild(TskCmdWindow, TskCmdTile, 0, "Tile");
    listFree(tskWindowList);
    tskWindowList = xvt_slist_create();
    WinWindow* window = nullptr;
    while (WinLayerTopToBottom(&window)) {
        if (window == this || window->WinLayerGet() != eWinLayerDocument || !window->WinIsVisible())
            continue;
        char title[titleCapacity] = "";
        window->WinTitleGet(title, titleCapacity);
        if (title[0])
            xvt_slist_add_sorted(tskWindowList, title, reinterpret_cast<intptr_t>(window), 0, 1);
    }
    if (tskWindowList && xvt_slist_count(tskWindowList) > 0) {
        menu->MenAttachSeparatorAfter(TskCmdTile);
        short tag = TskCmdWindowFirst;
        for (SLIST_ELT element = xvt_slist_get_first(tskWindowList);
             element && tag <= TskCmdWindowLast;
             element = xvt_slist_get_next(tskWindowList, element), ++tag) {
            const std::string label =
                menuLabel(xvt_slist_get(tskWindowList, element, nullptr), true);
            menu->MenAttachChild(TskCmdWindow, tag, 0, "%s", label.c_str());
        }
    }

    // The tools menu: the user-visible modules in sorted order.
    menu->MenDeleteChildren(TskCmdTools);
    listFree(tskToolList);
    tskToolList = xvt_slist_create();
    TskVezoModule* module = nullptr;
    while (TskLayer(&module)) {
        const char* name = module->TskVezoName();
        if (module->TskInitSuccessful() == 1 && module->TskUserVisible() == 1 && name && name[0])
            xvt_slist_add_sorted(tskToolList, name, reinterpret_cast<intptr_t>(module), 0, 1);
    }
    short tag = TskCmdToolFirst;
    for (SLIST_ELT element = tskToolList ? xvt_slist_get_first(tskToolList) : nullptr;
         element && tag <= TskCmdToolLast;
         element = xvt_slist_get_next(tskToolList, element), ++tag) {
        const std::string label = menuLabel(xvt_slist_get(tskToolList, element, nullptr), false);
        menu->MenAttachChild(TskCmdTools, tag, 0, "%s", label.c_str());
    }

    // The recently used files between Open Design and Exit, newest first, each between
    // separators of its own.
    for (short entry = TskCmdMruFirst; entry <= TskCmdMruLast; ++entry)
        menu->MenDelete(entry);
    menu->MenDeleteSeparatorAfter(TskCmdOpenDesign);
    menu->MenDeleteSeparatorBefore(TskCmdExit);
    short entries = 0;
    const char* text = nullptr;
    short after = TskCmdOpenDesign;
    // The entries have the ids up to the last one; a deeper list shows its newest ones.
    while (TskCmdMruFirst + entries <= TskCmdMruLast && tskMru &&
           tskMru->MruGet(entries, &text, nullptr, nullptr)) {
        const short id = static_cast<short>(TskCmdMruFirst + entries);
        menu->MenAttachAfter(after, id, 0, "%s", menuLabel(text, true).c_str());
        after = id;
        ++entries;
    }
    if (entries > 0)
        menu->MenAttachSeparatorAfter(TskCmdOpenDesign);
    menu->MenAttachSeparatorBefore(TskCmdExit);

    menu->MenWindowUpdate();
}

void TskWindow::WinMenuHit(MenMenu*, short tag, short shift, short control) {
    switch (tag) {
    case TskCmdNewDesign:
    case TskCmdOpenDesign:
        designCommand(tag, shift, control);
        return;
    case TskCmdExit:
        TskExitVezoQuery();
        return;
    case TskCmdCascade:
        TskCascade();
        return;
    case TskCmdTile:
        TskTile();
        return;
    case TskCmdTechNotes:
        techNotes();
        return;
    case TskCmdAbout:
        about();
        return;
    default:
        break;
    }

    if (tag >= TskCmdMruFirst && tag <= TskCmdMruLast) {
        const char* text = nullptr;
        FilePath file;
        if (tskMru &&
            tskMru->MruGet(static_cast<short>(tag - TskCmdMruFirst), &text, nullptr, nullptr) &&
            file.FileStringSet(text))
            drawingMenuHit(TskCmdOpenDesign, shift, control, &file);
    } else if (tag >= TskCmdToolFirst && tag <= TskCmdToolLast) {
        // A module is only ever called while it is still loaded.
        auto* module =
            reinterpret_cast<TskVezoModule*>(listDatum(tskToolList, tag - TskCmdToolFirst));
        if (!module || !moduleListed(module))
            return;
        DbgTrace("Tsk", "WakeUp: %s", module->TskVezoName());
        TskModuleCallVoid(module, "TskWakeUp", [&] { module->TskWakeUp(); });
    } else if (tag >= TskCmdWindowFirst && tag <= TskCmdWindowLast) {
        // The window may have gone since the menu was prepared.
        auto* window =
            reinterpret_cast<WinWindow*>(listDatum(tskWindowList, tag - TskCmdWindowFirst));
        if (!window || !windowListed(window))
            return;
        if (window->WinIsMinimized())
            window->WinShowState(eWinShowNormal);
        else
            window->WinFront();
    }
}

void TskWindow::TskPlaceTopLeft() {
    WinPosition(eWinPosContainScreen, 0, eWinPosSet, 0, eWinPosSet, 0, eWinPosKeep, 0, eWinPosKeep,
                0);
}

namespace {

// The document windows an arrangement moves, from the top of the layer down: visible, not
// minimised, other than the task window. `minimised` tells whether any document window is
// minimised.
std::vector<WinWindow*> arranged(WinWindow* task, bool* minimised) {
    std::vector<WinWindow*> windows;
    *minimised = false;
    WinWindow* window = nullptr;
    while (WinLayerTopToBottom(&window)) {
        if (window == task || window->WinLayerGet() != eWinLayerDocument ||
            window->WinXvtGet() == NULL_WIN)
            continue;
        if (window->WinIsMinimized())
            *minimised = true;
        else if (window->WinIsVisible())
            windows.push_back(window);
    }
    return windows;
}

int32_t attr(eUtlAttr which) {
    return static_cast<int32_t>(UtlAttrGet(which));
}

// What a window kind's frame adds around the client area, in logical units: on the left and
// right, at the top and bottom, and above the client area besides (title and menu bar).
struct FrameAttrs {
    int32_t width = 0;
    int32_t height = 0;
    int32_t extraTop = 0;
};

FrameAttrs frameAttrs(WIN_TYPE kind) {
    FrameAttrs frame;
    switch (kind) {
    case W_DOC:
        frame.width = attr(eUtlAttrFrame500);
        frame.height = attr(eUtlAttrFrame501);
        frame.extraTop = attr(eUtlAttrTitleHeight) + attr(eUtlAttrMenuHeight);
        break;
    case W_PLAIN:
        frame.width = attr(eUtlAttrFrame502);
        frame.height = attr(eUtlAttrFrame503);
        break;
    case W_DBL:
        frame.width = attr(eUtlAttrFrame504);
        frame.height = attr(eUtlAttrFrame505);
        break;
    default:
        break;
    }
    return frame;
}

} // namespace

void TskWindow::TskCascade() {
    TskPlaceTopLeft();
    bool minimised = false;
    const std::vector<WinWindow*> windows = arranged(this, &minimised);
    if (windows.empty())
        return;
    const short first = static_cast<short>(windows.size() - 1 < 4 ? windows.size() - 1 : 4);
    short index = first;
    for (WinWindow* window : windows) {
        if (window->WinIsMaximized())
            window->WinShowState(eWinShowNormal);
        window->WinPosition(eWinPosContainNoTask, index, eWinPosSet, 0, eWinPosSet, 0, eWinPosSet,
                            0, eWinPosSet, minimised ? 10 : 0);
        index = index == 0 ? first : static_cast<short>(index - 1);
    }
}

void TskWindow::TskTile() {
    TskPlaceTopLeft();
    bool minimised = false;
    const std::vector<WinWindow*> windows = arranged(this, &minimised);
    if (windows.empty())
        return;
    const int32_t n = windows.size() < 32767 ? static_cast<int32_t>(windows.size()) : 32767;
    const int32_t columns = UtlSqrtFloor(static_cast<short>(n));
    const int64_t screenHeight = UtlAttrGet(eUtlAttrScreenHeight);
    const int64_t width = UtlAttrGet(eUtlAttrScreenWidth);
    LRCT task{0, 0, 0, 0};
    if (WinXvtGet() != NULL_WIN)
        WinRectOuterGet(&task);
    const int64_t taskHeight = task.bottom - task.top;
    const int64_t available = screenHeight - (minimised ? screenHeight * 10 / 100 : 0) - taskHeight;

    int32_t next = 0;
    for (int32_t column = 0; column < columns; ++column) {
        // The last n mod c columns take one row more.
        const int32_t rows = n / columns + (column >= columns - n % columns ? 1 : 0);
        for (int32_t row = 0; row < rows && next < n; ++row) {
            WinWindow* window = windows[next++];
            LRCT r;
            r.left = static_cast<int32_t>(column * width / columns);
            r.right = static_cast<int32_t>(r.left + width / columns);
            r.top = static_cast<int32_t>(taskHeight + row * available / rows);
            r.bottom = static_cast<int32_t>(r.top + available / rows);
            // From the outer rectangle to the client area, by the kind's frame.
            const FrameAttrs frame = frameAttrs(xvt_vobj_get_type(window->WinXvtGet()));
            r.left += frame.width;
            r.right -= frame.width;
            r.top += frame.height + frame.extraTop;
            r.bottom -= frame.height;
            if (window->WinIsMaximized())
                window->WinShowState(eWinShowNormal);
            window->WinMove(&r);
        }
    }
}

TskWindow* TskWindowGet() {
    return taskWindow;
}

void TskWindowStart() {
    auto* menu = new MenMenu(nullptr);
    menu->MenCreateRes(TskMenuResource);
    menu->MenItemTextSet(TskCmdNewDesign, "New Design...");
    char* name = nullptr;
    UtlProductIDGet(&name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    menu->MenItemTextSet(TskCmdAbout, "About %s...", textOf(name).c_str());
    UtlProductIDFree(name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    eWinWindow result = eWinWindowCreated;
    taskWindow = new TskWindow(result, menu);
}

void TskWindowEnd() {
    TskWindow* window = taskWindow;
    if (!window)
        return;
    window->WinPositionIniSet(eIniFileState, positionSection, positionKey);
    taskWindow = nullptr;
    delete window;
}
