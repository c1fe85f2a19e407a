// Menu resources into the toolkit's menu trees.
#include <cstddef>
#include <cstring>

#include "foundation/resources/res_context_p.h"

namespace {

// Stored flag bits of a menu item.
enum : uint16_t {
    StoredDisabled = 1u << 0,
    StoredCheckable = 1u << 1,
    StoredChecked = 1u << 2,
    StoredSeparator = 1u << 3,
    StoredSubMenu = 1u << 4
};

// The smallest item: tag, key, flags, an empty text and an empty extension list.
enum : uint32_t { MinimumItemSize = 10 };

struct ItemRecord {
    uint16_t tag;
    uint16_t key;
    uint16_t flags;
    char* text;
};

const ResField itemFields[] = {
    {ResFieldBE16, offsetof(ItemRecord, tag), 0},
    {ResFieldBE16, offsetof(ItemRecord, key), 0},
    {ResFieldBE16, offsetof(ItemRecord, flags), 0},
    {ResFieldString, offsetof(ItemRecord, text), 0},
    {ResFieldExtensions, 0, 0},
    {ResFieldEnd, 0, 0},
};

MENU_ITEM* readLevel(ResStream* stream) {
    uint16_t count = 0;
    if (!ResStreamBE16(stream, &count))
        return nullptr;
    // A count the remaining bytes cannot hold fails before anything is allocated.
    if (uint32_t(count) * MinimumItemSize > ResStreamLeft(stream))
        return nullptr;
    MENU_ITEM* level =
        static_cast<MENU_ITEM*>(xvt_mem_zalloc((size_t(count) + 1) * sizeof(MENU_ITEM)));
    if (!level)
        return nullptr;
    for (uint16_t i = 0; i < count; ++i) {
        ItemRecord record{};
        if (!ResRecordRead(stream, itemFields, &record)) {
            xvt_res_free_menu_tree(level);
            return nullptr;
        }
        MENU_ITEM* child = nullptr;
        if (record.flags & StoredSubMenu) {
            child = readLevel(stream);
            if (!child) {
                xvt_mem_free(record.text);
                xvt_res_free_menu_tree(level);
                return nullptr;
            }
        }
        // The item is filled only once it is complete, so a failure frees exactly what exists.
        MENU_ITEM& item = level[i];
        item.tag = record.tag;
        item.text = record.text;
        item.mkey = int16_t(record.key);
        item.enabled = (record.flags & StoredDisabled) ? 0 : 1;
        item.checked = (record.flags & StoredChecked) ? 1 : 0;
        item.checkable = (record.flags & StoredCheckable) ? 1 : 0;
        item.separator = (record.flags & StoredSeparator) ? 1 : 0;
        item.child = child;
    }
    return level;
}

} // namespace

MENU_ITEM* ResContextMenuLoad(ResContext* context, short number) {
    if (!ResContextFind(context, ResTypeMenu, number))
        return nullptr;
    return readLevel(&context->stream);
}
