// Menus: a tree of menu items that the program edits freely (items are found by their command
// tag), pushed as a converted copy into the menu bar of the window it is attached to, or shown
// as a pop-up menu at a point. A menu can be loaded from a menu resource of its module. A
// window owns at most one menu and a menu serves at most one window.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"
#include "foundation/containers/tree.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_res.h"

class WinWindow;

// The result of MenCreateRes.
enum eMenMenu {
    eMenMenuLoaded = 0,
    eMenMenuItemFailed = 1, // making or attaching an item failed; the items so far stay
    eMenMenuNoResource = 2, // the module has no menu resource with that number
};

// The flag bits of a menu item.
enum : uint16_t {
    MenFlagEnabled = 0x1,
    MenFlagChecked = 0x2,
    MenFlagCheckable = 0x4, // may carry a check mark: set on every item
    MenFlagSeparator = 0x8,
};

// The tag a separator (or any item constructed with tag 0) gets.
enum : short { MenTagSeparator = 31999 };

// One entry of a menu; its tree children are its sub-items.
//
// Module libraries are built against this class's virtual table: it has TreeElement's
// operations and adds none.
class MenMenuItem : public TreeElement {
public:
    // The text is copied; a separator keeps no text. A tag of 0 is stored as MenTagSeparator.
    MenMenuItem(short tag, const char* text, short key, short enabled, short checked,
                short separator);
    ~MenMenuItem() override;

    // Reads the six values back; the text is the item's own (not copied; null for a
    // separator). Null pointers are skipped.
    void MenMenuItemGet(short* tag, char** text, short* key, short* enabled, short* checked,
                        short* separator);

private:
    friend class MenMenu;

    short menTag;
    char* menText;
    short menKey;
    uint16_t menFlags;
};

// A menu: the tree's roots are the items of the menu bar, or of the pop-up's top level.
//
// Every operation that takes a tag finds the item by a depth-first walk of the whole tree (the
// post-order walk of Tree: sub-items before their item; the first match wins) and returns 0,
// changing nothing, when the tag is absent; 1 on success.
//
// Module libraries are built against this class's virtual table: no virtual operation is ever
// added, removed or reordered.
class MenMenu : public Tree {
public:
    // An empty menu of the module (null: the framework), numbered from a process-wide counter.
    explicit MenMenu(TskVezoModule* module);
    // Clears the attached window's link to the menu and deletes all items.
    ~MenMenu() override;

    // Appends the items of menu resource `id` of the module (the framework's own for a null
    // module), sub-items under their items.
    virtual eMenMenu MenCreateRes(short id);
    // Shows the sub-items of the first top-level item as a pop-up menu at the point, given in
    // screen logical coordinates (14 units per pixel). 1 with the chosen tag in *tag; 0 when
    // the menu was dismissed or could not be shown (*tag is then untouched).
    virtual short MenPopUp(LPNT point, short* tag);
    virtual short MenEnable(short tag);
    virtual short MenDisable(short tag);
    // The enabled bit; 0 also for an absent tag.
    virtual short MenIsEnabled(short tag);
    // Set, clear or invert the check mark; the item may carry one from then on.
    virtual short MenCheckSet(short tag);
    virtual short MenCheckClear(short tag);
    virtual short MenCheckToggle(short tag);
    virtual short MenIsChecked(short tag);
    // A new enabled item with the text formatted like printf (at most 1023 characters), placed
    // just before `tag` among its siblings, just after it, or as its last sub-item.
    virtual short MenAttachBefore(short tag, short newTag, short key, const char* format, ...);
    virtual short MenAttachAfter(short tag, short newTag, short key, const char* format, ...);
    virtual short MenAttachChild(short tag, short newTag, short key, const char* format, ...);
    // Removes the item with its sub-items; removes all sub-items of the item.
    virtual short MenDelete(short tag);
    virtual short MenDeleteChildren(short tag);
    // A separator placed like the attach operations.
    virtual short MenAttachSeparatorBefore(short tag);
    virtual short MenAttachSeparatorAfter(short tag);
    virtual short MenAttachSeparatorChild(short tag);
    // Deletes the item just before (after) `tag` among its siblings when it is a separator;
    // 0 when there is none or it is not a separator.
    virtual short MenDeleteSeparatorBefore(short tag);
    virtual short MenDeleteSeparatorAfter(short tag);
    // Empties the buffer, then copies the label in, cut to size - 1 characters and terminated
    // (a separator gives the empty text). A null buffer or a size below 1 is left untouched
    // (result 0).
    virtual short MenItemTextGet(short tag, char* buffer, short size);
    // Replaces the label with the text formatted like printf (at most 1023 characters).
    virtual short MenItemTextSet(short tag, const char* format, ...);
    // When a window is attached: makes the menu the menu bar of the window's toolkit window.
    virtual void MenWindowUpdate();
    // Copies every top-level item of this menu, in order, with its sub-items, into `target`
    // just before (after) `tag`; the copies' tags are the sources' plus `offset`, labels are
    // taken verbatim, disabled and checked states are kept.
    virtual short MenCopyToMenuBefore(short tag, MenMenu* target, short offset);
    virtual short MenCopyToMenuAfter(short tag, MenMenu* target, short offset);
    // The attached window (a WinWindow*): recorded, cleared, read. WinWindow::WinMenuAttach
    // and WinMenuDetach link both sides.
    virtual void MenWindowAttach(void* window);
    virtual void MenWindowDetach();
    virtual void* MenWindowGet();

    // ---- Internal operations of the framework (not virtual) ----
    short MenNumber() const { return menNumber; }
    // The toolkit's menu tree of the items (texts and arrays from xvt_mem_alloc, freed with
    // xvt_res_free_menu_tree); null when memory runs out.
    MENU_ITEM* MenTreeGet();
    // Appends the items of a toolkit menu tree, sub-items under their items.
    // eMenMenuItemFailed when an item could not be made; the items so far stay.
    eMenMenu MenTreeAppend(const MENU_ITEM* tree);

private:
    enum Place { PlaceBefore, PlaceAfter, PlaceChild };

    MenMenuItem* find(short tag);
    short attach(short tag, Place place, MenMenuItem* item);
    short flagsChange(short tag, uint16_t set, uint16_t clear, uint16_t toggle);
    short separatorDelete(short tag, Place place);
    short copyItem(MenMenuItem* source, MenMenu* target, short tag, Place place, short offset);
    short copyChildren(MenMenuItem* source, MenMenuItem* copy, short offset);
    eMenMenu appendLevel(const MENU_ITEM* level, MenMenuItem* parent);

    short menNumber;
    TskVezoModule* menModule;
    WinWindow* menWindow;
};

// The manager's start and end (start-up and shutdown). MenInit returns 1.
short MenInit();
void MenExit();

// The event handler of the pop-up menu's temporary window: a command stores its tag as the
// window's application data, a quit is allowed. Always 1.
int32_t MenuWindowHandler(intptr_t window, s_event* event);
