#include "foundation/containers/sort_tree.h"

// The walks below run without recursion and without a stack: rotating each lesser child up
// over its parent leaves the in-order sequence unchanged and ends with a chain along the
// greater side. A tree filled in sorted order is one long chain, which recursion could not
// walk without overflowing the stack.

SortTree::SortTree() : root(nullptr) {}

SortTree::~SortTree() {
    DoubleListElement* node = root;
    while (node) {
        if (DoubleListElement* lesser = node->prev) {
            node->prev = lesser->next;
            lesser->next = node;
            node = lesser;
            continue;
        }
        DoubleListElement* greater = node->next;
        node->next = nullptr;
        delete node;
        node = greater;
    }
    root = nullptr;
}

void SortTree::Insert(DoubleListElement* element) {
    if (!element)
        return;
    element->next = nullptr;
    element->prev = nullptr;
    if (!root) {
        root = element;
        return;
    }
    DoubleListElement* node = root;
    for (;;) {
        DoubleListElement*& side = Compare(element, node) == 1 ? node->next : node->prev;
        if (!side) {
            side = element;
            return;
        }
        node = side;
    }
}

void SortTree::Flatten(DoubleList* list) {
    if (!list)
        return;
    DoubleListElement* node = root;
    root = nullptr;
    while (node) {
        if (DoubleListElement* lesser = node->prev) {
            node->prev = lesser->next;
            lesser->next = node;
            node = lesser;
            continue;
        }
        // Attaching overwrites the node's links, so the greater side is read first.
        DoubleListElement* greater = node->next;
        node->next = nullptr;
        list->AttachAtTail(node);
        node = greater;
    }
}
