// The Drawing module: new designs from the task window's File menu, designs and pictures opened
// from files, one tool palette shared by every design window, and the quit negotiation that
// offers to save every changed design.
#pragma once

#include <zelkor/zelkor.h>

#include <memory>
#include <string>
#include <vector>

#include "drw_symbols.h"

class DrwPalette;
class DrwWindow;

// The palette's tools, by their cell values.
enum DrwTool : short {
    DrwToolSelect = 1,
    DrwToolWire = 2,
    DrwToolResistor = 3,
    DrwToolCapacitor = 4,
    DrwToolGround = 5,
    DrwToolText = 6,
};

// The module's messages (string resources).
enum DrwMessage : short {
    DrwMsgUnreadable = 100,
    DrwMsgUnwritable = 101,
    DrwMsgNotDesign = 102,
    DrwMsgSaveChanges = 103,
    DrwMsgNothingToOpen = 104,
    DrwMsgNoPrinter = 105,
    DrwMsgUntitled = 106,
    DrwMsgNoPicture = 107,
    DrwMsgPrintFailed = 108,
};

// The file types the module claims: designs and outside pictures.
extern const char* const DrwDesignType;
// The filter of the open and save dialogs.
extern const char* const DrwOpenFilter;
extern const char* const DrwSaveFilter;

class DrwModule : public TskVezoModule {
public:
    explicit DrwModule(eTskVezoModule& result);
    ~DrwModule() override;

    void TskInitFile(FilePath* file) override;
    void TskMenuHit(short tag, short shift, short control, FilePath* file) override;
    short TskQuitRequest() override;
    void TskQuitDo() override;

    // ---- For the design windows ----
    DrwSymbols& Symbols() { return symbols; }
    short Tool() const { return tool; }
    void ToolSet(short value);
    // The window the palette speaks of; it comes to show with it.
    void WindowActive(DrwWindow* window);
    void WindowGone(DrwWindow* window);
    int WindowsOpen() const { return static_cast<int>(windows.size()); }
    void StatusSet(DrwWindow* window, const std::string& left, const std::string& right);
    // Opens a new, empty design.
    void DesignNew();
    // Asks for a file and opens it; a picture goes into the window it was asked from, if any.
    void DesignOpenAsk(DrwWindow* from);
    // Opens a design, or a picture placed in the window `into` (a new design without one); false
    // (the user was told why) when the file holds neither.
    bool FileOpen(const std::string& path, DrwWindow* into = nullptr);
    // One of the module's messages with the texts put in.
    std::string Message(short id, const std::string& first = "", const std::string& second = "");
    void Alert(short id, const std::string& first = "", const std::string& second = "");

private:
    bool windowOpen(const std::string& path, DrwDesign design,
                    const std::vector<unsigned char>* picture);
    void paletteMake(DrwWindow* near);

    DrwSymbols symbols;
    std::vector<DrwWindow*> windows;
    DrwPalette* palette = nullptr;
    DrwWindow* active = nullptr;
    short tool = DrwToolSelect;
    int untitledCount = 0;
};
