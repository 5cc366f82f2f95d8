// The member popup (form 12500): invite a member as a friend, write to them,
// show their profile, expel them or set their position.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormGroupControl : public zrIFormBase {
public:
    zrFormGroupControl() : zrIFormBase(Common::ZR_FORM_GROUP_CONTROL) {}

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    using zrIFormBase::Set_Data;
    // Keeps the member (null for none) and fills the title, marks and buttons.
    void Set_Data(const plat::Json* j);
    const plat::Json& Get_Json() const { return _Json; }

private:
    // The confirmed expel and position change.
    void _CB_DelFriend();
    void _CB_Change();
    int32_t _Int(const char* key) const;
    void _On_Delete();
    void _On_Change();

    int32_t _iPos = 0;
    plat::Json _Json;
};
