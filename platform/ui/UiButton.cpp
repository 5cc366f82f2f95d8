#include "platform/ui/UiButton.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"

namespace plat {

void UiButton::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Bool("isEnabled", bEnabled);
    io.Bool("notify", bNotify);
}

void UiToggle::Set_Value(bool b) {
    if (b == _bValue) return;
    _bValue = b;
    if (b && iGroup > 0 && node()) {
        Node* top = node();
        if (auto* p = Ui_PanelOf(node())) top = p->node();
        for (auto* t : top->getComponentsInChildren<UiToggle>(true))
            if (t != this && t->iGroup == iGroup) t->Set_Value(false);
    }
    OnChange.Fire(*this);
}

void UiToggle::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Bool("value", _bValue);
    io.Int("group", iGroup);
}

void UiCollider::Props(PropIO& io) {
    UiComponent::Props(io);
    io.V3("size", vSize);
    io.V3("centre", vCentre);
}

}  // namespace plat
