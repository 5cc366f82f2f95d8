// The stud log (form 9500): the matings of the selected breeding horse, asked
// at every showing and drawn as rows from the reply; closing goes back to the
// breeding-horse page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "breeding/zrFormMarketPage.h"
#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"

class zrFormMatLog : public zrFormMarketPage {
public:
    // The most mating log lines shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr int32_t ROW_STEP = 96;

    zrFormMatLog() : zrFormMarketPage(Common::ZR_FORM_MAT_LOG) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // A "date" of the log as "yyyy/MM/dd" when it reads as a date and time
    // ("yyyy-MM-dd HH:mm[:ss]", "/" or "T" accepted); any other text as it came.
    static std::string Date_Text(const std::string& date);

    const std::vector<zrObject>& Get_List() const { return _List; }
    const plat::Json& Get_Array() const { return _Array; }

private:
    void _Recv_Log(const std::string* StrJson);
    void _Set_Row(plat::Node* row, const plat::Json& e);
    int32_t Back_Target() const override { return Common::ZR_FORM_STALL_RETIRE; }

    plat::Json _Array = plat::Json::array();
    std::vector<zrObject> _List;
    plat::Handle<plat::Node> _WI9501P;
};
