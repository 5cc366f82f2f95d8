// Interface form 2100; a skeleton until its screen is built.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Common.h"
#include "race/zrRaceInfo.h"
#include "ui/zrIFormBase.h"

class zrFormRegularList : public zrIFormBase {
public:
    zrFormRegularList() : zrIFormBase(Common::ZR_FORM_REGULAR_LIST) {}
    // New races of the level shown, in arrival order; drawn once the list is built.
    void Add_RaceList(const std::vector<std::shared_ptr<zrRaceInfo>>& List) { (void)List; }
};
