/*
 * Lays out a node's children by collecting those that take part, sorting them if asked, then
 * turning each one's place in that list into a column and row.
 */
#include "platform/ui/UiGrid.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace plat {

void UiGrid::Reposition() {
    repositionNow = false;
    Node* n = node();
    if (!n) return;
    std::vector<Node*> cells;
    for (size_t i = 0; i < n->childCount(); ++i) {
        Node* c = n->child(i);
        if (hideInactive && !c->activeSelf()) continue;
        cells.push_back(c);
    }
    // The sort is stable, so children that share a name keep their child order.
    if (sorted)
        std::stable_sort(cells.begin(), cells.end(), [](Node* a, Node* b) { return a->name() < b->name(); });
    for (size_t i = 0; i < cells.size(); ++i) {
        int k = static_cast<int>(i);
        int line = perLine > 0 ? k / perLine : 0;
        int pos = perLine > 0 ? k % perLine : k;
        int col = eArrangement == Arrangement::Horizontal ? pos : line;
        int row = eArrangement == Arrangement::Horizontal ? line : pos;
        Vec3 p = cells[i]->localPosition();
        cells[i]->setLocalPosition({col * cellWidth, -row * cellHeight, p.z});
    }
}

void UiGrid::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Enum("arrangement", eArrangement, {"horizontal", "vertical"});
    io.Float("cellWidth", cellWidth);
    io.Float("cellHeight", cellHeight);
    io.Int("perLine", perLine);
    io.Bool("hideInactive", hideInactive);
    io.Bool("sorted", sorted);
}

}  // namespace plat
