/*
 * Presents the selected race horse on the stage with its values, training bars, equipment and rest
 * state, shows advice at random and lets a swipe move to a neighbour. The selection in the horse
 * manager is the shared state: the refresh methods look it up again, and a swipe changes it before
 * the page is redrawn. ReLoad binds the widgets, On_Visible fills them and queues the neighbours'
 * textures, and Update then works once a second on the rest clock and the tips. Refresh codes
 * reach On_Action, which redraws the part they concern.
 */
#include "stable/zrFormStallActive.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrCacheManager.h"
#include "core/zrConvert.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTween.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseHistory.h"
#include "stable/zrFormLineage.h"
#include "stable/zrHorse.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "stable/zrStableTrain.h"
#include "stable/zrStallText.h"
#include "ui/zrBGManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrHorseModel.h"
#include "ui/zrMessageManager.h"

namespace {

using plat::Node;

constexpr int32_t kBG = 1;
// Overlays over this page that hold back swipes and tips.
constexpr int32_t kOverlays[] = {8600, 9100, 14800, 14700, 8900, 9000, 8300, 8400, 9300, 3500};

// The tip timers run on this clock, while rest and busy checks use zrHorseList::Server_Second. A
// value of one must not be compared with a value of the other.
int32_t Device_Second() {
    return zrObjectManager::Get_Second();
}

plat::Random* Draws() {
    auto* e = plat::Engine::current();
    return e ? &e->random() : nullptr;
}
// A uniform integer 0..iMax-1 from the engine's generator.
int32_t Draw(int32_t iMax) {
    // Without an engine the result is 0, which the tip rolls below treat as their lowest draw.
    auto* r = Draws();
    return r ? r->range(0, iMax) : 0;
}

bool Any_EQ(const zrHorseEQ& q) {
    return q.iMask || q.iSock || q.iNose || q.iHoof || q.iSeat || q.iWhip || q.iCloth || q.iOther;
}

zrHorseEQ Horse_EQ(int32_t id) {
    auto* ci = zrReach::ChItem();
    // The value-initialised set stands in when there is no item manager, so callers need no null
    // test.
    return ci ? ci->Get_HorseEQ(id) : zrHorseEQ{};
}

}  // namespace

// ---------------------------------------------------------------- binding and opening

void zrFormStallActive::ReLoad() {
    // In any other mode not even the base class reloads; Update makes the same test before it
    // touches the page.
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _Bind_Stage();
    Set_Active("widget", 8104, false);
    // The tip panel is kept as a handle, which _Display_Tips tests for null before each use.
    if (auto* w = Find_Widget(8102)) _WI8102 = plat::Handle<Node>(w->node());
    if (auto* im = zrReach::Item())
        for (int32_t i = 0; i < 7; ++i) im->Set_ItemIcon(Find_Sprite(8161 + i), 1000 * (i + 1), 0);
    // This decides only whether the button is shown; _Set_Data decides for each horse whether it
    // can be pressed.
    Set_Active("button", 8107, zrConvert::Get_Spay() != 0);
}

void zrFormStallActive::On_Visible() {
    if (auto* bg = zrReach::BG()) bg->Display(kBG);
    if (auto* tr = zrReach::Face<zrStableTrain>()) tr->Set_Train(0, false);
    // A slide left over from the last visit is dropped first, because On_MouseUp ignores swipes
    // while the slider runs.
    _Slider.Drop();
    _iDelID = 0, _iSpayID = 0, _iTipDisp = 0;
    // The wait for the first tip starts at opening, so none appears before iTipSec seconds have
    // passed.
    _iTipSec = Device_Second();
    Set_Active("button", 8110, false);
    _Set_Data();
    _Set_TrainData();
    _Set_Texture();
    // The delay lets the page fill before the neighbours' textures are mixed. _Adv_LoadTexture
    // tests Get_Skip again, since the setting may change while the callback waits.
    auto* cache = zrReach::Cache();
    if (!(cache && cache->Get_Skip()))
        if (auto* cb = zrReach::CB()) cb->Add_CallBack(PREFETCH_MS, [this] { _Adv_LoadTexture(); });
}

