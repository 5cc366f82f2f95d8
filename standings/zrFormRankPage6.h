// Ranking page 6 (form 16400), a owner page opened from the owner ranking menu (7600).
#pragma once

#include "standings/zrRankPage.h"

class zrFormRankPage6 : public zrFormRankPage {
public:
    zrFormRankPage6() : zrFormRankPage(zrRankPageDesc::Page(6)) {}
};
