// A forest of elements, each holding its children in a list, with a post-order depth-first
// walk. The tree owns its elements: deleting an element deletes its whole subtree.
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"

class Tree;

// An element of a tree. Deleting it deletes its children and so its whole subtree; it does not
// unlink itself from its parent.
//
// The virtual slot order is frozen: module libraries are built against it.
class TreeElement : public DoubleListElement {
public:
    TreeElement();
    ~TreeElement() override;

    // Null for a root.
    virtual TreeElement* Parent();
    virtual int32_t ChildCount();
    virtual void ChildReset();
    virtual TreeElement* ChildNext();

    // The list of the children, for walks the operations above do not cover. It holds only
    // tree elements.
    DoubleList* ChildList() { return &children; }

private:
    friend class Tree;

    TreeElement* parent;
    DoubleList children;
};

// The roots of a forest and the position of its depth-first walk.
//
// The virtual slot order is frozen: module libraries are built against it.
class Tree {
public:
    Tree();
    // Deletes all roots with their subtrees.
    virtual ~Tree();

    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // Attaches the element at the tail of the parent's children, or of the roots when the
    // parent is null. Returns 1 (0 for a null element).
    virtual short AttachChildAtTail(TreeElement* parent, TreeElement* element);
    // Detaches the element from its parent's children or from the roots. The element keeps its
    // parent pointer and its own children.
    virtual void DetachChild(TreeElement* element);
    // Restarts the depth-first walk, whatever the argument.
    virtual void SetCurrentNode(TreeElement* element);
    // The next node of the post-order walk (children before their parent), null at its end;
    // the call after the end starts a new walk.
    virtual TreeElement* DepthFirst();
    // Insert the element beside the walk's current node, as its sibling; 0 without one.
    virtual short AttachBeforeCurrent(TreeElement* element);
    virtual short AttachAfterCurrent(TreeElement* element);
    virtual int32_t RootCount();
    virtual void RootReset();
    virtual TreeElement* RootNext();
    virtual TreeElement* RootPrev();

    // The list of the roots, for walks the operations above do not cover. It holds only tree
    // elements.
    DoubleList* RootList() { return &roots; }

private:
    // The list that holds the element: its parent's children, or the roots.
    DoubleList& siblingsOf(TreeElement* element);

    DoubleList roots;
    TreeElement* current;
};
