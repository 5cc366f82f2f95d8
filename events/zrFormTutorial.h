// Interface form 21000: the tutorial overlay. It shows the current step of the
// tutorial table (text, message widget, panel widget, background form), acts
// on the screens below through their click handlers as taps would, runs the
// step's action and moves the state on; it also asks for the tutorial race.
// It takes no back key.
#pragma once

#include <cstdint>
#include <string>

#include "breeding/zrBreedingTutorial.h"
#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormTutorial : public zrIFormBase, public zrBreedingTutorial {
public:
    zrFormTutorial() : zrIFormBase(Common::ZR_FORM_TUTORIAL) {}
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    // Mode 2 only: the panel, and the chosen variants of WI_21004 and WI_21021.
    void ReLoad() override;
    // Background 4, every WI_21001..WI_21029 hidden, the current step drawn.
    void On_Visible() override;

    // Completes the current step: its action, state + 1 (641 when marked), the next drawing.
    void Set_Next() override;
    // Shows again the main-map marker that the previous step's action set.
    void Init_Tutorial();

    static constexpr int64_t kTapSkipMs = 350;
    int32_t Get_SelID() const { return _iSelID; }
    int32_t Get_SelHorID() const { return _iSelHorID; }

    // ---- steps, public for tests ----
    void _Show_Tutorial();
    // The latest "tu" in 1..29999 at the states k, k - 1, ..., 0; 21001 without one.
    int32_t _Get_PrevMsg(int32_t k) const;
    // True (storing the tick) when kTapSkipMs have passed since the last accepted tap.
    bool _Check_TickSkip();
    // Sends 659 for the first challenge race and race horse; false when nothing went out.
    bool _Load_Race();
    void _Recv_TuRaceStart(int32_t iCode, int32_t iLoc, const std::string* StrJson);

private:
    void _Set_BGForm(int32_t k);
    void _Set_TuMsg(int32_t k);
    void _Set_Panel(int32_t k);
    void _Set_MapPos();
    void _Map_Marker(int32_t iWidget);
    void _Add_TuPoint(int32_t iAction);
    bool _Set_ClRaceData(const std::string* StrJson);
    // The race could not be asked for or set up: back to the race step, drawn again.
    void _Race_Rollback();
    void _Hide_Widgets();

    int64_t _iTick = 0;
    int32_t _iSelID = 0;
    int32_t _iSelHorID = 0;
    int32_t _iRaceState = -1;  // the race step while its request is out
};
