// Menus: the item tree, its editing by tag, loading from resources, copies between menus, the
// conversion to the toolkit's menu tree, the window's menu bar and the pop-up menu.
#include "window/menus/men_menu.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/debug/dbg_trace.h"
#include "foundation/errors/err.h"
#include "foundation/strings/str.h"
#include "foundation/strings/str_format.h"
#include "task/tsk_resources.h"
#include "window/toolkit/xvt_menu.h"
#include "window/win_window.h"

namespace {

const char* const tagMen = "Men";

// Formatted labels hold at most 1023 characters.
enum : size_t { LabelSize = 1024 };

// Numbers the menus in order of construction so that trace lines can tell them apart. The
// destructor does not count it down.
short menuCounter = 0;

// The buffer must hold LabelSize bytes. A null format gives an empty label. The variadic callers
// start and end `args` themselves.
void formatLabel(char* buffer, const char* format, va_list args) {
    buffer[0] = '\0';
    if (format)
        Strvsnprintf(buffer, LabelSize, format, args);
}

// The items of one level, without moving the list's cursor (a walk may stand on it).
std::vector<MenMenuItem*> itemsOf(DoubleList* list) {
    // The count is read once and bounds the walk, so the code never relies on a null link at the
    // end of the list. The result is a snapshot: items attached later are not in it, and the
    // pointers hold only as long as the items live.
    std::vector<MenMenuItem*> items;
    const int32_t count = list->NumberOfElements();
    DoubleListElement* element = list->First();
    for (int32_t i = 0; i < count; ++i, element = element->LinkNext())
        items.push_back(static_cast<MenMenuItem*>(element));
    return items;
}

// Screen pixels of a screen logical coordinate: (logical * 72 +- 504) / 1008, the correction
// taking the value's sign, limited to the 16-bit range.
int16_t screenPixel(int32_t logical) {
    // Adding half the divisor before the division rounds to the nearest pixel, halves away from
    // zero: 6 gives 936 / 1008 = 0, 7 gives 1008 / 1008 = 1, and -7 gives -1. The 64-bit product
    // cannot overflow, and the clamp comes before the narrowing cast.
    const int64_t scaled = static_cast<int64_t>(logical) * 72 + (logical < 0 ? -504 : 504);
    return static_cast<int16_t>(std::clamp<int64_t>(scaled / 1008, -32768, 32767));
}

// A copy of the item for another place: a separator stays a separator; any other item gets its
// tag plus the offset, the same key and the label verbatim, disabled and checked as it is.
MenMenuItem* itemCopy(MenMenuItem* source, short offset) {
    // `text` is borrowed from the source; the constructor of the copy duplicates it. Sub-items are
    // not copied here, copyChildren does that. The result is null when memory runs out.
    short tag, key, enabled, checked, separator;
    char* text;
    source->MenMenuItemGet(&tag, &text, &key, &enabled, &checked, &separator);
    if (separator)
        return new (std::nothrow) MenMenuItem(0, nullptr, 0, 1, 0, 1);
    return new (std::nothrow)
        MenMenuItem(static_cast<short>(tag + offset), text, key, enabled, checked, 0);
}

} // namespace

// ---- MenMenuItem ----

MenMenuItem::MenMenuItem(short tag, const char* text, short key, short enabled, short checked,
                         short separator)
    : menTag(tag == 0 ? short(MenTagSeparator) : tag), menText(nullptr), menKey(key),
      menFlags(MenFlagCheckable) {
    // The flags start as checkable alone and the arguments add to them. A tag of 0 has already
    // become MenTagSeparator, so no item made here carries tag 0, which MenPopUp reads as "nothing
    // chosen".
    if (enabled)
        menFlags |= MenFlagEnabled;
    if (checked)
        menFlags |= MenFlagChecked;
    // A separator keeps a null text. Any other item owns a copy, "" for a null text, so a null
    // menText on a non-separator means that the copy failed; appendLevel relies on this.
    if (separator)
        menFlags |= MenFlagSeparator;
    else
        menText = StrNew(text ? text : "");
}

