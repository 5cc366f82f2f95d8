#include "race/zrMapManager.h"

#include "competitions/zrSMatchManager.h"
#include "core/Common.h"
#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "race/zrRaceManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrSceneLoader.h"

zrMapManager::~zrMapManager() = default;

void zrMapManager::Create_Model(int32_t iMapNo) {
    (void)iMapNo;
}

void zrMapManager::Create_Interface() {}

void zrMapManager::Update() {
    for (auto* f : _FormList) f->Update();
}

void zrMapManager::Fixed_Update() {
    for (auto* f : _FormList) f->Fixed_Update();
}

void zrMapManager::On_MouseUp(float fx, float fy) {
    for (auto* f : _FormList) f->On_MouseUp(fx, fy);
}

bool zrMapManager::On_MouseDown(float fx, float fy) {
    for (auto* f : _FormList)
        if (f->On_MouseDown(fx, fy)) return true;
    return false;
}

bool zrMapManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    for (auto* f : _FormList)
        if (f->On_RecvMsg(usType, dwDa1, usData, StrJson)) return true;
    return false;
}

bool zrMapManager::On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) {
    for (auto* f : _FormList)
        if (f->On_ButtonClick(Button, iID, bSound)) return true;
    return false;
}

bool zrMapManager::On_Escape() {
    for (auto* f : _FormList)
        if (f->On_Escape()) return true;
    return false;
}

void zrMapManager::On_Action(int32_t iTypeID, const std::string* StrJson) {
    for (auto* f : _FormList) f->On_Action(iTypeID, 0, StrJson);
}

void zrMapManager::Start() {
    _bStart = true;
}

zrIFormBase* zrMapManager::Add_Form(std::unique_ptr<zrIFormBase> Form) {
    if (!Form) return nullptr;
    _FormList.push_back(Form.get());
    _Owned.push_back(std::move(Form));
    return _FormList.back();
}

zrIFormBase* zrMapManager::Get_Form(int32_t iFormID) const {
    for (auto* f : _FormList)
        if (f->Get_FormID() == iFormID) return f;
    return nullptr;
}

void zrMapManager::Race_Exit() {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    om->Set_Mode(99);
    if (auto* s = om->Get_SocketManager()) s->Send(Common::ZRC_RACE_LEAVE, 0, 0);
    auto* race = om->Get_RaceManager();
    if (auto* sm = om->Get_SMatchManager(); sm && race && race->Get_RaceData())
        sm->_RaceResult = *race->Get_RaceData();
    if (auto* sl = om->Get_SceneLoader()) sl->Load_Interface(true);
}
