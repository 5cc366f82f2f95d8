// The stud offer (form 9200): the selected breeding horse offered as a stud to
// the public, friends and/or the player's group, at a typed fee, for 1, 3 or 7
// days. A public offer is confirmed first; the reply makes the horse busy for
// the period and the breeding page redraws.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormMatSeed : public zrIFormBase {
public:
    static constexpr int32_t DAY_SECONDS = 86400;

    zrFormMatSeed() : zrIFormBase(Common::ZR_FORM_MAT_SEED) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The typed fee: -1 when the text is empty or holds anything but digits,
    // INT64_MAX when it does not fit in 32 bits, else its value.
    static int64_t Read_Price(const std::string& text);
    // The advisor message of a fee within [iMin, iMax] (0 when it passes):
    // 251 empty, not digits or 0; 365 below; 366 above or too large.
    static int32_t Check_Price(int64_t iPrice, int32_t iMin, int32_t iMax);

    int32_t Get_Day() const { return _iDay; }
    bool Get_Public() const { return _bPublic; }
    bool Get_Friend() const { return _bFriend; }
    bool Get_Group() const { return _bGroup; }

private:
    bool _Has_Group() const;
    void _Marks();
    void _On_Enter();
    void _Send(int32_t iHorseID, int32_t iPrice);
    void _Recv_Seed(int32_t iCode, const std::string* StrJson);
    void _Close();

    int32_t _iDay = 1;
    int32_t _iSentDay = 0;  // period of the offer in flight
    int32_t _iSentHorse = 0;
    bool _bPublic = false;
    bool _bFriend = false;
    bool _bGroup = false;
};
