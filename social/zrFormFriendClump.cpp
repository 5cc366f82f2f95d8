#include "social/zrFormFriendClump.h"

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrSetting.h"
#include "ui/zrGUIManager.h"

int32_t zrFormFriendClump::Hold_Item(int32_t iFID) const {
    if (iFID == 6111) {
        auto* om = zrObjectManager::Get_Current();
        const zrSetting* st = om ? om->Get_Setting() : nullptr;
        return st ? st->iClItem : 0;
    }
    if (iFID < 6112 || iFID > 6114 || !_InvData) return 0;
    const plat::Json* inv = zrPayload::Array(*_InvData, "inv");
    const size_t k = size_t(iFID - 6112);
    if (!inv || k >= inv->size() || !(*inv)[k].is_object()) return 0;
    return zrPayload::Int<int32_t>((*inv)[k], "item_no").value_or(0);
}

bool zrFormFriendClump::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    (void)Button;
    if (iFID < 6111 || iFID > 6114) return false;
    const int32_t no = Hold_Item(iFID);
    if (iFID != 6111 && no == 0) return true;  // no such tier
    auto* om = zrObjectManager::Get_Current();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->On_Action(Common::ZRA_RF_ITEM_SET, no, nullptr);
    Play(true, Common::ZR_FORM_ITEM_SET, false, true);
    return true;
}

bool zrFormFriendClump::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)dwDa1;
    if (usType != Common::ZRS_INVITE_DATA) return false;
    _iNumCode = usData;
    if (!StrJson || StrJson->empty()) return true;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv invite data error: " + (j ? std::string("not an object") : why));
        return true;
    }
    _InvData = std::move(*j);
    return true;
}
