#include "platform/ui/UiInput.h"

#include "platform/ui/UiText.h"

namespace plat {

void UiInput::Set_Value(const std::string& text) {
    std::string kept = iCharLimit > 0 ? Utf16_Truncate(text, static_cast<size_t>(iCharLimit)) : text;
    if (kept == _stValue) return;
    _stValue = std::move(kept);
    OnChange.Fire(*this);
}

void UiInput::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Int("limit", iCharLimit);
    io.Str("value", _stValue);
}

}  // namespace plat
