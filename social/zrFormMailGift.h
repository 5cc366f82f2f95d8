// The mail gift page (form 7500). For now it takes what the rest of the client
// relies on: the race and bet results a result mail asks for (527, 663, 889),
// which become the result to show and open its form, and the inventory asked
// again when the page closes after items were claimed.
#pragma once

#include <cstdint>
#include <string>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMailGift : public zrIFormBase {
public:
    zrFormMailGift() : zrIFormBase(Common::ZR_FORM_MAIL_GIFT) {}

    void On_Invisible() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // An item was claimed while the page shows: its closing asks the inventory again.
    void Set_RecvItem(bool b) { _bRecvItem = b; }
    bool Get_RecvItem() const { return _bRecvItem; }

private:
    void _Recv_RaceResult(int32_t iCode, bool bClServer, const std::string* StrJson);
    void _Recv_BetMail(int32_t iCode, const std::string* StrJson);

    bool _bRecvItem = false;
};
