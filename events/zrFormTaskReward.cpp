/*
 * Shows what a task will pay, filled from a broadcast event number and not from its own opening.
 * Each broadcast clears the earlier content, looks the task up in the event manager and spreads
 * its items over four slots, while cash and point items also add to two running totals. Both
 * totals are written out after the last slot.
 */
#include "events/zrFormTaskReward.h"

#include <algorithm>
#include <climits>

#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "events/zrEventManager.h"
#include "stable/zrItemManager.h"
#include "ui/zrFormSteps.h"

namespace S = zrFormSteps;

void zrFormTaskReward::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == Common::ZRA_RF_TASK_REWARD) _Recv_Reward(dwDa1);
}

bool zrFormTaskReward::On_Escape() {
    if (!Get_Active() || S::Tutorial_Runs()) return false;
    Play(false, false, true);
    S::Play_Sound(1);
    return true;
}

bool zrFormTaskReward::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 15300) return false;
    bSound = true;
    S::Play_Sound(1);
    Play(false, false, true);
    return true;
}

void zrFormTaskReward::_Clear() {
    _iCash = _iPoint = 0;
    if (!Get_FormPanel()) return;
    Set_Field(15305, int32_t(0));
    Set_Field(15306, int32_t(0));
    for (int32_t id = 15301; id <= 15304; ++id) Set_Active("sprite", id, false);
}

void zrFormTaskReward::_Recv_Reward(int32_t iEventNo) {
    // Clearing comes first, so an unknown event or an empty item list shows zeros and no icons
    // instead of the previous task's rewards.
    _Clear();
    auto* om = zrObjectManager::Get_Current();
    auto* em = om ? om->Get_EventManager() : nullptr;
    const zrIEvType* ev = em ? em->Get_Task(iEventNo) : nullptr;
    if (!ev || ev->Get_ItemList().empty() || !Get_FormPanel()) return;
    auto* im = om->Get_ItemManager();
    const auto& items = ev->Get_ItemList();
    // Slot k uses icon 15301 + k and sprite 15305 + k; the latter shows only for items with their
    // own count. The fields 15305 and 15306 are the totals, not slots.
    for (size_t i = 0; i < items.size() && i < 4; ++i) {
        const int32_t k = static_cast<int32_t>(i);
        auto* icon = Find_Sprite(15301 + k);
        if (!icon) continue;
        Set_Active("sprite", 15301 + k, true);
        if (im) im->Set_ItemIcon(icon, items[i].iItemNo, 0);
        const int32_t no = items[i].iItemNo;
        if (no == 100 || no == 103 || no == 101 || no == 104) {
            int32_t& sum = (no == 100 || no == 103) ? _iCash : _iPoint;
            // Adding in 64 bits and then clamping avoids overflow: 2,000,000,000 plus 500,000,000
            // stops at 2,147,483,647.
            int64_t s = int64_t(sum) + items[i].iCnt;
            sum = static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
            Set_Active("sprite", 15305 + k, false);
        } else {
            Set_Field(15301 + k, items[i].iCnt);
            Set_Active("sprite", 15305 + k, true);
        }
    }
    Set_Field(15305, _iCash);
    Set_Field(15306, _iPoint);
}
