#include "stable/zrCreateManager.h"

#include "core/Common.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "race/zrRaceManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrLevelManager.h"
#include "stable/zrTitleManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

// The scene loader's interface load, where the loader has one.
template <class L>
bool Load_Scene(L* loader) {
    if constexpr (requires { loader->Load_Interface(false); }) {
        loader->Load_Interface(false);
        return true;
    } else {
        (void)loader;
        return false;
    }
}

}  // namespace

int32_t zrCreateManager::Get_MainMode() {
    auto* m = zrMain::Get_Instance();
    return m ? m->Get_MainMode() : 0;
}

bool zrCreateManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)StrJson, (void)usData;
    if (usType != Common::ZRS_CHAR_CREATE_STATE) return false;
    auto* om = zrObjectManager::Get_Current();
    if (!om) return true;
    om->Set_Mode(1);
    _iCrState = dwDa1;
    if (dwDa1 != 3) {
        // Name, silks and first horse come with the creation screens.
        zrObjectManager::Log("Create state " + std::to_string(dwDa1) + " is not available yet");
        return true;
    }
    _Enter_Interface();
    return true;
}

void zrCreateManager::_Enter_Interface() {
    auto* om = zrObjectManager::Get_Current();
    om->Set_First(true);
    if (auto* msg = om->Get_MessageManager()) msg->Load_Message(false);
    if (auto* race = om->Get_RaceManager()) race->Load_PathInfo();
    if (auto* item = om->Get_ItemManager()) item->Load_Item();
    if (auto* jockey = om->Get_JockeyManager()) jockey->Load_Jockey();
    if (auto* level = om->Get_LevelManager()) level->Load_Level();
    if (auto* title = om->Get_TitleManager()) title->Load_Title();
    const int32_t mainMode = Get_MainMode();
    if (mainMode != 0) {
        Open_Interface();
        return;
    }
    if (auto* cb = om->Get_CBManager())
        cb->Add_CallBack(INTERFACE_DELAY_MS, [this] { Load_Interface(); });
    else
        Load_Interface();
}

void zrCreateManager::Open_Interface() {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    om->Set_Mode(2);
    om->ReLoad();
    if (auto* gui = om->Get_GUIManager()) {
        for (int32_t id : {Common::ZR_FORM_MENU, Common::ZR_FORM_MAIN_TOP, Common::ZR_FORM_MAIN_MAP})
            if (auto* f = gui->Get_Form(id)) f->Play(true, false, true);
    }
    om->Set_First(false);
}

void zrCreateManager::Load_Interface() {
    auto* om = zrObjectManager::Get_Current();
    if (auto* e = plat::Engine::current()) {
        for (const char* name : {"jockey_create", "horse_create"})
            if (auto* n = e->find<plat::Node>(name)) e->destroy(n);
    }
    if (!om) return;
    if (!Load_Scene(om->Get_SceneLoader())) Open_Interface();
}
