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
    std::string stLabel;  // path of the value label

    const std::string& Get_Value() const { return _stValue; }
    // Index of the value among the items, -1 when not there.
    int Get_Index() const;
    // Chooses item i; false (nothing changes) when out of range.
    bool Select(int i);
    // Sets the value (any text) and writes the label.
    void Set_Value(const std::string& v);
    UiLabel* Get_Label() const;

    Listeners<UiPopupList&> OnChange;

protected:
    void Props(PropIO& io) override;

private:
    std::string _stValue;
};

}  // namespace plat
