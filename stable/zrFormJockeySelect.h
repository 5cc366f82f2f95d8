// The jockey choice (form 15000) of a race entry: the offered jockeys as
// portrait buttons, the details of the one tapped, the balance checks and the
// cost confirmation; the chosen number goes back as refresh code 22.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormJockeySelect : public zrIFormBase {
public:
    static constexpr int32_t MAX_OFFER = 5;
    static constexpr uint32_t COLOUR_WHITE = 0xFFFFFFFF;  // RRGGBBAA
    static constexpr uint32_t COLOUR_LIGHT = 0xA8EE8CFF;
    static constexpr uint32_t COLOUR_DARK = 0x1B7D1EFF;

    zrFormJockeySelect() : zrIFormBase(Common::ZR_FORM_JOCKEY_SELECT) {}

    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Visible() override;

    // The coloured text of a modifier ("" for 0).
    static std::string Modifier(int32_t v);
    // Marker colour of a rating that is not 0.
    static uint32_t Rating_Colour(int32_t r) { return r < 3 ? COLOUR_LIGHT : COLOUR_DARK; }

    int32_t Get_Index() const { return _index; }
    const std::vector<int32_t>& Get_Jockey() const { return _Jockey; }

private:
    void _Clear();
    void _Show_Offer(int32_t iCode, const std::string* str);
    void _Choose(int32_t i);
    void _Confirm();
    void _Send();

    int32_t _index = -1;
    int32_t _iCash = 0;
    int32_t _iPoint = 0;
    std::vector<int32_t> _Jockey;
};
