// Label: text kept raw with its colour markup, colour, font size, width and
// the extra signed 32-bit iValue (0 when made). Metrics: see UiText.h.
#pragma once

#include "platform/ui/UiText.h"
#include "platform/ui/UiWidget.h"

namespace plat {

class UiLabel : public Cloneable<UiLabel, UiWidget> {
public:
    std::string kind() const override { return "label"; }

    const std::string& getText() const { return text_; }
    // Stores the text as given (markup included); OnChange runs when it differs.
    void setText(const std::string& text);
    // The text without markup, as a player reads it.
    std::string getPlainText() const { return stripMarkup(text_); }
    // Printed size; wraps at the width when wrap.
    TextSize getPrintedSize() const;

    int32_t iValue = 0;
    int fontSize = 20;
    bool wrap = false;

    Listeners<UiLabel&> OnChange;

protected:
    void Props(PropIO& io) override;

private:
    std::string text_;
};

}  // namespace plat
