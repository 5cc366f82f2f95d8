#include "social/zrFormFriendSearch.h"

#include "core/zrObjectManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kInviteSent = 142;

}  // namespace

bool zrFormFriendSearch::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                    const std::string* StrJson) {
    (void)usData;
    if (usType == Common::ZRS_FRIEND_SEARCH) {
        _Recv_Search(dwDa1, StrJson);
        return true;
    }
    if (usType == Common::ZRS_FRIEND_INVITE_ID) {
        _Recv_FriendInvite(dwDa1);
        return true;
    }
    // A declined request: the candidate rows that would show it are not built yet.
    if (usType == Common::ZRS_FRIEND_INVITE_DELETE) return true;
    return false;
}

void zrFormFriendSearch::_Recv_Search(int32_t iCode, const std::string* StrJson) {
    auto* om = zrObjectManager::Get_Current();
    auto* mm = om ? om->Get_MessageManager() : nullptr;
    if (mm) mm->Close_Wait();
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) {
        gui->On_Action(Common::ZRA_RF_CHAR_INFO, 0, StrJson);
        Play(true, Common::ZR_FORM_CHAR_INFO, false, true);
    }
}

void zrFormFriendSearch::_Recv_FriendInvite(int32_t iCode) {
    auto* om = zrObjectManager::Get_Current();
    auto* mm = om ? om->Get_MessageManager() : nullptr;
    if (mm) mm->Close_Wait();
    if (auto* card = Find_FormByMode(Common::ZR_FORM_CHAR_INFO); card && card->Get_Active())
        card->Play(false, false, true);
    if (!mm) return;
    if (iCode != 0)
        mm->Show_Message(0, iCode, false);
    else
        mm->Show_MessageEx(0, kInviteSent);
}
