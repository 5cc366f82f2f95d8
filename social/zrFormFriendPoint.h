// The friend points question (form 5900), shown before the first give of a
// run: the question names the friend (refresh code 5), the rules come from the
// settings, and confirming raises refresh code 6 for the friend list.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormFriendPoint : public zrIFormBase {
public:
    zrFormFriendPoint() : zrIFormBase(Common::ZR_FORM_FRIEND_POINT) {}

    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;
};
