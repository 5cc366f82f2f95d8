// Progress bar and slider: a value in 0..1 with change listeners. A slider
// is a progress bar that the player can drag.
#pragma once

#include "platform/ui/UiWidget.h"

namespace plat {

class UiProgressBar : public Cloneable<UiProgressBar, UiWidget> {
public:
    std::string kind() const override { return "progress"; }

    float getValue() const { return value_; }
    // Clamped to 0..1 (NaN reads as 0); OnChange runs when it changed.
    void setValue(float f);

    Listeners<UiProgressBar&> OnChange;

protected:
    void Props(PropIO& io) override;

private:
    float value_ = 1;
};

class UiSlider : public Cloneable<UiSlider, UiProgressBar> {
public:
    std::string kind() const override { return "slider"; }
};

}  // namespace plat
