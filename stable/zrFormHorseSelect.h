// The horse choice of a race entry (form 2400): the race horses that may enter,
// as a grid of icons four a row, busy or untrained ones greyed; the details and
// the rest state of the chosen one; a hold opens its card. The opener sets the
// race's constraints and a callback that gets the chosen horse id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrIManager.h"
#include "platform/engine/Node.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrIFormBase.h"

class zrFormHorseSelect : public zrIFormBase {
public:
    static constexpr int32_t CELL = 88;
    static constexpr int32_t COLUMNS = 4;
    // The most horses shown.
    static constexpr size_t MAX_CELLS = 200;
    static constexpr int32_t MIN_CELLS = 8;
    static constexpr int32_t HOLD_MS = 350;
    static constexpr uint32_t GREY = 0x666666ff;

    zrFormHorseSelect() : zrIFormBase(Common::ZR_FORM_HORSE_SELECT) {}

    // The race's constraints and the callback, before opening: a special race
    // number other than 0 picks its eligible horses, else a server race takes
    // the horses of iLevel and a client race every horse.
    void Set_CallBack(bool bClServer, int32_t iLevel, int32_t iSpRace, zrDelegateInt CallBack);

    void ReLoad() override;
    void On_Visible() override;
    void Update() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_MouseDown(float fx, float fy) override;

    int32_t Get_SelID() const { return _iSelID; }
    bool Get_SkipBtn() const { return _bSkipBtn; }
    // Grid cells in order: horse id (0 for a filler) and cell.
    const std::vector<zrHObject>& Get_List() const { return _List; }

private:
    void _Clear_Data();
    void _Refresh_List();
    void _Del_List();
    int32_t _Find_Index(const plat::Node* obj) const;
    zrHorse* _Get_Horse(int32_t id) const;
    void _On_Select(plat::UiButton* Button);
    void _Set_Data(zrHorse* h);
    void _Refresh_Rest();
    void _On_Hold(plat::UiButton* Button);
    void _On_Play();
    void _On_Confirm();
    void _Close();

    int32_t _iSelID = 0;
    int32_t _iSecond = 0;
    bool _bSkipBtn = false;
    int32_t _iLevel = 0;
    int32_t _iSpRace = 0;
    bool _bClServer = false;
    zrDelegateInt _Delegate;
    std::vector<zrHObject> _List;
    plat::Handle<plat::Node> _BU2402P, _PN2402P;
};
