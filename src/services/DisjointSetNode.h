#pragma once
// An element of a union-find structure: union by rank and full path compression, so every tree is
// at most log2(n) high and the recursion of GetRootOfSetRecursively stays shallow. A node points
// at its parent, so it is neither copied nor moved: keep nodes where they were made.
namespace DisjointSet {

class Node {
public:
    Node() : parent(this) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Makes every node on the way point straight at the root.
    Node* GetRootOfSetRecursively() {
        if (parent == this) return this;
        parent = parent->GetRootOfSetRecursively();
        return parent;
    }

    void JoinSetsWith(Node& otherNode) {
        Node* r1 = GetRootOfSetRecursively();
        Node* r2 = otherNode.GetRootOfSetRecursively();
        if (r1 == r2) return;
        if (r1->rank < r2->rank) {
            r1->parent = r2;
        } else {
            r2->parent = r1;
            if (r1->rank == r2->rank) ++r1->rank;
        }
    }

    const Node* Parent() const { return parent; }
    int Rank() const { return rank; }

private:
    Node* parent;
    int rank = 0;
};

} // namespace DisjointSet
