/*
 * Pairs the selected mare with a chosen sire and up to three hormones and sends the mating to the
 * server. The mare is read from zrBHorseManager at each showing; the sire enters through Set_MatM
 * and is kept in _iMode, _iSelID and _iMatP, where _iSelID 0 means none. _On_Slot and Set_Hormone
 * fill _HoItem, where 0 is an empty slot. _On_Mat asks for confirmation, _Send_Mat checks the
 * balances and sends, and _Recv_Mat takes the hormones off the stock only on success. _bSkipBtn
 * keeps a held button from also acting as a click.
 */
#include "breeding/zrFormMat.h"

#include <algorithm>
#include <cstdint>

#include "breeding/zrFormMatHormone.h"
#include "breeding/zrMatManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseHistory.h"
#include "stable/zrFormLineage.h"
#include "stable/zrHorse.h"
#include "stable/zrHorseDisplay.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
namespace HD = zrHorseDisplay;

constexpr int32_t kSoundBorn = 26;
constexpr int32_t kMsgNoSire = 258;
constexpr int32_t kMsgCash = 166;
constexpr int32_t kMsgPoint = 139;
constexpr int32_t kMsgLevel = 429;
constexpr int32_t kMsgWait = 103;
constexpr int32_t kConfirmKind = 6;
// Slot i shows its picture in sprite 8721 + i, so the three slots use 8721 to 8723.
constexpr int32_t kSlotPicture = 8721;

zrHorse* Mare() {
    auto* bm = zrReach::BHorse();
    return bm ? bm->Get_Horse() : nullptr;
}
std::string Mare_ID() {
    auto* bm = zrReach::BHorse();
    return std::to_string(bm ? bm->Get_SelID() : 0);
}
// The mating settings, their defaults without a settings record.
struct MatCost {
    int32_t iMatCash = 1000, iMatPoint = 5, iMatLevel = 25;
};
MatCost Settings() {
    const zrSetting* st = zrReach::Setting();
    return st ? MatCost{st->iMatCash, st->iMatPoint, st->iMatLevel} : MatCost{};
}
}  // namespace

// Builds the request text: mode 1, sire 57 and slots 12, 0, 0 give
// {"mode":1,"sel_id":57,"h1":12,"h2":0,"h3":0}. Empty slots are sent as 0, not left out.
std::string zrFormMat::Mat_Text(int32_t iMode, int32_t iSelID, const Slots& s) {
    return zrStallText::Fill(R"({"mode":{0},"sel_id":{1},"h1":{2},"h2":{3},"h3":{4}})",
                             {iMode, iSelID, s[0], s[1], s[2]});
}

// ---------------------------------------------------------------- binding and opening

void zrFormMat::ReLoad() {
    // The hormone form gets the slots ahead of the mode check, so it has them even when the rest
    // of the reload is skipped.
    if (auto* f = zrReach::Form<zrFormMatHormone>()) f->Set_HoItem(_HoItem);
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iMode = 0, _iMatP = 0, _iSelID = 0;
    for (int32_t id = 8727; id <= 8729; ++id) Set_Field(id, "");
}

void zrFormMat::Clear() {
    _iMode = 0, _iMatP = 0, _iSelID = 0;
    _bSkipBtn = false;
    for (int32_t id = 8727; id <= 8729; ++id) Set_Field(id, "");
    // Unlike ReLoad, this also empties the hormone slots and blanks the sire.
    _Clear_Slots();
    _Clear_Sire();
}

void zrFormMat::_Clear_Slots() {
    for (int32_t i = 0; i < 3; ++i) {
        (*_HoItem)[size_t(i)] = 0;
        Set_Active("sprite", kSlotPicture + i, false);
    }
}

void zrFormMat::_Clear_Sire() {
    for (int32_t id = 8711; id <= 8715; ++id) Set_Active("sprite", id, false);
    // Sprites and text fields are looked up separately, so 8714 and 8715 each name a sprite above
    // and a field here.
    for (int32_t id = 8714; id <= 8718; ++id) Set_Field(id, "");
    for (int32_t id = 8720; id <= 8726; ++id) Set_Field(id, "");
    Set_Field(8731, "");
}

void zrFormMat::On_Visible() {
    zrIFormBase::On_Visible();
    _Set_MatF();
}

