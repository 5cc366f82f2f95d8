// Access-code prompt (form 21300): the right code switches the test server
// on or off and saves the profile.
#pragma once

#include <cstdint>

#include "ui/zrIFormBase.h"

class zrStartManager;

class zrFormPassword : public zrIFormBase {
public:
    explicit zrFormPassword(zrStartManager* pStart);

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    void _On_Enter();
    zrStartManager* _pStart;
};
