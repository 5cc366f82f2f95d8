// Ranking page 1 (form 6600), a horse page opened from the horse ranking menu (6500).
#pragma once

#include "standings/zrRankPage.h"

class zrFormRankPage1 : public zrFormRankPage {
public:
    zrFormRankPage1() : zrFormRankPage(zrRankPageDesc::Page(1)) {}
};
