#include "window/toolkit/xvt_res.h"

short xvt_res_menu_item_is_end(const MENU_ITEM* item) {
    // A separator has no text but is still an item: only an item with nothing set ends a level.
    return item->tag == 0 && !item->text && !item->child && !item->enabled && !item->checked &&
           !item->checkable && !item->separator;
}

void xvt_res_free_menu_tree(MENU_ITEM* tree) {
    if (!tree)
        return;
    for (MENU_ITEM* item = tree; !xvt_res_menu_item_is_end(item); ++item) {
        xvt_res_free_menu_tree(item->child);
        xvt_mem_free(item->text);
    }
    xvt_mem_free(tree);
}

void xvt_res_free_win_def(WIN_DEF* def) {
    if (!def)
        return;
    for (WIN_DEF* entry = def; entry->wtype != W_NONE; ++entry)
        xvt_mem_free(entry->text);
    xvt_mem_free(def);
}
