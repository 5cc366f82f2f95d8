/*
 * Shows one horse on a form by copying its record into numbered fields, sprites and sliders.
 * Set_Horse stores the copy and draws nothing; On_Visible draws it, so the horse has to be set
 * before the form opens. The confirm button and the back key both end in _Close.
 */
#include "stable/zrFormHorseData.h"

#include "core/zrConvert.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"

void zrFormHorseData::Set_Horse(const zrHorse* h) {
    if (h)
        _Horse = *h;
    else
        _Horse.reset();
}

void zrFormHorseData::On_Visible() {
    zrIFormBase::On_Visible();
    if (_Horse) _Fill(*_Horse);
}

// Both gauges come from the race count n and the four thresholds of growth type g. At n equal to D
// the rising gauge still shows; the falling one starts one race later.
zrFormHorseData::Grow zrFormHorseData::Get_Grow(int32_t g, int32_t n) {
    const int32_t U = zrConvert::Get_GrowUp(g), UN = zrConvert::Get_GrowUpNum(g);
    const int32_t D = zrConvert::Get_GrowDown(g), DN = zrConvert::Get_GrowDownNum(g);
    // With D = 20 and DN = 10, 25 races give 5 / 10 = 0.5, and 30 or more give 0. Testing DN first
    // avoids a division by zero.
    if (n > D) return {3102, n < D + DN && DN > 0 ? float(D + DN - n) / float(DN) : 0.f};
    return {3101, n < U + UN && U + UN > 0 ? float(n) / float(U + UN) : 1.f};
}

void zrFormHorseData::_Fill(const zrHorse& h) {
    const zrHorseData& d = *h.Get_HorseData();
    Set_Sprite(3101, "icon_" + std::to_string(d.iSkin));
    Set_Sprite(3102, zrStallText::Sex_Mark(d.iSex));
    Set_Field(3101, d.stHorseName);
    Set_Field(3102, d.stParentM);
    Set_Field(3103, int32_t(d.iScore));
    Set_Field(3104, zrFormSteps::Message(81 + d.iLevel));
    Set_Field(3105, zrStallText::Age(d.iAge));
    Set_Field(3106, zrFormSteps::Message(71 + d.iGrow));
    Set_Field(3107, int32_t(d.iWeight));
    Set_Field(3108, zrConvert::Get_WeString(d.iDMin, d.iWeight, d.iStWeight));
    Set_Field(3109, zrStallText::Fill("{0}/{1}", {d.NumWin1, d.NumRace}));
    Set_Field(3110, zrStallText::Fill("{0} - {1}", {d.iDMin, d.iDMax}));
    Set_Field(3111, int32_t(d.iSReward));
    const int16_t grades[] = {d.iLvGenetic, d.iLvGrass,  d.iLvMud,    d.iLvSpeed,
                              d.iLvPower,   d.iLvEnergy, d.iLvTemper, d.iLvWet};
    for (int32_t i = 0; i < 8; ++i) Set_Field(3113 + i, zrConvert::Get_LevelName(grades[i]));
    const char* marks[] = {"CO_0057", "CO_0058", "CO_0059", "CO_0060"};
    // Resets all four marks first, since the one lit for the previous horse would otherwise stay
    // lit.
    for (int32_t i = 0; i < 4; ++i) Set_Sprite(3105 + i, marks[i]);
    // A run type outside 0 to 2 lights the fourth mark. Type 1 puts CO_0027 on sprite 3106.
    const int32_t rt = d.iRunType >= 0 && d.iRunType <= 2 ? d.iRunType : 3;
    Set_Sprite(3105 + rt, "CO_00" + std::to_string(26 + rt));
    const Grow g = Get_Grow(d.iGrow, d.NumRace);
    Set_Active("slider", 3101, g.iSlider == 3101);
    Set_Active("slider", 3102, g.iSlider == 3102);
    Set_Slider(g.iSlider, g.fValue);
}

void zrFormHorseData::_Close() {
    Play(false, false, true);
    zrFormSteps::Play_Sound(1);
}

bool zrFormHorseData::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 3101) return false;
    bSound = true;
    _Close();
    return true;
}

bool zrFormHorseData::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _Close();
    return true;
}
