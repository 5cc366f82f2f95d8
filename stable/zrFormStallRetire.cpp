/*
 * Shows the breeding horse selected in the horse manager, with its values, its model on the stage
 * and buttons that open other forms on it or delete it. Drawing reads the selection afresh, so a
 * swipe moves the selection first and then lets the shared slide redraw the page. Deletion is a
 * chain: confirm form, keep form, request to the server, then the answer, with _iDelID carrying
 * the horse's id from request to answer. The back button, escape and a finished deletion all leave
 * through _To_Menu.
 */
#include "stable/zrFormStallRetire.h"

#include <optional>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrCacheManager.h"
#include "core/zrConvert.h"
#include "core/zrFaces.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrFormHorseDelete.h"
#include "stable/zrFormHorseHistory.h"
#include "stable/zrFormHorseKeep.h"
#include "stable/zrFormLineage.h"
#include "stable/zrHorse.h"
#include "stable/zrStableTrain.h"
#include "stable/zrStallText.h"
#include "ui/zrBGManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrHorseModel.h"
#include "ui/zrMessageManager.h"
#include "ui/zrTextureManager.h"

namespace {

namespace C = Common;

constexpr int32_t kBG = 2;
constexpr int32_t kSoundDeleted = 24;
// Shown when the seed form or a deletion is refused because the horse's work time has not run out.
constexpr int32_t kMsgBusy = 180;
constexpr int32_t kMsgWait = 103;
// Overlays over this page that hold back swipes.
constexpr int32_t kOverlays[] = {8600, 8700, 9200, 9000, 9500, 8400, 9300};

zrHorse* Selected() {
    auto* bm = zrReach::BHorse();
    return bm ? bm->Get_Horse() : nullptr;
}
int32_t Selected_ID() {
    auto* bm = zrReach::BHorse();
    return bm ? bm->Get_SelID() : 0;
}
// While this is on, neighbours are not prefetched and assets are unloaded after the model is
// textured. Without a cache it counts as off.
bool Skip_Mode() {
    auto* cache = zrReach::Cache();
    return cache && cache->Get_Skip();
}
bool Resize() {
    const zrProfile* p = zrFormSteps::Profile();
    return p && p->Get_Resize();
}

}  // namespace

bool zrFormStallRetire::Is_Idle(const zrHorseData& d, int64_t iNow) {
    // The end moment itself counts as idle: with a work time of 1000, second 999 is busy and
    // second 1000 is idle.
    return iNow >= int64_t(d.iWorkTime);
}

// ---------------------------------------------------------------- binding and opening

void zrFormStallRetire::ReLoad() {
    // In any other mode the page stays unbound, base class binding included.
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _Bind_Stage();
    Set_Active("widget", 8202, false);
}

void zrFormStallRetire::On_Visible() {
    if (auto* bg = zrReach::BG()) bg->Display(kBG);
    if (auto* tr = zrReach::Face<zrStableTrain>()) tr->Set_Train(0, true);
    // Each showing starts with no deletion pending and no slide in progress, before the current
    // selection is drawn.
    _iDelID = 0;
    _Slider.Drop();
    _Set_Data();
    _Set_Texture();
    _Schedule_Prefetch();
}

void zrFormStallRetire::On_Invisible() {
    if (auto* tr = zrReach::Face<zrStableTrain>()) tr->Clear_Model();
}

void zrFormStallRetire::_Schedule_Prefetch() {
    if (Skip_Mode()) return;
    // The neighbours are prepared a moment later, so the page's own values and model come first.
    if (auto* cb = zrReach::CB()) cb->Add_CallBack(PREFETCH_MS, [this] { _Adv_LoadTexture(); });
}

// ---------------------------------------------------------------- values

