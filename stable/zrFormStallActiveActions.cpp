// The race-horse page's stable actions: retiring, deleting, resting,
// gelding, the training ticket and signing up, each with its reply.
#include <optional>
#include <string>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseDelete.h"
#include "stable/zrFormHorseKeep.h"
#include "stable/zrFormHorseRetire.h"
#include "stable/zrFormHorseSpay.h"
#include "stable/zrFormStallActive.h"
#include "stable/zrHorse.h"
#include "stable/zrRHorseManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrTextureManager.h"

namespace {

// Message 103 is the text of the wait box that _Request opens before each send; _Refused closes
// that box when the reply arrives.
constexpr int32_t kMsgWait = 103;
constexpr int32_t kMsgCash = 166;
constexpr int32_t kMsgPoint = 139;
constexpr int32_t kSoundRetired = 25;
constexpr int32_t kSoundDeleted = 24;

// The interface's form of that id, or null.
zrIFormBase* Form_ByID(int32_t iFormID) {
    auto* gui = zrReach::GUI();
    return gui ? gui->Get_Form(iFormID) : nullptr;
}

// Null when the manager is missing or has no selected horse, so callers test the result. The
// confirm steps look the horse up again instead of keeping a pointer while a box is open.
zrHorse* Selected() {
    auto* rm = zrReach::RHorse();
    return rm ? rm->Get_Horse() : nullptr;
}

// Text for the error logs; it reads "0" when there is no horse manager.
std::string Selected_ID() {
    auto* rm = zrReach::RHorse();
    return std::to_string(rm ? rm->Get_SelID() : 0);
}

// Opens the shared confirm box with a kind, the costs and the confirm step.
void Confirm(zrIFormBase* page, int32_t iType, int32_t iCash, int32_t iPoint, zrDelegate cb) {
    auto* cf = zrReach::Form<zrFormConfirm>();
    if (!cf) return;
    // The box gets its kind, costs and callback before it is opened, so it never shows with the
    // values of an earlier action. If the form is missing, the function has already returned and
    // cb is dropped without running.
    cf->Display(iType, iCash, iPoint, std::move(cb), nullptr);
    page->Play(true, cf, false);
}

}  // namespace

// Common way out for the stable actions. The wait box goes up before the message is sent, and the
// matching _Recv_ method takes it down through _Refused, so a new action needs a reply handler
// that calls _Refused first.
void zrFormStallActive::_Request(uint16_t usType, int32_t dwDa1, uint16_t usData) {
    if (auto* msg = zrReach::Message()) msg->Show_Wait(kMsgWait);
    zrFormSteps::Send(usType, dwDa1, usData);
}

bool zrFormStallActive::_Refused(int32_t iCode) {
    // Closed before the code is looked at, so the wait box goes away on success as well as on
    // refusal.
    if (auto* msg = zrReach::Message()) msg->Close_Wait();
    if (iCode == 0) return false;
    zrFormSteps::Show_MessageEx(0, iCode);
    return true;
}

// A missing player manager counts as zero cash and zero points, so a positive cost is then
// refused. A balance equal to the cost passes: with a cost of 50 cash, 50 is accepted and 49 stops
// with message 166. Points are not looked at once cash has failed, so one message at most appears.
bool zrFormStallActive::_Check_Cost(int32_t iCash, int32_t iPoint) {
    auto* cm = zrReach::Char();
    const int64_t cash = cm ? cm->Get_Cash() : 0;
    const int64_t point = cm ? cm->Get_Point() : 0;
    if (cash < iCash) {
        zrFormSteps::Show_MessageEx(0, kMsgCash);
        return false;
    }
    if (point < iPoint) {
        zrFormSteps::Show_MessageEx(0, kMsgPoint);
        return false;
    }
    return true;
}

// Retiring: the confirmation, then 556; a retired horse joins the breeding stable.
void zrFormStallActive::_On_Retire() {
    auto* f = zrReach::Form<zrFormHorseRetire>();
    if (!f) return;
    f->Set_CallBack([this] { _Set_CBRetire(); });
    Play(true, f, false);
}

void zrFormStallActive::_Set_CBRetire() {
    zrHorse* h = Selected();
    if (!h) {
        zrObjectManager::Error_Log("Set_CBRetire get horse error id=" + Selected_ID());
        return;
    }
    // Remembered because _Recv_Retire receives just a result code; _Del_Horse later takes the id
    // from here.
    _iDelID = h->Get_ID();
    if (auto* f = Form_ByID(Common::ZR_FORM_HORSE_RETIRE)) Play(false, f, false);
    _Request(Common::ZRC_RACE_HORSE_RETIRE, _iDelID, 0);
}

void zrFormStallActive::_Recv_Retire(int32_t iCode) {
    if (_Refused(iCode)) return;
    zrFormSteps::Play_Sound(kSoundRetired);
    _Del_Horse(true);
}