void zrFormStallActive::On_Invisible() {
    _Display_Tips(0);
    if (auto* tr = zrReach::Face<zrStableTrain>()) tr->Clear_Model();
}

void zrFormStallActive::_Log_NoHorse(const std::string& stHead) {
    auto* rm = zrReach::RHorse();
    const int32_t sel = rm ? rm->Get_SelID() : 0, n = rm ? rm->Get_NumHorse() : 0;
    zrObjectManager::Error_Log(stHead + " get horse error id=" + std::to_string(sel) +
                               " count=" + std::to_string(n));
}

// ---------------------------------------------------------------- values

void zrFormStallActive::_Set_Data() {
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h) {
        auto* bm = zrReach::BHorse();
        // A horse selected in the other manager explains the empty selection here, so nothing is
        // logged; otherwise the ids of both lists go to the log.
        if (bm && bm->Get_Horse()) return;
        _Log_NoHorse("Set_Data Active");
        std::string r = "HList = ", b = "BList2 = ";
        if (rm && rm->Get_NumHorse() > 0) {
            for (auto& x : rm->Get_HorseList()) r += std::to_string(x->Get_ID()) + ", ";
            zrObjectManager::Error_Log(r);
        }
        if (bm && bm->Get_NumHorse() > 0) {
            for (auto& x : bm->Get_HorseList()) b += std::to_string(x->Get_ID()) + ", ";
            zrObjectManager::Error_Log(b);
        }
        return;
    }
    const zrHorseData& d = *h->Get_HorseData();
    Set_Sprite(8102, zrStallText::Sex_Mark(d.iSex));
    Set_Field(8101, d.stHorseName);
    Set_Field(8102, int32_t(d.iScore));
    Set_Field(8103, zrStallText::Age(d.iAge));
    // Growth texts start at message 71 and level texts at 81, so an iGrow of 2 reads message 73.
    Set_Field(8104, zrFormSteps::Message(71 + d.iGrow));
    Set_Field(8105, int32_t(d.iWeight));
    Set_Field(8106, zrConvert::Get_WeString(d.iDMin, d.iWeight, d.iStWeight));
    Set_Field(8107, zrStallText::Fill("{0} - {1}", {d.iDMin, d.iDMax}));
    Set_Field(8124, zrFormSteps::Message(81 + d.iLevel));
    // The order is that of labels 8108 to 8114; iLvWet stands apart because its label is 8127.
    const int16_t grades[] = {d.iLvGrass,  d.iLvMud,    d.iLvSpeed,  d.iLvPower,
                              d.iLvEnergy, d.iLvTemper, d.iLvGenetic};
    for (int32_t i = 0; i < 7; ++i) Set_Field(8108 + i, zrConvert::Get_LevelName(grades[i]));
    Set_Field(8127, zrConvert::Get_LevelName(d.iLvWet));
    // The index counts from 0 and the label from 1, so the first of five horses reads 1 beside a
    // 5.
    Set_Field(8125, rm->Get_HorseIndex(d.id) + 1);
    Set_Field(8126, rm->Get_NumHorse());
    _Refresh_EQ();
    _Refresh_Grow(d);
    _Refresh_Crown(d);
    _Refresh_Fatigue();
    // Hidden here and shown again only where a ticket is found, so the other branches need not
    // hide it.
    Set_Active("button", 8110, false);
    // A busy horse keeps button 8101 in view but disabled, and 8109 is hidden, so neither can be
    // used until the horse is free.
    if (d.Is_Busy(zrHorseList::Server_Second())) {
        for (int32_t id : {8101, 8102, 8105, 8106}) Set_Enable("button", id, false);
        Set_Active("button", 8101, true);
        Set_Active("button", 8109, false);
    } else {
        for (int32_t id : {8101, 8102, 8106}) Set_Enable("button", id, true);
        // Retiring is closed to a horse with iSex 2; the three buttons above have no such
        // condition.
        Set_Enable("button", 8105, d.iSex != 2);
        const zrSetting* st = zrReach::Setting();
        // During the tutorial, or with bTPDebug set, the choice between buttons 8101 and 8109 is
        // left as it stands.
        if (!zrFormSteps::Tutorial_Runs() && !(st && st->bTPDebug)) {
            // Once iTrain is 1, button 8109 takes the place of 8101. Button 8110 joins it only
            // with at least one ticket, and a missing player record counts as none.
            if (d.iTrain == 1) {
                Set_Active("button", 8101, false);
                Set_Active("button", 8109, true);
                auto* cm = zrReach::Char();
                const int32_t tickets = cm && cm->Get_PData() ? cm->Get_PData()->iSpTrain : 0;
                if (tickets >= 1) {
                    Set_Active("button", 8110, true);
                    Set_Field(8100, tickets);
                }
            } else {
                Set_Active("button", 8101, true);
                Set_Active("button", 8109, false);
            }
        }
    }
    Set_Enable("button", 8107, d.iSex == 0);
}

