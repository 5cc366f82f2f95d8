#include "platform/ui/UiSlider.h"

#include <cmath>

namespace plat {

void UiProgressBar::Set_Value(float f) {
    if (std::isnan(f)) f = 0;
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    if (f == _fValue) return;
    _fValue = f;
    OnChange.Fire(*this);
}

void UiProgressBar::Props(PropIO& io) {
    UiWidget::Props(io);
    float v = _fValue;
    io.Float("value", v);
    if (io.Loading()) {
        if (std::isnan(v)) v = 0;
        _fValue = v < 0 ? 0 : (v > 1 ? 1 : v);
    }
}

}  // namespace plat
