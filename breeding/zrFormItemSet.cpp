/*
 * Draws a card for one item and, if it belongs to a set, for the set's members and their totals.
 * The refresh action is what triggers drawing: it stores the item number and redraws at once, as
 * opening the form draws nothing. For the item and each member the owned copy is looked up beside
 * the table row, and the owned values win where both exist. An item without a set takes a separate
 * path that hides the set's parts.
 */
#include "breeding/zrFormItemSet.h"

#include <array>

#include "breeding/zrItemLines.h"
#include "core/CommonConst.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemManager.h"
#include "ui/zrFormSteps.h"

namespace {

constexpr const char* kFormat = "{0} +{1}";
// Sums of speed, energy, power, grass, mud, temper; the set-bonus label of
// each is the next id, its marker sprite 9406 + the place.
constexpr std::array<int32_t, 6> kSumLabels = {9406, 9408, 9410, 9412, 9414, 9416};
// Label and sprite ids overlap: 9408 is the label of the energy sum and also the marker sprite of
// the third value, power. The kind passed to Set_Active tells them apart.
constexpr int32_t kMarker = 9406;
constexpr int32_t kSetName = 9418;

using zrItemLines::Owned;
using zrItemLines::Row;
// The six shown values in label order.
std::array<int32_t, 6> Shown(const zrItemAbility& a) {
    return {a.iSpeed, a.iEnergy, a.iPower, a.iGrass, a.iMud, a.iTemper};
}

}  // namespace

bool zrFormItemSet::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 9401) return false;
    bSound = true;
    _Close();
    return true;
}

bool zrFormItemSet::On_Escape() {
    return Escape_Close(false, [this] { _Close(); });
}

// Shared by the button and the escape key, so both play the back sound before closing.
void zrFormItemSet::_Close() {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
}

// Reacts to the item-set code alone. The number is stored even if the form has no node yet, in
// which case _Refresh draws nothing.
void zrFormItemSet::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID != Common::ZRA_RF_ITEM_SET) return;
    _iItemNo = dwDa1;
    _Refresh();
}

// Adds the members' own bonuses without the set bonus, which _Draw_Sum adds later. If the owned
// copy gives speed 5 and the table row 3, then 5 is added. A number that stands in two places
// counts twice.
zrItemAbility zrFormItemSet::Sum(const zrItemSet& set) {
    zrItemAbility sum;
    for (int32_t no : {set.i1, set.i2, set.i3, set.i4, set.i5, set.i6}) {
        if (no == 0) continue;
        if (const zrPItemData* p = Owned(no))
            sum.Add_Ability(&p->Ab);
        else if (auto r = Row(no))
            sum.Add_Ability(&r->Ab);
    }
    return sum;
}

void zrFormItemSet::_Refresh() {
    if (_iItemNo == 0 || !Get_FormNode()) return;
    plat::Node* table = Find_Object(Get_FormNode(), "Table_09401");
    // Shown again on every refresh, because an earlier item without a set may have hidden it.
    if (table) table->setActive(true);
    const zrPItemData* own = Owned(_iItemNo);
    if (auto row = Row(_iItemNo)) {
        Set_Field(9401, row->stName);
        Set_Active("sprite", 9421, true);
        if (auto* m = zrReach::Item()) m->Set_ItemIcon(Find_Sprite(9421), _iItemNo, 0);
        if (own) zrItemLines::Stars(*this, 9422, own->iStar, own->iMaxStar);
        zrItemLines::Bonus(*this, 9402, own ? own->Ab : row->Ab, kFormat, BLANK);
    }
    auto* m = zrReach::Item();
    auto set = m ? m->Get_ItemSet(_iItemNo) : nullptr;
    if (!set) {
        if (table) table->setActive(false);
        _No_Set(_iItemNo);
        return;
    }
    Set_Active("label", kSetName, true);
    Set_Field(kSetName, set->stName);
    const int32_t members[MEMBERS] = {set->i1, set->i2, set->i3, set->i4, set->i5, set->i6};
    // Turns places 0 to 5 into bases 9431, 9441 and so on up to 9481.
    for (int32_t k = 0; k < MEMBERS; ++k) _Draw_Member(MEMBER_BASE + 10 * (k + 1), members[k]);
    _Draw_Sum(*set);
}

// Draws one member around its base id: name and icon at the base, bonus lines and stars from base
// + 1, owned count at base + 4. For base 9431 the count is field 9435. Every field is written on
// both paths, so nothing of the previous set's member remains.
void zrFormItemSet::_Draw_Member(int32_t iBase, int32_t iItemNo) {
    const zrPItemData* own = Owned(iItemNo);
    auto row = Row(iItemNo);
    if (!own && !row) {
        // An empty place, or a number the tables do not know: the slot stays empty.
        Set_Field(iBase, std::string());
        if (auto* s = Find_Sprite(iBase)) s->sprite.clear();
        zrItemLines::Bonus(*this, iBase + 1, zrItemAbility{}, kFormat, BLANK);
        zrItemLines::Stars(*this, iBase + 1, 0, 0);
        Set_Field(iBase + 4, std::string());
        return;
    }
    // After the check above at least one of own and row exists, so the row is read only when there
    // is no owned copy. An item not owned shows 0 stars out of the table's maximum and a count of
    // 0.
    const zrItemAbility& ab = own ? own->Ab : row->Ab;
    const int32_t star = own ? own->iStar : 0;
    const int32_t max = own ? own->iMaxStar : row->iMaxStar;
    Set_Field(iBase, row ? row->stName : std::string());
    Set_Active("sprite", iBase, true);
    if (auto* m = zrReach::Item()) m->Set_ItemIcon(Find_Sprite(iBase), iItemNo, 0);
    zrItemLines::Bonus(*this, iBase + 1, ab, kFormat, BLANK);
    zrItemLines::Stars(*this, iBase + 1, star, max);
    Set_Field(iBase + 4, own ? int32_t(own->iCnt) : 0);
}

// Writes the plain sums and, beside them, the totals with the set bonus. A member sum of 12 and a
// bonus of 3 show 12 and 15, not 12 and 3. Where the bonus is zero or negative, the second label
// and its marker are hidden.
void zrFormItemSet::_Draw_Sum(const zrItemSet& set) {
    const auto sum = Shown(Sum(set));
    const auto bonus = Shown(set.Ab);
    for (size_t i = 0; i < kSumLabels.size(); ++i) {
        Set_Active("label", kSumLabels[i], true);
        Set_Field(kSumLabels[i], sum[i]);
        const bool on = bonus[i] > 0;
        Set_Active("label", kSumLabels[i] + 1, on);
        Set_Active("sprite", kMarker + int32_t(i), on);
        if (on) Set_Field(kSumLabels[i] + 1, sum[i] + bonus[i]);
    }
}

// Hides the set name, totals and markers; for an owned item the sum labels then carry that item's
// own bonus.
void zrFormItemSet::_No_Set(int32_t iItemNo) {
    Set_Active("label", kSetName, false);
    for (size_t i = 0; i < kSumLabels.size(); ++i) {
        Set_Active("label", kSumLabels[i] + 1, false);
        Set_Active("sprite", kMarker + int32_t(i), false);
    }
    const zrPItemData* own = Owned(iItemNo);
    if (!own) return;
    const auto mine = Shown(own->Ab);
    for (size_t i = 0; i < kSumLabels.size(); ++i) Set_Field(kSumLabels[i], mine[i]);
}
