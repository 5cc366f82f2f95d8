// The horse choice pop-up (interface form 17900): a list of offered horses
// (message 833) waits until a pop-up may open, then the player picks one row
// of at most five and confirms it (831, answered by 832).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormChooseHorse : public zrIFormBase {
public:
    static constexpr int32_t ROWS = 5;

    zrFormChooseHorse() : zrIFormBase(Common::ZR_FORM_CHOOSE_HORSE) {}

    void Fixed_Update() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_Visible() override;

    int32_t Get_Index() const { return _index; }
    bool Get_Pending() const { return _StrJson.has_value(); }

private:
    // The row at i of the loaded list, or null.
    const plat::Json* _Row(int32_t i) const;

    int32_t _index = -1;
    plat::Json _Json;                     // the parsed list (an array, or null)
    std::optional<std::string> _StrJson;  // the list text, while one is pending
};
