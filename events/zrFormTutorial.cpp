/*
 * Leads the player through a script of numbered steps; the current number lives in the player
 * data, and the tutorial manager lists the background form, message, panel and action of each
 * step. A button press first does that button's own work, often by calling another form's click
 * handler, and then Set_Next runs the step's action, moves the number on and redraws. The race
 * step differs: it moves the number on at once, sends a request and leaves the rest to the answer.
 * That answer either loads the course or, through _Race_Rollback, puts the step and its widgets
 * back.
 */
#include "events/zrFormTutorial.h"

#include <algorithm>

#include "breeding/zrFormMarketMenu.h"
#include "breeding/zrTrainManager.h"
#include "competitions/zrCMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "events/zrTutorialManager.h"
#include "events/zrTutorialState.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiScrollView.h"
#include "race/zrRaceData.h"
#include "race/zrRaceInfo.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace C = Common;

namespace {
constexpr int32_t kMsgWait = 103;
constexpr int32_t kMsgBadRace = 200;
constexpr int32_t kSoundPoint = 19;
// The two ranges differ: buttons run to 21031, but the widgets hidden together end at 21029.
constexpr int32_t kFirstWidget = 21001, kLastWidget = 21029;
constexpr int32_t kFirstButton = 21001, kLastButton = 21031;

zrIFormBase* Form(int32_t id) {
    return zrReach::GUI() ? zrReach::GUI()->Get_Form(id) : nullptr;
}
using zrTutorialState::State;

// Moves the tutorial state to s and reports it when its row is marked.
void Set_State(int32_t s) {
    if (auto* cd = zrTutorialState::Player()) cd->iTuState = int16_t(s);
    if (auto* tu = zrReach::Tutorial(); tu && tu->Get_Save(s)) zrFormSteps::Send(C::ZRC_TUTORIAL_STATE, s, 0);
}

// The main-map widget an action marks (actions 1, 12 and 13), else 0.
int32_t Marker_Of(int32_t iAction) {
    return iAction == 1 ? 1614 : iAction == 12 ? 1624 : iAction == 13 ? 1625 : 0;
}

plat::UiButton* Button_Of(plat::Node* n) {
    return n ? n->getComponent<plat::UiButton>() : nullptr;
}

// Hands a click to another form's handler as a tap on Node would; a node
// without a button component is skipped silently.
void Hand_Over(int32_t iFormID, plat::Node* n, int32_t id) {
    auto* f = Form(iFormID);
    auto* b = Button_Of(n);
    if (!f || !b) return;
    // The target's wish about the click sound ends in this local and does not reach the caller.
    bool bSound = false;
    f->On_ButtonClick(b, id, bSound);
}

// A click with no button.
void Hand_Id(int32_t iFormID, int32_t id) {
    // Fits only ids whose handler works without the button, since it receives null.
    if (auto* f = Form(iFormID)) {
        bool bSound = false;
        f->On_ButtonClick(nullptr, id, bSound);
    }
}

// The node Name under the panel of form iFormID, or null (logged).
plat::Node* Find_Under(int32_t iFormID, const std::string& Name) {
    auto* f = Form(iFormID);
    plat::Node* n =
        f ? zrObjectManager::FindEx(Name, plat::Handle<plat::Node>(f->Get_FormNode())).get() : nullptr;
    if (!n) zrObjectManager::Error_Log("Find " + Name + " == null");
    return n;
}

plat::Node* Find_Anywhere(const std::string& Name) {
    plat::Node* n = zrObjectManager::Find<plat::Node>(Name).get();
    if (!n) zrObjectManager::Error_Log("Find " + Name + " == null");
    return n;
}

void Map_Widget(int32_t id, bool bShow) {
    if (auto* m = Form(C::ZR_FORM_MAIN_MAP)) m->Set_Active("widget", id, bShow);
}

void Stable_Horse() {
    Hand_Over(C::ZR_FORM_STALL_MENU, Find_Under(C::ZR_FORM_STALL_MENU, "WI_08002"), 8002);
}
}  // namespace

void zrFormTutorial::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    plat::Node* p = Get_FormNode();
    if (!p) return;
    const char* pick = "b";  // the gelding switch is always on in this build
    // WI_21004b and WI_21021b take over the names without the suffix, so a search for the plain
    // name can find them; one that is absent is skipped.
    for (const char* base : {"WI_21004", "WI_21021"})
        if (plat::Node* n = Find_Object(p, std::string(base) + pick)) n->setName(base);
}

