// The invitation page (form 6100). For now: the reward tiers of the last 432
// and the holds on the reward icons, which open the item card of the reward
// (6111 the social invitation's item, 6112 + k tier k's).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Common.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormFriendClump : public zrIFormBase {
public:
    zrFormFriendClump() : zrIFormBase(Common::ZR_FORM_FRIEND_CLUMP) {}

    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_NumCode() const { return _iNumCode; }
    // The item number a hold on iFID shows, 0 for none.
    int32_t Hold_Item(int32_t iFID) const;

private:
    int32_t _iNumCode = 0;
    std::optional<plat::Json> _InvData;  // the tiers' payload; none until a 432 brings one
};
