#include "ui/zrGUIManager.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <typeinfo>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "ui/zrFormCatalogue.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"
// The catalogue's form classes.
#include "breeding/zrFormCashExchange.h"
#include "breeding/zrFormItemCode.h"
#include "breeding/zrFormItemEQ.h"
#include "breeding/zrFormItemPackage.h"
#include "breeding/zrFormItemSelect.h"
#include "breeding/zrFormItemSet.h"
#include "breeding/zrFormItemStone.h"
#include "breeding/zrFormItemWake.h"
#include "breeding/zrFormItemWakeResult.h"
#include "breeding/zrFormMarketHorse.h"
#include "breeding/zrFormMarketMenu.h"
#include "breeding/zrFormMarketProduct.h"
#include "breeding/zrFormMarketRefresh.h"
#include "breeding/zrFormMat.h"
#include "breeding/zrFormMatEffect.h"
#include "breeding/zrFormMatHormone.h"
#include "breeding/zrFormMatLog.h"
#include "breeding/zrFormMatSeed.h"
#include "breeding/zrFormMatSelect.h"
#include "breeding/zrFormTrainExec.h"
#include "breeding/zrFormTrainResult.h"
#include "breeding/zrFormTrainSelect.h"
#include "competitions/zrFormBetInfo.h"
#include "competitions/zrFormBetList.h"
#include "competitions/zrFormDerbyBet.h"
#include "competitions/zrFormDerbyMenu.h"
#include "competitions/zrFormDerbyRecord.h"
#include "competitions/zrFormDerbyReward.h"
#include "competitions/zrFormDerbyTitle.h"
#include "competitions/zrFormMatchBetResult.h"
#include "competitions/zrFormMatchCup.h"
#include "competitions/zrFormMatchDare.h"
#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrFormMatchResult.h"
#include "competitions/zrFormMatchReward.h"
#include "competitions/zrFormMatchZrList.h"
#include "competitions/zrFormRegularList.h"
#include "competitions/zrFormRegularMenu.h"
#include "competitions/zrFormRegularRank.h"
#include "events/zrFormEvType1.h"
#include "events/zrFormLuckyCItem.h"
#include "events/zrFormLuckyDraw.h"
#include "events/zrFormLuckyHorse.h"
#include "events/zrFormLuckyPItem.h"
#include "events/zrFormLuckyResult.h"
#include "events/zrFormRoulette.h"
#include "events/zrFormTRaceMenu.h"
#include "events/zrFormTask.h"
#include "events/zrFormTaskReward.h"
#include "events/zrFormTutorial.h"
#include "groups/zrFormGroupAim.h"
#include "groups/zrFormGroupBattleBG.h"
#include "groups/zrFormGroupBattleMember.h"
#include "groups/zrFormGroupBattleMenu.h"
#include "groups/zrFormGroupBattleRank.h"
#include "groups/zrFormGroupBattleRecord.h"
#include "groups/zrFormGroupBattleResult.h"
#include "groups/zrFormGroupBattleReward.h"
#include "groups/zrFormGroupControl.h"
#include "groups/zrFormGroupCreate.h"
#include "groups/zrFormGroupIcon.h"
#include "groups/zrFormGroupInfo.h"
#include "groups/zrFormGroupInvite.h"
#include "groups/zrFormGroupItem.h"
#include "groups/zrFormGroupMain.h"
#include "groups/zrFormGroupMember.h"
#include "groups/zrFormGroupMenu.h"
#include "groups/zrFormGroupNote.h"
#include "groups/zrFormGroupSearch.h"
#include "groups/zrFormTeamCreate.h"
#include "groups/zrFormTeamInfo.h"
#include "groups/zrFormTeamInvite.h"
#include "groups/zrFormTeamList.h"
#include "groups/zrFormTeamMenu.h"
#include "groups/zrFormTeamRank.h"
#include "groups/zrFormTeamReward.h"
#include "social/zrFormChat.h"
#include "social/zrFormChatControl.h"
#include "social/zrFormFriendClump.h"
#include "social/zrFormFriendControl.h"
#include "social/zrFormFriendGift.h"
#include "social/zrFormFriendInfo.h"
#include "social/zrFormFriendList.h"
#include "social/zrFormFriendMenu.h"
#include "social/zrFormFriendMsg.h"
#include "social/zrFormFriendPoint.h"
#include "social/zrFormFriendSearch.h"
#include "social/zrFormMailGift.h"
#include "social/zrFormMailLetter.h"
#include "social/zrFormMailMsg.h"
#include "social/zrFormMailTab.h"
#include "stable/zrFormCharInfo.h"
#include "stable/zrFormChooseHorse.h"
#include "stable/zrFormHorseData.h"
#include "stable/zrFormHorseDelete.h"
#include "stable/zrFormHorseHistory.h"
#include "stable/zrFormHorseKeep.h"
#include "stable/zrFormHorseName.h"
#include "stable/zrFormHorseRetire.h"
#include "stable/zrFormHorseSelect.h"
#include "stable/zrFormHorseSpay.h"
#include "stable/zrFormJockeySelect.h"
#include "stable/zrFormLevelInfo.h"
#include "stable/zrFormLineage.h"
#include "stable/zrFormStallActive.h"
#include "stable/zrFormStallMenu.h"
#include "stable/zrFormStallRetire.h"
#include "stable/zrFormTitle.h"
#include "stable/zrFormWareHouse.h"
#include "standings/zrFormBattleBG.h"
#include "standings/zrFormBattleMenu.h"
#include "standings/zrFormBattleRank.h"
#include "standings/zrFormBattleRecord.h"
#include "standings/zrFormBattleReward.h"
#include "standings/zrFormBattleTarget.h"
#include "standings/zrFormCrownList.h"
#include "standings/zrFormCrownMenu.h"
#include "standings/zrFormCrownRank.h"
#include "standings/zrFormCrownRecord.h"
#include "standings/zrFormCrownReward.h"
#include "standings/zrFormCrownTitle.h"
#include "standings/zrFormHonorItem.h"
#include "standings/zrFormHonorList.h"
#include "standings/zrFormHonorMenu.h"
#include "standings/zrFormHonorRank.h"
#include "standings/zrFormHonorRecord.h"
#include "standings/zrFormHonorReward.h"
#include "standings/zrFormHonorTitle.h"
#include "standings/zrFormPersonalMenu.h"
#include "standings/zrFormPersonalRecord.h"
#include "standings/zrFormPersonalWPoint.h"
#include "standings/zrFormRankChar.h"
#include "standings/zrFormRankHorse.h"
#include "standings/zrFormRankPage1.h"
#include "standings/zrFormRankPage2.h"
#include "standings/zrFormRankPage3.h"
#include "standings/zrFormRankPage4.h"
#include "standings/zrFormRankPage5.h"
#include "standings/zrFormRankPage6.h"
#include "startup/zrFormAccount.h"
#include "startup/zrFormBind.h"
#include "startup/zrFormBindEmail.h"
#include "startup/zrFormBlank.h"
#include "startup/zrFormCodeShare.h"
#include "startup/zrFormLicense.h"
#include "startup/zrFormLoading.h"
#include "startup/zrFormVerifyCode.h"
#include "startup/zrFormWait.h"
#include "ui/zrFormAward.h"
#include "ui/zrFormBanner.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormFPS.h"
#include "ui/zrFormFaq.h"
#include "ui/zrFormHelp.h"
#include "ui/zrFormLevelUp.h"
#include "ui/zrFormMainMap.h"
#include "ui/zrFormMainTop.h"
#include "ui/zrFormMenu.h"
#include "ui/zrFormMessage1.h"
#include "ui/zrFormMessage2.h"
#include "ui/zrFormSetting.h"
#include "ui/zrFormTips.h"

