// The invitation page (form 6100): the own invitation code shown, copied and
// shared, another player's code entered (433/434), social-network friends
// invited (445/446, the reward 449), the social invitation count (447/448)
// and the reward tiers (431/432) with the code count (435/436). Holds on the
// reward icons open the item card (6111 the social invitation's item, 6112 + k
// tier k's). The page has rows for three tiers; the code input's character
// limit (the interface asset's) keeps a code within one message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormFriendClump : public zrIFormBase {
public:
    static constexpr int32_t TIERS = 3;

    zrFormFriendClump() : zrIFormBase(Common::ZR_FORM_FRIEND_CLUMP) {}

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_NumCode() const { return _iNumCode; }
    int32_t Get_NumClump() const { return _iNumClump; }
    bool Has_InvData() const { return _InvData.has_value(); }
    // The item number a hold on iFID shows, 0 for none.
    int32_t Hold_Item(int32_t iFID) const;

private:
    void _Set_Clump();
    void _Set_ClumpCount();
    void _Refresh_Inv();
    void _Recv_InvData(int32_t iNumCode, const std::string* StrJson);
    void _Recv_AddCode(int32_t iCode, int32_t iNumCode);
    void _On_Invitation();
    void _On_Share();

    int32_t _iNumClump = 0;              // social invitations counted by the server
    int32_t _iNumCode = 0;               // invitations made with the own code
    std::optional<plat::Json> _InvData;  // the tiers' payload; none until a 432 brings one
};