MenMenuItem::~MenMenuItem() {
    free(menText);
}

// Each output pointer may be null when the caller does not want that value. The text handed out is
// the item's own string, not a copy: it is null for a separator and becomes invalid when the item
// is deleted or MenItemTextSet replaces it.
void MenMenuItem::MenMenuItemGet(short* tag, char** text, short* key, short* enabled,
                                 short* checked, short* separator) {
    if (tag)
        *tag = menTag;
    if (text)
        *text = menText;
    if (key)
        *key = menKey;
    if (enabled)
        *enabled = (menFlags & MenFlagEnabled) ? 1 : 0;
    if (checked)
        *checked = (menFlags & MenFlagChecked) ? 1 : 0;
    if (separator)
        *separator = (menFlags & MenFlagSeparator) ? 1 : 0;
}

// ---- MenMenu ----

MenMenu::MenMenu(TskVezoModule* module)
    : menNumber(menuCounter++), menModule(module), menWindow(nullptr) {
    DbgTrace(tagMen, "Constructor(%d)", menNumber);
}

MenMenu::~MenMenu() {
    DbgTrace(tagMen, "Destructor(%d)", menNumber);
    // The link is cleared before the window is told, so a MenWindowUpdate reached from that call
    // would find no window and return at once.
    if (WinWindow* window = menWindow) {
        menWindow = nullptr;
        window->WinMenuDetach();
    }
}

// Restarts the tree's cursor and walks depth first, so with duplicate tags the first in that order
// wins. On success the cursor stays on the item found: attach needs it there, and code that
// deletes the item must reset it.
MenMenuItem* MenMenu::find(short tag) {
    SetCurrentNode(nullptr);
    for (TreeElement* node = DepthFirst(); node; node = DepthFirst()) {
        auto* item = static_cast<MenMenuItem*>(node);
        if (item->menTag == tag)
            return item;
    }
    return nullptr;
}

// Places a new item relative to `tag`; the item is deleted when it cannot be placed.
short MenMenu::attach(short tag, Place place, MenMenuItem* item) {
    // Callers pass the result of a non-throwing new straight in, so null here means that memory
    // ran out.
    if (!item)
        return 0;
    // Nothing may move the cursor between this search and the insertions below, because the before
    // and after cases work from the cursor and not from `found`.
    MenMenuItem* found = find(tag);
    short done = 0;
    if (found) {
        // The walk stands on the item found, as the sibling insertions expect.
        switch (place) {
        case PlaceBefore:
            done = AttachBeforeCurrent(item);
            break;
        case PlaceAfter:
            done = AttachAfterCurrent(item);
            break;
        case PlaceChild:
            done = AttachChildAtTail(found, item);
            break;
        }
    }
    // Covers both an unknown tag and a refused insertion. After a result of 0 the caller must not
    // touch the item again.
    if (!done)
        delete item;
    return done;
}

// Changes the item alone. A window that carries the menu shows the new state after MenWindowUpdate
// has handed the tree over again.
short MenMenu::flagsChange(short tag, uint16_t set, uint16_t clear, uint16_t toggle) {
    MenMenuItem* item = find(tag);
    if (!item)
        return 0;
    // The order is set, clear, toggle, so a bit in both `set` and `clear` ends up cleared. With
    // flags 001, set 010, clear 001 and toggle 100, the steps give 011, then 010, then 110.
    item->menFlags = static_cast<uint16_t>(((item->menFlags | set) & ~clear) ^ toggle);
    return 1;
}

