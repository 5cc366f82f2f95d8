/*
 * Draws the calendar message onto the panel's fixed widgets and closes the panel again.
 * Set_StrJson fills icons and stamps from the day array, where a nonzero "day" marks a day as
 * taken, and draws only while the panel exists. Escape merely closes the form; the close button
 * also schedules its deletion.
 */
#include "events/zrFormEvType1.h"

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTween.h"
#include "stable/zrItemManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"

namespace S = zrFormSteps;

bool zrFormEvType1::On_Escape() {
    if (!Get_Active() || S::Tutorial_Runs()) return false;
    Play(false, false, true);
    S::Play_Sound(1);
    return true;
}

bool zrFormEvType1::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 14600) return false;
    bSound = true;
    S::Play_Sound(1);
    Play(false, false, true);
    auto* om = zrObjectManager::Get_Current();
    // The callback captures this form, so the form object must still exist when the delay has
    // passed.
    if (auto* cb = om ? om->Get_CBManager() : nullptr) cb->Add_CallBack(800, [this] { Delete(); });
    return true;
}

namespace {

template <class T>
void Stop(plat::UiSprite* s) {
    if (!s) return;
    if (auto* t = s->node()->getComponent<T>()) t->setEnabled(false);
}

}  // namespace

void zrFormEvType1::Set_StrJson(const std::string* StrJson) {
    if (!StrJson) return;
    auto parsed = zrPayload::Parse(*StrJson);
    if (!parsed || zrPayload::Int<int32_t>(*parsed, "type").value_or(0) != 1) {
        zrObjectManager::Error_Log("Set_StrJson type error");
        return;
    }
    // days points into parsed, so parsed has to stay alive for the whole loop.
    const plat::Json* days = zrPayload::Array(*parsed, "data");
    if (!days || days->empty() || !Get_FormPanel()) return;
    size_t n = days->size();
    if (n > size_t(kDays)) {
        zrObjectManager::Error_Log("Set_StrJson days=" + std::to_string(n) + " error");
        n = kDays;
    }
    auto field = [&](size_t i, const char* key) {
        return zrPayload::Int<int32_t>((*days)[i], key).value_or(0);
    };
    auto taken = [&](size_t i) { return field(i, "day") != 0; };
    auto* im = zrReach::Item();
    for (size_t i = 0; i < n; ++i) {
        const int32_t d = static_cast<int32_t>(i);
        if (auto* icon = Find_Sprite(14601 + d); icon && im) im->Set_ItemIcon(icon, field(i, "item"), 0);
        plat::UiSprite* outer = Find_Sprite(14611 + d);
        plat::UiSprite* inner = Find_Sprite(14621 + d);
        // Tests against the full array size, not the capped n, so index 9 can still see an
        // eleventh day. With the first three days taken, indexes 0 and 1 stop moving and index 2
        // keeps its tweens.
        if (i + 1 < days->size() && taken(i + 1)) {
            Stop<plat::UiTweenAlpha>(outer);
            Stop<plat::UiTweenAlpha>(inner);
            Stop<plat::UiTweenScale>(inner);
            Stop<plat::UiTweenRotation>(inner);
        }
        if (taken(i)) {
            Set_Active("sprite", 14611 + d, true);
            Set_Active("sprite", 14621 + d, true);
        }
    }
}