void zrFormStallActive::_Set_TrainData() {
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h) {
        auto* bm = zrReach::BHorse();
        if (!(bm && bm->Get_Horse())) _Log_NoHorse("Set_TrainData");
        return;
    }
    const zrHorseData& d = *h->Get_HorseData();
    const float values[] = {d.fTrGrass, d.fTrMud, d.fTrSpeed, d.fTrPower, d.fTrEnergy, d.fTrTemper};
    const int16_t states[] = {d.iTsGrass, d.iTsMud, d.iTsSpeed, d.iTsPower, d.iTsEnergy, d.iTsTemper};
    for (int32_t i = 0; i < 6; ++i) {
        // The values are percentages while the slider takes 0 to 1, so 45 becomes 0.45. A value
        // that is NaN or infinite draws an empty bar instead of reaching the slider.
        Set_Slider(8102 + i, std::isfinite(values[i]) ? values[i] / 100.f : 0.f);
        Set_Field(8117 + i, zrStallText::Fill("{0}%", {zrStallText::Percent(values[i])}));
        _Set_TrState(8108 + i, states[i]);
    }
}

void zrFormStallActive::_Set_TrState(int32_t iFID, int32_t iState) {
    Set_Active("sprite", iFID, iState != 0);
    // 1 points up and every other value except 0 points down; 0 has already hidden the arrow.
    if (iState != 0) Set_Sprite(iFID, iState == 1 ? "up" : "down");
}

void zrFormStallActive::_Refresh_EQ() {
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h) return;
    const zrHorseData& d = *h->Get_HorseData();
    const char* marks[] = {"CO_0057", "CO_0058", "CO_0059", "CO_0060"};
    // All four markers go back to their plain picture before one is replaced, or the marker of the
    // horse shown before would stay lit.
    for (int32_t i = 0; i < 4; ++i) Set_Sprite(8104 + i, marks[i]);
    // A run type outside 0 to 2 counts as 3, which keeps the id within the four markers. Type 1
    // puts CO_0027 on sprite 8105.
    const int32_t rt = d.iRunType >= 0 && d.iRunType <= 2 ? d.iRunType : 3;
    Set_Sprite(8104 + rt, "CO_00" + std::to_string(26 + rt));
    const zrHorseEQ q = Horse_EQ(d.id);
    // Hiding the whole widget is enough for a horse without equipment; its eight slots are set
    // again before it is next shown.
    if (!Any_EQ(q)) {
        Set_Active("widget", 8103, false);
        return;
    }
    Set_Active("widget", 8103, true);
    const int32_t slots[] = {q.iMask, q.iSock, q.iNose, q.iHoof, q.iSeat, q.iWhip, q.iCloth, q.iOther};
    auto* im = zrReach::Item();
    for (int32_t i = 0; i < 8; ++i) {
        Set_Active("sprite", 8151 + i, slots[i] != 0);
        if (slots[i] != 0 && im) im->Set_ItemIcon(Find_Sprite(8151 + i), slots[i], 0);
    }
    // The item in iOther can mark a second run type. It is drawn last, so it replaces the horse's
    // own mark when both are the same; a result of 2 puts CO_0128 on sprite 8106.
    if (q.iOther != 0) {
        const int32_t ex = std::clamp(h->Ex_RunType(q.iOther), 0, 3);
        Set_Sprite(8104 + ex, "CO_01" + std::to_string(26 + ex));
    }
}

