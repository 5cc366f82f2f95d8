// Group creation (form 11100): name, aim and logo of a new group, checked
// locally, confirmed and paid in the shared confirm box, sent as 301; a
// success makes the player the leader and opens the group pager.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormGroupCreate : public zrIFormBase {
public:
    zrFormGroupCreate() : zrIFormBase(Common::ZR_FORM_GROUP_CREATE) {}

    void ReLoad() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The message a group name or aim is refused with, 0 when it passes.
    static int32_t Name_Rule(const std::string& name);
    static int32_t Aim_Rule(const std::string& aim);
    // 301's payload: {"icon","aim","name"} in that order.
    static std::string Create_Text(int32_t iIcon, const std::string& aim, const std::string& name);
    int32_t Get_Icon() const { return _iIcon; }

    // ---- public for tests ----
    // The confirmed creation.
    void _CB_Group();

private:
    void _On_Create();
    void _Recv_Create(int32_t iCode);

    int32_t _iIcon = 1;
};
