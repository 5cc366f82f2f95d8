/*
 * Widget queries that climb the node tree to find a panel or combine alphas, plus the fields a
 * widget hands to PropIO.
 */
#include "platform/ui/UiWidget.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"

namespace plat {

UiPanel* uiPanelOf(const Node* n) {
    for (; n; n = n->parent())
        if (auto* p = n->getComponent<UiPanel>()) return p;
    return nullptr;
}

UiPanel* UiWidget::getPanel() const {
    return uiPanelOf(node());
}

float UiWidget::getFinalAlpha() const {
    float a = alpha;
    // Starts at the widget's own node; nested panels multiply, so 0.5 inside 0.5 gives 0.25.
    for (const Node* n = node(); n; n = n->parent())
        if (auto* p = n->getComponent<UiPanel>()) a *= p->alpha;
    return a;
}

void UiWidget::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Int("depth", depth);
    io.Float("alpha", alpha);
    io.Int("width", width);
    io.Int("height", height);
    io.Colour("colour", dwColour);
}

}  // namespace plat
