/*
 * Turns the event manager's open and finished tasks into two columns of cloned rows and handles
 * the buttons on the open ones. ReLoad finds the two row templates, and both refresh methods
 * destroy their old rows before building new ones. Each open row keeps its event number beside its
 * node; _Row_Event reads it back for the preview and the claim. A claim puts up a wait notice that
 * _Recv_Get takes down. The badge count is worked out from the manager's tasks and does not depend
 * on the rows.
 */
#include "events/zrFormTask.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "events/zrEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace S = zrFormSteps;
using plat::Node;

namespace {

std::string Progress(int64_t num, int64_t need) {
    return zrConvert::Get_NumStr(num) + "/" + zrConvert::Get_NumStr(need);
}

}  // namespace

void zrFormTask::ReLoad() {
    zrIFormBase::ReLoad();
    // Both handles are reset before the mode check, so outside mode 2 they stay null instead of
    // keeping nodes of an earlier panel.
    _WI7011P = {};
    _WI7021P = {};
    if (S::Mode() != 2) return;
    Node* panel = Get_FormNode();
    if (Node* t = Find_Object(panel, "WI_07011P")) _WI7011P = plat::Handle<Node>(t);
    if (Node* t = Find_Object(panel, "WI_07021P")) _WI7021P = plat::Handle<Node>(t);
}

void zrFormTask::On_Visible() {
    zrIFormBase::On_Visible();
    Refresh_List();
    Refresh_EndList();
}

bool zrFormTask::On_Escape() {
    if (!Get_Active() || S::Tutorial_Runs()) return false;
    S::Back_To_Menu(this);
    S::Play_Sound(1);
    return true;
}

// Compares the button's parent with the open rows, so the button must be a direct child of its
// row; finished rows are kept in _EndList and are not searched.
int32_t zrFormTask::_Row_Event(plat::UiButton* Button) const {
    Node* row = Button && Button->node() ? Button->node()->parent() : nullptr;
    for (const auto& r : _List)
        if (row && r.Get_Object() == row) return r.Get_ID();
    return -1;
}

bool zrFormTask::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    auto* om = zrObjectManager::Get_Current();
    switch (iFID) {
        case 7000:
            bSound = true;
            S::Play_Sound(1);
            S::Back_To_Menu(this);
            return true;
        case 7011: {
            const int32_t no = _Row_Event(Button);
            if (no < 0) {
                zrObjectManager::Error_Log("On_Reward index = -1");
                return true;
            }
            // The broadcast has to come before Play: the preview fills its fields when it receives
            // the event number and would otherwise open with what the previous task left there.
            if (auto* gui = om ? om->Get_GUIManager() : nullptr)
                gui->On_Action(Common::ZRA_RF_TASK_REWARD, no, nullptr);
            Play(true, Common::ZR_FORM_TASK_REWARD, false, true);
            return true;
        }
        case 7012: {
            const int32_t no = _Row_Event(Button);
            if (no < 0) {
                zrObjectManager::Error_Log("On_Receive index = -1");
                return true;
            }
            if (auto* mm = om ? om->Get_MessageManager() : nullptr) mm->Show_Wait(103);
            S::Send(Common::ZRC_EVENT_GET, no);
            return true;
        }
        default:
            return false;
    }
}

bool zrFormTask::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    if (usType != Common::ZRS_EVENT_GET) return false;
    _Recv_Get(dwDa1, StrJson);
    return true;
}

void zrFormTask::_Recv_Get(int32_t iCode, const std::string* StrJson) {
    auto* om = zrObjectManager::Get_Current();
    // The payload is passed on before the code is checked, so data sent with a refused claim is
    // handed over too.
    if (StrJson)
        if (auto* cm = om ? om->Get_CharManager() : nullptr) cm->Set_CPJson(StrJson);
    if (auto* mm = om ? om->Get_MessageManager() : nullptr) mm->Close_Wait();
    if (iCode != 0) {
        S::Show_MessageEx(0, iCode);
        return;
    }
    Refresh_EndList();
}

// An unknown kind leaves frame and plate as the template has them, and the callers still fill in
// the texts. Frames and plates are numbered separately: kind 2 pairs frame 02 with plate 01, kind
// 1 pairs frame 01 with plate 02.
void zrFormTask::_Set_Look(Node* row, int32_t iPlate, int32_t iTask) {
    const char* frame = nullptr;
    const char* plate = nullptr;
    switch (iTask) {
        case 3:
            frame = "quest_table_04", plate = "quest_title_04";
            break;
        case 2:
            frame = "quest_table_02", plate = "quest_title_01";
            break;
        case 1:
            frame = "quest_table_01", plate = "quest_title_02";
            break;
        default:
            zrObjectManager::Error_Log("Set_Data task=" + std::to_string(iTask) + " error");
            return;
    }
    if (auto* s = row->getComponent<plat::UiSprite>()) s->sprite = frame;
    Set_Sprite(iPlate, plate, row);
}

