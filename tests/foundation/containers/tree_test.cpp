/*
 * Exercises a tree of named nodes: attaching, detaching, the post-order walk, ownership and the
 * calls the tree makes to its own virtual methods. The walk is state kept in the tree: each
 * DepthFirst call moves the current node on one step, SetCurrentNode restarts it, and the attach
 * operations beside the current node depend on where it stands. Attached nodes belong to the tree,
 * which deletes them with their subtrees, while a detached or refused node is the caller's to
 * delete. A counter shared by the nodes makes those deletions visible.
 */
#include "foundation/containers/tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Node : TreeElement {
    explicit Node(std::string name, int* deleted = nullptr)
        : name(std::move(name)), deleted(deleted) {}
    ~Node() override {
        if (deleted)
            ++*deleted;
    }
    std::string name;
    int* deleted;
};

// The cast relies on every element in these trees being a Node.
std::string nameOf(TreeElement* element) {
    return element ? static_cast<Node*>(element)->name : std::string("-");
}

// The names of `count` DepthFirst calls, "-" for null.
std::vector<std::string> walk(Tree& tree, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(nameOf(tree.DepthFirst()));
    return names;
}

using Names = std::vector<std::string>;

// R with the children A (which has the child A1) and B.
class TreeOfFour : public ::testing::Test {
protected:
    TreeOfFour() {
        // A null parent makes the node a root; the children of one parent keep the order in which
        // they are attached.
        tree.AttachChildAtTail(nullptr, r);
        tree.AttachChildAtTail(r, a);
        tree.AttachChildAtTail(a, a1);
        tree.AttachChildAtTail(r, b);
    }
    // Members are destroyed in reverse order, so the tree goes first and deletes its nodes while
    // this counter, declared before them, still exists.
    int deleted = 0;
    Node* r = new Node("R", &deleted);
    Node* a = new Node("A", &deleted);
    Node* a1 = new Node("A1", &deleted);
    Node* b = new Node("B", &deleted);
    Tree tree;
};

TEST_F(TreeOfFour, WalkIsPostOrderAndStartsOverAfterItsEnd) {
    tree.SetCurrentNode(nullptr);
    // A node comes after all its children. The fifth call reports the end with null, and the sixth
    // begins again at A1 without a new SetCurrentNode.
    EXPECT_EQ(walk(tree, 6), Names({"A1", "A", "B", "R", "-", "A1"}));
}

TEST_F(TreeOfFour, SetCurrentNodeRestartsWhateverTheArgument) {
    tree.SetCurrentNode(nullptr);
    walk(tree, 2);
    // Passing B does not make B current: the next step is A1, the first node of a fresh walk.
    tree.SetCurrentNode(b);
    EXPECT_EQ(walk(tree, 1), Names({"A1"}));
}

