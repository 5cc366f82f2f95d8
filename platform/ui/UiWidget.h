// Drawable widgets: the generic widget and its common fields (depth, alpha,
// size, colour). Labels, sprites and texture widgets derive from it, so a
// widget lookup also finds them.
#pragma once

#include "platform/ui/UiComponent.h"

namespace plat {

class UiPanel;

class UiWidget : public Cloneable<UiWidget, UiComponent> {
public:
    std::string kind() const override { return "widget"; }

    int iDepth = 0;
    float fAlpha = 1;
    int iWidth = 100;
    int iHeight = 100;
    uint32_t dwColour = 0xffffffff;  // RRGGBBAA

    // Nearest panel at or above this widget's node, or nullptr.
    UiPanel* Get_Panel() const;
    // Own alpha times the alpha of every panel above it.
    float Get_FinalAlpha() const;

protected:
    void Props(PropIO& io) override;
};

// Nearest panel at or above `n` (n itself included), or nullptr.
UiPanel* Ui_PanelOf(const Node* n);

}  // namespace plat
