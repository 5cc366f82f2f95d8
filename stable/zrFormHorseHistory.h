// The race record of one horse (form 9000): career totals from the horse
// record and four groups of up to ten past races, asked from the server at
// every opening (565) and drawn as each kind's reply (566) arrives. The page
// returns to the form that opened it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrHorseData.h"
#include "core/zrObject.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrHorse;

class zrFormHorseHistory : public zrIFormBase {
public:
    static constexpr int32_t ROWS = 10;
    static constexpr int32_t KINDS = 4;

    zrFormHorseHistory() : zrIFormBase(Common::ZR_FORM_HORSE_HISTORY) {}

    // The horse to show and the form to return to; callers set it before
    // opening. The page keeps its own copy of the record.
    void Set_Horse(int32_t iBackID, const zrHorse* h);

    void ReLoad() override;
    bool On_Escape() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Row texts, public for tests.
    static std::string Race_Time(int64_t iMs);
    // "yyyy-MM-dd" of a date and time text; "" when it does not read as one.
    static std::string Race_Date(const std::string& str);
    // Win rate in percent, truncated; 0 without races.
    static int32_t Win_Rate(int32_t iWins, int32_t iRaces);
    // The course name of a map and layout: message 30 + map, with "{0} {1}M"
    // and the distance when the catalogue knows the layout.
    static std::string Course_Name(int32_t iMapNo, int32_t iWayNo);

    int32_t Get_BackID() const { return _iBackID; }
    // Row group 1..4 that shows history kind 0..3.
    static int32_t Group_Of(int32_t iKind) { return kGroup[iKind]; }
    const std::vector<zrObject>& Get_List(int32_t iGroup) const { return _Lists[iGroup - 1]; }

private:
    static constexpr int32_t kGroup[KINDS] = {1, 3, 4, 2};

    void _Create_List(int32_t iGroup);
    void _Clear_List(int32_t iGroup);
    void _Refresh_Data();
    void _Recv_History(int32_t iHorID, int32_t iType, const std::string* StrJson);
    void _Refresh_List(const plat::Json& Ar, int32_t iGroup);
    void _Back();

    int32_t _iBackID = 0;
    std::optional<zrHorseData> _Horse;
    std::array<std::optional<plat::Json>, KINDS> _Json;
    std::array<std::vector<zrObject>, KINDS> _Lists;
};
