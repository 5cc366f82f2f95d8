#include "platform/ui/UiTexture.h"

namespace plat {

void UiTexture::Set_MainTexture(Object* tex) {
    _Tex = Handle<Object>(tex);
    _stTexture = tex ? tex->name() : std::string();
}

void UiTexture::Props(PropIO& io) {
    UiWidget::Props(io);
    io.Str("texture", _stTexture);
}

}  // namespace plat
