#include "social/zrFriendManager.h"

#include <cstdio>

#include "core/zrObjectManager.h"
#include "platform/ui/UiTexture.h"

namespace {

// A named picture that no scene holds.
class zrFacePicture : public plat::Object {
public:
    explicit zrFacePicture(const std::string& stName) { setName(stName); }
};

}  // namespace

plat::Object* zrFriendManager::_Picture(const std::string& stName, bool bMust) {
    auto it = _Icons.find(stName);
    if (it != _Icons.end() && it->second.get()) return it->second.get();
    if (auto h = zrObjectManager::Find<plat::Object>(stName); h.get()) {
        _Icons[stName] = h;
        return h.get();
    }
    if (!bMust) return nullptr;
    auto& s = _StandIns[stName];
    if (!s) s = std::make_shared<zrFacePicture>(stName);
    _Icons[stName] = plat::Handle<plat::Object>(s.get());
    return s.get();
}

void zrFriendManager::Set_FriendIcon(int32_t iPaShirt, plat::UiTexture* Tex, int32_t iDefIcon) {
    if (!Tex) return;
    char name[32];
    std::snprintf(name, sizeof name, "shirt_pattern_%03d", iPaShirt);
    plat::Object* pic = _Picture(name, false);
    if (!pic) pic = _Picture(iDefIcon != 0 ? "chat_img00" : "CO_0077", true);
    Tex->setMainTexture(pic);
}

int32_t zrFriendManager::Get_FriendIndex(int32_t iCharID) const {
    for (size_t i = 0; i < _FriendList.size(); ++i)
        if (!_FriendList[i].bDelete && _FriendList[i].iCharID == iCharID) return int32_t(i);
    return -1;
}
