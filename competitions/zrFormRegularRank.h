// The regular-season ranking (form 2700); for now only the way back to the
// season menu stands.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRegularRank : public zrIFormBase {
public:
    zrFormRegularRank() : zrIFormBase(Common::ZR_FORM_REGULAR_RANK) {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    void _Back();
};
