/*
 * Loads and dumps the properties of buttons, toggles and colliders, and keeps at most one toggle
 * on when setValue switches on a member of a group.
 */
#include "platform/ui/UiButton.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"

namespace plat {

void UiButton::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Bool("isEnabled", clickable);
    io.Bool("notify", notify);
    io.Colour("hover", hover);
    io.Colour("pressed", pressed);
}

void UiToggle::setValue(bool b) {
    if (b == value_) return;
    value_ = b;
    if (b && group > 0 && node()) {
        Node* top = node();
        if (auto* p = uiPanelOf(node())) top = p->node();
        // Without a panel the search covers just this node's subtree. Switching the others off
        // cannot recurse into the group, as b is then false; their OnChange runs before this
        // toggle's.
        for (auto* t : top->getComponentsInChildren<UiToggle>(true))
            if (t != this && t->group == group) t->setValue(false);
    }
    OnChange.Fire(*this);
}

void UiToggle::Props(PropIO& io) {
    UiComponent::Props(io);
    // Written straight to the field, so loading neither fires OnChange nor touches the group.
    io.Bool("value", value_);
    io.Int("group", group);
}

void UiCollider::Props(PropIO& io) {
    UiComponent::Props(io);
    io.V3("size", vSize);
    io.V3("centre", vCentre);
}

}  // namespace plat
