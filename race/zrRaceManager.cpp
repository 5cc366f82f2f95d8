/*
 * Runs a race from the loaded course scene to its result. Create_Map builds the controller,
 * cameras and map manager from the race data, which must be set before; the update, input and
 * message calls are then passed on to these three, mostly in mode 3 only. The fixed step watches
 * for the end of the race and raises _bResult, and Release, after dropping the scene objects,
 * reads that flag to choose what to show and send. The race data and the path list outlive the
 * scene.
 */
#include "race/zrRaceManager.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/media/MaterialAsset.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrControlManager.h"
#include "race/zrMapManager.h"
#include "race/zrRaceResultPage.h"
#include "race/zrRaceTutorial.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrSceneLoader.h"
#include "ui/zrSoundManager.h"

namespace {

// Without a socket the message is dropped silently, so callers need no check of their own. A null
// str picks the overload without text.
void Send(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* str = nullptr) {
    auto* s = zrReach::Socket();
    if (!s) return;
    if (str)
        s->Send(usType, dwDa1, usData, *str);
    else
        s->Send(usType, dwDa1, usData);
}
bool NodeEnabled() {
    auto* set = zrReach::Setting();
    return set && set->iNodeEnable.load() == 1;
}
void Set_Active(const char* name, bool bActive) {
    if (auto n = zrObjectManager::Find<plat::Node>(name)) n->setActive(bActive);
}
// The JSON object of a payload; none (logged) when it does not parse.
std::optional<plat::Json> Parse(const std::string& StrJson, const char* stFunc) {
    // Text that parses to something other than an object, such as an array or a number, is refused
    // too, because the callers look up members by key.
    std::string error;
    auto j = zrPayload::Parse(StrJson, &error);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string(stFunc) + " parse error: " + (j ? "no object" : error));
        return std::nullopt;
    }
    return j;
}

}  // namespace

zrRaceManager::zrRaceManager() : _PathList(std::make_unique<zrPathList>()) {}
zrRaceManager::~zrRaceManager() = default;

bool zrRaceManager::Load_PathInfo() {
    auto list = std::make_unique<zrPathList>();
    const bool ok = list->Load_PathInfo();
    // The new list takes over even when loading failed, so the old catalogue is gone either way
    // and only the return value tells. A reference taken from Get_PathList before this call no
    // longer holds.
    _PathList = std::move(list);
    return ok;
}

std::optional<int32_t> zrRaceManager::Get_Distance(int32_t iMapNo, int32_t iWayNo) const {
    if (auto info = _PathList->Get_PathInfo(iMapNo, iWayNo)) return info->iTotalDistance;
    return std::nullopt;
}

void zrRaceManager::Set_RaceLoc(int32_t iLoc) {
    if (iLoc == -1) {
        zrObjectManager::Error_Log("Set_RaceLoc iLoc == -1");
        return;
    }
    _iRaceLoc = iLoc;
}

int32_t zrRaceManager::Get_MaxHorse() const {
    if (!_RaceData) {
        zrObjectManager::Error_Log("Get_MaxHorse RaceData == null");
        return zrRaceData::MAX;
    }
    // A missing header counts as 0 entries, which gives the full 12 runners without a log line.
    return zrRaceData::Runners(_RaceData->RaceInfo ? _RaceData->RaceInfo->iSignMax : 0);
}

zrIFormBase* zrRaceManager::Get_MapForm(int32_t iFormID) const {
    return _MapManager ? _MapManager->Get_Form(iFormID) : nullptr;
}

int32_t zrRaceManager::Get_RaceNo() const {
    return _RaceData ? _RaceData->Get_RaceNo() : 0;
}

// This and Is_ClientRace are both false without race data or a header, so neither can stand in for
// the negation of the other.
bool zrRaceManager::Is_ServerRace() const {
    return _RaceData && _RaceData->RaceInfo && !_RaceData->RaceInfo->bClServer;
}

bool zrRaceManager::Is_ClientRace() const {
    return _RaceData && _RaceData->RaceInfo && _RaceData->RaceInfo->bClServer;
}

void zrRaceManager::Set_Push(bool bPush) {
    if (zrFormSteps::Mode() != 3 || !Is_ServerRace() || !_ControlManager) return;
    if (auto* ai = _ControlManager->Get_AiManager()) ai->Set_Push(bPush);
}

