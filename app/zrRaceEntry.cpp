/*
 * Puts a race file into the running game and takes the game out of a race again. Entering checks
 * the text and the managers before it changes anything, then fills the race manager and loads the
 * course last; both calls report a failure through why.
 */
#include "app/zrRaceEntry.h"

#include <memory>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrServerManager.h"
#include "platform/io/Json.h"
#include "race/zrMapManager.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "ui/zrSceneLoader.h"

bool zrEnter_Race(zrObjectManager& om, const std::string& text, bool bView, std::string& why,
                  int32_t iAhead) {
    std::string error;
    auto j = zrPayload::Parse(text, &error);
    if (!j || !j->is_object()) {
        why = "the race file does not parse" + (error.empty() ? std::string() : ": " + error);
        return false;
    }
    const auto info = j->find("info");
    const auto data = j->find("data");
    if (info == j->end() || !info->is_object() || data == j->end() || !data->is_object()) {
        why = "the race file lacks its info or data object";
        return false;
    }
    auto* race = om.Get_RaceManager();
    auto* loader = om.Get_SceneLoader();
    if (!race || !loader) {
        why = "no race manager or scene loader";
        return false;
    }
    // The start second is replaced before the header goes to Set_Info: at server second 1000 with
    // iAhead 10 it becomes 1010. A negative iAhead keeps the file's own.
    if (iAhead >= 0) {
        const auto* sv = om.Get_ServerManager();
        (*info)["se"] = int64_t(sv ? sv->Get_Second() : zrObjectManager::Get_Second()) + iAhead;
    }
    auto r = std::make_shared<zrRaceData>();
    r->Set_Info(&*info);
    const std::string runners = data->dump();
    r->Set_Data(&runners, "Race file");
    r->RaceInfo->bClServer = zrPayload::Bool(*j, "cl_server").value_or(false);
    race->Set_RaceData(r);
    race->Set_Viewer(bView);
    // Without a character manager the id 0 is looked up.
    auto* ch = om.Get_CharManager();
    race->Set_RaceLoc(r->Find_Index(ch ? ch->Get_CharID() : 0, true));
    loader->Load_Course(r->RaceInfo->iMapNo);
    return true;
}

bool zrLeave_Race(zrObjectManager& om, std::string& why) {
    auto* race = om.Get_RaceManager();
    auto* map = race ? race->Get_MapManager() : nullptr;
    // Mode 3 alone is not enough, since the exit is called through the map manager.
    if (om.Get_Mode() != 3 || !map) {
        why = "leave: no race is shown";
        return false;
    }
    map->Race_Exit();
    return true;
}
