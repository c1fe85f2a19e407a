// The list operations of list boxes (QListWidget), list buttons and list edits (QComboBox).
// Changes made here are not reported to the window.
#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <vector>

#include "window/toolkit/xvt_ctl.h"
#include "window/toolkit/xvt_ctl_p.h"
#include "window/toolkit/xvt_text_p.h"

namespace {

// The list of a control: exactly one of box and combo is set for a list control.
struct ListOf {
    XvtControl* control = nullptr;
    QListWidget* box = nullptr;
    QComboBox* combo = nullptr;

    explicit ListOf(WINDOW ctl) {
        QWidget* widget = nullptr;
        // Fills both the control record and its widget, so the casts below depend on the control
        // type matching the widget's class.
        control = xvtControlOf(ctl, &widget);
        if (!control)
            return;
        switch (xvt_vobj_get_type(ctl)) {
        case WC_LBOX:
            box = static_cast<QListWidget*>(widget);
            break;
        case WC_LISTBUTTON:
        case WC_LISTEDIT:
            combo = static_cast<QComboBox*>(widget);
            break;
        default:
            // A control of another type counts as no list at all: clearing the pointer makes the
            // bool test fail, which callers check before anything else.
            control = nullptr;
            break;
        }
    }
    explicit operator bool() const { return control != nullptr; }
    QWidget* widget() const { return box ? static_cast<QWidget*>(box) : combo; }
    // Call this, like the other accessors, only after the bool test. Without a list both pointers
    // are null and combo would be dereferenced.
    int count() const { return box ? box->count() : combo->count(); }
    QString text(int index) const {
        return box ? box->item(index)->text() : combo->itemText(index);
    }
    bool selected(int index) const {
        return box ? box->item(index)->isSelected() : combo->currentIndex() == index;
    }
    bool multiple() const {
        return box && box->selectionMode() != QAbstractItemView::SingleSelection;
    }
    // The selected indices in order.
    std::vector<int> selection() const {
        // Tests each row from 0 upwards, so the result is ascending whatever order the user
        // clicked in. A combo box yields one index at most.
        std::vector<int> rows;
        for (int i = 0; i < count(); ++i)
            if (selected(i))
                rows.push_back(i);
        return rows;
    }
    void insert(int index, const QString& text) const {
        if (box) {
            box->insertItem(index, text);
            return;
        }
        // Qt makes the first item of an empty combo box current; the toolkit's lists start
        // without a selection, and a list edit keeps its text.
        const bool none = combo->currentIndex() < 0;
        // Read before the insertion, because an item that becomes current overwrites the edit
        // field.
        const QString edit = combo->currentText();
        combo->insertItem(index, text);
        // Undoes only a selection that Qt has just made; one that existed before the insertion
        // stays.
        if (none && combo->currentIndex() >= 0) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(edit);
        }
    }
};

// Any index outside the list means append: with 3 items, -1, 3 and 7 all give 3, while 1 stays 1.
int insertIndex(const ListOf& list, int32_t index) {
    return index < 0 || index > list.count() ? list.count() : static_cast<int>(index);
}

// Stricter than insertIndex: with 3 items only 0 to 2 pass, since 3 is a place to insert but not
// an item.
bool valid(const ListOf& list, int32_t index) {
    return index >= 0 && index < list.count();
}

// Cuts text that doesn't fit and still returns 1: "Hello" with size 4 leaves "Hel" and the
// terminator. A null buffer or a size below 1 returns 0 with nothing written.
short copyText(const QString& text, char* buffer, int32_t size) {
    if (!buffer || size <= 0)
        return 0;
    const QByteArray bytes = xvtBytes(text);
    const size_t length =
        std::min(static_cast<size_t>(bytes.size()), static_cast<size_t>(size - 1));
    std::copy_n(bytes.constData(), length, buffer);
    buffer[length] = '\0';
    return 1;
}

// A list without matching items gives an empty SLIST; null means that none could be created.
SLIST textsOf(const ListOf& list, bool selectedOnly) {
    SLIST texts = xvt_slist_create();
    if (!texts)
        return nullptr;
    for (int i = 0; i < list.count(); ++i)
        if (!selectedOnly || list.selected(i))
            xvt_slist_add_at_elt(texts, nullptr, xvtBytes(list.text(i)).constData(), 0);
    return texts;
}

} // namespace

short xvt_list_add(WINDOW ctl, int32_t index, const char* text) {
    ListOf list(ctl);
    if (!list || !text)
        return 0;
    XvtControlQuiet quiet(list.control);
    list.insert(insertIndex(list, index), xvtText(text));
    return 1;
}