// A race counts as on screen while the controller exists, so Create_Map calls this after making it
// and Release after dropping it; the second call thereby clears the record. _bReloginStart keeps
// the started state handed over, which Fixed_Update compares with the controller's to notice the
// start of a server race.
void zrRaceManager::_Set_ReloginRace() {
    auto* s = zrReach::Socket();
    if (!s) return;
    const bool bServer = _ControlManager && Is_ServerRace();
    _bReloginStart = bServer && _ControlManager->Get_Started();
    s->Set_ReloginRace(bServer, bServer && _bViewer, _bReloginStart, bServer ? Get_RaceNo() : 0);
}

void zrRaceManager::Create_Map() {
    auto* om = zrReach::OM();
    if (!_RaceData || !_RaceData->RaceInfo) {
        zrObjectManager::Error_Log("RaceData == null");
        // Nobody could leave an empty course scene: back to the interface, no result.
        if (auto* sl = om ? om->Get_SceneLoader() : nullptr) {
            if (om) om->Set_Mode(99);
            sl->Load_Interface(true);
        }
        return;
    }
    const zrRaceInfo& info = *_RaceData->RaceInfo;
    // Until the end check or Set_Result raises this flag, Release treats the scene as left early
    // and shows no result.
    _bResult = false;
    _ControlManager = std::make_unique<zrControlManager>();
    _ControlManager->Create();
    _CameraManager = std::make_unique<zrCameraManager>();
    // The layout is handed over first, so it is already in place when the camera manager's Create
    // runs.
    if (_PathList) _CameraManager->Set_Layout(_PathList->Get_PathInfo(info.iMapNo, info.iWayNo));
    _CameraManager->Create();
    _MapManager = std::make_unique<zrMapManager>();
    _MapManager->Create_Model(info.iMapNo);
    _MapManager->Create_Interface();
    // Comes after the models and forms are built, and before the viewer setup and the camera start
    // below.
    _ControlManager->Set_Position(true);
    if (_bViewer) _CameraManager->Init_Viewer();
    // The loading form is hidden only now, when the scene behind it has been built and positioned.
    if (auto* gui = zrReach::GUI())
        if (auto* f = gui->Get_Form(Common::ZR_FORM_LOADING))
            if (auto* n = f->Get_FormNode()) n->setActive(false);
    bool bSkip = false;
    // True when fewer than six seconds remain to the start or it has passed: with iStSec 1000,
    // second 994 gives false and 995 gives true. A race run by the device has no server start time
    // to miss, so bSkip stays false there.
    if (Is_ServerRace())
        if (auto* srv = zrReach::Server()) bSkip = srv->Get_Second() > info.iStSec - 6;
    if (_bViewer)
        _CameraManager->Start_Viewer(bSkip);
    else
        _CameraManager->Start_Race(bSkip);
    _Set_Weather();
    auto* s = zrReach::Socket();
    // The UDP link is opened only while the node setting is 1, the same test Release makes before
    // closing it. Without a character manager the id sent is 0.
    if (s && NodeEnabled()) {
        auto* ch = zrReach::Char();
        s->UDP_Connect(info.iRaceNo, ch ? ch->Get_CharID() : 0);
    }
    if (s) s->Reset_Count();
    // Must follow the creation of the controller; without one the record would be written as no
    // race.
    _Set_ReloginRace();
}

void zrRaceManager::_Set_Weather() {
    if (!_RaceData || !_RaceData->RaceInfo) return;
    // Any value but 0 means rain. Flare and rain objects are switched in both directions, so the
    // state saved in the scene does not matter; fine weather leaves the music alone.
    const bool bRain = _RaceData->RaceInfo->iWeather != 0;
    if (auto* e = plat::Engine::current())
        plat::setSkybox(*e, bRain ? "Skyboxes/Rainy1 Skybox" : "Skyboxes/Sunny1 Skybox");
    Set_Active("flare", !bRain);
    Set_Active("Rain1", bRain);
    Set_Active("Rain2", bRain);
    if (bRain)
        if (auto* snd = zrReach::Sound()) snd->Play_Music(5, false);
}

