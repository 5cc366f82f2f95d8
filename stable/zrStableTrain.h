// What the stable needs of the training manager: its data table, and the
// training stage model of the horse pages.
#pragma once

#include <cstdint>

class zrStableTrain {
public:
    virtual ~zrStableTrain() = default;
    virtual void Load_Train() = 0;
    virtual void Set_Train(int32_t iTrain, bool bRetire) = 0;
    virtual void Clear_Model() = 0;
};