// Deleting: the confirmation, the keep-record choice, then 554 with that choice.
void zrFormStallActive::_On_Delete() {
    auto* f = zrReach::Form<zrFormHorseDelete>();
    if (!f) return;
    f->Set_CallBack([this] { _Set_CBDel(); });
    Play(true, f, false);
}

// Middle step of deleting: the first box is closed and the keep-record form takes over. Nothing
// has been sent yet, so if that form is missing the deletion ends here with the horse untouched.
void zrFormStallActive::_Set_CBDel() {
    if (auto* f = Form_ByID(Common::ZR_FORM_HORSE_DELETE)) Play(false, f, false);
    auto* k = zrReach::Form<zrFormHorseKeep>();
    if (!k) return;
    k->Set_CallBack([this](int32_t iKeep) { _Set_CBRecord(iKeep); });
    Play(true, k, false);
}

void zrFormStallActive::_Set_CBRecord(int32_t iKeep) {
    zrHorse* h = Selected();
    if (!h) {
        zrObjectManager::Error_Log("Set_CBRecord get horse error id=" + Selected_ID());
        return;
    }
    _iDelID = h->Get_ID();
    if (auto* k = Form_ByID(Common::ZR_FORM_HORSE_KEEP_RECORD)) Play(false, k, false);
    // The keep choice travels in the 16-bit data field of the message, next to the horse id.
    _Request(Common::ZRC_RACE_HORSE_DEL, _iDelID, uint16_t(iKeep));
}

void zrFormStallActive::_Recv_DelHorse(int32_t iCode) {
    if (_Refused(iCode)) return;
    zrFormSteps::Play_Sound(kSoundDeleted);
    _Del_Horse(false);
    // The file name is built from the remembered id alone, as the horse itself has already left
    // the list.
    if (auto* fm = zrReach::File()) fm->Delete_File(zrTextureManager::Icon_FileName(_iDelID));
}

// Local clean-up shared by retiring and deleting, run after the server has accepted. It works from
// _iDelID and its order matters: equipment, icon, selection, list entry, then the broadcasts that
// make other forms redraw.
void zrFormStallActive::_Del_Horse(bool bRetire) {
    if (auto* ci = zrReach::ChItem()) ci->Remove_EQ(0, _iDelID);
    auto* rm = zrReach::RHorse();
    if (!rm) return;
    // A retired horse gets its icon drawn again with the false flag, which the menu uses for
    // breeding cards. This must come before Del_Horse, while the horse's data can still be found
    // by id.
    if (zrHorse* h = rm->Get_HorseByID(_iDelID); h && bRetire)
        if (auto* tm = zrReach::Texture()) tm->Save_IconFile(false, h->Get_HorseData());
    rm->Set_SelID(0);
    rm->Del_Horse(_iDelID);
    // Sent after the removal, because the menu answers by rebuilding its race cards from the
    // manager's list.
    zrFormSteps::Broadcast(Common::ZRA_RF_RACE_HORSE, 0);
    _To_Menu();
    if (bRetire) zrFormSteps::Broadcast(Common::ZRA_RF_SET_BICON, _iDelID);
}

// Restoring fatigue: the confirm box with its costs, the balances, then 567.
void zrFormStallActive::_On_Fatigue() {
    if (!Selected()) {
        zrObjectManager::Error_Log("On_Fatigue horse == null");
        return;
    }
    // Without settings the costs fall back to 50 cash and 0 points. _CB_Fatigue repeats the same
    // fallback, and the two must stay equal so that the price shown is the price checked.
    const zrSetting* st = zrReach::Setting();
    Confirm(this, 8, st ? st->iApCash : 50, st ? st->iApPoint : 0, [this] { _CB_Fatigue(); });
}

void zrFormStallActive::_CB_Fatigue() {
    zrHorse* h = Selected();
    if (!h) {
        zrObjectManager::Error_Log("On_Fatigue horse == null");
        return;
    }
    const zrSetting* st = zrReach::Setting();
    // The balance is checked at confirmation, not when the box opens, so cash spent in between is
    // taken into account.
    if (!_Check_Cost(st ? st->iApCash : 50, st ? st->iApPoint : 0)) return;
    _Request(Common::ZRC_HORSE_RESTORE_AP, h->Get_ID(), 0);
}

void zrFormStallActive::_Recv_RestoreAP(int32_t iCode) {
    if (_Refused(iCode)) return;
    if (zrHorse* h = Selected()) h->Get_HorseData()->iFatigue = 0;
}

// Gelding a male: the yes/no box, the confirm box with its costs, the balances, then 572.
void zrFormStallActive::_On_Spay() {
    zrHorse* h = Selected();
    if (!h) {
        zrObjectManager::Error_Log("On_Spay horse error id=" + Selected_ID());
        return;
    }
    const zrHorseData& d = *h->Get_HorseData();
    // Sex 1 stops with message 469 and sex 2, the value _Recv_Spay sets, with 470; other values go
    // on to the question.
    if (d.iSex == 1 || d.iSex == 2) {
        zrFormSteps::Show_MessageEx(0, d.iSex == 1 ? 469 : 470);
        return;
    }
    // Kept across both boxes; _CB_Enter sends this id without asking for the selected horse again.
    _iSpayID = h->Get_ID();
    if (auto* msg = zrReach::Message())
        msg->Show_MessageEx(1, zrStallText::Fill(zrFormSteps::Message(467), d.stHorseName),
                            zrDelegate([this] { _CB_Spay(); }));
}