namespace {

std::string What(const std::exception& e) {
    return std::string(typeid(e).name()) + ": " + e.what();
}

// Pages that Get_MidForm never returns: menu, top bar and the mail forms.
bool Is_Overlay(int32_t id) {
    return id == Common::ZR_FORM_MENU || id == Common::ZR_FORM_MAIN_TOP || id == Common::ZR_FORM_MAIL_TAB ||
           id == Common::ZR_FORM_MAIL_GIFT || id == Common::ZR_FORM_MAIL_LETTER;
}

}  // namespace

zrGUIManager::zrGUIManager() = default;
zrGUIManager::~zrGUIManager() = default;

int32_t zrGUIManager::_Mode() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_Mode() : 0;
}

int64_t zrGUIManager::_Now() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_TickCount() : 0;
}

template <class T>
T* zrGUIManager::_Make(T*& field) {
    auto f = zrIFormBase::Make<T>();
    field = f.get();
    _Owned.push_back(std::move(f));
    return field;
}

// Every walk indexes the list afresh at each step, so a form added meanwhile
// is reached too. A hook that throws is logged and the walk goes on.
template <class F>
bool zrGUIManager::_First(const char* what, F&& f) {
    for (size_t i = 0; i < _FormList.size(); ++i) {
        zrIFormBase* form = _FormList[i];
        try {
            if (f(form)) return true;
        } catch (const std::exception& e) {
            zrObjectManager::Error_Log(std::string(what) +
                                       " error FormID=" + std::to_string(form->Get_FormID()) + " " + What(e));
        } catch (...) {
            zrObjectManager::Error_Log(std::string(what) +
                                       " error FormID=" + std::to_string(form->Get_FormID()));
        }
    }
    return false;
}

