/*
 * Sets texture handle and name together; Props carries only the name, so loading leaves the handle
 * untouched.
 */
#include "platform/ui/UiTexture.h"

namespace plat {

void UiTexture::setMainTexture(Object* tex) {
    _Tex = Handle<Object>(tex);
    texture_ = tex ? tex->name() : std::string();
}

void UiTexture::Props(PropIO& io) {
    UiWidget::Props(io);
    io.Str("texture", texture_);
}

}  // namespace plat
