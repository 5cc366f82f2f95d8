// The player's level card (form 14500): name, level, group, display user id,
// first places and grade-1 wins, what the next level asks for and brings,
// and the portrait (the social picture, else the shirt-pattern face).
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrLevelData;

class zrFormLevelInfo : public zrIFormBase {
public:
    zrFormLevelInfo() : zrIFormBase(Common::ZR_FORM_LEVEL_INFO) {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Visible() override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    // The feature message of a level step: the first unlock flag that is 0 in
    // the current row and exactly 1 in the next (205..212), or 0.
    static int32_t Feature_Message(const zrLevelData& cur, const zrLevelData& next);

private:
    void _Refresh();
    void _Set_Portrait();
};
