#include "platform/ui/UiPopupList.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"

namespace plat {

int UiPopupList::Get_Index() const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i] == _stValue) return static_cast<int>(i);
    return -1;
}

UiLabel* UiPopupList::Get_Label() const {
    if (stLabel.empty()) return nullptr;
    Node* n = Ui_Resolve(node(), stLabel);
    return n ? n->getComponent<UiLabel>() : nullptr;
}

bool UiPopupList::Select(int i) {
    if (i < 0 || static_cast<size_t>(i) >= Items.size()) return false;
    Set_Value(Items[static_cast<size_t>(i)]);
    return true;
}

void UiPopupList::Set_Value(const std::string& v) {
    bool changed = v != _stValue;
    _stValue = v;
    Handle<Component> self(this);
    if (auto* l = Get_Label()) l->Set_Text(v);
    if (changed && self) OnChange.Fire(*this);  // the label's listeners may have destroyed it
}

void UiPopupList::Props(PropIO& io) {
    UiComponent::Props(io);
    io.List("items", Items, '|');
    io.Str("value", _stValue);
    io.Str("label", stLabel);
}

}  // namespace plat
