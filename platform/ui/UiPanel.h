// Panel: the root of a form's widgets, with alpha, drawing depth and a clip
// region (offset and view size) that scroll views move through. A blocking
// panel (wait box, blank cover) takes every touch while it shows.
#pragma once

#include "platform/ui/UiComponent.h"

namespace plat {

class UiPanel : public Cloneable<UiPanel, UiComponent> {
public:
    std::string kind() const override { return "panel"; }

    float alpha = 1;
    int depth = 0;
    Vec2 vClipOffset;
    Vec2 vViewSize{960, 640};
    bool blocking = false;

    // Shown as a player would see it: node active in the hierarchy, local
    // scale x not 0, local x strictly between -500 and 500, alpha above 0,
    // and every panel above it shown too.
    bool isShown() const;

protected:
    void Props(PropIO& io) override;
};

// The closed-state test of one node: not active itself, local scale x 0, local x at or
// beyond +-500, or (when it carries one) an alpha tween at 0.
bool uiIsClosed(const Node* n);

}  // namespace plat
