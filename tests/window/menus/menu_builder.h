// Menu trees for the tests, written as nested items, and a compact form to compare menus with.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "window/menus/men_menu.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_res.h"

namespace menutest {

// {tag, text, sub-items, enabled, checked}; a null text is a separator.
struct Item {
    short tag;
    const char* text;
    std::vector<Item> children = {};
    bool enabled = true;
    bool checked = false;
};

// A toolkit menu tree; texts and arrays are toolkit allocations, as in every toolkit tree.
inline MENU_ITEM* build(const std::vector<Item>& items) {
    auto* level = static_cast<MENU_ITEM*>(xvt_mem_zalloc(sizeof(MENU_ITEM) * (items.size() + 1)));
    for (size_t i = 0; i < items.size(); ++i) {
        MENU_ITEM& to = level[i];
        to.tag = items[i].tag;
        to.enabled = items[i].enabled;
        to.checked = items[i].checked;
        to.checkable = 1;
        to.separator = items[i].text == nullptr;
        if (items[i].text) {
            to.text = static_cast<char*>(xvt_mem_alloc(std::strlen(items[i].text) + 1));
            std::strcpy(to.text, items[i].text);
        }
        to.child = items[i].children.empty() ? nullptr : build(items[i].children);
    }
    return level;
}

struct TreeFree {
    void operator()(MENU_ITEM* tree) const { xvt_res_free_menu_tree(tree); }
};
using ToolkitTree = std::unique_ptr<MENU_ITEM, TreeFree>;

// Appends the items to the menu; false when the menu refused them.
inline bool fill(MenMenu& menu, const std::vector<Item>& items) {
    ToolkitTree tree(build(items));
    return menu.MenTreeAppend(tree.get()) == eMenMenuLoaded;
}

// "tag" per item, "-" for a separator, "!" after a disabled and "*" after a checked item,
// sub-items in parentheses; for example "1(11 12!) 2".
inline std::string levelShape(const MENU_ITEM* level) {
    std::string out;
    for (const MENU_ITEM* item = level; level && !xvt_res_menu_item_is_end(item); ++item) {
        if (!out.empty())
            out += ' ';
        out += item->separator ? std::string("-") : std::to_string(item->tag);
        if (!item->enabled)
            out += '!';
        if (item->checked)
            out += '*';
        if (item->child)
            out += "(" + levelShape(item->child) + ")";
    }
    return out;
}

inline std::string shape(MenMenu& menu) {
    ToolkitTree tree(menu.MenTreeGet());
    return tree ? levelShape(tree.get()) : std::string("<null>");
}

} // namespace menutest
