// The lucky-draw menu (form 3600): four pools on the pages of a carousel
// (horses, point items, cash items, point training items), each drawn once or
// ten times. A pool button confirms the price read at the press; the confirm
// reads it again and checks the balance before the request goes out. A
// successful reply is handed to the reveal forms by the pool's refresh code
// and the pool's reveal form opens on top of the menu.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

namespace plat {
class Node;
}
class zrCharData;
class zrSetting;

class zrFormLuckyDraw : public zrIFormBase {
public:
    zrFormLuckyDraw() : zrIFormBase(Common::ZR_FORM_LUCKY_DRAW) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_Mode() const { return _iMode; }

    // The 16-bit argument of a horse draw: 1 paid points only, 2 no paid
    // points, 3 paid and free points.
    static uint16_t Horse_Kind(const zrCharData& d);
    // A pool's price from the settings: pool 0 horse, 1 point items, 2 cash
    // items, 3 point training; bTen the ten-draw.
    static int32_t Price(const zrSetting& st, int32_t iPool, bool bTen);
    // ---- public for tests ----
    // The carousel page an object stands for, 0 with an error line when none.
    int32_t _Check_Mode(plat::Node* obj);
    void _CB_Center(plat::Node* obj);

private:
    void _Display_Info();
    void _On_Draw(int32_t iPool, bool bTen);
    void _CB_Draw(int32_t iPool, bool bTen);
    void _Recv(int32_t iPool, int32_t iCode, const std::string* StrJson);

    int32_t _iMode = 0;
};
