/*
 * Fills the card from the player's record and from two rows of the level table, the present level
 * and the one after it. _Refresh runs each time the page becomes visible, writes the labels and
 * then has the portrait painted. The lower part has two pairs of title and text, 14509 with 14510
 * and 14511 with 14512, used from the top so that a single message leaves no gap.
 */
#include "stable/zrFormLevelInfo.h"

#include "core/CommonConst.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrLevelManager.h"
#include "stable/zrPortrait.h"
#include "stable/zrStallText.h"
#include "startup/zrFBManager.h"
#include "ui/zrFormSteps.h"

namespace {

constexpr int32_t kCloseButton = 14500;
constexpr int32_t kPortrait = 14501;
constexpr int32_t kLastLevel = 99;

}  // namespace

int32_t zrFormLevelInfo::Feature_Message(const zrLevelData& cur, const zrLevelData& next) {
    // The array order is the message order: iSGrass at index 0 gives 205 and iSMud at index 2
    // gives 207. When a step unlocks several features, the earliest entry wins.
    const int16_t zrLevelData::*flags[] = {
        &zrLevelData::iSGrass,  &zrLevelData::iOGrass,  &zrLevelData::iSMud,     &zrLevelData::iOMud,
        &zrLevelData::iSTemper, &zrLevelData::iOTemper, &zrLevelData::iSGenetic, &zrLevelData::iOGenetic};
    for (int32_t i = 0; i < 8; ++i)
        if (cur.*flags[i] == 0 && next.*flags[i] == 1) return 205 + i;
    return 0;
}

void zrFormLevelInfo::On_Visible() {
    zrIFormBase::On_Visible();
    _Refresh();
}

void zrFormLevelInfo::_Refresh() {
    auto* om = zrObjectManager::Get_Current();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    // Without a player record the card keeps what it showed before.
    if (!d) return;
    // The information titles are hidden first because the code below only turns them on.
    Set_Active("label", 14509, false);
    Set_Active("label", 14511, false);
    Set_Active("label", 14502, false);
    Set_Field(14501, d->stName);
    Set_Field(14503, int32_t(d->iLevel));
    // Escaping keeps markup characters in a group name from being read as label formatting.
    Set_Field(14504, plat::escapeMarkup(d->stGroupName));
    Set_Field(14505, zrConvert::Convert_UID(d->iUserID));
    Set_Field(14513, d->NumWin1);
    Set_Field(14514, int32_t(d->NumZR));
    auto* lm = om->Get_LevelManager();
    auto cur = lm ? lm->Get_LevelData(d->iLevel) : nullptr;
    auto next = lm ? lm->Get_LevelData(d->iLevel + 1) : nullptr;
    if (!cur || !next) {
        Set_Field(14508, "");
        Set_Field(14515, "");
        return;
    }
    Set_Field(14506, next->NumWin1);
    Set_Field(14507, next->NumZR);
    Set_Field(14508, zrStallText::Fill("x {0}", {next->iPoint}));
    Set_Field(14515, zrStallText::Fill("x {0}", {next->iCash}));
    int32_t line = 0;  // the free information line, 0 or 1
    if (cur->iMaxFriend != next->iMaxFriend) {
        Set_Active("label", 14509, true);
        Set_Field(14510,
                  zrStallText::Fill_Text(zrFormSteps::Message(298), {std::to_string(cur->iMaxFriend), "->",
                                                                     std::to_string(next->iMaxFriend)}));
        line = 1;
    }
    // With an unchanged friend limit line is 0 and the message uses 14509 and 14510; after a
    // friend line it moves to 14511 and 14512.
    const int32_t title = 14509 + 2 * line;
    if (const int32_t msg = Feature_Message(*cur, *next); msg != 0) {
        Set_Active("label", title, true);
        Set_Field(title + 1, zrFormSteps::Message(msg));
    }
    // This stands after the unlock message because it takes the same pair of labels and overwrites
    // it. It is reached only when the table also has a row for level 100.
    if (d->iLevel == kLastLevel) {
        Set_Active("label", title, true);
        Set_Field(title + 1, zrFormSteps::Message(504));
    }
    _Set_Portrait();
}

void zrFormLevelInfo::_Set_Portrait() {
    auto* om = zrObjectManager::Get_Current();
    auto* tex = Find_Texture(kPortrait);
    if (!om || !tex) return;
    const zrProfile* prof = om->Get_Profile();
    auto* cm = om->Get_CharManager();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    const std::string fb = prof ? prof->Get_FB() : std::string();
    // A picture id of "0" counts as none, just like an empty one. Without a player record the
    // pattern number is 0.
    if (d || (!fb.empty() && fb != "0")) zrPortrait::Paint(tex, fb, d ? d->TexData.iPaShirt : 0);
}

bool zrFormLevelInfo::Check_Texture(plat::UiTexture* Tex) {
    // The null test is needed because Find_Texture can give null too, and two nulls would compare
    // equal.
    return Tex && Tex == Find_Texture(kPortrait);
}

bool zrFormLevelInfo::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    return iFID == kCloseButton && zrFormSteps::Close_Button(this, bSound);
}

bool zrFormLevelInfo::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}