template <class F>
void zrGUIManager::_Each(const char* what, F&& f) {
    _First(what, [&f](zrIFormBase* form) {
        f(form);
        return false;
    });
}

// ---------------------------------------------------------------- creation

void zrGUIManager::Create() {
    if (!_FormList.empty()) return;
    auto* om = zrObjectManager::Get_Current();
    bool bFPS = om && om->Get_Debug();
    // One local per catalogue form (pFormWait for FormWait), made in catalogue order.
#define ZR_GUI_MAKE(n)     \
    zr##n* p##n = nullptr; \
    _Make(p##n);
    ZR_FORM_CATALOGUE(ZR_GUI_MAKE)
#undef ZR_GUI_MAKE
    if (bFPS) _Make(_FormFPS);
    _FormMainTop = pFormMainTop;

    std::vector<zrIFormBase*> order;
#define ZR_GUI_ORDER(n) order.push_back(p##n);
    ZR_FORM_CATALOGUE(ZR_GUI_ORDER)
#undef ZR_GUI_ORDER
    if (bFPS) {
        // The frame counter stands sixth; the jockey choice moves behind the
        // horse choice and the help behind the character information.
        auto move_after = [&order](zrIFormBase* f, zrIFormBase* after) {
            order.erase(std::find(order.begin(), order.end(), f));
            order.insert(std::find(order.begin(), order.end(), after) + 1, f);
        };
        move_after(pFormJockeySelect, pFormHorseSelect);
        move_after(pFormHelp, pFormCharInfo);
        order.insert(order.begin() + 5, _FormFPS);
    }
    _FormList = std::move(order);
}

zrIFormBase* zrGUIManager::Add_Form(std::unique_ptr<zrIFormBase> Form) {
    if (!Form) return nullptr;
    zrIFormBase* f = Form.get();
    _Owned.push_back(std::move(Form));
    _FormList.push_back(f);
    return f;
}

// ---------------------------------------------------------------- fan-outs

void zrGUIManager::ReLoad() {
    if (_Mode() != 2) return;
    _Each("ReLoad", [](zrIFormBase* f) { f->ReLoad(); });
}

void zrGUIManager::On_Invoke() {
    _Each("On_Invoke", [](zrIFormBase* f) { f->On_Invoke(); });
}

void zrGUIManager::Update() {
    _Each("Update", [](zrIFormBase* f) { f->Update(); });
}

void zrGUIManager::Fixed_Update() {
    _Each("Fixed_Update", [](zrIFormBase* f) { f->Fixed_Update(); });
}

void zrGUIManager::On_ReLogin() {
    _Each("On_ReLogin", [](zrIFormBase* f) { f->On_ReLogin(); });
}

void zrGUIManager::On_MouseUp(float fx, float fy) {
    if (_Mode() != 2) return;
    _Each("On_MouseUp", [&](zrIFormBase* f) { f->On_MouseUp(fx, fy); });
}

bool zrGUIManager::On_MouseMove(float fx, float fy) {
    if (_Mode() != 2) return false;
    return _First("On_MouseMove", [&](zrIFormBase* f) { return f->On_MouseMove(fx, fy); });
}

bool zrGUIManager::On_MouseDown(float fx, float fy) {
    if (_Mode() != 2) return false;
    return _First("On_MouseDown", [&](zrIFormBase* f) { return f->On_MouseDown(fx, fy); });
}

bool zrGUIManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    return _First("On_RecvMsg",
                  [&](zrIFormBase* f) { return f->On_RecvMsg(usType, dwDa1, usData, StrJson); });
}