void zrFormStallActive::_Refresh_Grow(const zrHorseData& d) {
    const int32_t U = zrConvert::Get_GrowUp(d.iGrow), UN = zrConvert::Get_GrowUpNum(d.iGrow);
    const int32_t D = zrConvert::Get_GrowDown(d.iGrow), DN = zrConvert::Get_GrowDownNum(d.iGrow);
    const int32_t n = d.NumRace;
    // Two sliders share the growth display, and more than D races switches from the rising to the
    // falling one. With D = 20 and DN = 10, a horse with 24 races shows (30 - 24) / 10 = 0.6, and
    // from 30 races on the bar is empty.
    if (n > D) {
        Set_Active("slider", 8108, false);
        Set_Active("slider", 8109, true);
        Set_Slider(8109, n < D + DN && DN > 0 ? float(D + DN - n) / float(DN) : 0.f);
    } else {
        Set_Active("slider", 8108, true);
        Set_Active("slider", 8109, false);
        // The rising bar is full at U + UN races and stays full up to D. With U = 5 and UN = 5,
        // four races show 0.4; a sum of 0 gives a full bar instead of a division by zero.
        Set_Slider(8108, n < U + UN && U + UN > 0 ? float(n) / float(U + UN) : 1.f);
    }
}

void zrFormStallActive::_Refresh_Crown(const zrHorseData& d) {
    Set_Active("widget", 8104, d.iCrown != 0);
    if (d.iCrown != 0) Set_Field(8133, int32_t(d.iCrown));
}

// r is the rest still needed and M the whole span, both in seconds; gauge and percentage show the
// part already recovered. With M = 1000 and r = 250 the time reads 04:10, the gauge 0.75 and the
// text 75%. A horse with no rest left gets no time text.
zrFormStallActive::Fatigue zrFormStallActive::Get_Fatigue(int64_t r, int32_t M) {
    Fatigue f;
    if (M <= 0) {
        // No span to divide by: rested or not, without a time.
        f.fGauge = r <= 0 ? 1.f : 0.f;
        f.stPercent = r <= 0 ? "100%" : "0%";
        return f;
    }
    if (r > 0) {
        // The time shown never exceeds the span: r = 5000 with M = 1000 still reads 16:40.
        const int64_t t = std::min<int64_t>(M, r);
        f.stTime = zrStallText::Fill("{0:00}:{1:00}", {t / 60, t % 60});
    }
    const double q = double(r) / double(M);
    if (q <= 0) {
        f.fGauge = 1, f.stPercent = "100%";
    } else if (q >= 1) {
        f.fGauge = 0, f.stPercent = "0%";
    } else {
        f.fGauge = float(1 - q);
        // The cast cuts off the fraction, so 100% appears only when no rest is left; r = 1 of 1000
        // reads 99%.
        f.stPercent = std::to_string(int32_t((1 - q) * 100)) + "%";
    }
    return f;
}

void zrFormStallActive::_Refresh_Fatigue() {
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h) return;
    const zrSetting* st = zrReach::Setting();
    // Update calls this each second, so the countdown moves without new data from the server. The
    // span falls back to 1000 without settings.
    const Fatigue f =
        Get_Fatigue(h->Get_HorseData()->Get_Rest(zrHorseList::Server_Second()), st ? st->iApMax : 1000);
    Set_Field(8115, f.stTime);
    Set_Field(8116, f.stPercent);
    Set_Slider(8101, f.fGauge);
}

// ---------------------------------------------------------------- the stage model

void zrFormStallActive::_Set_Texture() {
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h) {
        _Log_NoHorse("Set_Texture1");
        if (rm && rm->Get_NumHorse() > 0) {
            std::string s;
            for (auto& x : rm->Get_HorseList()) s += std::to_string(x->Get_ID()) + ", ";
            zrObjectManager::Error_Log(s);
        }
        return;
    }
    zrHorseModel model;
    // The texture depends on the equipment, so the set is handed to the model before the texture
    // is built.
    model.Set_EQ(Horse_EQ(h->Get_ID()));
    if (model.Create("horse_high_tex", "Horse1"))
        model.Set_Texture(true, true, 0, h->Get_HorseData(), "StallActive");
    auto* cache = zrReach::Cache();
    // In the mode that skips prefetching, assets are unloaded after each change of the stage
    // instead.
    if (cache && cache->Get_Skip()) zrReach::OM()->Unload_Assets();
}