short xvt_list_add(WINDOW ctl, int32_t index, SLIST texts) {
    ListOf list(ctl);
    if (!list || !texts)
        return 0;
    XvtControlQuiet quiet(list.control);
    int at = insertIndex(list, index);
    // The position advances with each text to keep their order: A and B added at 1 to X, Y give X,
    // A, B, Y.
    for (SLIST_ELT elt = xvt_slist_get_first(texts); elt; elt = xvt_slist_get_next(texts, elt))
        list.insert(at++, xvtText(xvt_slist_get(texts, elt, nullptr)));
    return 1;
}

short xvt_list_clear(WINDOW ctl) {
    ListOf list(ctl);
    if (!list)
        return 0;
    XvtControlQuiet quiet(list.control);
    if (list.box) {
        list.box->clear();
    } else {
        // A list edit keeps the text in its field.
        const QString edit = list.combo->currentText();
        // Clearing an editable combo box also empties its field, hence the saved text.
        list.combo->clear();
        if (list.combo->isEditable())
            list.combo->setEditText(edit);
    }
    return 1;
}

int32_t xvt_list_count_all(WINDOW ctl) {
    const ListOf list(ctl);
    return list ? list.count() : 0;
}

int32_t xvt_list_count_sel(WINDOW ctl) {
    const ListOf list(ctl);
    return list ? static_cast<int32_t>(list.selection().size()) : 0;
}

SLIST xvt_list_get_all(WINDOW ctl) {
    const ListOf list(ctl);
    return list ? textsOf(list, false) : nullptr;
}

SLIST xvt_list_get_sel(WINDOW ctl) {
    const ListOf list(ctl);
    return list ? textsOf(list, true) : nullptr;
}

short xvt_list_get_elt(WINDOW ctl, int32_t index, char* buffer, int32_t size) {
    const ListOf list(ctl);
    // The range check must come first, as a list box returns a null item for a bad index.
    if (!list || !valid(list, index))
        return 0;
    return copyText(list.text(index), buffer, size);
}

short xvt_list_get_first_sel(WINDOW ctl, char* buffer, int32_t size) {
    const int32_t index = xvt_list_get_sel_index(ctl);
    return index < 0 ? 0 : xvt_list_get_elt(ctl, index, buffer, size);
}

int32_t xvt_list_get_sel_index(WINDOW ctl) {
    const ListOf list(ctl);
    if (!list)
        return -1;
    const std::vector<int> rows = list.selection();
    // The lowest selected index, or -1, which is also the answer for a control that isn't a list.
    return rows.empty() ? -1 : rows.front();
}

short xvt_list_is_sel(WINDOW ctl, int32_t index) {
    const ListOf list(ctl);
    return list && valid(list, index) && list.selected(index) ? 1 : 0;
}

short xvt_list_rem(WINDOW ctl, int32_t index) {
    ListOf list(ctl);
    if (!list || !valid(list, index))
        return 0;
    XvtControlQuiet quiet(list.control);
    // takeItem hands ownership to the caller, so the item is deleted here; removeItem disposes of
    // its own.
    if (list.box)
        delete list.box->takeItem(index);
    else
        list.combo->removeItem(index);
    return 1;
}

short xvt_list_set_sel(WINDOW ctl, int32_t index, short select) {
    ListOf list(ctl);
    if (!list)
        return 0;
    XvtControlQuiet quiet(list.control);
    // Index -1 stands for all items. Selecting all needs a multiple-selection list box, but
    // clearing works on every list.
    if (index == -1) {
        if (select && !list.multiple())
            return 0;
        if (list.box && select)
            list.box->selectAll();
        else if (list.box)
            list.box->clearSelection();
        else
            list.combo->setCurrentIndex(-1);
        return 1;
    }
    if (!valid(list, index))
        return 0;
    // Deselecting an item that isn't current changes nothing and still returns 1.
    if (list.combo) {
        if (select)
            list.combo->setCurrentIndex(index);
        else if (list.combo->currentIndex() == index)
            list.combo->setCurrentIndex(-1);
        return 1;
    }
    QListWidgetItem* item = list.box->item(index);
    // With single selection the new item replaces the old one and becomes current. Otherwise only
    // this item's state changes and the rest keep theirs.
    if (select && !list.multiple())
        list.box->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    else
        item->setSelected(select != 0);
    if (select)
        list.box->scrollToItem(item);
    return 1;
}

void xvt_list_suspend(WINDOW ctl) {
    const ListOf list(ctl);
    if (list)
        list.widget()->setUpdatesEnabled(false);
}

void xvt_list_resume(WINDOW ctl) {
    const ListOf list(ctl);
    // The flag doesn't nest: one resume ends any number of suspends.
    if (list)
        list.widget()->setUpdatesEnabled(true);
}
