// Text input: the typed text, a character limit counted in UTF-16 units
// (0: none; an emoji counts 2), change and submit events.
#pragma once

#include "platform/ui/UiComponent.h"

namespace plat {

class UiInput : public Cloneable<UiInput, UiComponent> {
public:
    std::string kind() const override { return "input"; }

    const std::string& getValue() const { return value_; }
    // Keeps the longest start of `text` within the limit that splits no
    // character; OnChange runs when the kept text differs.
    void setValue(const std::string& text);
    // The player presses return.
    void Submit() { OnSubmit.Fire(*this); }

    int charLimit = 0;
    Listeners<UiInput&> OnChange;
    Listeners<UiInput&> OnSubmit;

protected:
    void Props(PropIO& io) override;

private:
    std::string value_;
};

}  // namespace plat