// Looks at the direct neighbour on the same level and deletes it only if it is a separator. An
// unknown tag, no neighbour on that side or an ordinary item there gives 0 and changes nothing.
short MenMenu::separatorDelete(short tag, Place place) {
    MenMenuItem* item = find(tag);
    if (!item)
        return 0;
    // A top-level item has no parent; its siblings are then the roots.
    DoubleList* siblings = item->Parent() ? item->Parent()->ChildList() : RootList();
    DoubleListElement* neighbour = nullptr;
    if (place == PlaceBefore && !siblings->IsFirst(item))
        neighbour = item->LinkPrev();
    else if (place == PlaceAfter && !siblings->IsLast(item))
        neighbour = item->LinkNext();
    auto* separator = static_cast<MenMenuItem*>(neighbour);
    if (!separator || !(separator->menFlags & MenFlagSeparator))
        return 0;
    DetachChild(separator);
    // The cursor is reset before the delete so that it cannot be left on freed memory.
    SetCurrentNode(nullptr);
    delete separator;
    return 1;
}

// Adds to whatever the menu already holds: loading a second resource appends its items after the
// existing roots. Items added before a failure stay in the menu.
eMenMenu MenMenu::MenCreateRes(short id) {
    DbgTrace(tagMen, "Create(%d): %d", menNumber, id);
    MENU_ITEM* tree = TskResMenuLoad(menModule, id);
    if (!tree) {
        DbgTrace(tagMen, "... unable to load from resource");
        return eMenMenuNoResource;
    }
    const eMenMenu result = MenTreeAppend(tree);
    // The menu's items hold their own copies of the labels, so the loaded tree can go whether or
    // not the append succeeded.
    xvt_res_free_menu_tree(tree);
    return result;
}

// Gives the whole menu to a temporary window, reads it back and pops up the sub-items of the first
// top-level item; other top-level items are not shown. Returns 1 and stores the tag when a command
// was chosen. On cancel or failure it returns 0 and leaves `*tag` as it was. Each exit after the
// window's creation destroys the window.
short MenMenu::MenPopUp(LPNT point, short* tag) {
    DbgTrace(tagMen, "PopUp(%d): Invoked", menNumber);
    const RCT rect{10, 10, 20, 20};
    const auto task = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    // The window only carries the menu; it is never shown.
    const WINDOW win = xvt_win_create(W_DOC, &rect, "Men: Popup", 0, task, WSF_INVISIBLE,
                                      EM_ALL & ~(1u << E_MOUSE_MOVE), MenuWindowHandler, 0);
    if (win == NULL_WIN) {
        DbgTrace(tagMen, "... couldn't create PopUp");
        return 0;
    }
    MENU_ITEM* tree = MenTreeGet();
    const short set = tree ? xvt_menu_set_tree(win, tree) : 0;
    xvt_res_free_menu_tree(tree);
    if (!set) {
        DbgTrace(tagMen, "... couldn't convert menu object");
        xvt_vobj_destroy(win);
        return 0;
    }
    MENU_ITEM* bar = xvt_menu_get_tree(win);
    if (!bar || xvt_res_menu_item_is_end(bar)) {
        DbgTrace(tagMen, "... couldn't get Windows Menu");
        xvt_res_free_menu_tree(bar);
        xvt_vobj_destroy(win);
        return 0;
    }
    // The pop-up consists of the first entry's sub-items, so without them there is nothing to
    // track.
    if (!bar[0].child) {
        DbgTrace(tagMen, "... couldn't get Windows SubMenu !!!");
        xvt_res_free_menu_tree(bar);
        xvt_vobj_destroy(win);
        return 0;
    }
    const PNT where{screenPixel(point.v), screenPixel(point.h)};
    // The toolkit hands the chosen command to MenuWindowHandler before the pop-up returns.
    const short tracked = xvt_menu_popup(bar[0].child, win, where);
    // Freed only after the pop-up has returned, since the tracked entries are part of this tree.
    xvt_res_free_menu_tree(bar);
    if (!tracked) {
        DbgTrace(tagMen, "... Windows 3.x TrackPopUp failed");
        xvt_vobj_destroy(win);
        return 0;
    }
    // Must be read before the window is destroyed. The data starts as 0 at creation, so 0 still
    // standing here means that no command arrived. The cast restores negative tags: -5 leaves
    // convertLevel as 65531 and comes back as -5.
    const auto chosen = static_cast<short>(xvt_vobj_get_data(win));
    xvt_vobj_destroy(win);
    if (chosen == 0) {
        DbgTrace(tagMen, "PopUp(%d): Cancelled", menNumber);
        return 0;
    }
    if (tag)
        *tag = chosen;
    DbgTrace(tagMen, "PopUp(%d): Menu Hit %d", menNumber, chosen);
    return 1;
}

