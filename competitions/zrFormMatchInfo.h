// The race card (form 13300): one race's header and up to twelve runner rows,
// for every race kind. The calling page picks the kind with ZRA_RF_MATCH_MODE
// and the race with ZRA_RF_RACE_NO, asks for the runners (505) and opens the
// card; each 506 fills one row. Its buttons watch the race (522), sign a horse
// up (510) through the horse choice, the ride question and the jockey choice,
// fetch a finished race's result (524, 886 for bet races) and go to betting.
// A horizontal swipe across the card slides it out, asks the server for the
// previous or next race (503) and slides it back in with the reply (504).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "platform/ui/UiTween.h"
#include "race/zrRaceInfo.h"
#include "ui/zrIFormBase.h"

class zrFormMatchInfo : public zrIFormBase {
public:
    static constexpr int32_t ROWS = 12;
    static constexpr int64_t ACTION_LOCK_MS = 400;

    zrFormMatchInfo() : zrIFormBase(Common::ZR_FORM_MATCH_INFO) {}
    ~zrFormMatchInfo() override;

    void ReLoad() override;
    void On_Visible() override;
    void Refresh() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    // The swipe: a press in the card's band (x >= 80, y from 100 b / 800 to
    // 310 b / 800 from the top, b the larger screen side) while nothing
    // covers the card; a release more than 50 px to the side moves.
    bool On_MouseDown(float fx, float fy) override;
    void On_MouseUp(float fx, float fy) override;
    // A relogin ends a swipe whose reply died with the line.
    void On_ReLogin() override;

    int32_t Get_RaceNo() const { return _iRaceNo; }
    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_JockeyNo() const { return _iJockeyNo; }
    int32_t Get_SelHorID() const { return _iSelHorID; }
    const std::shared_ptr<zrRaceInfo>& Get_Header() const { return _RaceInfo; }
    const std::vector<zrObject>& Get_List() const { return _List; }
    bool Get_Moving() const { return _bMoveing; }
    bool Get_Down() const { return _bDown; }
    static constexpr float SLIDE_X = 490;
    static constexpr float SLIDE_SEC = 0.3f;
    static constexpr int64_t SLIDE_LOCK_MS = 600;

    // What a mode shows and where it leaves to; a mode outside 0..12 gives
    // the regular race list, the blue background and no title.
    struct ModeInfo {
        const char* stTitle;  // null: leave the title as it is
        const char* stBack;
        int32_t iBackForm;
        int32_t iBackCode;  // refresh code broadcast with 1 before leaving, 0 none
        bool bValid;
    };
    static ModeInfo Get_ModeInfo(int32_t iMode);
    // "[ffffff]{0:00}/{1:00}[-]" below the maximum, red at it.
    static std::string Field_Count(int32_t iSignUp, int32_t iSignMax);

    // Header and rows of the race shown (public for tests and the swipe).
    void Draw_Header();
    void Draw_Runner(const plat::Json& j, int32_t iLoc);
    void Clear_Rows();

    // The sign-up steps after the horse choice, public for tests: the horse's
    // checks (the race and horse looked up again), then the ride question or
    // the jockey choice; and the request with a jockey (0: the player rides).
    void On_HorseChosen(int32_t iHorID);
    void Send_Signup(int32_t iJockeyNo);

private:
    void _On_View();
    void _On_Signup();
    void _Hire_Jockey();
    void _On_Result();
    void _On_Bet();
    void _Recv_Signup(int32_t iCode);
    void _Recv_Result(uint16_t usType, int32_t iCode, const std::string* StrJson);
    bool _Bet_Rule(const zrRaceInfo& r, int32_t iNow);
    void _Update_Hints();
    void _Back(bool bSound);
    void _Recv_Info(int32_t iRaceNo, int32_t iLoc, const std::string* StrJson);
    std::string _Colour(const std::string& v) const;
    bool _Covered() const;
    void _Slide_Out();
    void _Slide_Out_End();
    void _Recv_InfoEx(int32_t iRaceNo, const std::string* StrJson);
    void _Slide_In();
    void _Drop_Slide();
    void _Swipe_Back();

    int32_t _iMode = 0;
    int32_t _iRaceNo = 0;
    int32_t _iJockeyNo = 0;
    int32_t _iSelHorID = 0;
    int32_t _iLevel = 0;
    bool _bCrown = false;
    std::shared_ptr<zrRaceInfo> _RaceInfo;
    plat::Handle<plat::Node> _SV13301;
    int _iHintListener = 0;
    std::vector<zrObject> _List;
    // The swipe.
    float _fx = 0;
    bool _bDown = false;
    bool _bMoveing = false;
    bool _bRight = false;
    int32_t _iMinNo = 0;
    int32_t _iResultNo = 0;  // race of this card's pending result request, 0 none
    plat::Handle<plat::UiTweenPosition> _UITweenPos;
};
