// Pop-up list: a list of items and the chosen value; a selection writes the
// value into its label (path from this node, "" for none), whose change
// listeners then run, and runs OnChange.
#pragma once

#include "platform/ui/UiComponent.h"

namespace plat {

class UiLabel;

class UiPopupList : public Cloneable<UiPopupList, UiComponent> {
public:
    std::string kind() const override { return "popup"; }

    std::vector<std::string> Items;
    std::string label;  // path of the value label

    const std::string& getValue() const { return value_; }
    // Index of the value among the items, -1 when not there.
    int getIndex() const;
    // Chooses item i; false (nothing changes) when out of range.
    bool Select(int i);
    // Sets the value (any text) and writes the label.
    void setValue(const std::string& v);
    UiLabel* getLabel() const;

    Listeners<UiPopupList&> OnChange;

protected:
    void Props(PropIO& io) override;

private:
    std::string value_;
};

}  // namespace plat
