/*
 * Turns the training reply into new horse and player values and draws them with their changes. The
 * reply arrives through On_Action, and _Fill first writes the values into the horse, then draws
 * from the horse, so a key missing from the reply shows the value already stored. Changes are read
 * separately and count as 0 when absent. On closing, both the button and Escape return the stage
 * to scene 0.
 */
#include "breeding/zrFormTrainResult.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "breeding/zrTrainManager.h"
#include "core/CommonConst.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrFormSteps.h"

namespace {

constexpr int32_t BAR_FATIGUE = 14701;

// Cut toward zero; values no label could show are held at +-1e9.
int64_t Cut(double v) {
    // Clamped before the cast, because converting a double outside the integer's range is
    // undefined. NaN and infinities give 0, and -3.7 gives -3.
    return std::isfinite(v) ? static_cast<int64_t>(std::trunc(std::clamp(v, -1e9, 1e9))) : 0;
}

std::string Percent(double v) {
    return std::to_string(Cut(v)) + "%";
}

// The ranges the form can show; a value outside reads as absent. Training values are
// percent; a change moves one at most a whole bar either way; the weight change is one
// of a 16-bit weight; the fatigue change a span of seconds within 32 bits.
constexpr double TRAIN_LO = 0, TRAIN_HI = 100;
constexpr double CHANGE_LO = -100, CHANGE_HI = 100;
constexpr double WEIGHT_LO = std::numeric_limits<int16_t>::min(),
                 WEIGHT_HI = std::numeric_limits<int16_t>::max();
constexpr double FATIGUE_LO = std::numeric_limits<int32_t>::min(),
                 FATIGUE_HI = std::numeric_limits<int32_t>::max();

// Writes the field just when the key gives a usable value; otherwise the horse keeps its old one.
// A floating-point field is read with the percent range 0 to 100, so a float that is no percentage
// must not go through here. An integer is read as the field's own type.
template <class T>
void Take(const plat::Json& j, const char* key, T& field) {
    if constexpr (std::is_floating_point_v<T>) {
        if (auto v = zrPayload::Float(j, key, TRAIN_LO, TRAIN_HI)) field = *v;
    } else {
        if (auto v = zrPayload::Int<T>(j, key)) field = *v;
    }
}

}  // namespace

// Packs the used items to the front and draws their icons at 14701 to 14705. The argument must
// hold five values and must not be this form's own array, which is cleared before it is read.
void zrFormTrainResult::Set_TrainID(const int32_t* TrainID) {
    if (!TrainID) return;
    int n = 0;
    for (auto& id : _TrainID) id = 0;
    for (int k = 0; k < MAX_TRAIN; ++k)
        if (TrainID[k] != 0) _TrainID[n++] = TrainID[k];
    auto* im = zrReach::Item();
    for (int k = 0; k < MAX_TRAIN; ++k) {
        plat::UiSprite* s = Find_Sprite(14701 + k);
        if (!s) continue;
        if (_TrainID[k] != 0 && im) im->Set_ItemIcon(s, _TrainID[k], 0);
        s->node()->setActive(_TrainID[k] != 0);
    }
}

void zrFormTrainResult::ReLoad() {
    zrIFormBase::ReLoad();
    if (zrFormSteps::Mode() != 2) return;
    for (auto& id : _TrainID) id = 0;
}

void zrFormTrainResult::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1;
    if (iTypeID == Common::ZRA_RF_TRAIN_RESULT && str) _Fill(*str);
}

bool zrFormTrainResult::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    // The one button closes the form. It turns bSound off because _Back_To_Stage plays the sound
    // itself.
    if (iFID != 14700) return false;
    bSound = false;
    Play(false, false, true);
    _Back_To_Stage();
    return true;
}

bool zrFormTrainResult::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    _Back_To_Stage();
    return true;
}

void zrFormTrainResult::_Back_To_Stage() {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    if (auto* tm = zrReach::Train()) tm->Set_Train(0, false);
}

