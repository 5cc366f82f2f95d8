/*
 * Cuts new text to the limit before comparing it, so input that trims back to the stored value
 * fires nothing.
 */
#include "platform/ui/UiInput.h"

#include "platform/ui/UiText.h"

namespace plat {

void UiInput::setValue(const std::string& text) {
    std::string kept = charLimit > 0 ? Utf16_Truncate(text, static_cast<size_t>(charLimit)) : text;
    if (kept == value_) return;
    value_ = std::move(kept);
    OnChange.Fire(*this);
}

void UiInput::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Int("limit", charLimit);
    // Binds the field directly, so OnChange does not run here.
    io.Str("value", value_);
}

}  // namespace plat
