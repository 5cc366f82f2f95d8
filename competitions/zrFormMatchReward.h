// The prize table of a race (form 14900): the prize items of places 1, 2, 3
// and of every participant, a header row per group and an item row per prize,
// copied from the hidden templates PN_14901P and PN_14902P.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrFormMatchReward : public zrIFormBase {
public:
    static constexpr float FIRST_Y = -25;
    static constexpr float HEADER_STEP = 24;
    static constexpr float ITEM_STEP = 104;
    static constexpr float GROUP_STEP = 38;

    zrFormMatchReward() : zrIFormBase(Common::ZR_FORM_MATCH_REWARD) {}

    void ReLoad() override;
    // Code 14 keeps the race whose prizes the next showing asks for.
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    // Drops the rows made before and asks for the prizes (528).
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // 529 of the race asked last.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_RaceNo() const { return _iRaceNo; }
    // The rows made, headers and items in drawing order (id 0 header, else the item number).
    const std::vector<zrObject>& Get_List() const { return _List; }

private:
    void _Del_List();
    void _Draw(const std::string& StrJson);

    int32_t _iRaceNo = 0;
    plat::Handle<plat::Node> _PN14901, _PN14902;
    std::vector<zrObject> _List;
};
