// Race form: the control buttons of the player's own runner (steer, push,
// ease, whip and their combinations). A press acts at once on the local flock
// and, in a server race, is reported to the server at most once per 220 ms.
// In the last stretch the steering set makes way for the whip set once.
#pragma once

#include <cstdint>
#include <span>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiClipPlayer;
}
class zrAiManager;
class zrModelSet;

class zrFormRaceButton : public zrIFormBase {
public:
    static constexpr int64_t LIMIT_MS = 220;  // least time between two reports
    static constexpr int32_t DROP_LINK = 30499;

    // One button: its local notices and its reports, in the order they go out.
    enum class Anim { None, Push, Whip };
    struct Command {
        int32_t iID;
        Anim eAnim;
        uint16_t usNotice[2];  // 0: none
        uint16_t usReport[2];
    };
    // The button table (30499 is handled apart: it has no command).
    static std::span<const Command> Commands();
    static const Command* Find_Command(int32_t iID);

    zrFormRaceButton() : zrIFormBase(Common::ZR_FORM_RACE_BUTTON) {}

    void ReLoad() override;
    void On_Visible() override;
    void Fixed_Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Swaps the steering set (WI_30401) for the whip set (WI_30402) when
    // enabling, back when disabling.
    void Display_Hit(bool bEnable);
    bool Get_Skip() const { return _bSkip; }
    int64_t Get_ConTick() const { return _iConTick; }

    // ---- steps ----
    // The whip-effect clips and sound 11, only when the model set started a whip.
    void _Play_Hit();
    void _Play_Push();
    // Tilt control keeps only the whip button 30417; buttons keep everything else.
    void _Check_Acceleration();
    // Drops the game-server link (wait box 391): the reconnect path takes over.
    static void _Dis_Connect();

private:
    bool _Press(const Command& c);

    bool _bSkip = false;
    int32_t _iRaceLoc = 0;
    int64_t _iLimit = LIMIT_MS;
    int64_t _iConTick = INT32_MIN;  // far back: the first press reports
    plat::Handle<plat::UiClipPlayer> _Ani;
};