void zrFormTutorial::On_Visible() {
    zrIFormBase::On_Visible();
    // Everything is hidden first because _Show_Tutorial switches on just what the current step
    // names and would leave widgets of an earlier step standing.
    _Hide_Widgets();
    _Show_Tutorial();
}

void zrFormTutorial::_Hide_Widgets() {
    if (!Get_FormNode()) return;
    for (int32_t id = kFirstWidget; id <= kLastWidget; ++id) Set_Active("widget", id, false);
}

void zrFormTutorial::_Show_Tutorial() {
    auto* tu = zrReach::Tutorial();
    if (!tu) return;
    const int32_t k = State();
    Set_Field(21001, tu->Get_String(k));
    // Step 0 stops after its message, since the background and panel steps compare with step k -
    // 1, which would be -1 here.
    if (k == 0) {
        _Set_TuMsg(k);
        return;
    }
    _Set_BGForm(k);
    _Set_TuMsg(k);
    _Set_Panel(k);
    // A step with no background, panel, message or action marks the end of the script, so the form
    // is hidden and the tutorial switched off.
    if (!tu->Get_BGNo(k) && !tu->Get_PanelNo(k) && !tu->Get_MsgNo(k) && !tu->Get_Action(k)) {
        zrObjectManager::Log("End tutorial");
        if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_TUTORIAL, false);
        tu->Set_Tutorial(false);
    }
}

void zrFormTutorial::_Set_BGForm(int32_t k) {
    auto* tu = zrReach::Tutorial();
    const int32_t p = tu->Get_BGNo(k - 1), c = tu->Get_BGNo(k);
    // A 0 on either side means that step names no form, and the screen stays as it is; forms are
    // swapped only between two different named ones.
    if (p == c || p == 0 || c == 0) return;
    if (c == C::ZR_FORM_LUCKY_DRAW) zrFormMarketMenu::Load_LuckyDraw();
    if (auto* gui = zrReach::GUI()) {
        gui->Display(p, false);
        gui->Display(c, true);
    }
}

// A step with its own message shows it without hiding the one before; a step without a message is
// what takes the latest one down.
void zrFormTutorial::_Set_TuMsg(int32_t k) {
    const int32_t t = zrReach::Tutorial()->Get_MsgNo(k);
    if (t != 0)
        Set_Active("widget", t, true);
    else
        Set_Active("widget", _Get_PrevMsg(k), false);
}

// Walks back from step k to the nearest step with a message number from 1 to 29,999. If step 3
// names 21002 and steps 4 and 5 name none, step 5 gives 21002. With nothing found the answer is
// 21001.
int32_t zrFormTutorial::_Get_PrevMsg(int32_t k) const {
    auto* tu = zrReach::Tutorial();
    if (!tu || k < 1) return 21001;
    for (int32_t s = k; s >= 0; --s)
        if (const int32_t t = tu->Get_MsgNo(s); t >= 1 && t < 30000) return t;
    return 21001;
}

void zrFormTutorial::_Set_Panel(int32_t k) {
    auto* tu = zrReach::Tutorial();
    const int32_t p = tu->Get_PanelNo(k - 1), c = tu->Get_PanelNo(k);
    // The same panel on both steps is left alone, so it stays up across them; otherwise the old
    // one goes off before the new one comes on.
    if (p == c) return;
    if (p != 0) Set_Active("widget", p, false);
    if (c != 0) Set_Active("widget", c, true);
}

// True means the tap counts. The timer restarts on accepted taps alone, so fast tapping is ignored
// but does not lengthen the pause.
bool zrFormTutorial::_Check_TickSkip() {
    const int64_t now = zrReach::OM() ? zrReach::OM()->Get_TickCount() : 0;
    if (now - _iTick < kTapSkipMs) return false;
    _iTick = now;
    return true;
}

