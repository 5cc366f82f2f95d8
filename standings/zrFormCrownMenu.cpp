/*
 * Shows whether a crown series is running and, once the server has answered, its leading horse as
 * a 3D icon. Each showing redraws the series state from the crown manager's list and, when the
 * wait is over, asks for the horse. The reply turns on the icon's scene objects, which ReLoad
 * looked up and On_Invisible turns off again. The buttons close this menu and open one of the
 * series' forms.
 */
#include "standings/zrFormCrownMenu.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrHorseData.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/media/Camera.h"
#include "platform/ui/UiText.h"
#include "standings/zrCrownManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrHorseModel.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// Shown when the race list is asked for while the manager holds no crown races.
constexpr int32_t kMsgNoRace = 450;
constexpr int32_t kMsgSeries = 454;

// Accepts null, so callers can pass on a lookup that found nothing.
void Show(plat::Node* n, bool b) {
    if (n) n->setActive(b);
}

}  // namespace

void zrFormCrownMenu::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iSecond = 0;
    // The horse's widgets stay hidden until _Recv_First has a usable reply to put in them.
    Set_Active("sprite", 4501, false);
    Set_Active("sprite", 4502, false);
    Set_Active("button", 4505, false);
    plat::Node* cam = zrObjectManager::Find<plat::Node>("CA_08004").get();
    // The camera and the tagged object are kept as handles and tested at each use, since either
    // may be missing from the scene.
    _Camera = plat::Handle<plat::Camera>(cam ? cam->getComponent<plat::Camera>() : nullptr);
    auto* e = plat::Engine::current();
    _HorseRT = plat::Handle<plat::Node>(e ? e->findWithTag("Horse_RT") : nullptr);
}

void zrFormCrownMenu::On_Visible() {
    // The state comes from data already held, so it is redrawn at every showing, whether or not a
    // request follows.
    _Refresh_State();
    const int32_t now = zrObjectManager::Get_Second();
    // Strictly more than 60 seconds must pass: after a request at 500, 560 is too early and 561
    // asks again.
    if (_iSecond + FIRST_POLL_SEC < now) {
        _iSecond = now;
        zrFormSteps::Send(C::ZRC_CROWN_FIRST);
    }
}

// The icon's scene objects are not part of this form's own widgets, so they are switched off here.
// It is the parent of the tagged object that is switched, as in _Recv_First.
void zrFormCrownMenu::On_Invisible() {
    if (auto* cam = _Camera.get()) Show(cam->node(), false);
    if (auto* rt = _HorseRT.get()) Show(rt->parent(), false);
}

void zrFormCrownMenu::_Refresh_State() {
    auto* cm = zrReach::Crown();
    // With no races the texts are emptied and widget 4501 takes the place of 4502.
    if (!cm || cm->Get_CrownList().empty()) {
        Set_Field(4502, std::string());
        Set_Field(4503, std::string());
        Set_Active("widget", 4501, true);
        Set_Active("widget", 4502, false);
        return;
    }
    const auto& list = cm->Get_CrownList();
    // The message number is one above the first race's iSpRace: 4 gives message 5.
    Set_Field(4502, zrFormSteps::Message(list.front()->RaceInfo->iSpRace + 1));
    Set_Field(4503, zrFormSteps::Message(kMsgSeries));
    Set_Active("widget", 4501, false);
    Set_Active("widget", 4502, true);
    // The last entry decides whether the series is over, which relies on the list being in running
    // order.
    Set_Active("widget", 4503, list.back()->RaceInfo->bFinish);
}

void zrFormCrownMenu::_Recv_First(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    // A reply that is not an object is logged and leaves the form as it was.
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_First error json=" + StrJson->substr(0, 200));
        return;
    }
    plat::Node* rt = _HorseRT.get();
    if (rt) Show(rt->parent(), true);
    if (auto* cam = _Camera.get()) Show(cam->node(), true);
    Set_Active("sprite", 4501, true);
    Set_Active("sprite", 4502, true);
    Set_Active("button", 4505, true);
    // The name is escaped so that markup characters in it appear as plain text and do not change
    // the field's style.
    Set_Field(4501, plat::escapeMarkup(zrPayload::Text(*j, "horse_name").value_or("")));
    // A missing key reads as 0, so an incomplete reply still draws a horse.
    auto I = [&](const char* k) { return zrPayload::Int<int32_t>(*j, k).value_or(0); };
    zrHorseEQ eq;
    eq.iMask = I("mask");
    eq.iSock = I("sock");
    eq.iNose = I("nose");
    eq.iHoof = I("hoof");
    eq.iSeat = I("seat");
    zrHorseData hd;
    hd.iSkin = int16_t(I("skin"));
    hd.iHair = int16_t(I("hair"));
    hd.iTail = int16_t(I("tail"));
    hd.iHead = int16_t(I("head"));
    hd.iLeg = int16_t(I("leg"));
    zrHorseModel model;
    model.Set_EQ(eq);
    // The coat and body parts are applied only once the icon model exists.
    if (model.Create_Icon(rt, "horse_icon")) model.Set_Texture(false, true, 0, &hd, "CrownMenu");
}

void zrFormCrownMenu::_Open(int32_t iFormID) {
    Play(false, false, true);
    Play(true, iFormID, false, true);
}

void zrFormCrownMenu::_On_List() {
    auto* cm = zrReach::Crown();
    // The list form is not opened without races; the player gets a message and stays on this menu.
    if (!cm || cm->Get_CrownList().empty()) {
        if (auto* mm = zrReach::Message()) mm->Show_Message(0, kMsgNoRace, false);
        return;
    }
    _Open(C::ZR_FORM_CROWN_LIST);
}

bool zrFormCrownMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 4501:
            _Open(C::ZR_FORM_CROWN_REWARD);
            return true;
        case 4502:
            _Open(C::ZR_FORM_CROWN_RECORD);
            return true;
        case 4503:
            _On_List();
            return true;
        case 4504:
            _Open(C::ZR_FORM_CROWN_RANK);
            return true;
        case 4505:
            return true;
        default:
            return false;
    }
}

bool zrFormCrownMenu::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    // The reply counts as handled even when its body is unusable.
    if (usType != C::ZRS_CROWN_FIRST) return false;
    _Recv_First(StrJson);
    return true;
}
