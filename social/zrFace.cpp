/*
 * Turns a player record into a plain Row of copied values and paints it on a form. Read_Row gives
 * defaults for missing fields, so Paint_Row needs no Json and no further checks on the record.
 */
#include "social/zrFace.h"

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFriendManager.h"
#include "stable/zrPortrait.h"
#include "stable/zrStallText.h"
#include "stable/zrTitleManager.h"
#include "startup/zrFBManager.h"
#include "ui/zrIFormBase.h"

void zrFace::Paint(plat::UiTexture* Tex, const std::string& stFB, int32_t iPaShirt, int32_t iDefIcon) {
    zrPortrait::Paint(Tex, stFB, iPaShirt, iDefIcon);
}

zrFace::Row zrFace::Read_Row(const plat::Json& j) {
    auto num = [&](const char* k) { return zrPayload::Int<int32_t>(j, k).value_or(0); };
    auto text = [&](const char* k) { return zrPayload::Text(j, k).value_or(""); };
    return {text("fname"), num("ftitle"), num("flevel"), text("ffb"), num("fpa_shirt"), num("fupdated")};
}

// The name is the player's own text, so it is escaped to print literally. Without a title manager
// the title label is emptied, so a reused row cannot keep an earlier player's title.
void zrFace::Paint_Row(zrIFormBase& form, plat::Node* row, int32_t iLabel, plat::UiTexture* Tex,
                       const Row& r) {
    auto* tm = zrReach::Title();
    form.Set_Field(iLabel, plat::escapeMarkup(r.stName), row);
    form.Set_Field(iLabel + 1, tm ? tm->Get_Name(r.iTitleNo) : std::string(), row);
    form.Set_Field(iLabel + 2, r.iLevel, row);
    Paint(Tex, r.stFB, r.iPaShirt);
    form.Set_Field(iLabel + 3, zrStallText::Age_Text(r.iUpdated), row);
}