bool zrFormTutorial::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID < kFirstButton || iFID > kLastButton) return false;
    switch (iFID) {
        // These ids are reported as not handled, and the step does not move on.
        case 21003:
        case 21010:
        case 21011:
        case 21019:
        case 21025:
        case 21028:
            return false;
        case 21005:
            // A tap that comes too soon is swallowed: it returns true but neither hides the marker
            // nor advances the step.
            if (!_Check_TickSkip()) return true;
            Map_Widget(1614, false);
            break;
        case 21007:
            Hand_Over(C::ZR_FORM_HORSE_SELECT, Find_Under(C::ZR_FORM_HORSE_SELECT, "BU_02402"), 2402);
            break;
        case 21012:
            Stable_Horse();
            break;
        case 21013:
        case 21014:
        case 21015: {
            auto* tm = zrReach::Train();
            plat::Node* n = nullptr;
            // The train manager holds the three nodes; 21013 to 21015 stand for TuTrain1 to
            // TuTrain3, which is why the log subtracts 21012.
            if (tm) n = (iFID == 21013 ? tm->TuTrain1 : iFID == 21014 ? tm->TuTrain2 : tm->TuTrain3).get();
            if (!n)
                zrObjectManager::Error_Log("TuTrain" + std::to_string(iFID - 21012) + " == null");
            else
                Hand_Over(C::ZR_FORM_TRAIN_SELECT, n, 9113);
            break;
        }
        case 21016:
            // The first horse is selected and its iTrain set to 0 before button 9101 is handed on,
            // so that handler already finds both in place.
            if (auto* hm = zrReach::RHorse(); hm && hm->Get_NumHorse() > 0) {
                zrHorse* h = hm->Get_Horse(0);
                if (zrHorseData* hd = h ? h->Get_HorseData() : nullptr) hd->iTrain = 0;
                if (h) hm->Set_SelID(h->Get_ID());
            }
            Hand_Id(C::ZR_FORM_TRAIN_SELECT, 9101);
            break;
        case 21018:
            Hand_Id(C::ZR_FORM_MAIN_TOP, 301);
            break;
        case 21020:
            // The mail tab closes only when the gift button was found and its click handed over.
            if (plat::Node* n = Find_Anywhere("BU_07502")) {
                Hand_Over(C::ZR_FORM_MAIL_GIFT, n, 7502);
                if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_MAIL_TAB, false);
            }
            break;
        case 21022:
            Hand_Over(C::ZR_FORM_ITEM_EQ, Find_Anywhere("BU_08913"), 8913);
            break;
        case 21023:
            Hand_Id(C::ZR_FORM_ITEM_EQ, 8901);
            if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_HORSE_EQ, 0, nullptr);
            break;
        case 21024: {
            auto* f = Form(C::ZR_FORM_LUCKY_DRAW);
            if (!f || !f->Get_FormNode()) {
                zrObjectManager::Error_Log("IT_03600 Panel error");
                break;
            }
            Hand_Over(C::ZR_FORM_LUCKY_DRAW, Find_Under(C::ZR_FORM_LUCKY_DRAW, "BU_03603"), 3603);
            break;
        }
        case 21026:
            Map_Widget(1624, false);
            break;
        case 21027:
            Map_Widget(1625, false);
            break;
        case 21029:
            if (auto* f = Form(C::ZR_FORM_TRAIN_RESULT)) Play(false, f, true);
            _Set_MapPos();
            break;
        // The remaining ids have no work of their own; they just advance the step, at the limited
        // tap rate.
        default:
            if (!_Check_TickSkip()) return true;
            break;
    }
    // Reached also when a target form or node was missing, so the script goes on after the log
    // entry.
    Set_Next();
    return true;
}

// The action belongs to the step being left: it is read for k, and the number moves to k + 1
// afterwards.
void zrFormTutorial::Set_Next() {
    auto* tu = zrReach::Tutorial();
    if (!tu) return;
    const int32_t k = State();
    const int32_t a = tu->Get_Action(k);
    switch (a) {
        case 1:
        case 12:
        case 13:
            _Map_Marker(Marker_Of(a));
            break;
        case 2:
            // Set directly and not through Set_State, so nothing is reported to the server yet.
            // Leaving step 12 gives iTuState 13 and _iRaceState 12, the pair _Race_Rollback
            // compares.
            if (auto* cd = zrTutorialState::Player()) cd->iTuState = int16_t(k + 1);
            _iRaceState = k;
            if (!_Load_Race()) {
                zrObjectManager::Error_Log("Load_Race no challenge race or race horse");
                _Race_Rollback();
            }
            // Returns without redrawing, because the screen now waits for the race answer.
            return;
        case 8:
            if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_MAIL_TAB, false);
            break;
        case 9:
            Stable_Horse();
            break;
        case 10:
            _Add_TuPoint(10);
            break;
        case 14:
            zrFormSteps::Send(C::ZRC_TUTORIAL_ACTION, 14, 0);
            break;
        case 99:
            tu->Set_Tutorial(false);
            if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
            zrFormSteps::Send(C::ZRC_TUTORIAL_ACTION, 99, 0);
            zrFormSteps::Send(C::ZRC_EVENT_LIST, 0, 0);
            break;
        default:
            break;
    }
    // The number has to change before the redraw, which reads it to choose what to show.
    Set_State(k + 1);
    _Show_Tutorial();
}

