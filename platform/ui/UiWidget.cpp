#include "platform/ui/UiWidget.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"

namespace plat {

UiPanel* Ui_PanelOf(const Node* n) {
    for (; n; n = n->parent())
        if (auto* p = n->getComponent<UiPanel>()) return p;
    return nullptr;
}

UiPanel* UiWidget::Get_Panel() const {
    return Ui_PanelOf(node());
}

float UiWidget::Get_FinalAlpha() const {
    float a = fAlpha;
    for (const Node* n = node(); n; n = n->parent())
        if (auto* p = n->getComponent<UiPanel>()) a *= p->fAlpha;
    return a;
}

void UiWidget::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Int("depth", iDepth);
    io.Float("alpha", fAlpha);
    io.Int("width", iWidth);
    io.Int("height", iHeight);
    io.Colour("colour", dwColour);
}

}  // namespace plat