short MenMenu::MenEnable(short tag) {
    DbgTrace(tagMen, "Enable(%d): %d", menNumber, tag);
    return flagsChange(tag, MenFlagEnabled, 0, 0);
}

short MenMenu::MenDisable(short tag) {
    DbgTrace(tagMen, "Disable(%d): %d", menNumber, tag);
    return flagsChange(tag, 0, MenFlagEnabled, 0);
}

// An unknown tag also gives 0, the same as a disabled item. Only the item's own flag counts, not
// those of the items above it.
short MenMenu::MenIsEnabled(short tag) {
    MenMenuItem* item = find(tag);
    return item && (item->menFlags & MenFlagEnabled) ? 1 : 0;
}

short MenMenu::MenCheckSet(short tag) {
    DbgTrace(tagMen, "Check Set(%d): %d", menNumber, tag);
    return flagsChange(tag, MenFlagChecked | MenFlagCheckable, 0, 0);
}

short MenMenu::MenCheckClear(short tag) {
    DbgTrace(tagMen, "Check Clear(%d): %d", menNumber, tag);
    return flagsChange(tag, MenFlagCheckable, MenFlagChecked, 0);
}

short MenMenu::MenCheckToggle(short tag) {
    DbgTrace(tagMen, "Check Toggle(%d): %d", menNumber, tag);
    // The checkable bit is set while the checked bit is inverted, so two calls in a row restore
    // the check mark.
    return flagsChange(tag, MenFlagCheckable, 0, MenFlagChecked);
}

short MenMenu::MenIsChecked(short tag) {
    MenMenuItem* item = find(tag);
    return item && (item->menFlags & MenFlagChecked) ? 1 : 0;
}

short MenMenu::MenAttachBefore(short tag, short newTag, short key, const char* format, ...) {
    DbgTrace(tagMen, "Attach(%d): %d Before %d", menNumber, newTag, tag);
    char label[LabelSize];
    va_list args;
    va_start(args, format);
    formatLabel(label, format, args);
    va_end(args);
    // The new item starts enabled and unchecked, and it copies the label out of the stack buffer.
    // It is made before the tag is looked up; attach deletes it when there is no such tag.
    return attach(tag, PlaceBefore, new (std::nothrow) MenMenuItem(newTag, label, key, 1, 0, 0));
}

short MenMenu::MenAttachAfter(short tag, short newTag, short key, const char* format, ...) {
    DbgTrace(tagMen, "Attach(%d): %d After %d", menNumber, newTag, tag);
    char label[LabelSize];
    va_list args;
    va_start(args, format);
    formatLabel(label, format, args);
    va_end(args);
    return attach(tag, PlaceAfter, new (std::nothrow) MenMenuItem(newTag, label, key, 1, 0, 0));
}

short MenMenu::MenAttachChild(short tag, short newTag, short key, const char* format, ...) {
    DbgTrace(tagMen, "Attach(%d): %d as Child of %d", menNumber, newTag, tag);
    char label[LabelSize];
    va_list args;
    va_start(args, format);
    formatLabel(label, format, args);
    va_end(args);
    // The new item becomes the last sub-item of `tag`.
    return attach(tag, PlaceChild, new (std::nothrow) MenMenuItem(newTag, label, key, 1, 0, 0));
}

