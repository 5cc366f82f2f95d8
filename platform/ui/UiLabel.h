// Label: text kept raw with its colour markup, colour, font size, width and
// the extra signed 32-bit iValue (0 when made). Metrics: see UiText.h.
#pragma once

#include "platform/ui/UiText.h"
#include "platform/ui/UiWidget.h"

namespace plat {

class UiLabel : public Cloneable<UiLabel, UiWidget> {
public:
    std::string kind() const override { return "label"; }

    const std::string& Get_Text() const { return _stText; }
    // Stores the text as given (markup included); OnChange runs when it differs.
    void Set_Text(const std::string& text);
    // The text without markup, as a player reads it.
    std::string Get_PlainText() const { return Strip_Markup(_stText); }
    // Printed size; wraps at the width when bWrap.
    TextSize Get_PrintedSize() const;

    int32_t iValue = 0;
    int iFontSize = 20;
    bool bWrap = false;

    Listeners<UiLabel&> OnChange;

protected:
    void Props(PropIO& io) override;

private:
    std::string _stText;
};

}  // namespace plat
