// Ranking page 4 (form 6900), a owner page opened from the owner ranking menu (7600).
#pragma once

#include "standings/zrRankPage.h"

class zrFormRankPage4 : public zrFormRankPage {
public:
    zrFormRankPage4() : zrFormRankPage(zrRankPageDesc::Page(4)) {}
};
