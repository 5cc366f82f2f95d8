// The career record (form 5100): the owner's race statistics from the player
// record, drawn at every showing, and the last three races, asked from the
// server at every showing (12) and drawn from its reply (13). Back and
// Escape return to the personal menu.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormPersonalRecord : public zrIFormBase {
public:
    static constexpr int32_t ROWS = 3;
    static constexpr int32_t FIRST_ROW = 5121;  // rows at 5121, 5131, 5141
    static constexpr int32_t BACK_BUTTON = 5100;

    zrFormPersonalRecord() : zrIFormBase(Common::ZR_FORM_PERSONAL_RECORD) {}

    bool On_Escape() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Finishes outside the top three, never below 0.
    static int32_t Other_Finishes(int32_t iRaces, int32_t iWin1, int32_t iWin2, int32_t iWin3);
    // "MM/dd" of a date and time text; "" when it does not read as one.
    static std::string Short_Date(const std::string& str);

private:
    void _Clear_History();
    void _Refresh_Data();
    void _Recv_History(const std::string* StrJson);
    void _Refresh_List(const plat::Json* Ar);
};
