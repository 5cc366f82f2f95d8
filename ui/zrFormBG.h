// Background form (20000): the full-screen background behind every page.
// Background n is the texture widget TE_200nn of its panel; only the current
// one shows. Owned by the background manager, not in the GUI manager's list.
#pragma once

#include <cstdint>

#include "ui/zrIFormBase.h"

class zrFormBG : public zrIFormBase {
public:
    zrFormBG();
    // Shows background iBG (on display layer 10) and hides the previous one.
    void Display(int32_t iBG);
    int32_t Get_BGNo() const { return _iBGNo; }
    // Binds again and forgets the current number.
    void ReLoad() override;
    // The background never asks for a background of its own.
    void On_Visible() override {}

private:
    int32_t _iBGNo = -1;
};
