// The owner ranking menu (form 7600): pages 2, 4 and 6.
#pragma once

#include "core/CommonForms.h"
#include "standings/zrFormRankHorse.h"

// Binds the shared ranking menu to the owner form and its three pages; clicks and Escape are
// handled by the base class.
class zrFormRankChar : public zrFormRankMenu {
public:
    zrFormRankChar()
        : zrFormRankMenu(Common::ZR_FORM_RANK_CHAR, {Common::ZR_FORM_RANK_PAGE2, Common::ZR_FORM_RANK_PAGE4,
                                                     Common::ZR_FORM_RANK_PAGE6}) {}
};