short MenMenu::MenDelete(short tag) {
    DbgTrace(tagMen, "Delete(%d): %d", menNumber, tag);
    MenMenuItem* item = find(tag);
    if (!item)
        return 0;
    DetachChild(item);
    // The search left the cursor on this item, so it has to be reset before the item is freed.
    SetCurrentNode(nullptr);
    delete item;
    return 1;
}

short MenMenu::MenDeleteChildren(short tag) {
    DbgTrace(tagMen, "DeleteAllChild(%d): %d", menNumber, tag);
    MenMenuItem* item = find(tag);
    if (!item)
        return 0;
    // The item itself stays; its sub-items go. The cursor is cleared first so that no walk goes on
    // from the old position. The result is 1 even when there were no sub-items.
    SetCurrentNode(nullptr);
    item->ChildList()->DestroyAll();
    return 1;
}

short MenMenu::MenAttachSeparatorBefore(short tag) {
    DbgTrace(tagMen, "Attach(%d): Separator Before %d", menNumber, tag);
    return attach(tag, PlaceBefore, new (std::nothrow) MenMenuItem(0, nullptr, 0, 1, 0, 1));
}

short MenMenu::MenAttachSeparatorAfter(short tag) {
    DbgTrace(tagMen, "Attach(%d): Separator After %d", menNumber, tag);
    return attach(tag, PlaceAfter, new (std::nothrow) MenMenuItem(0, nullptr, 0, 1, 0, 1));
}

short MenMenu::MenAttachSeparatorChild(short tag) {
    DbgTrace(tagMen, "Attach(%d): Separator as Child of %d", menNumber, tag);
    return attach(tag, PlaceChild, new (std::nothrow) MenMenuItem(0, nullptr, 0, 1, 0, 1));
}

short MenMenu::MenDeleteSeparatorBefore(short tag) {
    DbgTrace(tagMen, "Delete(%d): Separator Before %d", menNumber, tag);
    return separatorDelete(tag, PlaceBefore);
}

short MenMenu::MenDeleteSeparatorAfter(short tag) {
    DbgTrace(tagMen, "Delete(%d): Separator After %d", menNumber, tag);
    return separatorDelete(tag, PlaceAfter);
}

short MenMenu::MenItemTextGet(short tag, char* buffer, short size) {
    DbgTrace(tagMen, "Text Get(%d): %d", menNumber, tag);
    if (!buffer || size < 1)
        return 0;
    // Emptied before the search, so an unknown tag leaves the caller with a valid empty string
    // besides the result 0.
    buffer[0] = '\0';
    MenMenuItem* item = find(tag);
    if (!item)
        return 0;
    if (item->menText) {
        // Cuts the label to leave room for the terminator: with size 5, "Delete" is returned as
        // "Dele". A separator has no text and gives an empty string with result 1.
        const size_t length = std::min(std::strlen(item->menText), static_cast<size_t>(size - 1));
        std::memcpy(buffer, item->menText, length);
        buffer[length] = '\0';
    }
    return 1;
}

short MenMenu::MenItemTextSet(short tag, const char* format, ...) {
    DbgTrace(tagMen, "Text Set(%d): %d", menNumber, tag);
    char label[LabelSize];
    va_list args;
    va_start(args, format);
    formatLabel(label, format, args);
    va_end(args);
    MenMenuItem* item = find(tag);
    if (!item)
        return 0;
    // The new text is complete before the old one is freed. A failed copy therefore leaves the old
    // label in place, and a format argument may point to the item's own text.
    char* text = StrNew(label);
    if (ErrIfNull(menModule, text, 0, 0))
        return 0;
    free(item->menText);
    item->menText = text;
    return 1;
}

