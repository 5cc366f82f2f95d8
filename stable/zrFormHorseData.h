// The horse card (form 3100): one horse's looks, name, sire, score, class,
// age, growth, weight, record, distance range, prize money, grades, running
// style and growth gauges, read-only. The opener hands it the horse first; the
// card keeps its own copy, so a list that changes meanwhile cannot leave it
// pointing at a horse that is gone.
#pragma once

#include <cstdint>
#include <optional>

#include "core/CommonForms.h"
#include "stable/zrHorse.h"
#include "ui/zrIFormBase.h"

class zrFormHorseData : public zrIFormBase {
public:
    zrFormHorseData() : zrIFormBase(Common::ZR_FORM_HORSE_DATA) {}

    // Copies the horse to show at the next opening; null forgets it (the card
    // then keeps what it shows).
    void Set_Horse(const zrHorse* h);
    const zrHorse* Get_Horse() const { return _Horse ? &*_Horse : nullptr; }

    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

    // Growth gauges for growth type g after n races: which slider shows
    // (3101 rising, 3102 falling) and its value.
    struct Grow {
        int32_t iSlider = 3101;
        float fValue = 0;
    };
    static Grow Get_Grow(int32_t g, int32_t n);

private:
    void _Fill(const zrHorse& h);
    void _Close();

    std::optional<zrHorse> _Horse;
};
