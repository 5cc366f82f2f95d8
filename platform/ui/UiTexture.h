// Texture widget: shows one texture object (any engine object; its name is
// kept for dumps and reads).
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/UiWidget.h"

namespace plat {

class UiTexture : public Cloneable<UiTexture, UiWidget> {
public:
    std::string kind() const override { return "uitexture"; }

    void setMainTexture(Object* tex);
    Object* getMainTexture() const { return _Tex.get(); }
    // Name of the texture shown ("" when none).
    const std::string& getTextureName() const { return texture_; }

protected:
    void Props(PropIO& io) override;

private:
    Handle<Object> _Tex;
    std::string texture_;
};

}  // namespace plat