// Converts the whole menu and hands it to the attached window. Edits to the items do not do this
// themselves, so it is called after them. Without a window, or before the window has a toolkit
// handle, nothing is set.
void MenMenu::MenWindowUpdate() {
    if (!menWindow)
        return;
    const WINDOW win = menWindow->WinXvtGet();
    const auto task = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    // The comparison with the task window only selects the trace wording; both cases are updated
    // the same way.
    if (win != NULL_WIN && win == task)
        DbgTrace(tagMen, "Update(%d): Global", menNumber);
    else
        DbgTrace(tagMen, "Update(%d): Local", menNumber);
    if (win == NULL_WIN)
        return;
    MENU_ITEM* tree = MenTreeGet();
    if (ErrIfNull(menModule, tree, 0, 0))
        return;
    xvt_menu_set_tree(win, tree);
    xvt_res_free_menu_tree(tree);
}

// Runs on the source menu, but the copy and its sub-items go into `target`. The copy is placed
// first and then filled, so when a sub-item fails the part already copied stays in the target.
short MenMenu::copyItem(MenMenuItem* source, MenMenu* target, short tag, Place place,
                        short offset) {
    MenMenuItem* copy = itemCopy(source, offset);
    // attach deletes a copy it cannot place, so no cleanup is needed here. It also searches for
    // `tag` anew for each copy, so the copies keep their order only if no copied tag plus offset
    // equals `tag`.
    if (ErrIfNull(target->menModule, copy, 0, 0) || !target->attach(tag, place, copy))
        return 0;
    return target->copyChildren(source, copy, offset);
}

// The sub-items of `source`, copied as the sub-items of `copy`, an item of this menu.
short MenMenu::copyChildren(MenMenuItem* source, MenMenuItem* copy, short offset) {
    for (MenMenuItem* child : itemsOf(source->ChildList())) {
        MenMenuItem* childCopy = itemCopy(child, offset);
        if (ErrIfNull(menModule, childCopy, 0, 0))
            return 0;
        AttachChildAtTail(copy, childCopy);
        if (!copyChildren(child, childCopy, offset))
            return 0;
    }
    return 1;
}

short MenMenu::MenCopyToMenuBefore(short tag, MenMenu* target, short offset) {
    DbgTrace(tagMen, "CopyToMenuBefore(%d): %d offset %d", menNumber, tag, offset);
    // Checked up front so that an unknown tag gives 0 even when this menu is empty and the loop
    // would copy nothing.
    if (!target || !target->find(tag))
        return 0;
    // Taken first, so that copying a menu into itself does not meet its own copies.
    for (MenMenuItem* item : itemsOf(RootList()))
        if (!copyItem(item, target, tag, PlaceBefore, offset))
            return 0;
    return 1;
}

short MenMenu::MenCopyToMenuAfter(short tag, MenMenu* target, short offset) {
    DbgTrace(tagMen, "CopyToMenuAfter(%d): %d offset %d", menNumber, tag, offset);
    if (!target || !target->find(tag))
        return 0;
    // From the last to the first: each copy goes right after `tag`, so they keep their order.
    std::vector<MenMenuItem*> items = itemsOf(RootList());
    // With roots A, B, C the target grows from "tag" to "tag C", "tag B C" and finally "tag A B
    // C".
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (!copyItem(*item, target, tag, PlaceAfter, offset))
            return 0;
    return 1;
}

void MenMenu::MenWindowAttach(void* window) {
    DbgTrace(tagMen, "Attach(%d): Window to Menu", menNumber);
    // The pointer must have been a WinWindow* when it became void*: the cast back does not adjust
    // for base classes, and WinWindow has several. The menu does not own the window.
    menWindow = static_cast<WinWindow*>(window);
}

// Only forgets the window; the menu bar the window shows is not changed here.
void MenMenu::MenWindowDetach() {
    DbgTrace(tagMen, "Detach(%d): Window from Menu", menNumber);
    menWindow = nullptr;
}

void* MenMenu::MenWindowGet() {
    return menWindow;
}

// ---- Conversion ----