void zrFormStallActive::_Adv_LoadTexture() {
    auto* cache = zrReach::Cache();
    auto* rm = zrReach::RHorse();
    // This runs from a delayed callback, so the manager and the neighbours are looked up now and
    // not when it was queued; the selection may have moved since.
    if (!rm || (cache && cache->Get_Skip())) return;
    const struct {
        zrHorse* h;
        const char* tag;
    } rows[] = {{rm->Get_BeforeHorse(), "Active 1"}, {rm->Get_AfterHorse(), "Active 2"}};
    for (auto& r : rows) {
        // A neighbour can be missing, as at the ends of the list, and one with id 0 is passed over
        // in the same way.
        if (!r.h || r.h->Get_ID() == 0) continue;
        zrHorseModel model;
        model.Set_EQ(Horse_EQ(r.h->Get_ID()));
        // No model is created here, unlike in _Set_Texture, because these two horses are not on
        // the stage yet.
        model.Mix_Texture(true, true, 0, r.h->Get_HorseData(), r.tag);
    }
    if (cache) cache->Realse_Texture(false);
}

// ---------------------------------------------------------------- overlays and swipes

bool zrFormStallActive::_Check_PopForm() {
    // The result is true when the page is free, not when something covers it. A tutorial, an open
    // overlay, the blank form, a wait box or a message each make it false, and with that block
    // both swipes and tips.
    if (zrFormSteps::Tutorial_Runs()) return false;
    auto* gui = zrReach::GUI();
    if (!gui) return false;
    for (int32_t id : kOverlays)
        if (auto* f = gui->Get_Form(id); f && f->Get_Active()) return false;
    if (auto* f = gui->Get_Form(BLANK_FORM); f && f->Get_Active()) return false;
    if (auto* msg = zrReach::Message(); msg && (msg->Is_Wait() || msg->Is_Message())) return false;
    return true;
}

bool zrFormStallActive::On_MouseDown(float fx, float fy) {
    auto* gui = zrReach::GUI();
    if (!Get_Active() || !gui || !gui->Check_SkipTick(0) || !_Check_PopForm()) return false;
    return _Press(fx, fy);
}

void zrFormStallActive::On_MouseUp(float fx, float fy) {
    (void)fy;
    // An empty result means there is no swipe to judge, so the tip timer is left alone too.
    const std::optional<float> swipe = _Release(fx);
    if (!swipe) return;
    _iTipDisp = 0;
    // Even a swipe too short to change the horse starts the wait for the next tip again.
    _iTipSec = Device_Second();
    const float d = *swipe;
    auto* rm = zrReach::RHorse();
    if (!rm || _Slider.Running()) return;
    // The distance is tested first because Before_SelectID moves the selection while answering, so
    // a short swipe must not reach it. A positive distance asks for the horse before, a negative
    // one for the horse after; when the call gives false the page stays as it is.
    if (d > SWIPE_CHANGE && rm->Before_SelectID()) {
        _bLeft = false;
        _Display_Tips(0);
        _Change_Horse();
    } else if (d < -SWIPE_CHANGE && rm->After_SelectID()) {
        _bLeft = true;
        _Display_Tips(0);
        _Change_Horse();
    }
}

void zrFormStallActive::_Change_Horse() {
    // The base class gets two steps: the first redraws the page for the horse that is now
    // selected, the second tidies up through _On_Step2.
    zrFormStallPage::_Change_Horse(
        [this] {
            _Set_Data();
            _Set_TrainData();
            _Set_Texture();
        },
        [this] { _On_Step2(); });
}

