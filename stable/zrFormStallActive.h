// The race-horse page (form 8100): the selected race horse on the stable stage
// with its values, training state, fatigue, equipment and growth, the buttons
// of every stable action, sideways swipes to the previous or next horse, and
// the stable tips that slide in while the page shows.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "stable/zrFormStallPage.h"

class zrHorse;
struct zrHorseData;

class zrFormStallActive : public zrFormStallPage {
public:
    zrFormStallActive() : zrFormStallPage(Common::ZR_FORM_STALL_ACTIVE) {}

    void Update() override;
    void On_Invisible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_MouseUp(float fx, float fy) override;
    bool On_MouseDown(float fx, float fy) override;
    void ReLoad() override;
    void On_Visible() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Fatigue texts for r seconds of rest left over a span of M: the time
    // ("" when rested), the rested percentage and the gauge.
    struct Fatigue {
        std::string stTime;
        std::string stPercent;
        float fGauge = 1;
    };
    static Fatigue Get_Fatigue(int64_t r, int32_t M);

    int32_t Get_DelID() const { return _iDelID; }
    int32_t Get_SpayID() const { return _iSpayID; }
    int32_t Get_TipDisp() const { return _iTipDisp; }
    int32_t Get_TipSec() const { return _iTipSec; }

private:
    bool _Check_PopForm();
    void _Set_Data();
    void _Refresh_EQ();
    void _Refresh_Grow(const zrHorseData& d);
    void _Refresh_Crown(const zrHorseData& d);
    void _Refresh_Fatigue();
    void _Set_TrainData();
    void _Set_TrState(int32_t iFID, int32_t iState);
    void _Set_Texture();
    void _Adv_LoadTexture();
    void _Change_Horse();
    void _On_Step2();
    void _Open(int32_t iFormID);
    void _Log_NoHorse(const std::string& stHead);
    // ---- stable actions ----
    void _On_Retire();
    void _Set_CBRetire();
    void _Recv_Retire(int32_t iCode);
    void _On_Delete();
    void _Set_CBDel();
    void _Set_CBRecord(int32_t iKeep);
    void _Recv_DelHorse(int32_t iCode);
    void _Del_Horse(bool bRetire);
    void _On_Fatigue();
    void _CB_Fatigue();
    void _Recv_RestoreAP(int32_t iCode);
    void _On_Spay();
    void _CB_Spay();
    void _CB_Enter();
    void _Recv_Spay(int32_t iCode, const std::string* StrJson);
    void _On_SpTrain();
    void _CB_SpTrain();
    void _Recv_SpTrain(int32_t iCode, uint16_t iSpTrain);
    void _On_Signup();
    // Closes the wait box; a refusal code shows its message (true).
    bool _Refused(int32_t iCode);
    // Enough spendable cash, then points; else message 166 or 139 (false).
    bool _Check_Cost(int32_t iCash, int32_t iPoint);
    void _Request(uint16_t usType, int32_t dwDa1, uint16_t usData);
    // ---- tips ----
    void _Check_Tips();
    bool _Check_State(const zrHorse& h);
    bool _Check_Weight(const zrHorseData& d);
    bool _Check_AP(const zrHorseData& d);
    bool _Check_Age(const zrHorseData& d);
    bool _Check_Train(const zrHorseData& d);
    bool _Check_RunType(const zrHorseData& d);
    bool _Check_Other(const zrHorseData& d);
    void _Display_Tips(int32_t iCode);
    bool _Tip(int32_t iCode) {
        _Display_Tips(iCode);
        return true;
    }

    int32_t _iDelID = 0;
    int32_t _iSpayID = 0;
    int32_t _iSecond = 0;
    int32_t _iTipSec = 0;
    int32_t _iTipDisp = 0;
    plat::Handle<plat::Node> _WI8102;
};