namespace {

// Builds one level as a zeroed array with one entry more than there are items; that last zero
// entry ends the level, so three items take four entries. An empty list still gives an array with
// just the end entry, which keeps null free to mean that memory ran out. The toolkit's allocator
// is used because xvt_res_free_menu_tree releases the result.
MENU_ITEM* convertLevel(DoubleList* list) {
    const std::vector<MenMenuItem*> items = itemsOf(list);
    auto* level = static_cast<MENU_ITEM*>(xvt_mem_zalloc(sizeof(MENU_ITEM) * (items.size() + 1)));
    if (!level)
        return nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        short tag, key, enabled, checked, separator;
        char* text;
        items[i]->MenMenuItemGet(&tag, &text, &key, &enabled, &checked, &separator);
        MENU_ITEM& out = level[i];
        out.tag = static_cast<uint16_t>(tag);
        out.mkey = key;
        out.enabled = enabled ? 1 : 0;
        out.checked = checked ? 1 : 0;
        out.checkable = 1;
        out.separator = separator ? 1 : 0;
        out.text = xvt_mem_strdup(text);
        // Sub-levels are converted recursively. `child` stays null for an item without sub-items,
        // so the test below asks for the child count before it takes null as a failure.
        if (items[i]->ChildCount() > 0)
            out.child = convertLevel(items[i]->ChildList());
        // Every item is checkable, so a half-filled one never looks like the end of the level.
        if ((text && !out.text) || (items[i]->ChildCount() > 0 && !out.child)) {
            xvt_res_free_menu_tree(level);
            return nullptr;
        }
    }
    return level;
}

} // namespace

// The caller owns the tree and frees it with xvt_res_free_menu_tree. Later edits to the menu do
// not reach it.
MENU_ITEM* MenMenu::MenTreeGet() {
    return convertLevel(RootList());
}

// The reverse of convertLevel: walks a toolkit level to its end entry and adds a copy of each item
// under `parent`, or as roots when that is null. The first failure stops the walk at all depths,
// and items already attached stay.
eMenMenu MenMenu::appendLevel(const MENU_ITEM* level, MenMenuItem* parent) {
    for (const MENU_ITEM* item = level; !xvt_res_menu_item_is_end(item); ++item) {
        auto* entry =
            new (std::nothrow) MenMenuItem(static_cast<short>(item->tag), item->text, item->mkey,
                                           item->enabled, item->checked, item->separator);
        if (ErrIfNull(menModule, entry, 0, 0))
            return eMenMenuItemFailed;
        // The constructor cannot report that copying the label failed, so this is detected by the
        // missing text. The null passed to ErrIfNull raises the same error as a failed allocation.
        if (!item->separator && !entry->menText) {
            ErrIfNull(menModule, nullptr, 0, 0);
            delete entry;
            return eMenMenuItemFailed;
        }
        if (!AttachChildAtTail(parent, entry)) {
            delete entry;
            return eMenMenuItemFailed;
        }
        // The entry is already in the tree at this point, so when its sub-items fail it is not
        // deleted here.
        if (item->child) {
            const eMenMenu result = appendLevel(item->child, entry);
            if (result != eMenMenuLoaded)
                return result;
        }
    }
    return eMenMenuLoaded;
}

// A null tree counts as an empty one and loads successfully. The tree stays the caller's.
eMenMenu MenMenu::MenTreeAppend(const MENU_ITEM* tree) {
    return tree ? appendLevel(tree, nullptr) : eMenMenuLoaded;
}

// ---- The manager and the pop-up's window ----

short MenInit() {
    DbgTrace(tagMen, "Initializing");
    return 1;
}

void MenExit() {
    DbgTrace(tagMen, "Exiting");
}

// Event handler of the invisible window that MenPopUp creates. It leaves the chosen tag in the
// window's data, where MenPopUp picks it up once tracking ends.
int32_t MenuWindowHandler(intptr_t window, s_event* event) {
    if (!event)
        return 1;
    if (event->type == E_COMMAND)
        xvt_vobj_set_data(static_cast<WINDOW>(window), event->v.cmd.tag);
    else if (event->type == E_QUIT)
        xvt_app_allow_quit();
    return 1;
}
