// The help box (form 15100): a title and a text picked by the help mode that
// the opening screen broadcast before opening it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormHelp : public zrIFormBase {
public:
    // Modes 0..14 have texts; message 1031 + 2m is the title, 1032 + 2m the text.
    static constexpr int32_t MAX_MODE = 14;
    static constexpr int32_t FIRST_TEXT = 1031;

    zrFormHelp() : zrIFormBase(Common::ZR_FORM_HELP) {}

    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    void _Refresh_Help();
    int32_t Get_Mode() const { return _iMode; }

    // Numbered message texts (the message manager's when unset).
    std::function<std::string(int32_t iNo)> TextSource;

private:
    int32_t _iMode = 0;
};