void zrFormStallRetire::_Set_Data() {
    auto* bm = zrReach::BHorse();
    zrHorse* h = Selected();
    if (!h) {
        zrObjectManager::Error_Log("Set_Data Retire get horse error id=" + std::to_string(Selected_ID()) +
                                   " count=" + std::to_string(bm ? bm->Get_NumHorse() : 0));
        return;
    }
    const zrHorseData& d = *h->Get_HorseData();
    Set_Sprite(8202, zrStallText::Sex_Mark(d.iSex));
    // The two buttons share a choice by sex: 1 shows 8201, 0 shows 8202, and another value hides
    // both.
    Set_Active("button", 8201, d.iSex == 1);
    Set_Active("button", 8202, d.iSex == 0);
    Set_Field(8201, d.stHorseName);
    Set_Field(8202, int32_t(d.iScore));
    Set_Field(8203, zrStallText::Age(d.iAge));
    // Message ids are a base plus the value, so an iGrow of 2 reads message 73. The level below
    // works the same way from 81.
    Set_Field(8204, zrFormSteps::Message(71 + d.iGrow));
    Set_Field(8205, int32_t(d.iWeight));
    Set_Field(8207, zrStallText::Fill("{0} - {1}", {d.iDMin, d.iDMax}));
    Set_Field(8215, zrFormSteps::Message(81 + d.iLevel));
    const int16_t grades[] = {d.iLvGenetic, d.iLvGrass,  d.iLvMud,   d.iLvSpeed,
                              d.iLvPower,   d.iLvEnergy, d.iLvTemper};
    // The seven grades fill fields 8208 to 8214 in array order, so iLvMud at index 2 lands in
    // 8210. iLvWet goes to 8218 separately, because 8215 to 8217 hold other values.
    for (int32_t i = 0; i < 7; ++i) Set_Field(8208 + i, zrConvert::Get_LevelName(grades[i]));
    Set_Field(8218, zrConvert::Get_LevelName(d.iLvWet));
    const char* marks[] = {"CO_0057", "CO_0058", "CO_0059", "CO_0060"};
    // All four marks are reset first, since the previous horse may have lit a different one; the
    // lines below then light one.
    for (int32_t i = 0; i < 4; ++i) Set_Sprite(8204 + i, marks[i]);
    // Types outside 0 to 2 share the fourth mark. Type 1 puts CO_0027 on sprite 8205, while type 7
    // becomes 3 and puts CO_0029 on 8207.
    const int32_t rt = d.iRunType >= 0 && d.iRunType <= 2 ? d.iRunType : 3;
    Set_Sprite(8204 + rt, "CO_00" + std::to_string(26 + rt));
    // The index is shown counted from one. bm needs no test here, because a selected horse can
    // only have come from the manager.
    Set_Field(8216, bm->Get_HorseIndex(d.id) + 1);
    Set_Field(8217, bm->Get_NumHorse());
    _Refresh_Crown(d);
    // Taken once per drawing; the click handlers test again because server time moves on in
    // between.
    const bool idle = Is_Idle(d, zrHorseList::Server_Second());
    Set_Enable("button", 8202, idle);
    Set_Enable("button", 8206, idle);
}

void zrFormStallRetire::_Refresh_Crown(const zrHorseData& d) {
    Set_Active("widget", 8202, d.iCrown != 0);
    if (d.iCrown != 0) Set_Field(8221, int32_t(d.iCrown));
}

void zrFormStallRetire::_Recv_Age(int32_t iHorID) {
    zrHorse* h = Selected();
    // Age news for another horse is ignored; that horse's age is read when it is selected and
    // drawn.
    if (!h || h->Get_ID() != iHorID) return;
    Set_Field(8203, zrStallText::Age(h->Get_HorseData()->iAge));
}

// ---------------------------------------------------------------- the stage model

void zrFormStallRetire::_Set_Texture() {
    zrHorse* h = Selected();
    if (!h) {
        zrObjectManager::Error_Log("Set_Texture2 get horse error id=" + std::to_string(Selected_ID()));
        return;
    }
    zrHorseModel model;
    if (model.Create("horse_high_tex", "Horse1"))
        model.Set_Texture(Resize(), false, 0, h->Get_HorseData(), "StallRetire");
    if (Skip_Mode()) zrReach::OM()->Unload_Assets();
}

void zrFormStallRetire::_Adv_LoadTexture() {
    auto* bm = zrReach::BHorse();
    // Skip mode is tested again because this runs from a delayed callback and the mode may have
    // changed since it was scheduled.
    if (!bm || Skip_Mode()) return;
    const struct {
        zrHorse* h;
        const char* tag;
    } rows[] = {{bm->Get_BeforeHorse(), "Retire 1"}, {bm->Get_AfterHorse(), "Retire 2"}};
    for (auto& r : rows) {
        // A missing neighbour comes as null or with id 0, and the other one is still prepared.
        if (!r.h || r.h->Get_ID() == 0) continue;
        zrHorseModel model;
        model.Mix_Texture(Resize(), false, 0, r.h->Get_HorseData(), r.tag);
    }
    if (auto* cache = zrReach::Cache()) cache->Realse_Texture(false);
}

