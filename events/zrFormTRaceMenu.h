// The time-trial board (form 19900): the courses with their distance, name and
// target time (853 -> 854), the recorded times (855 -> 856), and on each course
// row a button that claims a spin of the prize wheel (857 -> 858). The lists
// are asked again only when the server clock's minute differs from the one of
// the last request. Opened from the main map's 1615; it returns there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormTRaceMenu : public zrIFormBase {
public:
    // The most course rows and record rows the board shows.
    static constexpr size_t MAX_COURSES = 100, MAX_RECORDS = 100;

    zrFormTRaceMenu() : zrIFormBase(Common::ZR_FORM_TRACE_MENU) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Target time text: 483 (minutes, seconds) above 60,999 ms, else 482 (seconds).
    static std::string Target_Text(int64_t iMs);

    int32_t Get_Minute() const { return _iMinute; }
    const std::vector<zrObject>& Get_TRaceList() const { return _TRaceList; }
    const std::vector<zrObject>& Get_TRecordList() const { return _TRecordList; }

private:
    void _Del_TRaceList();
    void _Del_TRecordList();
    void _Recv_TRaceList(int32_t dwDa1, const std::string* StrJson);
    void _Recv_TRecordList(const std::string* StrJson);
    void _Recv_Roulette(int32_t iCode);
    void _Set_Data(int32_t iNo, const plat::Json& j, plat::Node* d);
    void _Set_RecordData(const plat::Json& j, plat::Node* d);
    int32_t _Find_ID(plat::Node* obj) const;
    void _On_Roulete(plat::UiButton* Button);
    // Closes the board and opens the main map as the page to go back to.
    void _Back_To_Map();

    int32_t _iMinute = -1;
    plat::Handle<plat::Node> _PN19911P;
    plat::Handle<plat::Node> _PN19921P;
    std::vector<zrObject> _TRaceList;
    std::vector<zrObject> _TRecordList;
};
