// The honor race list (form 19700): the series list with the honor values.
#pragma once

#include "standings/zrFormCrownList.h"

class zrFormHonorList : public zrFormSeriesList {
public:
    zrFormHonorList() : zrFormSeriesList(HONOR) {}
};
