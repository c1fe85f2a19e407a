// A search tree of two links per node that sorts list elements by a comparison a subclass
// supplies, and pours them back into a list in ascending order. A held element's next link is
// the link to its greater side, its prev link the link to its lesser side.
#pragma once

#include "foundation/containers/double_list.h"

// The virtual slot order is frozen: module libraries are built against it.
class SortTree {
public:
    SortTree();
    // Deletes the elements still in the tree.
    virtual ~SortTree();

    SortTree(const SortTree&) = delete;
    SortTree& operator=(const SortTree&) = delete;

    // Places the element as a new leaf: on the greater side of every node it sorts after, on
    // the lesser side otherwise, so equal keys come out in the reverse of their insertion order.
    virtual void Insert(DoubleListElement* element);
    // Attaches every element, in ascending order, at the tail of the list; the tree is left
    // empty.
    virtual void Flatten(DoubleList* list);
    // 1 when the first element sorts after the second; any other result places it before.
    virtual short Compare(DoubleListElement* first, DoubleListElement* second) = 0;

private:
    DoubleListElement* root;
};