void zrFormStallActive::_On_Step2() {
    _iTipDisp = 0;
    // The time spent sliding must not count towards the next tip.
    _iTipSec = Device_Second();
    _Show_Blank(false);
    // The new horse has new neighbours, so their textures are queued again. Dropping the slider
    // inside this test keeps a further call from queuing them twice.
    if (_Slider.Running()) {
        _Slider.Drop();
        auto* cache = zrReach::Cache();
        if (!(cache && cache->Get_Skip()))
            if (auto* cb = zrReach::CB()) cb->Add_CallBack(PREFETCH_MS, [this] { _Adv_LoadTexture(); });
    }
}

// ---------------------------------------------------------------- buttons, codes, leaving

void zrFormStallActive::_Open(int32_t iFormID) {
    Play(true, iFormID, false, true);
}

bool zrFormStallActive::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID < 8100 || iFID > 8110) return false;
    // Buttons up to 8108 share a lock, so a quick second tap does not start another action. It
    // still returns true, because the click belongs to this page; 8109 and 8110 go straight to
    // their handlers.
    if (iFID <= 8108) {
        auto* gui = zrReach::GUI();
        if (!gui || !gui->Check_SkipTick(ACTION_LOCK_MS)) return true;
    }
    switch (iFID) {
        case 8100:
            bSound = true;
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            _To_Menu();
            break;
        case 8101:
            _Open(9100);
            break;
        case 8102:
            _Open(8900);
            break;
        case 8103:
            if (auto* f = zrReach::Form<zrFormLineage>()) {
                // The horse is handed over before the overlay opens, because zrFormLineage draws
                // from its own copy in On_Visible. A null horse leaves it blank.
                f->Set_Horse(zrReach::RHorse() ? zrReach::RHorse()->Get_Horse() : nullptr);
                _Open(8600);
            }
            break;
        case 8104:
            // This page closes before the history opens, and its own form id is passed along with
            // the horse.
            Play(false, false, true);
            if (auto* gui = zrReach::GUI()) {
                gui->Add_CloseList(9000);
                if (auto* f = gui->Get_Form<zrFormHorseHistory>()) {
                    f->Set_Horse(Common::ZR_FORM_STALL_ACTIVE,
                                 zrReach::RHorse() ? zrReach::RHorse()->Get_Horse() : nullptr);
                    _Open(9000);
                }
            }
            break;
        case 8105:
            _On_Retire();
            break;
        case 8106:
            _On_Delete();
            break;
        case 8107:
            _On_Spay();
            break;
        case 8108:
            _On_Fatigue();
            break;
        case 8109:
            _On_Signup();
            break;
        case 8110:
            _On_SpTrain();
            break;
        default:
            break;
    }
    return true;
}

void zrFormStallActive::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    switch (iTypeID) {
        case Common::ZRA_RF_TRAIN_RESULT:
            // The same swap that _Set_Data makes for an iTrain of 1, done here without reading the
            // record.
            Set_Active("button", 8101, false);
            Set_Active("button", 8109, true);
            break;
        case Common::ZRA_RF_RHORSE_DATA:
            // Testing for a horse first keeps _Set_Data from logging an error when none is
            // selected.
            if (auto* rm = zrReach::RHorse(); rm && rm->Get_Horse()) {
                _Set_Data();
                _Set_TrainData();
            }
            break;
        case Common::ZRA_RF_HORSE_EQ:
            _Refresh_EQ();
            // Equipment shows on the horse as well as in the icons, so the stage is built again
            // too.
            _Set_Texture();
            break;
        default:
            break;
    }
}