void zrRaceManager::Release() {
    // The managers go in the reverse order of their creation, the controller last. The relogin
    // record is written after that, since it depends on the controller being gone.
    _MapManager.reset();
    _CameraManager.reset();
    _ControlManager.reset();
    _Set_ReloginRace();
    if (_bResult) {
        // Cleared before anything is shown, so a second Release does not repeat the result.
        _bResult = false;
        auto* tu = zrReach::Face<zrRaceTutorial>();
        if (tu && tu->Get_Tutorial()) {
            auto* ch = zrReach::Char();
            if (auto* cd = ch ? ch->Get_PData() : nullptr) {
                // The finished tutorial race moves the state on by one, and the new value is what
                // gets tested: from 4 it becomes 5, and 5 is sent only if Get_Save(5) agrees. The
                // tutorial is shown again even without character data.
                cd->iTuState = int16_t(cd->iTuState + 1);
                if (tu->Get_Save(cd->iTuState)) Send(Common::ZRC_TUTORIAL_STATE, cd->iTuState, 0);
            }
            tu->Show_Tutorial();
        } else {
            auto* gui = zrReach::GUI();
            if (auto* f = gui ? zrGUIManager::First_Form<zrRaceResultPage>(gui->Get_FormList()) : nullptr) {
                // Set before Display, so the page already has the flag when it is shown.
                f->Set_CheckLevel(true);
                gui->Display(Common::ZR_FORM_MATCH_RESULT, true);
            }
            // Only a server race asks for its result here; a race run by the device sent its own
            // in _End_Check. Is_ServerRace has tested the race data and the header, so both can be
            // dereferenced below.
            if (Is_ServerRace()) {
                const bool bBet = _RaceData->RaceInfo->iType == Common::ZR_RACE_TYPE_BET;
                Send(bBet ? Common::ZRC_BET_RESULT : Common::ZRC_MATCH_RESULT, Get_RaceNo(), 0);
            }
        }
    }
    if (NodeEnabled())
        if (auto* s = zrReach::Socket()) s->UDP_Close();
    // Sent on each release, whether or not there was a result.
    Send(Common::ZRC_CHAR_ITEM, 0, 0);
}

void zrRaceManager::Update() {
    if (_MapManager) _MapManager->Update();
    if (_CameraManager) _CameraManager->Update();
    if (_ControlManager) _ControlManager->Update();
}

void zrRaceManager::Fixed_Update() {
    if (zrFormSteps::Mode() != 3) return;
    if (_MapManager) _MapManager->Fixed_Update();
    if (_CameraManager) _CameraManager->Fixed_Update();
    if (_ControlManager) _ControlManager->Fixed_Update();
    // Checked after the controller's step, so a start made in that step reaches the relogin record
    // at once.
    if (_ControlManager && _ControlManager->Get_Started() != _bReloginStart) _Set_ReloginRace();
    _End_Check();
}

void zrRaceManager::_End_Check() {
    if (!_ControlManager || !_ControlManager->Get_RaceExit() || !_RaceData) return;
    // Also taken when the header is missing. Cal_ClEnd comes before To_String, so anything it
    // writes to the race data is part of the text sent. A server race sends nothing at this point.
    if (!Is_ServerRace()) {
        _ControlManager->Cal_ClEnd();
        auto* tu = zrReach::Face<zrRaceTutorial>();
        const std::string text = _RaceData->To_String();
        Send(tu && tu->Get_Tutorial() ? Common::ZRC_TU_RACE_END : Common::ZRC_CL_RACE_END, Get_RaceNo(), 0,
             &text);
    }
    // Raised before the forms are told of the exit, so a Release that follows takes the result
    // branch.
    _bResult = true;
    if (_MapManager) _MapManager->Race_Exit();
}

void zrRaceManager::On_MouseUp(float fx, float fy) {
    if (zrFormSteps::Mode() == 3 && _MapManager) _MapManager->On_MouseUp(fx, fy);
}

bool zrRaceManager::On_MouseDown(float fx, float fy) {
    return zrFormSteps::Mode() == 3 && _MapManager && _MapManager->On_MouseDown(fx, fy);
}

void zrRaceManager::On_Acceleration(float x, float y) {
    // Tilting does nothing for a spectator, who has no horse to steer.
    if (zrFormSteps::Mode() == 3 && !_bViewer && _ControlManager) _ControlManager->On_Acceleration(x, y);
}

bool zrRaceManager::On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) {
    return _MapManager && _MapManager->On_ButtonClick(Button, iID, bSound);
}

