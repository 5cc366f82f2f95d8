// The breeding-horse page (form 8200): the breeding-horse manager's selected
// horse on the stable stage with its values, sideways swipes to the previous
// or next breeding horse, and the buttons to mating, the stud offer, the
// pedigree, the race history, the mating log and the horse's deletion.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "stable/zrFormStallPage.h"

struct zrHorseData;

class zrFormStallRetire : public zrFormStallPage {
public:
    zrFormStallRetire() : zrFormStallPage(Common::ZR_FORM_STALL_RETIRE) {}

    void ReLoad() override;
    bool On_Escape() override;
    void On_Visible() override;
    void On_Invisible() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_MouseUp(float fx, float fy) override;
    bool On_MouseDown(float fx, float fy) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Idle: the server second is not below the horse's work time.
    static bool Is_Idle(const zrHorseData& d, int64_t iNow);

    int32_t Get_DelID() const { return _iDelID; }

private:
    void _Set_Data();
    void _Refresh_Crown(const zrHorseData& d);
    void _Set_Texture();
    void _Adv_LoadTexture();
    void _Set_CBDel();
    void _Set_CBRecord(int32_t iKeep);
    void _Recv_DelHorse(int32_t iCode);
    void _Del_Horse();
    void _Change();
    void _On_Step2();
    void _On_Delete();
    void _Recv_Age(int32_t iHorID);
    void _Schedule_Prefetch();

    int32_t _iDelID = 0;
};
