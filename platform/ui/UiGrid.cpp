#include "platform/ui/UiGrid.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace plat {

void UiGrid::Reposition() {
    bRepositionNow = false;
    Node* n = node();
    if (!n) return;
    std::vector<Node*> cells;
    for (size_t i = 0; i < n->childCount(); ++i) {
        Node* c = n->child(i);
        if (bHideInactive && !c->activeSelf()) continue;
        cells.push_back(c);
    }
    if (bSorted)
        std::stable_sort(cells.begin(), cells.end(), [](Node* a, Node* b) { return a->name() < b->name(); });
    for (size_t i = 0; i < cells.size(); ++i) {
        int k = static_cast<int>(i);
        int line = iPerLine > 0 ? k / iPerLine : 0;
        int pos = iPerLine > 0 ? k % iPerLine : k;
        int col = eArrangement == Arrangement::Horizontal ? pos : line;
        int row = eArrangement == Arrangement::Horizontal ? line : pos;
        Vec3 p = cells[i]->localPosition();
        cells[i]->setLocalPosition({col * fCellWidth, -row * fCellHeight, p.z});
    }
}

void UiGrid::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Enum("arrangement", eArrangement, {"horizontal", "vertical"});
    io.Float("cellWidth", fCellWidth);
    io.Float("cellHeight", fCellHeight);
    io.Int("perLine", iPerLine);
    io.Bool("hideInactive", bHideInactive);
    io.Bool("sorted", bSorted);
}

}  // namespace plat
