// An example module: a small schematic editor. The task window's File > New Design... opens a
// design window; files named on the command line open when they are designs (".sch") or PICT
// pictures (".pict", ".pct", placed in a new design). See README.md beside this file.
#include "drw_module.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "drw_file_io.h"
#include "drw_format.h"
#include "drw_palette.h"
#include "drw_pict_file.h"
#include "drw_window.h"

const char* const DrwDesignType = "sch";
const char* const DrwOpenFilter = "Designs;sch;sch;Pictures;pict;pict";
const char* const DrwSaveFilter = "Designs;sch;sch";

namespace {

// The task window's document commands.
enum : short { TaskNewDesign = 1102, TaskOpenDesign = 1103 };

// The palette stands this far right of the first design window.
constexpr int32_t kPaletteGap = 14 * 12;

// A dot before the last slash belongs to a directory, so "a.b/plan" has no type, while
// "a/PLAN.SCH" gives "sch".
std::string typeOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string type = path.substr(dot + 1);
    for (char& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

// Goes by the name alone and only filters files at start; FileOpen then judges by the contents.
bool claimed(const std::string& path) {
    const std::string type = typeOf(path);
    return type == DrwDesignType || type == "pict" || type == "pct";
}

} // namespace

DrwModule::DrwModule(eTskVezoModule& result) : TskVezoModule(result, "Drawing", 0, 1) {}

DrwModule::~DrwModule() = default;

void DrwModule::TskInitFile(FilePath* file) {
    const std::string path = file->FileStringGet();
    if (claimed(path))
        FileOpen(path);
}

void DrwModule::TskMenuHit(short tag, short, short, FilePath* file) {
    if (tag == TaskNewDesign)
        DesignNew();
    else if (tag == TaskOpenDesign && file)
        FileOpen(file->FileStringGet());
    else if (tag == TaskOpenDesign)
        DesignOpenAsk(nullptr);
}

short DrwModule::TskQuitRequest() {
    // A copy, so the loop does not depend on `windows` staying unchanged while OfferSave runs. The
    // first window that declines stops the quit.
    const std::vector<DrwWindow*> asked = windows;
    for (DrwWindow* window : asked)
        if (!window->OfferSave())
            return 0;
    return 1;
}

// The windows' and the palette's code lives in this library: they go before it is unloaded.
void DrwModule::TskQuitDo() {
    // The loop ends only because a deleted window leaves `windows`, which is the work of
    // WindowGone. The palette goes last, since WindowGone still uses it.
    while (!windows.empty())
        delete windows.back();
    delete palette;
    palette = nullptr;
}

void DrwModule::ToolSet(short value) {
    // Stored before the windows are told, so that Tool() already gives the new value in
    // ToolChanged.
    tool = value;
    for (DrwWindow* window : windows)
        window->ToolChanged();
}

void DrwModule::paletteMake(DrwWindow* near) {
    LRCT outer;
    near->WinRectOuterGet(&outer);
    eWinWindow result = eWinWindowFailed;
    // The constructor reports through `result`, so a failed palette is deleted and the pointer
    // goes back to null. With the window's right edge at 400 the palette starts at 568.
    palette = new DrwPalette(this, LPNT{outer.top, outer.right + kPaletteGap}, result);
    if (result != eWinWindowCreated) {
        delete palette;
        palette = nullptr;
    }
}

void DrwModule::WindowActive(DrwWindow* window) {
    // Must come before StatusSet, which ignores every window but the active one.
    active = window;
    // Made on first need; after a failure the next activation tries again.
    if (!palette)
        paletteMake(window);
    if (!palette)
        return;
    if (!palette->WinIsVisible())
        palette->PalShow();
    // A blank rather than an empty text, because StatusSet takes empty to mean that the left part
    // stays as it is.
    StatusSet(window, " ", window->ZoomText());
}

void DrwModule::WindowGone(DrwWindow* window) {
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    // The last window in the list takes over, so `active` never keeps pointing at the one that is
    // going.
    if (active == window)
        active = windows.empty() ? nullptr : windows.back();
    // Only hidden, not deleted: WindowActive shows the same palette again for the next window.
    if (windows.empty() && palette && palette->WinXvtGet() != NULL_WIN)
        palette->PalHide();
}

void DrwModule::StatusSet(DrwWindow* window, const std::string& left, const std::string& right) {
    if (!palette || window != active)
        return;
    if (!left.empty())
        palette->PalStatusLeftSet("%s", left.c_str());
    // Passed through "%s" so that a percent sign in the text is not read as a format.
    palette->PalStatusRightSet("%s", right.c_str());
}

std::string DrwModule::Message(short id, const std::string& first, const std::string& second) {
    char* format = StrRes(this, id);
    if (!format)
        return std::string();
    // The resource string is the format and takes up to two texts; a longer result is cut at 1023
    // characters.
    char text[1024];
    std::snprintf(text, sizeof text, format, first.c_str(), second.c_str());
    free(format);
    return text;
}

void DrwModule::Alert(short id, const std::string& first, const std::string& second) {
    MsgAlert(eMsgIconError, eMsgButtonOk, 1, "Drawing", "%s", Message(id, first, second).c_str());
}

bool DrwModule::windowOpen(const std::string& path, DrwDesign design,
                           const std::vector<unsigned char>* picture) {
    // Only a design without a path uses up a number, and numbers are not reused: closing the first
    // untitled design does not make the next one number 1.
    auto* window = new DrwWindow(this, path, std::move(design), path.empty() ? ++untitledCount : 0);
    windows.push_back(window);
    if (!window->Open()) {
        window->WinDelayedDelete();
        return false;
    }
    if (picture)
        window->PicturePlace(*picture);
    return true;
}

void DrwModule::DesignNew() {
    windowOpen(std::string(), DrwDesign(), nullptr);
}

void DrwModule::DesignOpenAsk(DrwWindow* from) {
    // The dialog starts where the design asked from lies, else in the working directory.
    const std::string near =
        from && !from->Path().empty() ? from->Path() : DrwWorkingDirectory() + "/";
    FilePath file;
    file.FileStringSet(near.c_str());
    if (file.FileDialogOpen("Open", DrwOpenFilter) == 1)
        FileOpen(file.FileStringGet(), from);
}

bool DrwModule::FileOpen(const std::string& path, DrwWindow* into) {
    // A design that is already open comes to the front instead of being read again. Paths are
    // compared as plain text.
    for (DrwWindow* window : windows)
        if (window->Path() == path) {
            window->WinFront();
            return true;
        }
    std::string bytes;
    if (!DrwFileRead(path, &bytes)) {
        Alert(DrwMsgUnreadable, path);
        return false;
    }
    // The contents decide, not the file's type: a design is tried first, then a picture.
    if (DrwDesignLooksLike(bytes)) {
        DrwDesign design;
        std::string error;
        if (!DrwDesignRead(bytes, &design, &error)) {
            Alert(DrwMsgNotDesign, path, error);
            return false;
        }
        if (!windowOpen(path, std::move(design), nullptr))
            return false;
        // Only designs that opened enter the recent files; pictures do not.
        FilePath file;
        if (file.FileStringSet(path.c_str()))
            TskMenuMru(&file);
        return true;
    }
    std::vector<unsigned char> pict;
    if (!DrwPictFromFile(bytes, &pict)) {
        Alert(DrwMsgNothingToOpen, path);
        return false;
    }
    if (into) {
        into->PicturePlace(pict);
        return true;
    }
    // The path stays empty, so the new design is untitled and not tied to the picture's file.
    return windowOpen(std::string(), DrwDesign(), &pict);
}

void TskVezoMain(eTskVezoModule& result, TskVezoModule** module, char) {
    *module = new DrwModule(result);
}