bool zrGUIManager::On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) {
    return _First("On_ButtonClick", [&](zrIFormBase* f) { return f->On_ButtonClick(Button, iID, bSound); });
}

bool zrGUIManager::On_Escape() {
    return _First("On_Escape", [](zrIFormBase* f) { return f->On_Escape(); });
}

bool zrGUIManager::On_ButtonHold(plat::UiButton* Button, int32_t iID) {
    return _First("On_ButtonHold", [&](zrIFormBase* f) { return f->On_ButtonHold(Button, iID); });
}

bool zrGUIManager::On_TweenPlay(int32_t iID, plat::UiPlayTween* PlayTween) {
    return _First("On_TweenPlay", [&](zrIFormBase* f) { return f->On_TweenPlay(iID, PlayTween); });
}

void zrGUIManager::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* StrJson) {
    _Each("On_Action", [&](zrIFormBase* f) { f->On_Action(iTypeID, dwDa1, StrJson); });
}

bool zrGUIManager::Is_RaceCode(int32_t iTypeID) {
    switch (iTypeID) {
        case Common::ZRA_RF_LAST_DIST:
        case Common::ZRA_RF_ARROW_NONE:
        case Common::ZRA_RF_ARROW_FORWARD:
        case Common::ZRA_RF_ARROW_DOWNWARD:
        case Common::ZRA_RF_RACE_READY:
        case Common::ZRA_RF_RACE_START:
        case Common::ZRA_RF_RACE_LAST_400:
        case Common::ZRA_RF_RACE_RESULT:
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- forms

zrIFormBase* zrGUIManager::Get_Form(int32_t iFormID) const {
    for (auto* f : _FormList)
        if (f->Get_FormID() == iFormID) return f;
    return nullptr;
}

void zrGUIManager::Display(int32_t iFID, bool bForward) {
    if (auto* f = Get_Form(iFID)) f->Play(bForward, false, true);
}

void zrGUIManager::Display(const std::string& str) {
    // A miss of the label logs an error, which comes back here: ignore it.
    if (_bDisplaying || str.size() > 128) return;
    auto p = str.find("\r\n");
    _stDisplay = p == std::string::npos ? str : str.substr(0, p);
    if (!_FormMainTop) return;
    _bDisplaying = true;
    try {
        _FormMainTop->Set_Field(304, _stDisplay);
    } catch (...) {
    }
    _bDisplaying = false;
}

zrIFormBase* zrGUIManager::Get_MidForm() const {
    for (auto* f : _FormList) {
        int32_t id = f->Get_FormID();
        if (Is_Overlay(id) || id > 19999) continue;
        if (f->Get_Active()) return f;
    }
    return nullptr;
}

bool zrGUIManager::Check_PopForm() const {
    auto* om = zrObjectManager::Get_Current();
    if (!om || om->Get_Mode() != 2) return false;
    if (auto* sl = om->Get_SceneLoader(); sl && sl->Is_Loading()) return false;
    if (auto* mm = om->Get_MessageManager(); mm && mm->Is_Message()) return false;
    if (auto* f = Get_Form(Common::ZR_FORM_TRAIN_EXEC); f && f->Get_Active()) return false;
    if (auto* f = Get_Form(Common::ZR_FORM_VERIFY_CODE); f && f->Get_Active()) return false;
    return true;
}

// ---------------------------------------------------------------- lock

void zrGUIManager::Set_SkipTick(int64_t iTick) {
    _iSkipTick = _Now() + iTick;
}

bool zrGUIManager::Check_SkipTick(int64_t iTick) {
    int64_t now = _Now();
    if (now < _iSkipTick) return false;
    _iSkipTick = now + iTick;
    return true;
}

// ---------------------------------------------------------------- navigation

void zrGUIManager::Add_CloseList(int32_t iFormID) {
    for (auto* f : _CloseList)
        if (f->Get_FormID() == iFormID) return;
    if (auto* f = Get_Form(iFormID)) _CloseList.push_back(f);
}

void zrGUIManager::Clear_CloseList() {
    auto list = std::move(_CloseList);
    _CloseList.clear();
    for (auto* f : list)
        if (f->Get_Active()) f->Play(false, false, true);
}

// ---------------------------------------------------------------- badge, frame counter

void zrGUIManager::Ref_ConfCount() {
    int32_t count = 0;
    if (auto* f = dynamic_cast<zrFormFriendList*>(Get_Form(Common::ZR_FORM_FRIEND_LIST)))
        count += f->Ref_ConfCont();
    if (auto* f = dynamic_cast<zrFormTask*>(Get_Form(Common::ZR_FORM_TASK))) count += f->Ref_ConfCont();
    zrIFormBase* menu = Get_Form(Common::ZR_FORM_MENU);
    if (!menu) return;
    if (count == 0) {
        menu->Set_Active("sprite", 201, false);
    } else {
        menu->Set_Active("sprite", 201, true);
        menu->Set_Field(201, count);
    }
}

void zrGUIManager::Set_FPS(bool bFPS) {
    auto it = std::find_if(_FormList.begin(), _FormList.end(),
                           [](zrIFormBase* f) { return f->Get_FormID() == Common::ZR_FORM_FPS; });
    if (bFPS) {
        if (it != _FormList.end()) return;
        _Make(_FormFPS);
        _FormList.push_back(_FormFPS);
    } else if (it != _FormList.end()) {
        _FormList.erase(it);
    }
}

void zrGUIManager::Unload_Form() {
    if (auto* f = Get_Form(Common::ZR_FORM_EVENT_TYPE_1)) f->Delete();
    if (auto* f = Get_Form(Common::ZR_FORM_BANNER)) f->Delete();
}

void zrGUIManager::Load_Templates(const std::vector<int32_t>& ids, bool bPlace, float y) {
    auto* e = plat::Engine::current();
    if (!e) return;
    plat::Node* cam = e->find<plat::Node>("GUICamera");
    if (!cam) return;
    for (int32_t id : ids) {
        zrIFormBase* f = Get_Form(id);
        if (!f || f->Get_FormPanel()) continue;
        char name[16];
        std::snprintf(name, sizeof name, "IT_%05d", id);
        plat::Node* tpl = e->resources().loadTemplate(std::string("Interface/") + name);
        if (!tpl) {
            zrObjectManager::Error_Log(std::string("Missing interface template ") + name);
            continue;
        }
        plat::Node* n = e->instantiate(*tpl, cam);
        n->setName(name);
        if (bPlace) n->setLocalPosition({0, y, 0});
        n->setLocalScale({1, 1, 1});
        f->ReLoad();
    }
}
