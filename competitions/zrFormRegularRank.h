// The regular-season ranking (form 2700, from the season menu): the player's
// own standing and the season's time left (redrawn every second), the top 50
// (389: a podium and 47 rows made once per interface load, written over and
// never blanked), the daily winners (387) and the player's own daily log
// (385). The ranking is asked at most once per 300 s, the two daily lists
// once per server day (UTC+8).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormRegularRank : public zrIFormBase {
public:
    static constexpr int32_t ROWS = 47;  // places 4 to 50
    // The most rows of the winners and the season log.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr int32_t RANK_SEC = 300;

    zrFormRegularRank() : zrIFormBase(Common::ZR_FORM_REGULAR_RANK) {}

    void ReLoad() override;
    void On_Visible() override;
    void Update() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    const std::vector<zrObject>& Get_List() const { return _List; }
    const std::vector<zrObject>& Get_WList() const { return _WList; }
    const std::vector<zrObject>& Get_PList() const { return _PList; }
    // "yyyy-mm-dd" of the server second s - 900 at UTC+8.
    static std::string Day_Text(int64_t s);

private:
    void _Init();
    void _Back();
    void _Refresh_Info();
    void _Recv_RankData(const std::string* StrJson);
    void _Set_Rank(size_t index, const plat::Json& j);
    void _Recv_RankWin(const std::string* StrJson);
    void _Recv_RankLog(const std::string* StrJson);
    // Rows of one dated list made again from their template, one per entry.
    using Fill = void (zrFormRegularRank::*)(const plat::Json&, plat::Node*);
    void _Rebuild(std::vector<zrObject>& rows, const char* stTemplate, float y0, const plat::Json& list,
                  Fill fill);
    static void _Del(std::vector<zrObject>& rows);
    void _Set_Win(const plat::Json& j, plat::Node* p);
    void _Set_Log(const plat::Json& j, plat::Node* p);

    int32_t _iDay = 0;
    int32_t _iSecond = 0;
    int32_t _iRankSec = 0;
    std::vector<zrObject> _List;
    std::vector<zrObject> _WList;
    std::vector<zrObject> _PList;
};
