// Ranking page 5 (form 16300), a horse page opened from the horse ranking menu (6500).
#pragma once

#include "standings/zrRankPage.h"

class zrFormRankPage5 : public zrFormRankPage {
public:
    zrFormRankPage5() : zrFormRankPage(zrRankPageDesc::Page(5)) {}
};