void zrFormMat::_Set_MatF() {
    zrHorse* h = Mare();
    // Without a selected mare the fields keep what they showed before.
    if (!h) {
        zrObjectManager::Error_Log("Set_MatF get horse error id=" + Mare_ID());
        return;
    }
    const zrHorseData& d = *h->Get_HorseData();
    Set_Field(8701, d.stHorseName);
    Set_Field(8702, d.stParentM);
    if (auto* s = _Find_Sprite("BU_08707")) s->sprite = HD::Icon(d);
    Set_Field(8703, HD::Age(d));
    Set_Field(8704, HD::Distance(d));
    Set_Field(8705, HD::Growth(d));
    HD::Set_Grades(*this, 8707, d);
    Set_Field(8730, HD::Grade(d.iLvWet));
    HD::Set_Style(*this, 8702, d.iRunType);
}

// ---------------------------------------------------------------- the sire

void zrFormMat::Set_MatM(int32_t iMode, int32_t iHorID, int32_t iMatP) {
    auto* mat = zrReach::Mat();
    zrHorse* h = mat ? mat->Get_Horse(iMode, iHorID) : nullptr;
    if (!h) {
        zrObjectManager::Error_Log("Set_MatM get horse error id=" + std::to_string(iHorID));
        return;
    }
    // The choice is stored only once the horse is found, so an unknown id leaves the former sire
    // selected.
    _iMode = iMode, _iSelID = iHorID, _iMatP = iMatP;
    const MatCost st = Settings();
    Set_Field(8727, iMatP);
    Set_Field(8728, st.iMatPoint);
    Set_Field(8729, st.iMatCash);
    _Draw_Sire(*h);
    for (int32_t id = 8711; id <= 8715; ++id) Set_Active("sprite", id, true);
}

void zrFormMat::_Draw_Sire(const zrHorse& h) {
    const zrHorseData& d = *h.Get_HorseData();
    Set_Field(8714, d.stHorseName);
    Set_Field(8715, d.stParentM);
    Set_Sprite(8711, HD::Icon(d));
    Set_Field(8716, HD::Age(d));
    Set_Field(8717, HD::Distance(d));
    Set_Field(8718, HD::Growth(d));
    HD::Set_Grades(*this, 8720, d);
    Set_Field(8731, HD::Grade(d.iLvWet));
    HD::Set_Style(*this, 8712, d.iRunType);
}

// ---------------------------------------------------------------- hormones

void zrFormMat::_On_Slot(int32_t i) {
    // The slot is remembered because the item arrives later, through Set_Hormone. A filled slot is
    // emptied by the click; an empty one opens the hormone form.
    _iHoIndex = i;
    int32_t& slot = (*_HoItem)[size_t(i)];
    if (slot != 0) {
        slot = 0;
        Set_Active("sprite", kSlotPicture + i, false);
        return;
    }
    if (auto* f = zrReach::Form<zrFormMatHormone>()) {
        f->Set_HoItem(_HoItem);  // also when the forms were made before the interface bound them
        Play(true, f, false);
    }
}

void zrFormMat::Set_Hormone(int32_t iItemNo) {
    // The index must name one of the three slots before it is used on _HoItem.
    if (_iHoIndex < 0 || _iHoIndex > 2) return;
    (*_HoItem)[size_t(_iHoIndex)] = iItemNo;
    const int32_t pic = kSlotPicture + _iHoIndex;
    Set_Active("sprite", pic, true);
    auto* items = zrReach::Item();
    if (auto* s = Find_Sprite(pic); s && items) items->Set_ItemIcon(s, iItemNo, 0);
}

// ---------------------------------------------------------------- buttons

void zrFormMat::_Close() {
    Play(false, false, true);
    Play(true, C::ZR_FORM_STALL_RETIRE, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_STALL_RETIRE);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
}

void zrFormMat::_History(zrHorse* h) {
    auto* f = zrReach::Form<zrFormHorseHistory>();
    // The history form is looked up first, so that if it is missing this form stays open.
    if (!f) return;
    Play(false, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_HORSE_HISTORY);
    f->Set_Horse(C::ZR_FORM_MAT, h);
    Play(true, f, false);
}

