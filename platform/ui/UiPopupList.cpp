/*
 * Keeps a chosen value in step with its label; Select is a range-checked way into setValue, which
 * does the work.
 */
#include "platform/ui/UiPopupList.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"

namespace plat {

int UiPopupList::getIndex() const {
    // When items repeat, the first match wins, so selecting a later duplicate reports the earlier
    // index.
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i] == value_) return static_cast<int>(i);
    return -1;
}

UiLabel* UiPopupList::getLabel() const {
    if (label.empty()) return nullptr;
    Node* n = uiResolve(node(), label);
    return n ? n->getComponent<UiLabel>() : nullptr;
}

bool UiPopupList::Select(int i) {
    if (i < 0 || static_cast<size_t>(i) >= Items.size()) return false;
    setValue(Items[static_cast<size_t>(i)]);
    return true;
}

// The label is written even when the value is unchanged, which restores text altered elsewhere;
// OnChange still needs a real change.
void UiPopupList::setValue(const std::string& v) {
    bool changed = v != value_;
    value_ = v;
    Handle<Component> self(this);
    if (auto* l = getLabel()) l->setText(v);
    if (changed && self) OnChange.Fire(*this);  // the label's listeners may have destroyed it
}

void UiPopupList::Props(PropIO& io) {
    UiComponent::Props(io);
    io.List("items", Items, '|');
    io.Str("value", value_);
    io.Str("label", label);
}

}  // namespace plat