bool zrFormStallActive::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    // True tells the caller that the message was taken. Besides dwDa1, the training reply also
    // needs usData and the spay reply its JSON text.
    switch (usType) {
        case Common::ZRS_RACE_HORSE_DEL:
            _Recv_DelHorse(dwDa1);
            return true;
        case Common::ZRS_RACE_HORSE_RETIRE:
            _Recv_Retire(dwDa1);
            return true;
        case Common::ZRS_HORSE_RESTORE_AP:
            _Recv_RestoreAP(dwDa1);
            return true;
        case Common::ZRS_HORSE_SP_TRAIN:
            _Recv_SpTrain(dwDa1, usData);
            return true;
        case Common::ZRS_HORSE_SPAY:
            _Recv_Spay(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

bool zrFormStallActive::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _To_Menu();
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

// ---------------------------------------------------------------- tips

void zrFormStallActive::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    const int32_t now = Device_Second();
    // The rest of the method runs once for each new second, however often Update is called.
    if (now == _iSecond) return;
    _iSecond = now;
    _Refresh_Fatigue();
    const zrSetting* st = zrReach::Setting();
    // _iTipDisp is the second in which the tip appeared, or 0 for none. The comparison is strict:
    // with the default of 4, a tip shown at second 100 is put away at 105.
    if (_iTipDisp == 0)
        _Check_Tips();
    else if (_iTipDisp + (st ? st->iTipKeep : 4) < now)
        _Display_Tips(0);
}

void zrFormStallActive::_Check_Tips() {
    const int32_t now = Device_Second();
    // While something covers the page the wait is restarted each second, so a tip needs the full
    // time on a free page.
    if (_iTipSec == 0 || !_Check_PopForm()) {
        _iTipSec = now;
        return;
    }
    const zrSetting* st = zrReach::Setting();
    if (now < _iTipSec + (st ? st->iTipSec : 3)) return;
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h) return;
    zrHorseData& d = *h->Get_HorseData();
    // The pause is stored in the horse's own record, so swiping away and back within iTipSkip
    // seconds brings no second tip for the same horse, while another horse may still get one.
    if (now < d.iTipSec + (st ? st->iTipSkip : 30)) return;
    _Check_State(*h);
    d.iTipSec = now;
}

// Tries the checks in turn until one shows a tip. Weight gets its chance in 89 of 100 draws; then
// a second draw picks fatigue (20 in 100), age (30) or training (50). If that check stays silent,
// the run type (30) or a general tip (70) follows. Those last two always show something, so the
// chain never ends without a tip.
bool zrFormStallActive::_Check_State(const zrHorse& h) {
    const zrHorseData& d = *h.Get_HorseData();
    if (Draw(100) >= 11 && _Check_Weight(d)) return true;
    const int32_t r2 = Draw(100);
    if (r2 <= 19 ? _Check_AP(d) : r2 <= 49 ? _Check_Age(d) : _Check_Train(d)) return true;
    return Draw(100) <= 29 ? _Check_RunType(d) : _Check_Other(d);
}

bool zrFormStallActive::_Check_Weight(const zrHorseData& d) {
    if (d.iWeight == d.iStWeight) return false;
    const zrSetting* st = zrReach::Setting();
    // The tolerated difference depends on the shortest distance the horse runs, with its steps at
    // 1450 and 2200.
    const int32_t A = d.iDMin >= 2200   ? (st ? st->iWeDist3 : 30)
                      : d.iDMin >= 1450 ? (st ? st->iWeDist2 : 25)
                                        : (st ? st->iWeDist1 : 20);
    const int32_t D = std::abs(int32_t(d.iWeight) - int32_t(d.iStWeight));
    // With an iDMin of 1600 and no settings A is 25: a difference below 37 is silent, 37 to 49
    // gives 1105 or 1101, and 50 or more gives 1107 or 1103.
    if (D < A + 12) return false;
    if (d.iWeight > d.iStWeight)
        _Display_Tips(D < A + 25 ? 1105 : 1107);
    else
        _Display_Tips(D < A + 25 ? 1101 : 1103);
    return true;
}

bool zrFormStallActive::_Check_AP(const zrHorseData& d) {
    if (d.iFatigue == 0) return false;
    const zrSetting* st = zrReach::Setting();
    const int64_t R = d.Get_Rest(zrHorseList::Server_Second());
    // With the defaults the limit is 1000 - 500, so a remaining rest of 500 is silent and 501
    // brings the tip.
    if (R <= int64_t(st ? st->iApMax : 1000) - (st ? st->iApMin : 500)) return false;
    _Display_Tips(1109);
    return true;
}

