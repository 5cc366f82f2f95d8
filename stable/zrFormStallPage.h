// What the two stable horse pages (race horse 8100, breeding horse 8200)
// share: the model "Horse1" on the stable stage and its sideways slide to the
// previous or next horse under the blank cover, the swipe that starts it, the
// timing constants and the way back to the stable menu.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "stable/zrHorseSlide.h"
#include "ui/zrIFormBase.h"
#include "ui/zrSwipe.h"

class zrFormStallPage : public zrIFormBase {
public:
    static constexpr int64_t ACTION_LOCK_MS = 400;
    static constexpr int64_t CHANGE_LOCK_MS = 600;
    static constexpr float SWIPE_MIN = 20;
    static constexpr float SWIPE_CHANGE = 50;
    static constexpr int32_t PREFETCH_MS = 50;
    static constexpr int32_t BLANK_FORM = 20800;

    bool Get_Sliding() const { return _Slider.Running(); }
    plat::Node* Get_Horse1() const { return _Horse1.get(); }

protected:
    explicit zrFormStallPage(int32_t iFormID) : zrIFormBase(iFormID) {}

    // After a rebind: finds the stage's "Horse1" and its rest place; the old
    // scene's slide is gone with it.
    void _Bind_Stage();
    // A press inside the swipe band (90 .. 680 of the design height).
    bool _Press(float fx, float fy) { return _Swipe.Press(fx, fy, 90, 680); }
    // A release on the open page: the swipe's travel (see zrSwipe::Release).
    std::optional<float> _Release(float fx);
    void _Show_Blank(bool bShow);
    // The two-step change of horse (zrHorseSlide::Change) to the left when
    // _bLeft: the change sound and draw() for the next horse between the
    // steps, done() once the new model is in.
    void _Change_Horse(std::function<void()> draw, std::function<void()> done);
    // Closes this page and opens the stable menu.
    void _To_Menu();

    bool _bLeft = false;
    zrHorseSlide _Slider;
    plat::Handle<plat::Node> _Horse1;
    plat::Vec3 _vRest;

private:
    zrSwipe _Swipe;
};
