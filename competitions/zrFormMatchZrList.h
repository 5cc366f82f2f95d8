// The top-grade race schedule (form 16700, from the main map): nine rows, the
// last two past races above today's (up to seven) and the coming ones below,
// and for a tapped row the detail panel. The three lists (531 today, 532 past,
// 533 coming) are asked with 530 on a new server day (UTC+8) or while one is
// missing, kept across showings and drawn by every reply, shown or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormMatchZrList : public zrIFormBase {
public:
    static constexpr int32_t FIRST_ROW = 16711;
    static constexpr int32_t TODAY_ROW = 16731;
    static constexpr int32_t LAST_ROW = 16791;
    static constexpr int32_t ROW_STEP = 10;
    static constexpr int32_t LOWER_ROWS = 7;

    zrFormMatchZrList() : zrIFormBase(Common::ZR_FORM_MATCH_ZRLIST) {}

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_NumNow() const { return _NumNow; }
    // "hh : mm" of the sign-up close, 15 minutes before a start (wrapping past midnight).
    static std::string Close_Time(int32_t iHour, int32_t iMinute);
    // The badge sprite and the name message of a special race number.
    static const char* Badge(int32_t iSpRace) { return iSpRace < 500 ? "zr" : "zs"; }
    static int32_t Name_Message(int32_t iSpRace) { return iSpRace / 4 + 1200; }

private:
    enum Kind { PAST = 0, TODAY = 1, COMING = 2 };
    void _Clear(int32_t iFID);
    void _Clear_From(int32_t iFID);
    void _Clear_Select();
    void _Set_Data(int32_t iFID, Kind eKind, const plat::Json& d);
    void _Refresh();
    void _Refresh_Now();
    void _Refresh_Prev();
    void _Refresh_Next();
    void _Recv(std::optional<plat::Json>& into, const char* key, const std::string* StrJson);
    void _On_Enter(int32_t iFID);
    void _On_Prev(int32_t iFID);
    void _Display_Data(const plat::Json& d);
    void _Hide(bool bSound);

    int32_t _iDay = 0;
    int32_t _NumNow = 1;
    std::optional<plat::Json> _ZrNow, _ZrPrev, _ZrNext;
};
