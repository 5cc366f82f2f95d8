// Race form: the tilt hints, one arrow for a push (WI_31101) and one for
// easing (WI_31102), switched by the refresh codes 68 (none), 69 (forward)
// and 70 (downward). Opened only when the player steers by tilting.
#pragma once

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrFormRaceArrow : public zrIFormBase {
public:
    zrFormRaceArrow() : zrIFormBase(Common::ZR_FORM_RACE_ARROW) {}

    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    void _Set_None();
    void _Set_Forward();
    void _Set_Downward();

private:
    void _Show(bool bForward, bool bDownward);

    plat::Handle<plat::Node> _WI31101, _WI31102;
};
