// Top bar (form 300): name, cash, points, level and title, the server clock
// at UTC+8, short effects when currencies move or a gift arrives, and the
// exit question. Last in the form list, so it sees what nobody else took.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormMainTop : public zrIFormBase {
public:
    zrFormMainTop() : zrIFormBase(Common::ZR_FORM_MAIN_TOP) {}

    void ReLoad() override;
    bool On_Escape() override;
    void On_Visible() override;
    void Update() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Answer of the exit question: ends the app.
    void _CB_Exit();

private:
    void _Refresh_Data();
    void _Refresh_Title();
    void _Cash_Effect(int32_t iCode);
    void _Point_Effect(int32_t iCode);
    void _Gift_Effect();
    void _On_ButtonMail();
    void _On_Button();
    void _Restart(int32_t iFID);
};
