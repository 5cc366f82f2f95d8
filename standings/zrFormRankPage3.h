// Ranking page 3 (form 6800), a horse page opened from the horse ranking menu (6500).
#pragma once

#include "standings/zrRankPage.h"

class zrFormRankPage3 : public zrFormRankPage {
public:
    zrFormRankPage3() : zrFormRankPage(zrRankPageDesc::Page(3)) {}
};