bool zrFormMat::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    // Takes 8700 to 8707 and 8721 to 8723. Ids in those ranges without a case below, such as 8707,
    // are still taken but do nothing on a click.
    if (iFID < 8700 || iFID > 8723 || (iFID > 8707 && iFID < 8721)) return false;
    if (iFID == 8700 || iFID == 8702) {
        bSound = true;
        _Close();
        return true;
    }
    // While a hold is waiting for its lineage, clicks are swallowed; the two closing buttons above
    // are answered even then.
    if (_bSkipBtn) return true;
    switch (iFID) {
        case 8701:
            _On_Mat();
            break;
        case 8704:
            if (zrHorse* h = Mare()) _History(h);
            break;
        case 8705:
            if (auto* gui = zrReach::GUI())
                if (auto* f = gui->Get_Form(C::ZR_FORM_MAT_SELECT)) Play(true, f, false);
            break;
        case 8706:
            if (_iSelID != 0) {
                auto* mat = zrReach::Mat();
                zrHorse* h = mat ? mat->Get_Horse(_iMode, _iSelID) : nullptr;
                if (h)
                    _History(h);
                else
                    zrObjectManager::Error_Log("On_History get horse error id=" + std::to_string(_iSelID));
            }
            break;
        case 8721:
        case 8722:
        case 8723:
            _On_Slot(iFID - 8721);
            break;
        default:
            break;
    }
    return true;
}

// Holding 8707 opens the mare's lineage and holding 8705 the sire's, though a short click on 8705
// opens the sire selection.
bool zrFormMat::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    (void)Button;
    if (iFID != 8707 && iFID != 8705) return false;
    zrHorse* h = nullptr;
    if (iFID == 8707) {
        h = Mare();
    } else if (auto* mat = zrReach::Mat()) {
        h = mat->Get_Horse(_iMode, _iSelID);
    }
    // Without a horse the hold is taken but the flag stays down, so a following click still works.
    if (!h) return true;
    _bSkipBtn = true;
    // The horse is handed over now, while the lineage form opens only when _On_Lineage runs after
    // HOLD_MS. The callback keeps a plain pointer to this form, which must still exist then.
    if (auto* f = zrReach::Form<zrFormLineage>()) f->Set_Horse(h);
    if (auto* w = Find_Widget(iFID)) Play_Object(w->node(), true, false, true);
    if (auto* cb = zrReach::CB()) cb->Add_CallBack(HOLD_MS, [this] { _On_Lineage(); });
    return true;
}

void zrFormMat::_On_Lineage() {
    Play(true, C::ZR_FORM_LINEAGE, false, true);
    // Hides the two hold widgets, one of which On_ButtonHold played in, and lets clicks through
    // again.
    Set_Active("widget", 8705, false);
    Set_Active("widget", 8707, false);
    _bSkipBtn = false;
}

bool zrFormMat::On_MouseDown(float fx, float fy) {
    (void)fx, (void)fy;
    // A new press starts with clicks allowed, which also frees the buttons if the hold's callback
    // never ran.
    _bSkipBtn = false;
    return false;
}

bool zrFormMat::On_Escape() {
    return Escape_Close(false, [this] { _Close(); });
}

// ---------------------------------------------------------------- mating

void zrFormMat::_On_Mat() {
    if (_iSelID == 0) {
        zrFormSteps::Show_MessageEx(0, kMsgNoSire);
        return;
    }
    auto* cf = zrReach::Form<zrFormConfirm>();
    if (!cf) return;
    const MatCost st = Settings();
    // The sire's price and the base cost are added in 64 bits and capped for the dialog's 32-bit
    // value: 3000 + 1000 shows 4000, while a sum past 2147483647 shows 2147483647.
    const int64_t cash = std::min<int64_t>(int64_t(_iMatP) + st.iMatCash, INT32_MAX);
    cf->Display(
        kConfirmKind, int32_t(cash), st.iMatPoint, [this] { _Send_Mat(); }, nullptr);
    Play(true, cf, false);
}

