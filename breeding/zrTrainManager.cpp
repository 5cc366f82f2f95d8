#include "breeding/zrTrainManager.h"

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"

void zrTrainManager::Load_Train() {
    auto* om = zrObjectManager::Get_Current();
    zrFileManager* fm = om ? om->Get_FileManager() : nullptr;
    auto table = fm ? fm->Load_Table("zrTrainInfo.bytes") : std::nullopt;
    if (!table) {
        zrObjectManager::Error_Log("Load_Train error");
        return;
    }
    for (auto& row : *table)
        if (row.is_object()) _TrainList.push_back(std::move(row));
}
