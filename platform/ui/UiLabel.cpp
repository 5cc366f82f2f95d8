#include "platform/ui/UiLabel.h"

namespace plat {

void UiLabel::Set_Text(const std::string& text) {
    if (text == _stText) return;
    _stText = text;
    OnChange.Fire(*this);
}

TextSize UiLabel::Get_PrintedSize() const {
    return Measure_Text(_stText, iFontSize, bWrap ? static_cast<float>(iWidth) : 0);
}

void UiLabel::Props(PropIO& io) {
    UiWidget::Props(io);
    io.Str("text", _stText);
    int v = iValue;
    io.Int("value", v);
    iValue = v;
    io.Int("font", iFontSize);
    io.Bool("wrap", bWrap);
}

}  // namespace plat
