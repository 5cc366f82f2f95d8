/*
 * Keeps one of three group pages in view and slides between them. On_MouseDown decides whether a
 * press may begin a swipe, On_MouseUp turns the released distance into a step, and _Move hides the
 * old page, shows the new one and starts two slides side by side. _iMode is the page in view;
 * _bMoveing refuses new presses from the start of a slide until a finish callback clears it.
 */
#include "groups/zrFormGroupMain.h"

#include <optional>

#include "core/CommonForms.h"
#include "groups/zrGroupSteps.h"
#include "platform/engine/Node.h"

using namespace zrGroupSteps;

namespace {

constexpr float kSwipeMin = 80, kTurn = 50, kBandTop = 170, kBandBottom = 680;
// Over these the pager takes no swipe.
constexpr int32_t kOverlays[] = {Common::ZR_FORM_CONFIRM,     Common::ZR_FORM_GROUP_CONTROL,
                                 Common::ZR_FORM_HELP,        Common::ZR_FORM_GROUP_AIM,
                                 Common::ZR_FORM_GROUP_ICON,  Common::ZR_FORM_GROUP_CREATE,
                                 Common::ZR_FORM_GROUP_INVITE};

void Show_Blank(bool bShow) {
    if (auto* gui = zrReach::GUI()) gui->Display(Common::ZR_FORM_BLANK, bShow);
}

}  // namespace

int32_t zrFormGroupMain::Page_Form(int32_t iMode) {
    switch (iMode) {
        case 0:
            return Common::ZR_FORM_GROUP_INFO;
        case 1:
            return Common::ZR_FORM_GROUP_MEMBER;
        case 2:
            return Common::ZR_FORM_GROUP_NOTE;
        default:
            return 0;
    }
}

void zrFormGroupMain::ReLoad() {
    zrIFormBase::ReLoad();
    _iMode = 0;
    _Swipe.Cancel();
    _bMoveing = false;
    _UITweenPos1.Forget();
    _UITweenPos2.Forget();
}

void zrFormGroupMain::On_Visible() {
    zrIFormBase::On_Visible();
    _bMoveing = false;
    const int32_t page = Page_Form(_iMode);
    if (page == 0) {
        zrObjectManager::Error_Log("On_Visible mode=" + std::to_string(_iMode) + " error");
        return;
    }
    Play(true, page, false, true);
    _Refresh_Arrow();
}

void zrFormGroupMain::On_Invisible() {
    // Goes through all the pages, not just the one at _iMode, and closes those that have a panel.
    for (int32_t m = 0; m < _iMaxMode; ++m)
        if (auto* f = Form(Page_Form(m)); f && f->Get_FormPanel()) f->Play(false, false, true);
}

void zrFormGroupMain::_Refresh_Arrow() {
    if (_iMode < 0 || _iMode >= _iMaxMode) {
        zrObjectManager::Error_Log("Refresh_Arrow mode=" + std::to_string(_iMode) + " error");
        return;
    }
    // Page 0 hides 11201, page 2 hides 11202, and page 1 shows both.
    Set_Active("button", 11201, _iMode > 0);
    Set_Active("button", 11202, _iMode < _iMaxMode - 1);
}

bool zrFormGroupMain::On_MouseDown(float fx, float fy) {
    auto* gui = zrReach::GUI();
    if (!Get_Active() || !gui || !gui->Check_SkipTick(0) || _bMoveing) return false;
    for (int32_t id : kOverlays)
        if (Shown(id)) return false;
    if (auto* m = zrReach::Message(); m && m->Is_Message()) return false;
    return _Swipe.Press(fx, fy, kBandTop, kBandBottom);
}

void zrFormGroupMain::On_MouseUp(float fx, float fy) {
    (void)fy;
    if (!Get_Active()) {
        _Swipe.Cancel();
        return;
    }
    const std::optional<float> swipe = _Swipe.Release(fx, kSwipeMin * zrSwipe::Scale(), SWIPE_LOCK_MS);
    if (!swipe) return;
    const float d = *swipe;
    // With d = 70 on page 1 this goes back to page 0; with d = -70 the next test goes on to page
    // 2. An outward swipe on the first or last page does nothing.
    if (d > kTurn && _iMode > 0 && !_UITweenPos1.Running()) _Move(-1);
    if (d < -kTurn && _iMode < _iMaxMode - 1 && !_UITweenPos1.Running()) _Move(1);
}

zrIFormBase* zrFormGroupMain::_Get_Form(int32_t iMode, bool bVisible) {
    const int32_t id = Page_Form(iMode);
    if (id == 0) {
        zrObjectManager::Error_Log("Get_Form mode=" + std::to_string(iMode) + " error");
        return nullptr;
    }
    zrIFormBase* f = Form(id);
    if (!f) return nullptr;
    if (bVisible)
        f->On_Visible();
    else
        f->On_Invisible();
    return f;
}

// iStep -1 slides to the previous page (the finger moved right), 1 to the next.
void zrFormGroupMain::_Move(int32_t iStep) {
    if (!Get_FormPanel() || (iStep < 0 && _iMode <= 0)) return;
    // Both pages get their visibility call before the nodes are checked. If either node is
    // missing, the method ends with _iMode unchanged and no slide started.
    zrIFormBase* out = _Get_Form(_iMode, false);
    zrIFormBase* in = _Get_Form(_iMode + iStep, true);
    plat::Node* outNode = out ? out->Get_FormNode() : nullptr;
    plat::Node* inNode = in ? in->Get_FormNode() : nullptr;
    if (!outNode || !inNode) return;
    _bMoveing = true;
    _iMode += iStep;
    if (auto* gui = zrReach::GUI()) gui->Set_SkipTick(SLIDE_LOCK_MS);
    Show_Blank(true);
    // Step 1 gives x = -500: the old page runs from 0 to -500 while the new one is placed at 500
    // and runs to 0. Step -1 mirrors this.
    const float x = iStep < 0 ? PAGE_X : -PAGE_X;  // where the outgoing page goes
    _UITweenPos1.Start(outNode, 0, x, [this] { _On_Finish1(); });
    // A page that was never opened is still closed (scale 0): it slides in open.
    if (inNode->localScale().x == 0) inNode->setLocalScale({1, 1, 1});
    inNode->setLocalPosition({-x, 0, 0});
    _UITweenPos2.Start(inNode, -x, 0, [this] { _On_Finish2(); });
}

void zrFormGroupMain::_On_Finish1() {
    Show_Blank(false);
    if (!_UITweenPos1.Running()) return;
    _UITweenPos1.Drop();
    _bMoveing = false;
}

void zrFormGroupMain::_On_Finish2() {
    Show_Blank(false);
    if (!_UITweenPos2.Running()) return;
    _UITweenPos2.Drop();
    _bMoveing = false;
    // _Move has already advanced _iMode, so the arrows now match the page that slid in.
    _Refresh_Arrow();
}