// ---------------------------------------------------------------- swipes

bool zrFormStallRetire::On_MouseDown(float fx, float fy) {
    auto* gui = zrReach::GUI();
    if (!Get_Active() || !gui || !gui->Check_SkipTick(0)) return false;
    // One active overlay is enough to refuse the press, so a drag on a form above does not change
    // the horse beneath.
    for (int32_t id : kOverlays)
        if (auto* f = gui->Get_Form(id); f && f->Get_Active()) return false;
    if (auto* msg = zrReach::Message(); msg && msg->Is_Message()) return false;
    return _Press(fx, fy);
}

void zrFormStallRetire::On_MouseUp(float fx, float fy) {
    (void)fy;
    const std::optional<float> swipe = _Release(fx);
    if (!swipe) return;
    const float d = *swipe;
    auto* bm = zrReach::BHorse();
    if (!bm) return;
    // Moving the selection comes last in the condition, so a short swipe or a running slide leaves
    // it alone. A travel of 60 goes to the previous horse, -60 to the next, and exactly 50 either
    // way does nothing.
    if (d > SWIPE_CHANGE && !_Slider.Running() && bm->Before_SelectID()) {
        _bLeft = false;
        _Change();
    }
    if (d < -SWIPE_CHANGE && !_Slider.Running() && bm->After_SelectID()) {
        _bLeft = true;
        _Change();
    }
}

void zrFormStallRetire::_Change() {
    // The first callback draws the newly selected horse between the two slide steps; the second
    // runs once its model is in.
    _Change_Horse(
        [this] {
            _Set_Data();
            _Set_Texture();
        },
        [this] { _On_Step2(); });
}

void zrFormStallRetire::_On_Step2() {
    _Show_Blank(false);
    // The cover is lifted in any case, but only a slide still running is ended and followed by a
    // prefetch of the new neighbours.
    if (_Slider.Running()) {
        _Slider.Drop();
        _Schedule_Prefetch();
    }
}

// ---------------------------------------------------------------- buttons

bool zrFormStallRetire::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID < 8200 || iFID > 8206) return false;
    auto* gui = zrReach::GUI();
    // A click during the lock is still reported as handled, so it does nothing here and is not
    // offered on.
    if (!gui || !gui->Check_SkipTick(ACTION_LOCK_MS)) return true;
    switch (iFID) {
        case 8200:
            bSound = true;
            zrFormSteps::Play_Sound(C::ZR_SOUND_BACK);
            _To_Menu();
            break;
        case 8201:
            Play(false, false, true);
            gui->Add_CloseList(C::ZR_FORM_MAT);
            if (auto* f = gui->Get_Form(C::ZR_FORM_MAT)) {
                f->Clear();
                Play(true, f, false);
            }
            break;
        case 8202:
            if (zrHorse* h = Selected()) {
                // The button's enabled state dates from the last drawing, so idleness is decided
                // again at the click.
                if (Is_Idle(*h->Get_HorseData(), zrHorseList::Server_Second()))
                    Play(true, C::ZR_FORM_MAT_SEED, false, true);
                else
                    zrFormSteps::Show_MessageEx(0, kMsgBusy);
            }
            break;
        case 8203:
            if (auto* f = gui->Get_Form<zrFormLineage>()) {
                f->Set_Horse(Selected());
                Play(true, f, false);
            }
            break;
        case 8204:
            Play(false, false, true);
            gui->Add_CloseList(C::ZR_FORM_HORSE_HISTORY);
            if (auto* f = gui->Get_Form<zrFormHorseHistory>()) {
                f->Set_Horse(C::ZR_FORM_STALL_RETIRE, Selected());
                Play(true, f, false);
            }
            break;
        case 8205:
            Play(false, false, true);
            Play(true, C::ZR_FORM_MAT_LOG, false, true);
            gui->Add_CloseList(C::ZR_FORM_MAT_LOG);
            break;
        case 8206:
            _On_Delete();
            break;
        default:
            break;
    }
    return true;
}

