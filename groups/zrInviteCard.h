// The steps the group and team invitation cards share: join or decline the
// letter, and the card data reply.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/CommonRefresh.h"
#include "groups/zrGroupSteps.h"

namespace zrInviteCard {

// The card's two letter buttons, both closing the card: iJoin sends usReply
// for iID (nothing without an id), iJoin + 1 raises code 10 so that the
// letter goes. False for any other button.
inline bool Reply(zrIFormBase& card, int32_t iFID, int32_t iJoin, uint16_t usReply, int32_t iID) {
    if (iFID == iJoin) {
        if (iID == 0) return true;
        card.Play(false, false, true);
        zrGroupSteps::Request(usReply, iID, 0);
        return true;
    }
    if (iFID == iJoin + 1) {
        card.Play(false, false, true);
        zrGroupSteps::Broadcast(Common::ZRA_RF_MAIL_NOTE_DELETE, 0);
        return true;
    }
    return false;
}

// The card's data reply (message usWant): the wait box closes, then a code
// shows its message and code 0 hands the text to fill. False for any other
// message.
template <class Fill>
bool On_Data(uint16_t usType, uint16_t usWant, int32_t dwDa1, const std::string* StrJson, Fill&& fill) {
    if (usType != usWant) return false;
    zrGroupSteps::Close_Wait();
    if (dwDa1 != 0)
        zrFormSteps::Show_MessageEx(0, dwDa1);
    else
        std::forward<Fill>(fill)(StrJson);
    return true;
}

}  // namespace zrInviteCard
