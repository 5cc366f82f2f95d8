// Grid: lays its children out in cells. Horizontal arrangement fills a row
// of iPerLine cells (0: one endless row) left to right, then the next row
// below; vertical fills columns top to bottom. Cell i of the layout sits at
// (col * fCellWidth, -row * fCellHeight).
#pragma once

#include "platform/ui/UiComponent.h"

namespace plat {

class UiGrid : public Cloneable<UiGrid, UiComponent> {
public:
    enum class Arrangement { Horizontal, Vertical };

    std::string kind() const override { return "grid"; }

    Arrangement eArrangement = Arrangement::Horizontal;
    float fCellWidth = 200;
    float fCellHeight = 200;
    int iPerLine = 0;
    bool bHideInactive = true;    // inactive children take no cell
    bool bSorted = false;         // children in name order, else in child order
    bool bRepositionNow = false;  // lay out at the next update

    // Lays the children out now.
    void Reposition();

    void Start() override { Reposition(); }
    void Update() override {
        if (bRepositionNow) Reposition();
    }

protected:
    void Props(PropIO& io) override;
};

}  // namespace plat
