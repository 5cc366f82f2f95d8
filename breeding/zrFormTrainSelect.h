// The training request (form 9100): up to four exercises (slots 0-3) and one food
// (slot 4) picked from the type-8 items of the tab's groups, each pick taking one
// unit from the local count; their totals and price; a hold on a cell shows the
// item's effects. The request (631) trains the selected race horse; a refusal, the
// inventory refresh (74) and an interface reload give the taken units back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "breeding/zrTrainData.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Node.h"
#include "ui/zrIFormBase.h"

class zrFormTrainSelect : public zrIFormBase {
public:
    static constexpr int32_t CELL = 86;
    static constexpr int32_t COLUMNS = 5;
    static constexpr int32_t MIN_CELLS = 10;
    static constexpr int32_t EMPTY_CELLS = 20;
    static constexpr int32_t JOCKEY_MS = 100;
    static constexpr int32_t FOOD_SLOT = 4;
    static constexpr uint32_t GREY = 0x808080ff;
    static constexpr uint32_t WHITE = 0xffffffff;

    zrFormTrainSelect() : zrIFormBase(Common::ZR_FORM_TRAIN_SELECT) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_MouseDown(float fx, float fy) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_Price() const { return _iPrice; }
    const std::array<int32_t, Common::YB_MAX_TRAIN>& Get_TrainID() const { return _TrainID; }
    // Grid cells in display order: item number (0 for an empty cell) and cell.
    const std::vector<zrObject>& Get_List() const { return _List; }
    // The JSON text of the request for the slots now ({"train":[five numbers]}).
    std::string Request_Text() const;

private:
    bool _In_Tab(int32_t iItemNo) const;
    static int32_t _Owned(int32_t iItemNo);
    void _Del_List();
    void _Refresh_List();
    void _Refresh_Grid();
    void _Paint_Cell(plat::Node* cell, int32_t iItemNo);
    void _Refresh_Slots();
    void _Refresh_Total();
    int32_t _Find_Index(const plat::Node* obj) const;
    void _On_Pick(plat::UiButton* Button);
    void _Clear_Slot(int32_t k);
    // Every filled slot's unit back, the slots emptied; true when a count changed.
    bool _Give_Back();
    void _On_Hold(plat::UiButton* Button);
    void _On_Request();
    void _Recv_Exec(int32_t iCode, const std::string* StrJson);
    void _Close();

    int32_t _iMode = 0;
    int32_t _iPrice = 0;
    std::array<int32_t, Common::YB_MAX_TRAIN> _TrainID{};
    bool _bCreate = false;
    bool _bSkipBtn = false;
    std::vector<zrObject> _List;
    plat::Handle<plat::Node> _IT9101, _BU9113P, _PN9113P;
};
