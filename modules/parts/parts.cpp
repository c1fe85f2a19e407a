// An example module: every CSV file named on the command line opens as a parts list (reference,
// value, footprint, quantity) in a sheet. The Sort menu orders the parts by any column; cells
// are edited in place (double click, Return or Tab); the Edit menu and the Control keys cut,
// copy and paste the selection as text other programs read. The module hears of every change.
#include <zelkor/zelkor.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parts_csv.h"

namespace {

enum : short {
    ResFrame = 100,
    ResSheet = 101,
    ResMenu = 100,
    CmdSortFirst = 111, // By Reference; By Value, By Footprint and By Quantity follow
    CmdSortLast = 114,
    CmdCut = 121,
    CmdCopy = 122,
    CmdPaste = 123,
};

enum : short { ColReference = 0, ColValue, ColFootprint, ColQuantity, ColCount };

const char* const headings[ColCount] = {"Reference", "Value", "Footprint", "Quantity"};

// The parts themselves: a sheet that keeps quantities right-aligned, also when typed.
class PartsSheet : public ShtSheet {
public:
    PartsSheet(TskVezoModule* module, WinWindow* frame) : ShtSheet(module, frame, ResSheet) {}

    void Fill(const std::vector<PartsRow>& rows) {
        for (short col = 0; col < ColCount; ++col)
            ShtColHeadingSet(col, headings[col], static_cast<short>(std::strlen(headings[col])),
                             nullptr);
        short row = 0;
        for (const PartsRow& part : rows) {
            for (short col = 0; col < ColCount; ++col) {
                const std::string text = col < static_cast<short>(part.size()) ? part[col] : "";
                ShtCellSet(row, col, 1, text.c_str(), static_cast<short>(text.size()), nullptr,
                           ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
            }
            ShtCellAlignSet(row, ColQuantity, ShtCellAlignRight, ShtCellUpdateNone,
                            ShtCellShowLeave, ShtCellShowLeave);
            if (++row == ShtLineCapacity)
                break;
        }
        // Fitted rows are a pixel taller than the font: the grid line leaves underscores alone.
        ShtSheetAutoSize(ShtAutoSizeFit, ShtAutoSizeFit, ShtHeaderSizeLeave);
        // Loading is not a change the user made.
        for (short r = 0; r < row; ++r)
            for (short col = 0; col < ColCount; ++col)
                ShtCellDirtySet(r, col, 0, ShtCellUpdateNone, ShtCellShowLeave, ShtCellShowLeave);
        ShtSheetDirtySet(0);
    }

    // The sheet orders rows by their cells from the first column on: the column to sort by
    // goes first for the sort and back to its place after it.
    void SortBy(short col) {
        if (col != 0)
            ShtColMove(col, 0);
        ShtSheetSort(ShtSortCells);
        if (col != 0)
            ShtColMove(0, col);
    }

    // Typed in a cell.
    short ShtUserCellChange(short row, short col) override {
        if (col == ColQuantity)
            ShtCellAlignSet(row, col, ShtCellAlignRight, ShtCellUpdateInval, ShtCellShowLeave,
                            ShtCellShowLeave);
        return changed(row, col);
    }
    // Cut or pasted.
    short ShtProgCellChange(short row, short col) override { return changed(row, col); }

private:
    short changed(short row, short col) {
        std::printf("Parts: row %d, %s changed\n", row + 1, headings[col < ColCount ? col : 0]);
        std::fflush(stdout);
        return 1;
    }
};

// A document window with the Edit and Sort menus, filled by its sheet.
class PartsWindow : public WinWindow {
public:
    PartsWindow(TskVezoModule* module, std::vector<PartsWindow*>& list)
        : WinWindow(module, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff),
          windows(list) {
        windows.push_back(this);
    }
    // The sheet is a child window: it goes with this one.
    ~PartsWindow() override {
        windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    }

    short Open(const char* name, const std::vector<PartsRow>& rows) {
        auto* menu = new MenMenu(WinModule());
        menu->MenCreateRes(ResMenu);
        WinMenuAttach(menu);
        if (WinCreateRes(ResFrame) != eWinWindowCreated)
            return 0;
        sheet = new PartsSheet(WinModule(), this);
        if (!sheet->ShtInited())
            return 0;
        sheet->Fill(rows);
        WinTitleSet("Parts - %s", name);
        LRCT client;
        WinRectClientGet(&client);
        sheet->ShtMove(&client);
        sheet->ShtShow();
        WinFront();
        WinShow();
        // The keys go to the sheet: arrows, Return and the Control keys work at once.
        sheet->WinFront();
        return 1;
    }

    PartsSheet* Sheet() { return sheet; }

    void WinSize(int32_t height, int32_t width) override {
        if (!sheet)
            return;
        LRCT client{0, 0, height, width};
        sheet->ShtMove(&client);
    }

    void WinMenuHit(MenMenu*, short tag, short, short) override {
        if (!sheet)
            return;
        if (tag >= CmdSortFirst && tag <= CmdSortLast)
            sheet->SortBy(static_cast<short>(tag - CmdSortFirst));
        else if (tag == CmdCut)
            sheet->ShtSheetCut();
        else if (tag == CmdCopy)
            sheet->ShtSheetCopy();
        else if (tag == CmdPaste)
            sheet->ShtSheetPaste();
    }

private:
    std::vector<PartsWindow*>& windows;
    PartsSheet* sheet = nullptr;
};

bool isCsv(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string type = path.substr(dot + 1);
    for (char& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "csv";
}

class Parts : public TskVezoModule {
public:
    explicit Parts(eTskVezoModule& result) : TskVezoModule(result, "Parts", 0, 1) {}

    void TskInitFile(FilePath* file) override {
        const std::string path = file->FileStringGet();
        if (!isCsv(path))
            return;
        const std::string name = file->FileFullNameGet();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        if (in.is_open())
            text << in.rdbuf();
        if (!in.is_open() || in.bad()) {
            MsgAlert(eMsgIconError, eMsgButtonOk, 1, "Parts", "The parts list %s cannot be read.",
                     path.c_str());
            return;
        }
        auto* window = new PartsWindow(this, windows);
        if (!window->Open(name.c_str(), PartsCsvRead(text.str()))) {
            window->WinDelayedDelete();
            MsgAlert(eMsgIconError, eMsgButtonOk, 1, "Parts", "No window for the parts list %s.",
                     path.c_str());
        }
    }

    void TskQuitDo() override {
        for (PartsWindow* window : std::vector<PartsWindow*>(windows))
            window->WinDelayedDelete();
    }

private:
    std::vector<PartsWindow*> windows;
};

} // namespace

void TskVezoMain(eTskVezoModule& result, TskVezoModule** module, char) {
    *module = new Parts(result);
}
