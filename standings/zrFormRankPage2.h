// Ranking page 2 (form 6700), a owner page opened from the owner ranking menu (7600).
#pragma once

#include "standings/zrRankPage.h"

class zrFormRankPage2 : public zrFormRankPage {
public:
    zrFormRankPage2() : zrFormRankPage(zrRankPageDesc::Page(2)) {}
};
