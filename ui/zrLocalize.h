// Localisation components: a label or popup-list text, and a sprite's atlas,
// each in a Chinese and an English variant applied by region (0 Chinese,
// any other English).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace plat {
class UiAtlas;
}

class zrLocalize : public plat::Cloneable<zrLocalize> {
public:
    std::string Chinese;
    std::string English;

    std::string _Get_String(int iRegion) const { return iRegion != 0 ? English : Chinese; }
    // A label shows the variant whole; a popup list gets one option per line.
    void OnLocalize(int iRegion);
};

class zrAtlasLocalize : public plat::Cloneable<zrAtlasLocalize> {
public:
    // Switches the sprite's atlas prefix_name_chi / prefix_name_eng to the
    // region's twin found in AList.
    void OnLocalize(int iRegion, const std::vector<plat::UiAtlas*>* AList);
    static plat::UiAtlas* _Find(const std::string& name, const std::vector<plat::UiAtlas*>* AList);

private:
    void _Change_Atlas(const std::string& s, int iRegion, const std::vector<plat::UiAtlas*>* AList);
};