// ---------------------------------------------------------------- deleting

void zrFormStallRetire::_On_Delete() {
    zrHorse* h = Selected();
    if (!h) return;
    if (!Is_Idle(*h->Get_HorseData(), zrHorseList::Server_Second())) {
        zrFormSteps::Show_MessageEx(0, kMsgBusy);
        return;
    }
    auto* f = zrReach::Form<zrFormHorseDelete>();
    if (!f) return;
    // The callback is set before the form is shown, and deletion goes on only when that form calls
    // it.
    f->Set_CallBack([this] { _Set_CBDel(); });
    Play(true, f, false);
}

void zrFormStallRetire::_Set_CBDel() {
    auto* gui = zrReach::GUI();
    if (!gui) return;
    if (auto* f = gui->Get_Form(C::ZR_FORM_HORSE_DELETE)) Play(false, f, false);
    // The second question follows the first form's closing; its answer, iKeep, travels with the
    // request.
    auto* k = gui->Get_Form<zrFormHorseKeep>();
    if (!k) return;
    k->Set_CallBack([this](int32_t iKeep) { _Set_CBRecord(iKeep); });
    Play(true, k, false);
}

void zrFormStallRetire::_Set_CBRecord(int32_t iKeep) {
    zrHorse* h = Selected();
    if (!h) {
        zrObjectManager::Error_Log("Set_CBRecord get horse error id=" + std::to_string(Selected_ID()));
        return;
    }
    // The answer brings a result code but no horse id, so the id is kept here for _Recv_DelHorse.
    _iDelID = h->Get_ID();
    if (auto* gui = zrReach::GUI())
        if (auto* k = gui->Get_Form(C::ZR_FORM_HORSE_KEEP_RECORD)) Play(false, k, false);
    if (auto* msg = zrReach::Message()) msg->Show_Wait(kMsgWait);
    // Nothing is removed locally yet; the horse stays until the server answers with 0. iKeep is
    // narrowed to 16 bits for the message.
    zrFormSteps::Send(C::ZRC_BREED_HORSE_DEL, _iDelID, uint16_t(iKeep));
}

bool zrFormStallRetire::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != C::ZRS_BREED_HORSE_DEL) return false;
    _Recv_DelHorse(dwDa1);
    return true;
}

void zrFormStallRetire::_Recv_DelHorse(int32_t iCode) {
    // The wait box closes before the code is examined, so a refusal does not leave the page
    // blocked.
    if (auto* msg = zrReach::Message()) msg->Close_Wait();
    // A nonzero code doubles as the id of the message to show, and the horse, its icon and the
    // page stay as they are.
    if (iCode != 0) {
        zrFormSteps::Show_MessageEx(0, iCode);
        return;
    }
    zrFormSteps::Play_Sound(kSoundDeleted);
    _Del_Horse();
    // The saved icon goes too, named from _iDelID since the horse itself has already been removed.
    if (auto* fm = zrReach::File()) fm->Delete_File(zrTextureManager::Icon_FileName(_iDelID));
}

void zrFormStallRetire::_Del_Horse() {
    if (auto* bm = zrReach::BHorse()) {
        // The selection is cleared before the removal, so it does not name a horse that is gone.
        bm->Set_SelID(0);
        bm->Del_Horse(_iDelID);
    }
    // The refresh is sent after the removal and before the menu opens, so lists are rebuilt
    // without the deleted horse.
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_BREED_HORSE, 0, nullptr);
    _To_Menu();
}

// ---------------------------------------------------------------- codes and leaving

void zrFormStallRetire::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    switch (iTypeID) {
        case C::ZRA_RF_BREED_AGE:
            _Recv_Age(dwDa1);
            break;
        case C::ZRA_RF_RETIRE:
            // Redraws the values only; the stage model is left as it is.
            _Set_Data();
            break;
        default:
            break;
    }
}

bool zrFormStallRetire::On_Escape() {
    // During a tutorial the key is left unhandled, so the player cannot leave the page this way.
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _To_Menu();
    zrFormSteps::Play_Sound(C::ZR_SOUND_BACK);
    return true;
}
