#pragma once
// The groups the explorer reads from its trees: the nodes that more than one
// candidate reached.
#include "core/Vec.h"

// How many numbers the groups hold together; *groupCount := how many groups,
// when asked for.
int CountGroupNumbers(const CVec<CVec<int>>& groups, int* groupCount);

// Fills groups, while they are empty, with every node of the tree that has a
// history: what head writes of the node itself, then the history. A node for
// which head answers false is left out.
template <class Tree, class Head>
void CollectMetNodes(const Tree& tree, CVec<CVec<int>>& groups, Head head)
{
    if (!groups.IsEmpty())
        return;
    tree.Walk([&](const typename Tree::Node& node) {
        if (node.history.IsEmpty())
            return;
        CVec<int> group;
        if (!head(node, group))
            return;
        group.Append(node.history.GetData(), node.history.GetCount());
        groups.Add(group);
    });
}
