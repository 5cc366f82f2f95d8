// The honor frame (form 19200): the series frame with the honor values.
#pragma once

#include "standings/zrFormCrownTitle.h"

class zrFormHonorTitle : public zrFormSeriesTitle {
public:
    zrFormHonorTitle() : zrFormSeriesTitle(HONOR) {}
};
