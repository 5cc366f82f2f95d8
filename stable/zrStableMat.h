// What the stable needs of the mating manager: a horse of its lists by id.
#pragma once

#include <cstdint>

class zrHorse;

class zrStableMat {
public:
    virtual ~zrStableMat() = default;
    // The breeding list, then the public, friend and group offers; null when absent.
    virtual zrHorse* Get_Horse(int32_t iSelID) const = 0;
};
