#include "groups/zrGroupManager.h"

#include "core/Common.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "ui/zrMessageManager.h"

void zrGroupManager::Load_Group() {
    auto* om = zrObjectManager::Get_Current();
    zrFileManager* fm = om ? om->Get_FileManager() : nullptr;
    auto table = fm ? fm->Load_Table("zrGroupInfo.bytes") : std::nullopt;
    if (!table) {
        zrObjectManager::Error_Log("Load zrGroupInfo.bytes error");
        return;
    }
    for (auto& row : *table)
        if (row.is_object()) _GroupList.push_back(std::move(row));
}

bool zrGroupManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != Common::ZRS_GROUP_INVITE) return false;
    auto* om = zrObjectManager::Get_Current();
    if (auto* m = om ? om->Get_MessageManager() : nullptr) {
        m->Close_Wait();
        m->Show_Message(0, dwDa1 != 0 ? dwDa1 : 342, false);
    }
    return true;
}
