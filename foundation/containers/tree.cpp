/*
 * Keeps a forest in nested lists: the roots in one list, each element's children in its own. Which
 * list holds an element follows from its parent pointer alone. The depth-first walk keeps no
 * stack: its position is the current node plus the cursors of the lists on the path. ChildReset,
 * ChildNext, RootReset, RootNext and RootPrev move those same cursors, so using them during a walk
 * shifts it.
 */
#include "foundation/containers/tree.h"

TreeElement::TreeElement() : parent(nullptr) {}

TreeElement::~TreeElement() = default;

TreeElement* TreeElement::Parent() {
    return parent;
}

int32_t TreeElement::ChildCount() {
    return children.NumberOfElements();
}

void TreeElement::ChildReset() {
    children.Reset();
}

TreeElement* TreeElement::ChildNext() {
    return static_cast<TreeElement*>(children.Next());
}

Tree::Tree() : current(nullptr) {}

Tree::~Tree() = default;

DoubleList& Tree::siblingsOf(TreeElement* element) {
    return element->parent ? element->parent->children : roots;
}

short Tree::AttachChildAtTail(TreeElement* parent, TreeElement* element) {
    if (!element)
        return 0;
    // Set first, because siblingsOf reads it to choose the list.
    element->parent = parent;
    siblingsOf(element).AttachAtTail(element);
    return 1;
}

void Tree::DetachChild(TreeElement* element) {
    if (!element || RootCount() == 0)
        return;
    siblingsOf(element).Detach(element);
}

void Tree::SetCurrentNode(TreeElement*) {
    current = nullptr;
}

// With root R and children A and B, successive calls return A, B, R and null. R does not lead back
// into its children, because the next call asks for R's next sibling.
TreeElement* Tree::DepthFirst() {
    TreeElement* node;
    if (!current) {
        RootReset();
        node = RootNext();
    } else {
        // The cursor of the current node's list still stands on it: this is its next sibling.
        node = static_cast<TreeElement*>(siblingsOf(current).Next());
    }
    if (!node) {
        // The siblings are done: their parent comes after them (null after the last root).
        current = current ? current->parent : nullptr;
        return current;
    }
    if (node->children.NumberOfElements() != 0) {
        // Descend: with the children's cursor reset, the fresh call lands on the first child.
        node->children.Reset();
        // The child only names the list for siblingsOf; after the second reset the recursive call
        // meets this same child and returns it or descends further.
        current = static_cast<TreeElement*>(node->children.Next());
        node->children.Reset();
        return DepthFirst();
    }
    current = node;
    return current;
}

short Tree::AttachBeforeCurrent(TreeElement* element) {
    if (!current || !element)
        return 0;
    // The list inserts at its own cursor, which DepthFirst left on the current node.
    element->parent = current->parent;
    siblingsOf(element).AttachBeforeCurrent(element);
    return 1;
}

short Tree::AttachAfterCurrent(TreeElement* element) {
    if (!current || !element)
        return 0;
    element->parent = current->parent;
    siblingsOf(element).AttachAfterCurrent(element);
    return 1;
}

int32_t Tree::RootCount() {
    return roots.NumberOfElements();
}

void Tree::RootReset() {
    roots.Reset();
}

TreeElement* Tree::RootNext() {
    return static_cast<TreeElement*>(roots.Next());
}

TreeElement* Tree::RootPrev() {
    return static_cast<TreeElement*>(roots.Prev());
}
