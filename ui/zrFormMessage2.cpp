/*
 * Draws random face parts once at construction and paints them whenever the panel is bound. Style
 * and callback are set from outside, and a press closes the box before the callback runs.
 */
#include "ui/zrFormMessage2.h"

#include <cstdio>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

// ---------------------------------------------------------------- advisor box

zrFormMessage2::zrFormMessage2() : zrFormMessageBox(Common::ZR_FORM_MESSAGE2, true) {
    // The upper bound is excluded: range(1, 4) yields 1, 2 or 3. Without an engine each part keeps
    // its 1.
    if (auto* e = plat::Engine::current()) {
        auto& r = e->random();
        _iEye = r.range(1, 4);
        _iHair = r.range(1, 4);
        _iMouth = r.range(1, 4);
        _iWear = r.range(1, 5);
    }
}

void zrFormMessage2::Set_Style(int32_t iStyle) {
    _iStyle = iStyle;
    if (!Get_FormNode()) return;
    Set_Button(20300, iStyle != 1);
    Set_Button(20301, iStyle == 1);
    Set_Button(20302, iStyle == 1);
}

void zrFormMessage2::ReLoad() {
    // The base binds the panel first; without it the sprites below would have no target.
    zrIFormBase::ReLoad();
    _Set_Texture();
}

void zrFormMessage2::_Set_Texture() {
    if (!Get_FormNode()) return;
    char buf[32];
    auto name = [&buf](const char* part, int32_t n) {
        // Three digits with leading zeros, so eyes 2 become "eyes002".
        std::snprintf(buf, sizeof buf, "%s%03d", part, static_cast<int>(n));
        return std::string(buf);
    };
    Set_Sprite(20301, name("eyes", _iEye));
    Set_Sprite(20302, name("mouth", _iMouth));
    Set_Sprite(20303, name("wear", _iWear));
    Set_Sprite(20304, name("hair", _iHair));
}

bool zrFormMessage2::Get_Active() {
    if (!zrIFormBase::Get_Active()) return false;
    auto* n = Get_FormNode();
    plat::Node* tex = n ? n->findChild("TE_20300") : nullptr;
    // Is_Showing of the base reaches this test through the virtual call, so a bound box with its
    // picture at x 49 counts as not showing.
    return tex && tex->localPosition().x >= 50;
}

bool zrFormMessage2::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 20300:
        case 20301:
            Close();
            Run("Message2", _Delegate);
            return true;
        case 20302:
            // No gives no answer: the callback is not run.
            Close();
            return true;
        default:
            return false;
    }
}
