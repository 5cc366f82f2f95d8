// The treasure-box reveal shared by the three draw forms (horses 3800, point
// items 3700, cash items 4000). A box drops, shakes until tapped and opens; a
// single draw then turns one prize card, a ten-draw opens the ten-draw result
// form, which asks for each card to be turned by the pool's open code. One
// parameter row per form holds everything in which the three differ.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "platform/ui/UiAnimation.h"
#include "ui/zrIFormBase.h"

class zrLuckyReveal : public zrIFormBase {
public:
    struct Param {
        int32_t iFormID;
        int32_t iData, iOpen;  // refresh codes
        const char* key;       // prize array: "horse", "pitem", "citem"
        bool bCash;            // balances "cash"/"free_cash", else "point"/"free_point"
        const char *drop, *shake, *open10, *open1, *out10, *out1;
        bool bHorse;  // horse faces and sex marks; close button only in state 5; tutorial step
    };
    static const Param HORSE, PITEM, CITEM;

    explicit zrLuckyReveal(const Param& p) : zrIFormBase(p.iFormID), _P(p) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // The out clip, then the gift list after 1,000 ms (and, for horses during
    // the tutorial, the tutorial's next step after 500 ms). Once per opening.
    void Close();

    int32_t Get_State() const { return _iState; }
    int32_t Get_Mode() const { return _iMode; }
    const plat::Json& Get_Prizes() const { return _Prizes; }
    plat::UiClipPlayer* Get_Box() const { return _Ani.get(); }

    // "card_back" of a prize: rare_03 with a message, rare_02 for a mare or
    // gelding and for an item above 8000, rare_01 else.
    static std::string Rarity(const plat::Json& j, bool bHorse);

private:
    void _Recv_Data(const std::string* StrJson);
    void _Set_Data(const plat::Json& j, plat::Node* frame);
    void _Recv_Open(int32_t n);
    void _On_BoxClick();
    void _Play_Open();
    void _Show_Msg();
    plat::Node* _Card(int32_t n);  // card 1..10
    int32_t _Id(int32_t k) const { return _P.iFormID + k; }

    const Param& _P;
    int32_t _iMode = 0;
    int32_t _iState = 0;
    plat::Handle<plat::UiClipPlayer> _Ani;
    plat::Json _Prizes = plat::Json::array();
};