void zrFormMat::_Send_Mat() {
    zrHorse* h = Mare();
    if (!h) {
        zrObjectManager::Error_Log("Send_Mat get horse error id=" + Mare_ID());
        return;
    }
    // Costs and balances are read again at confirmation, as they may have changed while the dialog
    // was open.
    const MatCost st = Settings();
    auto* cm = zrReach::Char();
    const int64_t cash = cm ? cm->Get_Cash() : 0, point = cm ? cm->Get_Point() : 0;
    // Uses the full, uncapped sum. A balance equal to the price is enough: 4000 pays for 4000.
    // Without a character both balances count as 0.
    if (cash < int64_t(st.iMatCash) + _iMatP) {
        zrFormSteps::Show_MessageEx(0, kMsgCash);
        return;
    }
    if (point < st.iMatPoint) {
        zrFormSteps::Show_MessageEx(0, kMsgPoint);
        return;
    }
    // The wait stays up until _Recv_Mat closes it. The slots are left filled, since the reply
    // still needs them to count down the items.
    if (auto* msg = zrReach::Message()) msg->Show_Wait(kMsgWait);
    if (auto* sock = zrReach::Socket())
        sock->Send(C::ZRC_MAT_DATA, h->Get_ID(), 0, Mat_Text(_iMode, _iSelID, *_HoItem));
}

bool zrFormMat::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_MAT_DATA) return false;
    _Recv_Mat(dwDa1, StrJson);
    return true;
}

void zrFormMat::_Recv_Mat(int32_t iCode, const std::string* StrJson) {
    auto* msg = zrReach::Message();
    // Closed before any of the returns below, so a refusal or an unreadable reply does not leave
    // the wait up.
    if (msg) msg->Close_Wait();
    // The reply code doubles as a message number. This one is handled apart because its text needs
    // the required level filled in.
    if (iCode == kMsgLevel) {
        if (msg)
            msg->Show_MessageEx(0,
                                zrStallText::Fill(zrFormSteps::Message(kMsgLevel), {Settings().iMatLevel}));
        return;
    }
    if (iCode != 0) {
        if (msg) msg->Show_Message(0, iCode, zrDelegate());
        return;
    }
    if (!StrJson) {
        zrObjectManager::Error_Log("Recv_Mat StrJson = null");
        return;
    }
    // An unreadable reply ends here, before any item is counted off or any slot cleared.
    if (auto j = zrPayload::Parse(*StrJson); !j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_Mat error json=" + StrJson->substr(0, 200));
        return;
    }
    // Must run before the slots are cleared. An item placed in two slots is taken off twice.
    if (auto* items = zrReach::ChItem())
        for (int32_t no : *_HoItem)
            if (no != 0) items->Sub_ItemCnt(no, 1);
    _Clear_Slots();
    zrFormSteps::Play_Sound(kSoundBorn);
    if (auto* gui = zrReach::GUI()) {
        if (auto* f = gui->Get_Form(C::ZR_FORM_MAT_EFFECT)) Play(true, f, false);
        gui->On_Action(C::ZRA_RF_MAT_DATA, 0, StrJson);
    }
}

// ---------------------------------------------------------------- age updates

void zrFormMat::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID == C::ZRA_RF_BREED_AGE) {
        auto* bm = zrReach::BHorse();
        zrHorse* h = bm ? bm->Get_HorseByID(dwDa1) : nullptr;
        // The id only decides whether to redraw; _Set_MatF then draws the selected mare, whichever
        // mare the update was for.
        if (h && h->Get_HorseData()->iSex == 1) _Set_MatF();
    } else if (iTypeID == C::ZRA_RF_BREED_AGE_EX) {
        _Recv_AgeEx(dwDa1, str);
    }
}

void zrFormMat::_Recv_AgeEx(int32_t iHorID, const std::string* StrJson) {
    // Only an update for the sire now chosen matters; 0 means none is chosen.
    if (_iSelID == 0 || iHorID != _iSelID || !StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) return;
    const int32_t sex = zrPayload::IntOr(*j, "sex");
    if (sex != 0) {
        zrObjectManager::Error_Log("Recv_AgeEx id=" + std::to_string(iHorID) + " sex=" + std::to_string(sex) +
                                   " error");
        return;
    }
    const int32_t mode = zrPayload::IntOr(*j, "mode");
    auto* mat = zrReach::Mat();
    zrHorse* h = mat ? mat->Get_Horse(mode, iHorID) : nullptr;
    if (!h) {
        // A horse not found is logged for mode 0 only; in other modes the update is dropped
        // silently.
        if (mode == 0)
            zrObjectManager::Error_Log("Recv_AgeEx error id=" + std::to_string(iHorID) +
                                       ", mode=" + std::to_string(mode));
        return;
    }
    // The age comes from the horse record held by zrMatManager, not from the message, so that
    // record must be updated before this runs.
    Set_Field(8716, HD::Age(*h->Get_HorseData()));
}