void zrFormTutorial::Init_Tutorial() {
    auto* tu = zrReach::Tutorial();
    if (!tu) return;
    // A marker goes up when its step is left, so at a restart it is found one step back: if step 7
    // has action 12, widget 1624 appears on the way to step 8, and starting at step 8 must look at
    // step 7.
    if (const int32_t w = Marker_Of(tu->Get_Action(State() - 1))) _Map_Marker(w);
}

void zrFormTutorial::_Map_Marker(int32_t iWidget) {
    _Set_MapPos();
    Map_Widget(iWidget, true);
}

void zrFormTutorial::_Set_MapPos() {
    auto* m = Form(C::ZR_FORM_MAIN_MAP);
    plat::Node* sv =
        m ? zrObjectManager::FindEx("SV_01600", plat::Handle<plat::Node>(m->Get_FormNode())).get() : nullptr;
    if (!sv) {
        zrObjectManager::Error_Log("Find SV_01600 == null");
        return;
    }
    // The scroll node is put at a fixed place, so a marker appears at the same spot however far
    // the map was moved.
    sv->setLocalPosition({55, 0, 0});
}

void zrFormTutorial::_Add_TuPoint(int32_t iAction) {
    zrFormSteps::Send(C::ZRC_TUTORIAL_ACTION, iAction, 0);
    auto* om = zrReach::OM();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    auto* sv = om ? om->Get_ServerManager() : nullptr;
    // The points are added here without waiting for an answer. The amount comes from the server
    // settings, or is 10 without a server manager; iAction is the action number sent, not the
    // amount.
    if (cm && cm->Get_PData())
        cm->Set_FreePoint(cm->Get_PData()->iFreePoint + (sv ? sv->Get_Setting().iTuPoint : 10), true);
    zrFormSteps::Play_Sound(kSoundPoint);
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_POINT_EFFECT, 0, nullptr);
}

bool zrFormTutorial::_Load_Race() {
    // Hides the step's widgets even when the load then fails, which is why _Race_Rollback has to
    // show them again.
    _Hide_Widgets();
    auto* om = zrReach::OM();
    auto* cm = om ? om->Get_CMatchManager() : nullptr;
    const auto list = cm ? cm->Get_CRaceList() : zrCMatchManager::RaceList{};
    // With no race, or no horse further down, it returns false before a wait notice is shown or a
    // request sent, so the caller can roll back at once.
    if (list.empty() || !list.front()) return false;
    // Race number and horse id are kept in members because the answer is matched to its race and
    // horse through them.
    _iSelID = list.front()->Get_RaceNo();
    auto* hm = om->Get_RHorseManager();
    zrHorse* h = hm && hm->Get_NumHorse() > 0 ? hm->Get_Horse(0) : nullptr;
    if (!h) return false;
    _iSelHorID = h->Get_ID();
    if (auto* mm = om->Get_MessageManager()) mm->Show_Wait(kMsgWait);
    plat::OrderedJson j;
    j["h_id"] = _iSelHorID;
    j["j_no"] = 0;
    if (auto* sm = om->Get_SocketManager()) sm->Send(C::ZRC_TU_RACE_START, _iSelID, 0, j.dump());
    return true;
}

bool zrFormTutorial::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    if (usType != C::ZRS_TU_RACE_START) return false;
    // The cast reads the slot as signed, so 65,535 becomes -1 and fails the range check.
    _Recv_TuRaceStart(dwDa1, int16_t(usData), StrJson);
    return true;
}

