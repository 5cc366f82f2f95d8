/*
 * Stores and measures label text, firing OnChange only when setText brings different text; Props
 * binds the field directly and fires nothing.
 */
#include "platform/ui/UiLabel.h"

namespace plat {

void UiLabel::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    OnChange.Fire(*this);
}

TextSize UiLabel::getPrintedSize() const {
    return measureText(text_, fontSize, wrap ? static_cast<float>(width) : 0);
}

void UiLabel::Props(PropIO& io) {
    UiWidget::Props(io);
    io.Str("text", text_);
    // Goes through a local that is copied back, so a value changed by Int reaches iValue.
    int v = iValue;
    io.Int("value", v);
    iValue = v;
    io.Int("font", fontSize);
    io.Bool("wrap", wrap);
}

}  // namespace plat
