// What the stable needs of the friend manager: whether a player is a friend,
// and the shirt-pattern face of a player.
#pragma once

#include <cstdint>

namespace plat {
class UiTexture;
}  // namespace plat

class zrStableFriend {
public:
    virtual ~zrStableFriend() = default;
    // Position of the first entry not removed with that character id; -1 when none.
    virtual int32_t Get_FriendIndex(int32_t iFCharID) const = 0;
    virtual void Set_FriendIcon(int32_t iPaShirt, plat::UiTexture* Tex, int32_t iDefIcon) = 0;
};
