// The title table row of a title number, or null.
#pragma once

#include <cstdint>

#include "platform/io/Json.h"

class zrUiTitle {
public:
    virtual ~zrUiTitle() = default;
    virtual const plat::Json* Get_Title(int32_t iTitleNo) const = 0;
};