void zrFormTask::_Set_Data(Node* row, const zrIEvType& ev) {
    _Set_Look(row, 7011, ev.Get_Task());
    Set_Field(7012, ev.Get_Name(), row);
    Set_Field(7011, Progress(ev.Get_Num(), ev.Get_NeedNum()), row);
    // A count of 5 against a goal of 5 shows the button, 4 of 5 does not, and 0 of 0 does not
    // either because of the first test. Kind 1 gets no button at any count. Ref_ConfCont applies
    // the same tests plus one for unclaimed tasks, so a change here needs its match there.
    const bool claim = ev.Get_Num() != 0 && ev.Get_Num() >= ev.Get_NeedNum() && ev.Get_Task() != 1;
    Set_Active("button", 7012, claim, row);
}

void zrFormTask::_Set_EndData(Node* row, const zrIEvType& ev) {
    _Set_Look(row, 7021, ev.Get_Task());
    Set_Field(7022, ev.Get_Name(), row);
    // The goal stands on both sides, so a finished row reads as full whatever count the task
    // holds.
    Set_Field(7021, Progress(ev.Get_NeedNum(), ev.Get_NeedNum()), row);
    Set_Field(7023, ev.Get_EndDate(), row);
}

void zrFormTask::Refresh_List() {
    if (S::Mode() != 2) return;
    // The old rows go before the template is looked up, so a missing template or event manager
    // leaves an empty list.
    Destroy(_List);
    Node* tpl = _WI7011P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_07011P == null");
        return;
    }
    tpl->setActive(false);
    auto* em = zrReach::Event();
    if (!em) return;
    float y = -2;
    auto tasks = em->Get_TaskList();
    zrRowCap::Keep(tasks, MAX_ROWS, "Refresh_List tasks");
    for (zrIEvType* ev : tasks) {
        Node* row = Duplicate(tpl, 0, y);
        // The height moves on even when cloning fails, so later rows keep their places at -2,
        // -102, -202 and so on.
        y -= 100;
        if (!row) continue;
        row->setName("WI_07011");
        row->setActive(true);
        _Set_Data(row, *ev);
        _List.emplace_back(ev->Get_EventNo(), row);
    }
}

void zrFormTask::Refresh_EndList() {
    if (S::Mode() != 2) return;
    Destroy(_EndList);
    Node* tpl = _WI7021P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_07021P == null");
        return;
    }
    tpl->setActive(false);
    auto* em = zrReach::Event();
    if (!em) return;
    float y = -2;
    auto ended = em->Get_EndTaskList();
    zrRowCap::Keep(ended, MAX_ROWS, "Refresh_EndList tasks");
    for (zrIEvType* ev : ended) {
        Node* row = Duplicate(tpl, 0, y);
        y -= 100;
        if (!row) continue;
        row->setName("WI_07021");
        row->setActive(true);
        _Set_EndData(row, *ev);
        _EndList.emplace_back(ev->Get_EventNo(), row);
    }
}

// Counts over the manager's full task list, so the result is right without a panel and is not
// limited by MAX_ROWS; only the badges need the panel.
int32_t zrFormTask::Ref_ConfCont() {
    int32_t count = 0;
    if (auto* em = zrReach::Event())
        for (zrIEvType* ev : em->Get_TaskList())
            if (ev->Get_Task() != 1 && ev->Get_Get() == 0 && ev->Get_Num() != 0 &&
                ev->Get_Num() >= ev->Get_NeedNum())
                ++count;
    auto* gui = zrReach::GUI();
    zrIFormBase* menu = gui ? gui->Get_Form(Common::ZR_FORM_PERSONAL_MENU) : nullptr;
    if (!Get_FormPanel()) return count;
    Set_Active("sprite", 7031, count != 0);
    if (count != 0) Set_Field(7031, count);
    if (menu && menu->Get_FormPanel()) {
        menu->Set_Active("sprite", 5002, count != 0);
        if (count != 0) menu->Set_Field(5002, count);
    }
    // The label shifts 10 units left while the badge shows and goes back once the count is 0.
    if (auto* l = Find_Label(7001))
        l->node()->setLocalPosition(count != 0 ? plat::Vec3{-10, -2, 0} : plat::Vec3{0, -2, 0});
    return count;
}
