// Interface form 16700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatchZrList : public zrIFormBase {
public:
    zrFormMatchZrList() : zrIFormBase(Common::ZR_FORM_MATCH_ZRLIST) {}
};
