// Grid: lays its children out in cells. Horizontal arrangement fills a row
// of perLine cells (0: one endless row) left to right, then the next row
// below; vertical fills columns top to bottom. Cell i of the layout sits at
// (col * cellWidth, -row * cellHeight).
#pragma once

#include "platform/ui/UiComponent.h"

namespace plat {

class UiGrid : public Cloneable<UiGrid, UiComponent> {
public:
    enum class Arrangement { Horizontal, Vertical };

    std::string kind() const override { return "grid"; }

    Arrangement eArrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int perLine = 0;
    bool hideInactive = true;    // inactive children take no cell
    bool sorted = false;         // children in name order, else in child order
    bool repositionNow = false;  // lay out at the next update

    // Lays the children out now.
    void Reposition();

    void Start() override { Reposition(); }
    void Update() override {
        if (repositionNow) Reposition();
    }

protected:
    void Props(PropIO& io) override;
};

}  // namespace plat