TEST(TreeWalk, ShapesTable) {
    struct Case {
        const char* name;
        // Each pair is (parent name, child name); "" as parent for a root, in attach order.
        std::vector<std::pair<std::string, std::string>> edges;
        Names walk;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {"-", "-"}},
        {"single root", {{"", "R"}}, {"R", "-", "R"}},
        {"roots in order", {{"", "R1"}, {"R1", "X"}, {"", "R2"}}, {"X", "R1", "R2", "-"}},
        {"deep chain",
         {{"", "R"}, {"R", "C1"}, {"C1", "C2"}, {"C2", "C3"}},
         {"C3", "C2", "C1", "R", "-"}},
        {"leaves first",
         {{"", "R"}, {"R", "P"}, {"P", "P1"}, {"P", "P2"}, {"R", "Q"}, {"Q", "Q1"}},
         {"P1", "P2", "P", "Q1", "Q", "R", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        std::vector<Node*> nodes;
        // An empty parent name matches no node and yields null, which attaches the child as a
        // root. A parent therefore has to be listed before its children, or they would become
        // roots too.
        auto find = [&](const std::string& name) -> Node* {
            for (Node* n : nodes)
                if (n->name == name)
                    return n;
            return nullptr;
        };
        for (const auto& edge : c.edges) {
            Node* child = new Node(edge.second);
            nodes.push_back(child);
            EXPECT_EQ(tree.AttachChildAtTail(find(edge.first), child), 1);
        }
        tree.SetCurrentNode(nullptr);
        // The length of the expected list sets the number of calls, so trailing "-" entries also
        // check what happens at the end of the walk.
        EXPECT_EQ(walk(tree, (int)c.walk.size()), c.walk);
    }
}

TEST_F(TreeOfFour, ParentsChildrenAndRoots) {
    EXPECT_EQ(r->Parent(), nullptr);
    EXPECT_EQ(a->Parent(), r);
    EXPECT_EQ(a1->Parent(), a);
    EXPECT_EQ(r->ChildCount(), 2);
    EXPECT_EQ(b->ChildCount(), 0);
    // Rewinds the child cursor so that ChildNext starts at the first child; after the last one it
    // returns null.
    r->ChildReset();
    EXPECT_EQ(r->ChildNext(), a);
    EXPECT_EQ(r->ChildNext(), b);
    EXPECT_EQ(r->ChildNext(), nullptr);
    EXPECT_EQ(tree.RootCount(), 1);
    tree.RootReset();
    EXPECT_EQ(tree.RootNext(), r);
    EXPECT_EQ(tree.RootNext(), nullptr);
    // RootNext has just run past the end, and stepping back from there gives the last root.
    EXPECT_EQ(tree.RootPrev(), r);
}

TEST_F(TreeOfFour, DetachChildKeepsParentPointerAndSubtree) {
    tree.DetachChild(a);
    EXPECT_EQ(r->ChildCount(), 1);
    // A non-null parent pointer is thus no proof that a node is still among that parent's
    // children.
    EXPECT_EQ(a->Parent(), r);
    EXPECT_EQ(a->ChildCount(), 1);
    tree.SetCurrentNode(nullptr);
    EXPECT_EQ(walk(tree, 3), Names({"B", "R", "-"}));
    delete a; // with its child
    // A takes A1 with it, which makes two; the later delete of R takes B and brings the count to
    // four.
    EXPECT_EQ(deleted, 2);

    tree.DetachChild(r);
    EXPECT_EQ(tree.RootCount(), 0);
    // Detaching null is accepted and does nothing.
    tree.DetachChild(nullptr);
    delete r;
    EXPECT_EQ(deleted, 4);
}

TEST(TreeDetach, NothingWhenTheRootsAreEmpty) {
    Tree tree;
    Node orphanParent("P");
    Node child("C");
    // Attached under a parent that is in no tree: the roots stay empty.
    tree.AttachChildAtTail(&orphanParent, &child);
    // With no roots in the tree, DetachChild returns without touching the parent's list, so the
    // child stays attached.
    tree.DetachChild(&child);
    EXPECT_EQ(orphanParent.ChildCount(), 1);
    // Both nodes are on the stack. The child must leave the list by hand, or the parent's
    // destructor would delete an object that was not allocated with new.
    orphanParent.ChildList()->Detach(&child);
}

TEST_F(TreeOfFour, AttachBesideTheCurrentNode) {
    // Refused, the node stays the caller's.
    Node refused("X");
    EXPECT_EQ(tree.AttachBeforeCurrent(&refused), 0) << "no walk, no current node";
    tree.SetCurrentNode(nullptr);
    // Two steps leave A as the current node, and the next two attachments go beside it.
    EXPECT_EQ(walk(tree, 2), Names({"A1", "A"}));
    Node* c = new Node("C");
    Node* z = new Node("Z");
    EXPECT_EQ(tree.AttachAfterCurrent(c), 1);
    // Z lands before A, where the running walk has already passed, so it shows up only after the
    // restart below.
    EXPECT_EQ(tree.AttachBeforeCurrent(z), 1);
    EXPECT_EQ(c->Parent(), r);
    EXPECT_EQ(z->Parent(), r);
    // The walk goes on from A to its new next sibling.
    EXPECT_EQ(walk(tree, 4), Names({"C", "B", "R", "-"}));
    tree.SetCurrentNode(nullptr);
    EXPECT_EQ(walk(tree, 7), Names({"Z", "A1", "A", "C", "B", "R", "-"}));
}

TEST_F(TreeOfFour, AttachBesideARootDuringTheWalk) {
    tree.SetCurrentNode(nullptr);
    EXPECT_EQ(walk(tree, 4), Names({"A1", "A", "B", "R"}));
    Node* s = new Node("S");
    EXPECT_EQ(tree.AttachAfterCurrent(s), 1);
    // A sibling of a root is itself a root, hence the null parent and the second entry in
    // RootCount.
    EXPECT_EQ(s->Parent(), nullptr);
    EXPECT_EQ(tree.RootCount(), 2);
    EXPECT_EQ(walk(tree, 2), Names({"S", "-"}));
}

TEST(TreeOwnership, DeletingTheTreeDeletesEverySubtree) {
    int deleted = 0;
    {
        Tree tree;
        Node* r1 = new Node("R1", &deleted);
        tree.AttachChildAtTail(nullptr, r1);
        tree.AttachChildAtTail(r1, new Node("C", &deleted));
        tree.AttachChildAtTail(nullptr, new Node("R2", &deleted));
    }
    EXPECT_EQ(deleted, 3);
}

// Each override records its name before passing the call to Tree, so nested calls appear in the
// order in which they begin.
class RecordingTree : public Tree {
public:
    std::vector<std::string> calls;
    int32_t RootCount() override { return calls.push_back("RootCount"), Tree::RootCount(); }
    void RootReset() override { calls.push_back("RootReset"), Tree::RootReset(); }
    TreeElement* RootNext() override { return calls.push_back("RootNext"), Tree::RootNext(); }
    TreeElement* DepthFirst() override { return calls.push_back("DepthFirst"), Tree::DepthFirst(); }
};

TEST(TreeVirtualCalls, OperationsCallTheirOwnClassThroughTheTable) {
    RecordingTree tree;
    Node* r = new Node("R");
    tree.AttachChildAtTail(nullptr, r);
    tree.AttachChildAtTail(r, new Node("A"));
    // Drops whatever the attachments recorded, leaving the calls of the next operation alone in
    // the list.
    tree.calls.clear();
    EXPECT_EQ(nameOf(tree.DepthFirst()), "A");
    // Without a current node, DepthFirst rewinds the roots, fetches R and then calls itself
    // through the table to go down to A. The second DepthFirst entry is that inner call.
    EXPECT_EQ(tree.calls, Names({"DepthFirst", "RootReset", "RootNext", "DepthFirst"}));
    tree.calls.clear();
    tree.DetachChild(r);
    EXPECT_EQ(tree.calls, Names({"RootCount"}));
    // Once detached, R is no longer deleted by the tree; deleting it here takes A along.
    delete r;
}

} // namespace
