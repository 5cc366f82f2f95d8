// Friends, friend points and gifts. For now: the friend list's lookup and the
// face pictures of players without a social picture.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/engine/Object.h"

namespace plat {
class UiTexture;
}

// One entry of the friend list.
struct zrFriendData {
    int32_t iCharID = 0;
    bool bDelete = false;  // removed, kept until the list is sent again
};

class zrFriendManager : public zrIManager {
public:
    // Reports the social friends who are not yet game friends (once a run).
    virtual void Refresh_FBFriendList() {}

    // Puts on Tex the face of shirt pattern iPaShirt ("shirt_pattern_{0:000}"),
    // or the default face ("CO_0077"; "chat_img00" when iDefIcon is not 0)
    // when there is no such picture. Pictures are looked up once and kept.
    void Set_FriendIcon(int32_t iPaShirt, plat::UiTexture* Tex, int32_t iDefIcon);
    // Index of the friend with that character id who is not removed; -1 when
    // the player is no friend.
    int32_t Get_FriendIndex(int32_t iCharID) const;

    std::vector<zrFriendData>& Get_FriendList() { return _FriendList; }

private:
    // The loaded picture of that name; a kept stand-in of that name when
    // bMust and none is loaded; null otherwise.
    plat::Object* _Picture(const std::string& stName, bool bMust);

    std::vector<zrFriendData> _FriendList;
    std::map<std::string, plat::Handle<plat::Object>> _Icons;
    std::map<std::string, std::shared_ptr<plat::Object>> _StandIns;
};
