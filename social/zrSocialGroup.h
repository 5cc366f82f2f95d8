// What the social pages need of the group manager: a group's logo on a sprite.
#pragma once

#include <cstdint>

namespace plat {
class UiSprite;
}

class zrSocialGroup {
public:
    // The logo iIcon on s, cleared (with an error line) when out of range.
    virtual void Paint_Logo(plat::UiSprite* s, int32_t iIcon) const = 0;

protected:
    ~zrSocialGroup() = default;
};
