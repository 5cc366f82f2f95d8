/*
 * Decides whether a panel is visible by testing its own node and each ancestor that carries a
 * panel.
 */
#include "platform/ui/UiPanel.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiTween.h"

namespace plat {

bool uiIsClosed(const Node* n) {
    if (!n || !n->activeSelf()) return true;
    if (n->localScale().x == 0) return true;
    float x = n->localPosition().x;
    // The bounds themselves count as closed: x 499 is open, x 500 is not.
    if (x <= -500 || x >= 500) return true;
    if (auto* t = n->getComponent<UiTweenAlpha>(); t && t->getValue() == 0) return true;
    return false;
}

bool UiPanel::isShown() const {
    for (const Node* n = node(); n; n = n->parent()) {
        if (auto* p = n->getComponent<UiPanel>()) {
            if (uiIsClosed(n) || p->alpha <= 0) return false;
        }
    }
    // Ancestors without a panel are skipped by the loop, so this catches inactive ones. It also
    // gives false for a panel with no node.
    return node() && node()->activeInHierarchy();
}

void UiPanel::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Float("alpha", alpha);
    io.Int("depth", depth);
    io.V2("clip", vClipOffset);
    io.V2("view", vViewSize);
    io.Bool("blocking", blocking);
}

}  // namespace plat
