// The stone form (14000): upgrade stones bought with points, opened over the
// star upgrade. The count moves with minus, plus or the slider, up to what the
// player's points pay for; a second button leads to the points store instead.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "platform/ui/UiSlider.h"
#include "ui/zrIFormBase.h"

class zrFormItemStone : public zrIFormBase {
public:
    zrFormItemStone() : zrIFormBase(Common::ZR_FORM_ITEM_STONE) {}

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The largest count the points pay for at a price: points / price, 0 for a price of 0.
    static int32_t Max_Count(int32_t iPoint, int32_t iPrice);
    // Applies the totals of a stone or upgrade reply: "cash" (64-bit, decimal text),
    // "free_cash", "point", "free_point" (one currency refresh in all), "stone" and, with
    // bWPoint, "wpoint"; absent keys keep their values. j is a parsed object.
    static void Take_Totals(const plat::Json& j, bool bWPoint);

    int32_t Get_NumStone() const { return _NumStone; }
    int32_t Get_PtStone() const { return _iPtStone; }

private:
    int32_t _Max() const;
    void _Draw();
    // Puts the slider at the count; the player's own drag alone runs the step.
    void _Position();
    void _On_Slider(float fValue);
    void _On_Buy();
    void _Recv_Stone(int32_t iCode, const std::string* StrJson);
    void _To_Store();

    int32_t _NumStone = 0;
    int32_t _iPtStone = 10;
    plat::Handle<plat::UiSlider> _Slider;
    int _iHook = 0;
    bool _bPositioning = false;
};