// All checks come before the first write, so a false result means the race and the race manager
// were left unchanged.
bool zrFormTutorial::_Set_ClRaceData(const std::string* StrJson) {
    const std::string no = std::to_string(_iSelID);
    if (!StrJson || StrJson->empty()) {
        zrObjectManager::Error_Log("Set_ClRaceData RaceNo=" + no + " StrJson error");
        return false;
    }
    auto* om = zrReach::OM();
    auto* cm = om ? om->Get_CMatchManager() : nullptr;
    auto race = cm ? cm->Get_CRace(_iSelID) : nullptr;
    if (!race || !race->RaceInfo) {
        zrObjectManager::Error_Log("Set_ClRaceData RaceNo=" + no + " Get_CRace error");
        return false;
    }
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Set_ClRaceData RaceNo=" + no +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return false;
    }
    // An empty start date is filled from the server clock before Set_Data runs; one already there
    // is kept.
    if (race->RaceInfo->stStartDate.empty()) {
        auto* sv = om->Get_ServerManager();
        const auto t = zrObjectManager::Get_DateTime(sv ? sv->Get_Second() : 0);
        char buf[40];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.iYear, t.iMonth, t.iDay, t.iHour,
                      t.iMin, t.iSecond);
        race->RaceInfo->stStartDate = buf;
    }
    race->Set_Data(StrJson, "Tutorial");
    if (auto* rm = om->Get_RaceManager()) rm->Set_RaceData(race);
    return true;
}

void zrFormTutorial::_Recv_TuRaceStart(int32_t iCode, int32_t iLoc, const std::string* StrJson) {
    auto* om = zrReach::OM();
    auto* mm = om ? om->Get_MessageManager() : nullptr;
    // The notice is closed before the code is looked at, so no failure below can leave it
    // standing. Each of the three failures shows a message and rolls the step back.
    if (mm) mm->Close_Wait();
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, false);
        _Race_Rollback();
        return;
    }
    if (iLoc < 0 || iLoc >= zrRaceData::MAX) {
        zrObjectManager::Error_Log("Recv_TuRaceStart RaceNo=" + std::to_string(_iSelID) +
                                   " slot=" + std::to_string(iLoc) + " error");
        if (mm) mm->Show_Message(0, kMsgBadRace, false);
        _Race_Rollback();
        return;
    }
    if (!_Set_ClRaceData(StrJson)) {
        if (mm) mm->Show_Message(0, kMsgBadRace, false);
        _Race_Rollback();
        return;
    }
    // From here the race counts as started; clearing the mark keeps a later _Race_Rollback from
    // moving the step back.
    _iRaceState = -1;
    // om cannot be null here, since _Set_ClRaceData returns true only after finding the race
    // through it.
    auto* rm = om->Get_RaceManager();
    if (rm) rm->Set_Viewer(false);
    if (auto* hm = om->Get_RHorseManager())
        if (zrHorse* h = hm->Get_HorseByID(_iSelHorID))
            if (zrHorseData* hd = h->Get_HorseData()) hd->iTrain = 0;
    if (rm) rm->Set_RaceLoc(iLoc);
    if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_LOADING, true);
    auto* cm = om->Get_CMatchManager();
    auto race = cm ? cm->Get_CRace(_iSelID) : nullptr;
    if (auto* sl = om->Get_SceneLoader(); sl && race) sl->Load_Course(race->RaceInfo->iMapNo);
}

void zrFormTutorial::_Race_Rollback() {
    auto* cd = zrTutorialState::Player();
    if (!cd) return;
    // Back to the race step only while the state still is the one the request left.
    if (_iRaceState >= 0 && cd->iTuState == _iRaceState + 1) cd->iTuState = int16_t(_iRaceState);
    _iRaceState = -1;
    auto* tu = zrReach::Tutorial();
    if (!tu || !tu->Get_Tutorial()) return;
    const int32_t k = cd->iTuState;
    // Restores the text, message and panel that _Load_Race hid; the background form was not
    // touched and needs nothing.
    Set_Field(21001, tu->Get_String(k));
    if (const int32_t t = tu->Get_MsgNo(k)) Set_Active("widget", t, true);
    if (const int32_t p = tu->Get_PanelNo(k)) Set_Active("widget", p, true);
}
