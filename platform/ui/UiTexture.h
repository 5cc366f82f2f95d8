// Texture widget: shows one texture object (any engine object; its name is
// kept for dumps and reads).
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/UiWidget.h"

namespace plat {

class UiTexture : public Cloneable<UiTexture, UiWidget> {
public:
    std::string kind() const override { return "uitexture"; }

    void Set_MainTexture(Object* tex);
    Object* Get_MainTexture() const { return _Tex.get(); }
    // Name of the texture shown ("" when none).
    const std::string& Get_TextureName() const { return _stTexture; }

protected:
    void Props(PropIO& io) override;

private:
    Handle<Object> _Tex;
    std::string _stTexture;
};

}  // namespace plat
