// The blank cover (form 20800): a full-screen panel over the screen that takes
// every touch while an effect or a request runs; it counts as a box for
// zrMessageManager::Is_Message.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormBlank : public zrIFormBase {
public:
    zrFormBlank() : zrIFormBase(Common::ZR_FORM_BLANK) {}
    // Opening the cover leaves the background as it is.
    void On_Visible() override {}
};
