/*
 * Fills a four-column grid with copies of two hidden template cells and hands the picked item to
 * the mating form. ReLoad finds the templates, and On_Visible rebuilds the grid at each showing,
 * leaving out items already in the shared slot array; until Set_HoItem supplies that array nothing
 * is left out. _List pairs each cell node with its item number and is how a clicked button is
 * traced back to its item.
 */
#include "breeding/zrFormMatHormone.h"

#include <algorithm>

#include "breeding/zrFormMat.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;
namespace C = Common;

}  // namespace

void zrFormMatHormone::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _List.clear();
    _BU09903P = nullptr, _PN09904P = nullptr;
    if (Node* form = Get_FormNode()) {
        _BU09903P = zrObjectManager::FindEx("BU_09903P", plat::Handle<Node>(form));
        _PN09904P = zrObjectManager::FindEx("PN_09904P", plat::Handle<Node>(form));
    }
    // The templates themselves stay hidden; _Refresh_List switches on each copy it makes.
    if (auto* n = _BU09903P.get()) n->setActive(false);
    if (auto* n = _PN09904P.get()) n->setActive(false);
    _Refresh_List();
}

void zrFormMatHormone::On_Visible() {
    zrIFormBase::On_Visible();
    for (int32_t id = 9911; id <= 9917; ++id) Set_Field(id, "");
    // Forgets the last pick, so confirming without a new one puts nothing into the slot.
    _iItemNo = 0;
    _Refresh_List();
}

// The nodes are destroyed before the list is emptied, because the list is what records which cells
// were made.
void zrFormMatHormone::_Del_List() {
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

void zrFormMatHormone::_Refresh_List() {
    _Del_List();
    Node* btn = _BU09903P.get();
    Node* pn = _PN09904P.get();
    if (!btn || !pn) {
        zrObjectManager::Error_Log("BU_09903P == null or PN_09904P == null");
        return;
    }
    auto* ci = zrReach::ChItem();
    auto* items = zrReach::Item();
    zrChItemManager::Rows rows;
    if (ci) rows = ci->Get_PItemList(_iType);
    zrRowCap::Keep(rows, MAX_CELLS, "Refresh_List hormones");
    int32_t i = 0;
    if (ci)
        for (const auto& r : rows) {
            if (_HoItem && std::find(_HoItem->begin(), _HoItem->end(), r->iItemNo) != _HoItem->end())
                continue;
            // Columns run right and rows run down: index 5 is column 1 of row 1 and lands at (94,
            // -94).
            Node* c = Duplicate(btn, float(CELL * (i % COLUMNS)), float(-CELL * (i / COLUMNS)));
            // Counted before the null check, so a failed copy leaves a gap and the later cells
            // keep their places.
            ++i;
            if (!c) continue;
            c->setName("BU_09903");
            c->setActive(true);
            if (auto* s = Find_Sprite(9901, c); s && items) items->Set_ItemIcon(s, r->iItemNo, 0);
            Set_Active("sprite", 9902, false, c);
            Set_Active("sprite", 9903, r->iCnt > 0, c);
            Set_Active("label", 9903, r->iCnt > 0, c);
            Set_Field(9903, int32_t(r->iCnt), c);
            // An item with a count of zero is still drawn, but without its number and not
            // clickable.
            if (auto* b = c->getComponent<plat::UiButton>()) b->clickable = r->iCnt > 0;
            _List.emplace_back(r->iItemNo, c);
        }
    // Rounds up to full rows with a minimum of eight cells: 9 items give (9 + 3) / 4 * 4 = 12, so
    // three empty cells follow, while 0 or 5 items give 8.
    const int32_t cells = std::max(MIN_CELLS, (i + COLUMNS - 1) / COLUMNS * COLUMNS);
    for (; i < cells; ++i) {
        Node* c = Duplicate(pn, float(CELL * (i % COLUMNS)), float(-CELL * (i / COLUMNS)));
        if (!c) continue;
        c->setName("PN_09904");
        c->setActive(true);
        _List.emplace_back(0, c);
    }
}

void zrFormMatHormone::_On_Select(plat::UiButton* Button) {
    const Node* cell = Button ? Button->node() : nullptr;
    // With a null button the test on cell inside the search keeps it from matching an entry whose
    // node is null too.
    auto it = std::find_if(_List.begin(), _List.end(),
                           [&](const zrObject& o) { return cell && o.Get_Object() == cell; });
    if (it == _List.end()) {
        zrObjectManager::Error_Log("EQ on button index error");
        return;
    }
    auto* ci = zrReach::ChItem();
    // The grid can be older than the inventory, so the item is looked up again; if it is not
    // found, the earlier pick and its highlight stay.
    if (!ci || !ci->Get_Item(it->Get_ID())) return;
    for (auto& o : _List)
        if (o.Get_ID() != 0) Set_Active("sprite", 9902, false, o.Get_Object());
    Set_Active("sprite", 9902, true, it->Get_Object());
    _iItemNo = it->Get_ID();
    _Set_Data(_iItemNo);
}

void zrFormMatHormone::_Set_Data(int32_t iItemNo) {
    // Blanked first, so an item without data leaves no details of the previous one behind.
    for (int32_t id = 9911; id <= 9917; ++id) Set_Field(id, "");
    auto* items = zrReach::Item();
    auto d = items ? items->Get_ItemData(iItemNo) : nullptr;
    if (!d) return;
    Set_Field(9911, d->stName);
    // The order here fixes the labels: bonus[0] goes to 9912 and bonus[5], the power, to 9917. A
    // zero bonus leaves its label blank, while a negative one is shown.
    const int16_t bonus[] = {d->Ab.iTemper, d->Ab.iSpeed, d->Ab.iEnergy,
                             d->Ab.iGrass,  d->Ab.iMud,   d->Ab.iPower};
    for (int32_t k = 0; k < 6; ++k)
        if (bonus[k] != 0) Set_Field(9912 + k, int32_t(bonus[k]));
}

void zrFormMatHormone::_Close() {
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
}

bool zrFormMatHormone::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    switch (iFID) {
        case 9901:
            if (_iItemNo != 0) {
                if (auto* f = zrReach::Form<zrFormMat>()) f->Set_Hormone(_iItemNo);
            }
            Play(false, false, true);
            return true;
        case 9902:
            bSound = true;
            _Close();
            return true;
        case 9903:
            _On_Select(Button);
            return true;
        default:
            return false;
    }
}

bool zrFormMatHormone::On_Escape() {
    return Escape_Close(false, [this] { _Close(); });
}
