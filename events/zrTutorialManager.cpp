#include "events/zrTutorialManager.h"

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"

void zrTutorialManager::Load_Tutorial() {
    auto* om = zrObjectManager::Get_Current();
    zrFileManager* fm = om ? om->Get_FileManager() : nullptr;
    auto table = fm ? fm->Load_Table("zrTutorial.bytes") : std::nullopt;
    if (!table) {
        zrObjectManager::Error_Log("Load zrTutorial.bytes error");
        return;
    }
    _Table = std::move(*table);
}
