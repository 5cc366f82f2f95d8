/*
 * Holds the group records the server sends and handles the replies that change them. On_RecvMsg
 * sorts messages by type; the handlers store or patch _GroupInfo and _GroupList and then raise a
 * refresh action on the GUI manager. Error codes go to the message box and leave the records
 * alone. The level table is separate: Load_Group fills it from a file, and Get_GroupData and
 * Get_MaxLevel read it.
 */
#include "groups/zrGroupManager.h"

#include <algorithm>
#include <cstdio>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "groups/zrFormGroupIcon.h"
#include "platform/ui/UiSprite.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kInviteSent = 342;

}  // namespace

void zrGroupManager::ReLoad() {
    _GroupIcon = zrObjectManager::Find<plat::UiAtlas>(LOGO_ATLAS);
}

void zrGroupManager::Load_Group() {
    // Cleared before the load, so a failure leaves an empty table. Pointers handed out by
    // Get_GroupData are no longer valid after this.
    _DataList.clear();
    zrFileManager* fm = zrReach::File();
    auto table = fm ? fm->Load_Table("zrGroupInfo.bytes", true) : std::nullopt;
    if (!table) {
        zrObjectManager::Error_Log("Load zrGroupInfo.bytes error");
        return;
    }
    for (const plat::Json& row : *table) {
        zrGroupData d;
        d.Set_Data(&row);
        _DataList.push_back(d);
    }
}

const zrGroupData* zrGroupManager::Get_GroupData(int32_t iLevel) const {
    // A table row that is not an object is stored with level 0, so 0 must not match a row.
    if (iLevel == 0) return nullptr;
    for (const auto& d : _DataList)
        if (d.iLevel == iLevel) return &d;
    return nullptr;
}

int32_t zrGroupManager::Get_MaxLevel() const {
    int32_t m = 0;
    // The first row seeds the maximum, so a table with only negative levels would not give 0.
    for (size_t i = 0; i < _DataList.size(); ++i)
        m = i == 0 ? _DataList[i].iLevel : std::max(m, _DataList[i].iLevel);
    return m;
}

int32_t zrGroupManager::Get_Level() const {
    if (!_GroupInfo) return 1;
    return zrPayload::Int<int32_t>(*_GroupInfo, "level").value_or(0);
}

int32_t zrGroupManager::Get_ItemBonus() const {
    if (!_GroupInfo) return 0;
    return zrPayload::Int<int32_t>(*_GroupInfo, "item_bo").value_or(0);
}

std::string zrGroupManager::Logo_Name(int32_t iIcon) {
    // Room for the prefix, the longest 32-bit number with its sign (11 characters) and the closing
    // zero.
    char buf[24];
    std::snprintf(buf, sizeof buf, "logo_%04d", iIcon);
    return buf;
}

void zrGroupManager::Set_Logo(plat::UiSprite* s, int32_t iIcon) {
    if (!s) return;
    s->atlas = LOGO_ATLAS;
    if (iIcon < 1 || iIcon > MAX_LOGO) {
        // Clearing the name keeps a bad number from leaving the previous logo on the sprite.
        s->sprite.clear();
        zrObjectManager::Error_Log("Set_Logo icon=" + std::to_string(iIcon) + " error");
        return;
    }
    s->sprite = Logo_Name(iIcon);
}

bool zrGroupManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case Common::ZRS_GROUP_INFO:
            _Recv_GroupInfo(StrJson);
            return true;
        case Common::ZRS_GROUP_ICON:
            _Recv_GroupIcon(dwDa1);
            return true;
        case Common::ZRS_GROUP_LIST:
            _Recv_GroupList(StrJson);
            return true;
        case Common::ZRS_GROUP_INVITE:
            if (auto* m = zrReach::Message()) {
                m->Close_Wait();
                // Code 0 shows message 342; any other code is itself the message number.
                m->Show_Message(0, dwDa1 != 0 ? dwDa1 : kInviteSent, false);
            }
            return true;
        case Common::ZRS_GROUP_LEVEL_UP:
            _Recv_LevelUp(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

void zrGroupManager::_Recv_GroupInfo(const std::string* StrJson) {
    if (!StrJson || StrJson->empty()) return;
    auto j = zrPayload::Object(*StrJson, "Recv_GroupInfo");
    if (!j) return;  // the old record, its sum_bo included, stays
    // Read before the record is replaced, to carry the total over: with 500 held and no sum_bo in
    // the reply, the new record gets 500. Without an earlier record it gets 0.
    const int64_t sum = _GroupInfo ? zrPayload::Int64(*_GroupInfo, "sum_bo").value_or(0) : 0;
    if (!j->contains("sum_bo")) (*j)["sum_bo"] = sum;
    _GroupInfo = std::move(j);
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_GROUP_INFO, 0, nullptr);
}

void zrGroupManager::_Recv_GroupIcon(int32_t iCode) {
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    if (iCode != 0) {
        if (m) m->Show_MessageEx(0, iCode);
        return;
    }
    auto* gui = zrReach::GUI();
    auto* picker = gui ? gui->Get_Form<zrFormGroupIcon>() : nullptr;
    if (!picker) return;
    // The handler gets only a result code, so the chosen number is read back from the picker form.
    // Without that form neither the refresh nor the record change happens.
    const int32_t icon = picker->Get_Icon();
    // Goes out before the record is patched, so the new number travels as the argument.
    gui->On_Action(Common::ZRA_RF_GROUP_ICON, icon, nullptr);
    if (_GroupInfo) (*_GroupInfo)["icon"] = icon;
}

void zrGroupManager::_Recv_GroupList(const std::string* StrJson) {
    if (!StrJson || StrJson->empty()) return;
    auto j = zrPayload::Object(*StrJson, "Recv_GroupList");
    if (!j) return;
    const plat::Json* a = zrPayload::Array(*j, "group_list");
    // A reply without the array clears the list, whereas text that does not parse returned above
    // and keeps it.
    _GroupList = a ? std::optional<plat::Json>(*a) : std::nullopt;
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_GROUP_LIST, 0, nullptr);
}

void zrGroupManager::_Recv_LevelUp(int32_t iCode, const std::string* StrJson) {
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    if (iCode != 0) {
        if (m) m->Show_MessageEx(0, iCode);
        return;
    }
    if (StrJson && !StrJson->empty()) {
        // A text that does not parse leaves the record; the refresh still follows.
        auto j = zrPayload::Object(*StrJson, "Recv_GroupLevelUp");
        // Only these three keys change, and one missing from the reply is written as 0. Without a
        // held record nothing is stored.
        if (j && _GroupInfo)
            for (const char* key : {"level", "lv_bo", "max_m"})
                (*_GroupInfo)[key] = zrPayload::Int<int32_t>(*j, key).value_or(0);
    }
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_GROUP_INFO, 0, nullptr);
}
