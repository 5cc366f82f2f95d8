// Texture services: the 23-colour silks palette, PNG layers as pixel arrays, the
// jockey base pixel sets, and the stored horse icon pictures.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/zrHorseData.h"
#include "core/zrIManager.h"
#include "platform/engine/Node.h"
#include "platform/media/Camera.h"
#include "platform/media/Texture.h"
#include "ui/zrTextureScale.h"

class zrTextureJockey;

class zrTextureManager : public zrIManager {
public:
    zrTextureManager();
    ~zrTextureManager() override;

    // In the interface mode: binds the icon camera "CA_08003" and the "Horse_RT" object.
    void ReLoad() override;

    // Makes and loads a new set of jockey base pixels.
    void Create_Tex();
    zrTextureJockey* Get_TexJockey() const { return _TexJockey.get(); }

    // Palette colour; an index outside 0..22 gives colour 0.
    plat::Color Get_Color(int index) const;

    // The pixels of a documents PNG loaded at that size and format; none when missing.
    static zrPixelsPtr Load_PNG(const std::string& FileName, int iWidth, int iHeight,
                                plat::TextureFormat format);

    // "Texture/Icon/horse_{id}.png" as a texture, or none.
    plat::TexturePtr Load_IconFile(const zrHorseData* d) const;
    // Renders the horse's icon coat through the icon camera and stores it; none
    // outside the interface scene.
    plat::TexturePtr Save_IconFile(bool bBelt, zrHorseData* d);

    static std::string Icon_FileName(int32_t id);
    // The equipment an icon shows: the inventory's for that horse (the record's own
    // when no inventory runs).
    static zrHorseEQ Horse_EQ(const zrHorseData& d);

    plat::Camera* Get_Camera() const { return _Camera.get(); }
    plat::Node* Get_HorseRT() const { return _HorseRT.get(); }

    // The instance the object manager made (the latest one alive), or none.
    static zrTextureManager* Get();

private:
    void _Create_Color();

    std::array<plat::Color, 23> _ColorList{};
    plat::Handle<plat::Camera> _Camera;
    plat::Handle<plat::Node> _HorseRT;
    std::unique_ptr<zrTextureJockey> _TexJockey;
    static zrTextureManager* _Instance;
};
