// The cup race card (form 13600): one small or large cup at a time, stepped or
// swiped to the previous or next cup of the same size; it opens the full race
// card (505, mode 8 or 9) or the prize table 14900. A change of race slides the
// card out and back in under the blank cover, with the action lock held 600 ms.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiTween.h"
#include "ui/zrIFormBase.h"
#include "ui/zrUiRaceCard.h"

class zrRaceData;

class zrFormMatchCup : public zrIFormBase, public zrUiRaceCard {
public:
    static constexpr int64_t ACTION_LOCK_MS = 400;
    static constexpr int64_t SLIDE_LOCK_MS = 600;
    static constexpr float SLIDE_X = 490;
    static constexpr float SLIDE_SEC = 0.3f;

    zrFormMatchCup() : zrIFormBase(Common::ZR_FORM_MATCH_CUP) {}

    // The race to show; the main map sets it before opening the card. Only its
    // number is kept: every cup-list reply replaces the records.
    void Set_RaceData(const zrRaceData* r) override;
    int32_t Get_RaceNo() const { return _iRaceNo; }
    // The shown race's record in the cup manager now, or null once it is gone.
    zrRaceData* Get_RaceData() const;
    bool Get_Down() const { return _bDown; }
    bool Get_Sliding() const { return _UITweenPos.get() != nullptr; }

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // A press in the band L/800 x 180 .. L/800 x 680 from the top (L the longer
    // screen side) while nothing covers the card; a release more than 50 px to
    // the side steps the race.
    bool On_MouseDown(float fx, float fy) override;
    void On_MouseUp(float fx, float fy) override;

    // "{name} ({i:00})" for a large cup stage, the plain name for 99 or a small cup.
    static std::string Title(const std::string& stName, int32_t iType, int32_t iSpIndex);

private:
    void _Refresh_Data();
    void _Clear_Data();
    void _Close(bool bSound);
    void _Step(bool bNext);
    void _Change_Race(const zrRaceData* r, bool bLeft);
    void _On_Step1();
    void _On_Step2();
    void _Drop_Tween();

    int32_t _iRaceNo = 0;  // 0: none
    plat::Handle<plat::Node> _WI13601;
    plat::Handle<plat::UiTweenPosition> _UITweenPos;
    float _fx = 0;
    bool _bDown = false;
    bool _bLeft = false;
};
