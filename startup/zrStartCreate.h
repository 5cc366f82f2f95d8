// What the start folder's login needs of character creation.
#pragma once

#include <cstdint>

class zrStartCreate {
public:
    // Creation state of message 101 (-1 before it came).
    virtual int32_t Get_CrState() const = 0;

protected:
    ~zrStartCreate() = default;
};
