/*
 * Keeps a bar's value within 0..1 on both ways in: setValue tells listeners about a real change,
 * while loading stores the value silently.
 */
#include "platform/ui/UiSlider.h"

#include <cmath>

namespace plat {

void UiProgressBar::setValue(float f) {
    if (std::isnan(f)) f = 0;
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    if (f == value_) return;
    value_ = f;
    OnChange.Fire(*this);
}

void UiProgressBar::Props(PropIO& io) {
    UiWidget::Props(io);
    float v = value_;
    io.Float("value", v);
    if (io.Loading()) {
        if (std::isnan(v)) v = 0;
        value_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    }
}

}  // namespace plat