void zrFormStallActive::_CB_Spay() {
    const zrSetting* st = zrReach::Setting();
    Confirm(this, 13, st ? st->iSpayCash : 200000, st ? st->iSpayPoint : 25, [this] { _CB_Enter(); });
}

void zrFormStallActive::_CB_Enter() {
    const zrSetting* st = zrReach::Setting();
    if (!_Check_Cost(st ? st->iSpayCash : 200000, st ? st->iSpayPoint : 25)) return;
    _Request(Common::ZRC_HORSE_SPAY, _iSpayID, 0);
}

void zrFormStallActive::_Recv_Spay(int32_t iCode, const std::string* StrJson) {
    if (_Refused(iCode)) return;
    if (auto* f = zrReach::Form<zrFormHorseSpay>(); f && StrJson) {
        // The reply text is handed over before the form opens, so the form has it when it shows.
        f->Set_StrJson(StrJson);
        Play(true, f, false);
    }
    // Both buttons are disabled before the horse is looked up, so this happens even when no horse
    // is selected any more.
    Set_Enable("button", 8105, false);
    Set_Enable("button", 8107, false);
    zrHorse* h = Selected();
    if (!h) return;
    zrHorseData& d = *h->Get_HorseData();
    Set_Sprite(8102, "CO_0025");
    d.iSex = 2;
    // A text that does not parse keeps the levels; absent keys in one that does read 0.
    std::optional<plat::Json> j = StrJson ? zrPayload::Parse(*StrJson) : std::nullopt;
    if (j && j->is_object()) {
        const struct {
            const char* key;
            int16_t* level;
        } rows[] = {{"gr2", &d.iLvGrass}, {"mu2", &d.iLvMud},    {"sp2", &d.iLvSpeed},
                    {"po2", &d.iLvPower}, {"en2", &d.iLvEnergy}, {"te2", &d.iLvTemper}};
        // Each row points straight into the horse's data. A reply holding just "gr2" with 5 sets
        // iLvGrass to 5 and the other five levels to 0.
        for (auto& r : rows) *r.level = zrPayload::Int<int16_t>(*j, r.key, zrPayload::NUMBER).value_or(0);
    } else {
        zrObjectManager::Error_Log("Recv_Spay error json=" + (StrJson ? StrJson->substr(0, 200) : "null"));
    }
    // Comes after iSex has changed, since the menu's _Recv_Sex reads the new value from the horse
    // and not from the message.
    zrFormSteps::Broadcast(Common::ZRA_RF_HORSE_SEX, h->Get_ID());
}

// The training ticket: the yes/no box, then 570; the reply's count always replaces the player's.
void zrFormStallActive::_On_SpTrain() {
    if (!Selected()) return;
    if (auto* msg = zrReach::Message()) msg->Show_Message(1, 405, zrDelegate([this] { _CB_SpTrain(); }));
}

void zrFormStallActive::_CB_SpTrain() {
    if (zrHorse* h = Selected()) _Request(Common::ZRC_HORSE_SP_TRAIN, h->Get_ID(), 0);
}

void zrFormStallActive::_Recv_SpTrain(int32_t iCode, uint16_t iSpTrain) {
    // An accepted ticket sets iTrain to 0, the value for which the menu cards show the green dot,
    // and swaps button 8109 for 8101. Hiding button 8110 and storing the count below happen for a
    // refusal too.
    if (!_Refused(iCode)) {
        if (zrHorse* h = Selected()) h->Get_HorseData()->iTrain = 0;
        Set_Active("button", 8101, true);
        Set_Active("button", 8109, false);
    }
    Set_Active("button", 8110, false);
    if (auto* cm = zrReach::Char(); cm && cm->Get_PData()) cm->Get_PData()->iSpTrain = int32_t(iSpTrain);
    Set_Field(8100, int32_t(iSpTrain));
}

// Signing up: no request; the regular race list opens on the horse's class.
void zrFormStallActive::_On_Signup() {
    zrHorse* h = Selected();
    if (!h) return;
    Play(false, false, true);
    // Both broadcasts go out before the list is opened, so the return mode and the horse's class
    // are already set when it shows.
    zrFormSteps::Broadcast(Common::ZRA_RF_MATCH_RETURN_MODE, 1);
    zrFormSteps::Broadcast(Common::ZRA_RF_MATCH_MODE, h->Get_HorseData()->iLevel);
    Play(true, Common::ZR_FORM_REGULAR_LIST, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(Common::ZR_FORM_REGULAR_LIST);
}
