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

    int depth = 0;
    float alpha = 1;
    int width = 100;
    int height = 100;
    uint32_t dwColour = 0xffffffff;  // RRGGBBAA

    // Nearest panel at or above this widget's node, or nullptr.
    UiPanel* getPanel() const;
    // Own alpha times the alpha of every panel above it.
    float getFinalAlpha() const;

protected:
    void Props(PropIO& io) override;
};

// Nearest panel at or above `n` (n itself included), or nullptr.
UiPanel* uiPanelOf(const Node* n);

}  // namespace plat