void zrFormTrainResult::_Fill(const std::string& str) {
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    // The values are written into the selected race horse, so without one the reply is dropped
    // before the cash is touched.
    if (!h) {
        zrObjectManager::Error_Log("Recv_Result h == null");
        return;
    }
    // All grade sprites go off before one is chosen, so a grade from an earlier result cannot stay
    // beside the new one, even if the reply turns out to be unreadable.
    for (int32_t id = 14710; id <= 14713; ++id) Set_Active("sprite", id, false);
    auto j = zrPayload::Parse(str);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_Result json error");
        return;
    }
    const int32_t mode = zrPayload::IntOr(*j, "mode", -1);
    // Mode 0 shows 14711 and 1 shows 14712; any other value, or none, shows 14713.
    Set_Active("sprite", mode == 0 ? 14711 : (mode == 1 ? 14712 : 14713), true);

    // An absent amount leaves the player's own as it was.
    if (zrCharManager* cm = zrReach::Char()) {
        if (auto cash = zrPayload::Int64(*j, "cash", zrPayload::INTEGER | zrPayload::TEXT))
            cm->Set_Cash(*cash, false);
        if (auto free = zrPayload::Int<int32_t>(*j, "free_cash")) cm->Set_FreeCash(*free, true);
    }

    // These are new totals, not changes, so storing the same reply twice gives the same horse.
    // They must be stored before the drawing below, which reads them back from d.
    zrHorseData& d = *h->Get_HorseData();
    Take(*j, "hs", d.fTrSpeed);
    Take(*j, "he", d.fTrEnergy);
    Take(*j, "hp", d.fTrPower);
    Take(*j, "ht", d.fTrTemper);
    Take(*j, "hg", d.fTrGrass);
    Take(*j, "hm", d.fTrMud);
    Take(*j, "hf", d.iFatigue);
    Take(*j, "hw", d.iWeight);
    Take(*j, "ss", d.iTsSpeed);
    Take(*j, "se", d.iTsEnergy);
    Take(*j, "sp", d.iTsPower);
    Take(*j, "st", d.iTsTemper);
    Take(*j, "sg", d.iTsGrass);
    Take(*j, "sm", d.iTsMud);

    Set_Field(14709, std::to_string(d.iWeight) + " lb");
    Set_Field(14710, zrConvert::Get_WeString(d.iDMin, d.iWeight, d.iStWeight));
    const float w = zrPayload::Float(*j, "w", WEIGHT_LO, WEIGHT_HI).value_or(0);
    Set_Field(14708, std::string());
    Set_Active("sprite", 14706, false);
    // A change of less than one whole unit shows neither arrow nor number, as it would be cut to
    // 0: w = -2.4 shows "down" and "-2", while 0.6 shows nothing.
    if (w >= 1 || w <= -1) {
        Set_Sprite(14706, w >= 1 ? "up" : "down");
        Set_Active("sprite", 14706, true);
        Set_Field(14708, std::to_string(Cut(w)));
    }

    auto change = [&](const char* key) {
        return zrPayload::Float(*j, key, CHANGE_LO, CHANGE_HI).value_or(0);
    };
    _Set_Fatigue(d.iFatigue, zrPayload::Float(*j, "f", FATIGUE_LO, FATIGUE_HI).value_or(0));
    // Bar n uses slider and label n, fill sprite n + 20 and arrow sprite n + 30: 14702 goes with
    // 14722 and 14732. The slider 14706 here is a different widget from the sprite 14706 used for
    // the weight arrow.
    _Set_Bar(14702, d.fTrSpeed, change("s"));
    _Set_Bar(14703, d.fTrGrass, change("g"));
    _Set_Bar(14704, d.fTrEnergy, change("e"));
    _Set_Bar(14705, d.fTrMud, change("m"));
    _Set_Bar(14706, d.fTrPower, change("p"));
    _Set_Bar(14707, d.fTrTemper, change("t"));
}

void zrFormTrainResult::_Arrow(int32_t n, const char* name) {
    Set_Active("sprite", n + 30, name != nullptr);
    if (name) Set_Sprite(n + 30, name);
}

void zrFormTrainResult::_Set_Bar(int32_t n, float v, float d) {
    plat::UiSprite* fill = Find_Sprite(n + 20);
    // Without the fill sprite the whole bar, label included, is left as it was.
    if (!fill) return;
    // No change: the slider shows v exactly and the coloured part is emptied, so that nothing of
    // an earlier result remains.
    if (d == 0) {
        Set_Slider(n, v / 100);
        fill->fill = 0;
        _Arrow(n, nullptr);
    } else if (d > 0) {
        _Arrow(n, "up");
        fill->dwColour = COLOUR_UP;
        Set_Slider(n, std::trunc(v) / 100);
        // The coloured part is cut where v + d would pass 100: v = 62.5 and d = 3 give slider 0.62
        // and fill 0.03, while v = 98 and d = 5 give fill 0.02.
        fill->fill = (v + d > 100 ? 100 - v : d) / 100;
    } else {
        _Arrow(n, "down");
        fill->dwColour = COLOUR_DOWN;
        // With d negative, v - d is the value before the loss: v = 60 and d = -5 give slider 0.65
        // and fill 0.05.
        Set_Slider(n, std::trunc(v - d) / 100);
        fill->fill = -d / 100;
    }
    Set_Field(n, Percent(v));
}

// hf is a point in server seconds and f a span of seconds; both are divided by iApMax to become
// shares of the bar. hf = 0 means no fatigue and fills the bar. An iApMax of 0 or less also shows
// a full bar, which avoids the division, and is logged if hf is set.
void zrFormTrainResult::_Set_Fatigue(int64_t hf, float f) {
    const int32_t n = BAR_FATIGUE;
    const zrSetting* set = zrReach::Setting();
    const int32_t A = set ? set->iApMax : 1000;
    if (hf != 0 && A <= 0) zrObjectManager::Error_Log("Recv_Result ap_max = " + std::to_string(A));
    if (hf == 0 || A <= 0) {
        Set_Slider(n, 1);
        Set_Field(n, std::string("100%"));
        _Arrow(n, nullptr);
        if (plat::UiSprite* fill = Find_Sprite(n + 20)) fill->fill = 0;
        return;
    }
    plat::UiSprite* fill = Find_Sprite(n + 20);
    if (!fill) return;
    // The share left: with A = 1000 and hf 250 s ahead of the server clock, L = 1 - 0.25 = 0.75.
    // Dividing as double keeps the fraction.
    const double L = 1 - double(hf - zrHorseList::Server_Second()) / A;
    const double D = double(f) / A;
    if (D == 0) {
        Set_Slider(n, float(L));
        fill->fill = 0;
        _Arrow(n, nullptr);
        Set_Field(n, std::string("100%"));
        return;
    }
    // More fatigue means a lower bar, so a positive change points down. With L = 0.75 and f = 100,
    // D is 0.1: the slider goes to 0.85, the red part is 0.1 and the label reads 75%.
    _Arrow(n, D > 0 ? "down" : "up");
    fill->dwColour = D > 0 ? COLOUR_DOWN : COLOUR_UP;
    Set_Slider(n, float(D > 0 ? L + D : L));
    fill->fill = float(std::fabs(D));
    Set_Field(n, Percent(L * 100));
}
