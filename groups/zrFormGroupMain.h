// The group pager (form 11200): the info page, the member roster and the
// notice page side by side; a horizontal swipe slides to the neighbouring page
// under the blank cover. It takes no clicks, only presses and releases.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "stable/zrHorseSlide.h"
#include "ui/zrIFormBase.h"
#include "ui/zrSwipe.h"

class zrFormGroupMain : public zrIFormBase {
public:
    static constexpr float PAGE_X = 500;
    static constexpr int64_t SWIPE_LOCK_MS = 400;
    static constexpr int64_t SLIDE_LOCK_MS = 600;

    zrFormGroupMain() : zrIFormBase(Common::ZR_FORM_GROUP_MAIN) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Invisible() override;
    bool On_MouseDown(float fx, float fy) override;
    void On_MouseUp(float fx, float fy) override;

    int32_t Get_Mode() const { return _iMode; }
    bool Is_Moving() const { return _bMoveing; }
    // The form of a page 0..2 (11300, 11600, 11700), or null.
    static int32_t Page_Form(int32_t iMode);

private:
    void _Refresh_Arrow();
    zrIFormBase* _Get_Form(int32_t iMode, bool bVisible);
    void _Move(int32_t iStep);
    void _On_Finish1();
    void _On_Finish2();

    int32_t _iMode = 0;
    int32_t _iMaxMode = 3;
    zrSwipe _Swipe;
    bool _bMoveing = false;
    zrHorseSlide _UITweenPos1;  // the outgoing page's slide
    zrHorseSlide _UITweenPos2;  // the incoming page's slide
};