bool zrFormStallActive::_Check_Age(const zrHorseData& d) {
    // The higher limit is tested first, since an age of 150 would also pass the next line.
    if (d.iAge >= 144) return _Tip(1139);
    if (d.iAge >= 120) return _Tip(1137);
    // Half of the draws look at age alone and end here even without a tip. The other half compare
    // the races run with the same growth limits as _Refresh_Grow.
    if (Draw(100) <= 49) {
        if (d.iAge >= 24 && d.iAge <= 35) return _Tip(1133);
        if (d.iAge >= 36 && d.iAge <= 47) return _Tip(1135);
        return false;
    }
    const int32_t U = zrConvert::Get_GrowUp(d.iGrow), UN = zrConvert::Get_GrowUpNum(d.iGrow);
    const int32_t D = zrConvert::Get_GrowDown(d.iGrow), DN = zrConvert::Get_GrowDownNum(d.iGrow);
    const int32_t n = d.NumRace;
    if (n > D) {
        // The half is an integer division: with D = 20 and DN = 5 the tip starts at 22 races.
        if (n >= D + DN / 2) return _Tip(1131);
        return false;
    }
    if (n >= U + UN) return _Tip(1129);
    return false;
}

bool zrFormStallActive::_Check_Train(const zrHorseData& d) {
    const float v[] = {d.fTrGrass, d.fTrMud, d.fTrSpeed, d.fTrPower, d.fTrEnergy, d.fTrTemper};
    // The general training tip needs all six values below 62; a single higher one leads to the
    // separate tips.
    if (std::all_of(std::begin(v), std::end(v), [](float f) { return f < 62; })) return _Tip(1127);
    // The draw picks the first three or the last three values, and only the first one below 55 in
    // that half is named. Index 4 gives 1115 + 8 = 1123; a low value in the other half is passed
    // over this time.
    const int32_t first = Draw(100) <= 49 ? 0 : 3;
    for (int32_t i = first; i < first + 3; ++i)
        if (v[i] < 55) return _Display_Tips(1115 + 2 * i), true;
    return false;
}

bool zrFormStallActive::_Check_RunType(const zrHorseData& d) {
    const int32_t rt = d.iRunType >= 0 && d.iRunType <= 2 ? d.iRunType : 3;
    // Each tip takes two message numbers, hence the step of 2: run types 0 to 3 give 1141, 1143,
    // 1145 and 1147.
    _Display_Tips(1141 + 2 * rt);
    return true;
}

bool zrFormStallActive::_Check_Other(const zrHorseData& d) {
    (void)d;
    const int32_t r = Draw(80);
    // Draws from 60 to 79 all give 1163, a quarter of the cases. Below that each ten has its own
    // tip, so 35 gives 1149 + 6 = 1155.
    _Display_Tips(r >= 60 ? 1163 : 1149 + 2 * (r / 10));
    return true;
}

void zrFormStallActive::_Display_Tips(int32_t iCode) {
    Node* panel = _WI8102.get();
    if (iCode != 0) {
        Set_Field(8131, zrFormSteps::Message(iCode));
        // The second line of a tip is the message after its code, which is why the codes passed in
        // are two apart.
        Set_Field(8132, zrFormSteps::Message(iCode + 1));
    }
    // Code 0 puts the panel away and clears the time, which lets Update look for the next tip.
    if (iCode == 0) {
        _iTipDisp = 0;
        if (panel) Play_Object(panel, false, false);
        return;
    }
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    auto* tween = panel ? panel->getComponent<plat::UiTweenPosition>() : nullptr;
    Node* eq = nullptr;
    if (auto* w = Find_Widget(8103)) eq = w->node();
    if (h && tween && eq) {
        // The panel takes its height from the equipment widget, moved by 50 while equipment is
        // shown and by -40 when the horse has none.
        const float y = eq->localPosition().y + (Any_EQ(Horse_EQ(h->Get_ID())) ? 50.f : -40.f);
        // Both ends share one y, so the panel moves sideways only. They have to be set before
        // Play_Object starts the movement.
        tween->vFrom = {-550, y, 0};
        tween->vTo = {-55, y, 0};
    }
    // This starts the keep time that Update measures.
    _iTipDisp = Device_Second();
    if (panel) Play_Object(panel, true, false);
}
