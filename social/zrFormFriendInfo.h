// Another player's profile (form 13900), filled by refresh code 52 with the
// answer to 424: the friend view (0) or the group-application view (1), the
// face, the record counts and the last three races.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormFriendInfo : public zrIFormBase {
public:
    static constexpr int32_t MAX_RACES = 3;

    zrFormFriendInfo() : zrIFormBase(Common::ZR_FORM_FRIEND_INFO) {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    // "MM/dd" of a date and time text ("yyyy-MM-dd[ HH:mm[:ss]]", "/" or "-"
    // between the date's parts, or "T" before the time); "" when it does not read.
    static std::string Month_Day(const std::string& stDate);

private:
    void _Recv_FriendInfo(int32_t iMode, const std::string* StrJson);
    void _Clear_History();
    void _Refresh_List(const plat::Json* Ar);
};
