// Race form: the spectator display, the spectator's twin of the top bar: the
// leader's distance left, the race clock (empty after a late join and in the
// last 150 m), the race record, the top five with slot colours every 20
// steps, the side strip with the own horse's mark, a viewpoint switch and the
// exit. Raises the last-400 code (103) by the leader.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/CommonForms.h"
#include "race/zrRaceStrip.h"
#include "ui/zrIFormBase.h"

class zrAiFlock;

class zrFormRaceViewer : public zrIFormBase {
public:
    static constexpr int32_t MAX_TOP = 5;
    static constexpr int32_t DROP_LINK = 30499;
    static constexpr int32_t TEST_READY = 30008;

    // One runner as the rank list reads it.
    struct Runner {
        int32_t iSlot = 0;
        float fDistance = 0;
        bool bFinish = false;
    };
    // The finishing order, then (while it holds 4 or fewer) every runner not
    // finished, farthest first (slot order on equal distances).
    static std::vector<int32_t> Rank_List(std::span<const uint32_t> Finished,
                                          std::span<const Runner> Runners);
    // Slot colours, RRGGBBAA; white for a slot outside 0..11.
    static uint32_t Slot_Color(int32_t iSlot);

    zrFormRaceViewer() : zrIFormBase(Common::ZR_FORM_RACE_VIEWER) {}

    void ReLoad() override;
    void On_Visible() override;
    void Fixed_Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // A late join: the race clock stays empty for this race.
    void Set_SkipTime(bool bSkip) { _bSkipTime = bSkip; }

    int32_t Get_Index() const { return _index; }
    int32_t Get_Count() const { return _iCount; }
    bool Get_SkipTime() const { return _bSkipTime; }
    bool Get_Last150() const { return _bLast150; }
    bool Get_Last400() const { return _bLast400; }
    // Slots of the top five as last shown.
    const std::vector<int32_t>& Get_Top() const { return _Top; }
    const zrRaceStrip& Get_Strip() const { return _Strip; }

    // ---- public for tests ----
    void _Init_Loc();
    void _Refresh_Data();
    void _Refresh_Loc();
    void _Refresh_Line();
    void _Refresh_Rank();
    void _Refresh_Time(int64_t iStartTick);
    std::vector<int32_t> _Get_RankList();
    void _Display_Rank(bool bEnable);
    void _Set_Color(int32_t iFID);
    void _Dis_Connect();

private:
    zrAiFlock* _Flock() const;

    int32_t _index = 1;
    int32_t _iCount = 0;
    int32_t _iMaxHorse = 0;
    bool _bLast150 = false;
    bool _bLast400 = false;
    bool _bSkipTime = false;
    int32_t _iTotalDistance = 0;
    zrRaceStrip _Strip;
    std::vector<int32_t> _Top;
};
