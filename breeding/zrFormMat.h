// The mating form (8700): the selected breeding mare beside a sire chosen in
// the stud choice, up to three hormone slots shared with the hormone form,
// the costs, and the mating request whose success opens the birth effect.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrHorse;

class zrFormMat : public zrIFormBase {
public:
    using Slots = std::array<int32_t, 3>;
    static constexpr int32_t HOLD_MS = 300;

    zrFormMat() : zrIFormBase(Common::ZR_FORM_MAT), _HoItem(std::make_shared<Slots>()) {}

    void ReLoad() override;
    void Clear() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_MouseDown(float fx, float fy) override;
    bool On_Escape() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    // Takes a sire of a candidate group with its stud fee (0 for an own stallion).
    void Set_MatM(int32_t iMode, int32_t iHorID, int32_t iMatP);
    // Puts an item into the slot being filled.
    void Set_Hormone(int32_t iItemNo);

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_SelID() const { return _iSelID; }
    int32_t Get_MatP() const { return _iMatP; }
    const std::shared_ptr<Slots>& Get_HoItem() const { return _HoItem; }
    // The request text of a mating: {"mode","sel_id","h1","h2","h3"} in that order.
    static std::string Mat_Text(int32_t iMode, int32_t iSelID, const Slots& s);

private:
    void _Set_MatF();
    void _Draw_Sire(const zrHorse& h);
    void _Clear_Sire();
    void _Clear_Slots();
    void _Close();
    void _History(zrHorse* h);
    void _On_Slot(int32_t i);
    void _On_Mat();
    void _Send_Mat();
    void _Recv_Mat(int32_t iCode, const std::string* StrJson);
    void _Recv_AgeEx(int32_t iHorID, const std::string* StrJson);
    void _On_Lineage();

    int32_t _iMode = 0;
    int32_t _iSelID = 0;
    int32_t _iMatP = 0;
    int32_t _iHoIndex = 0;
    std::shared_ptr<Slots> _HoItem;
    bool _bSkipBtn = false;
};
