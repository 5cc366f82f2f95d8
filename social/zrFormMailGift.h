// The mail gift page (form 7500): 99 rows made once per interface load from the
// hidden template WI_07501P, filled from the mail manager's gift list on code 8;
// claims of one gift (460, or 464 with a horse's name) or all (462); result
// mails opening their race or bet result (526/662/888 -> 527/663/889); the sort
// order popup PL_07599, kept in the profile. A claimed gift's row contents
// shift up; the rows keep gift ids and look records up when they act.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "social/zrMailObject.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiPopupList;
}

class zrFormMailGift : public zrIFormBase {
public:
    static constexpr int32_t kMaxObj = 99;

    zrFormMailGift() : zrIFormBase(Common::ZR_FORM_MAIL_GIFT) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Invisible() override;
    void Refresh() override { _Refresh_Date(); }
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // An item was claimed while the page shows: its closing asks the inventory again.
    void Set_RecvItem(bool b) { _bRecvItem = b; }
    bool Get_RecvItem() const { return _bRecvItem; }
    const std::vector<zrMailObject>& Get_GiftList() const { return _GiftList; }
    int32_t Get_GiftID() const { return _iGiftID; }

    // ---- public for tests ----
    void _On_Receive(plat::UiButton* Button);
    void _On_Detail(plat::Node* Row);
    void _On_GiftAll();
    void _CB_NameEnter(const std::string& name);

private:
    void _On_SortChange();
    void _Recv_GiftList();
    void _Recv_Gift(int32_t iCode, const std::string* StrJson);
    void _Recv_GiftAll(int32_t iCode, const std::string* StrJson);
    void _Recv_GiftHorseRecv(int32_t iCode);
    void _Recv_RaceResult(int32_t iCode, bool bClServer, const std::string* StrJson);
    void _Recv_BetMail(int32_t iCode, const std::string* StrJson);
    void _CB_Receive();
    void _Del_Gift();
    void _Del_GiftList();
    void _Reset_Scroll();
    void _Refresh_Date();
    int32_t _Find_Row(const plat::Node* Obj) const;

    bool _bRecvItem = false;
    int32_t _iGiftID = 0;
    std::vector<zrMailObject> _GiftList;
    plat::Handle<plat::UiPopupList> _PL7599;
    plat::Handle<plat::Node> _WI7501P;
};
