// The running battle and group battle records, or null.
#pragma once

#include "platform/io/Json.h"

class zrUiBattle {
public:
    virtual ~zrUiBattle() = default;
    virtual const plat::Json* Get_Battle() const = 0;
    virtual const plat::Json* Get_GBattle() const = 0;
};