bool zrRaceManager::On_Escape() {
    return _MapManager && _MapManager->On_Escape();
}

bool zrRaceManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    // These two messages are handled before the mode test because they only need the race data,
    // which exists outside the race scene. They count as consumed even when their content is
    // refused.
    if (usType == Common::ZRS_CL_RACE_DATA) {
        _Recv_ClRaceData(StrJson);
        return true;
    }
    if (usType == Common::ZRS_RACE_RESULT) {
        _Recv_Result(dwDa1, StrJson);
        return true;
    }
    if (zrFormSteps::Mode() != 3) return false;
    // The controller is asked first; the race forms see only the messages it does not take.
    if (_ControlManager && _ControlManager->On_RecvMsg(usType, dwDa1, usData, StrJson)) return true;
    return _MapManager && _MapManager->On_RecvMsg(usType, dwDa1, usData, StrJson);
}

bool zrRaceManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount,
                               const uint8_t* data, uint16_t usLength) {
    if (zrFormSteps::Mode() != 3 || !_ControlManager) return false;
    return _ControlManager->On_RecvMsg(usType, dwDa1, usData, usCount, data, usLength);
}

void zrRaceManager::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* StrJson) {
    (void)dwDa1;
    if (zrFormSteps::Mode() != 3) return;
    if (iTypeID == Common::ZRA_RF_RACE_START) {
        _Recv_Start();
        return;
    }
    if (_MapManager) _MapManager->On_Action(iTypeID, StrJson);
}

void zrRaceManager::_Recv_Start() {
    // The controller starts before the forms, so a form's Start finds the race already started.
    if (_ControlManager) _ControlManager->Start(0);
    if (_MapManager) _MapManager->Start();
    if (auto* snd = zrReach::Sound())
        for (int32_t i : {20, 10, 12}) snd->Play_Sound(i);
}

void zrRaceManager::_Recv_ClRaceData(const std::string* StrJson) {
    if (!StrJson) return zrObjectManager::Error_Log("StrJson == null");
    if (!_RaceData) return zrObjectManager::Error_Log("RaceData == null");
    auto j = Parse(*StrJson, "Recv_ClRaceData");
    if (!j) return;
    // Without the key the abilities held so far stay as they are.
    if (const plat::Json* a = zrPayload::Array(*j, "boid_ab")) _RaceData->Set_BoidAb(*a);
}

void zrRaceManager::_Recv_Result(int32_t iRaceNo, const std::string* StrJson) {
    if (!StrJson || !_RaceData) return;
    // A result for a race other than the one held is dropped, as it would overwrite slots of the
    // current race.
    if (iRaceNo != Get_RaceNo()) {
        zrObjectManager::Error_Log("Recv_Result race no error " + std::to_string(Get_RaceNo()) + " " +
                                   std::to_string(iRaceNo));
        return;
    }
    auto j = Parse(*StrJson, "Recv_Result");
    if (!j) return;
    // Read in 64 bits with -1 as fallback, so a missing key or a huge number fails the range test
    // below instead of wrapping into a valid slot: 4294967296 cut to 32 bits would be rank 0.
    // Accepted values are 0 to 11.
    const int64_t rank = zrPayload::Int64(*j, "rank").value_or(-1);
    const int64_t index = zrPayload::Int64(*j, "index").value_or(-1);
    const int32_t time = zrPayload::Int<int32_t>(*j, "time").value_or(0);
    if (rank < 0 || rank >= zrRaceData::MAX || index < 0 || index >= zrRaceData::MAX) {
        zrObjectManager::Error_Log("Recv_Result rank " + std::to_string(rank) + " index " +
                                   std::to_string(index) + " outside the slots");
        return;
    }
    // Both arrays are indexed by rank: rank 0 with index 4 stores 4 in ResLoc[0]. A repeated
    // message for the same rank overwrites the entry.
    _RaceData->ResLoc[size_t(rank)] = int16_t(index);
    _RaceData->ResTime[size_t(rank)] = time;
    // The arguments go in as index, then rank, the reverse of the order above. The form is
    // refreshed last, so it draws from the updated race data.
    if (_ControlManager) _ControlManager->On_Result(int32_t(index), int32_t(rank));
    if (_MapManager)
        if (auto* f = _MapManager->Get_Form(Common::ZR_FORM_RACE_RESULT)) f->Refresh();
}
