/*
 * Lets the player pick one owned item of a type, or none, and hands the item number to whoever
 * listens for the refresh action. Opening the form or changing the tab rebuilds the whole grid
 * from the item manager: copies of one template for owned items, then copies of another until the
 * minimum is filled. _List ties each cell's node to its item number, and a tap is resolved by
 * searching it for the tapped node. ReLoad has to find both templates before a grid can be built.
 */
#include "breeding/zrFormItemSelect.h"

#include "breeding/zrItemLines.h"
#include "core/CommonConst.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

constexpr const char* kItemCell = "BU_14211";
constexpr const char* kEmptyCell = "BU_14212";
constexpr int32_t kItemID = 14211;
constexpr int32_t kEmptyID = 14212;
constexpr int32_t kNoItem = 14213;
constexpr int32_t kFirstTab = 14201;
constexpr int32_t kLastTab = 14207;
constexpr int32_t kChosenMark = 14208;
constexpr int32_t kWornMark = 14210;

}  // namespace

// Starts again on tab 1. The list is only cleared here, without destroying nodes, unlike
// _Del_List, which removes the cells of a grid still on screen.
void zrFormItemSelect::ReLoad() {
    zrIFormBase::ReLoad();
    _List.clear();
    _iType = 1;
    _iSelID = 0;
    Node* form = Get_FormNode();
    auto find = [&](const char* name) {
        return form ? zrObjectManager::FindEx(name, plat::Handle<Node>(form)) : plat::Handle<Node>();
    };
    _BU14211P = find("BU_14211P");
    _BU14212P = find("BU_14212P");
    for (auto& h : {_BU14211P, _BU14212P})
        if (Node* t = h.get()) t->setActive(false);
}

// Opens over the upgrade form and keeps its background.
void zrFormItemSelect::On_Visible() {
    if (auto* sv = _Find_ScrollView("SV_14201")) {
        // Scroll position and clip offset are put back together so that the grid opens at its top;
        // resetting just one would shift the visible window against the cells.
        sv->node()->setLocalPosition({-95, 0, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
    }
    _Refresh_List();
}

void zrFormItemSelect::_Del_List() {
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

void zrFormItemSelect::_Refresh_List() {
    // Outside mode 2 the function leaves before _Del_List, so the existing cells and selection
    // survive.
    if (zrFormSteps::Mode() != 2) return;
    _Del_List();
    _iSelID = 0;
    Node* item = _BU14211P.get();
    Node* empty = _BU14212P.get();
    if (!item || !empty) {
        zrObjectManager::Error_Log("BU14211P == null or BU14212P == null");
        return;
    }
    Set_Sprite(14200, "equipment_title_0" + std::to_string(_iType));
    zrChItemManager::Rows rows;
    if (auto* c = zrReach::ChItem()) rows = c->Get_PItemList(_iType);
    zrRowCap::Keep(rows, MAX_CELLS, "Refresh_List items");
    int32_t pos = 0;
    auto at = [&](Node* tpl, const char* name) {
        // Lays cells out in rows of five: position 7 is column 2 of row 1, so x is 168 and y is
        // -84.
        Node* c = Duplicate(tpl, float(CELL * (pos % COLUMNS)), float(-CELL * (pos / COLUMNS)));
        // The position advances even when the copy fails. The filling loop below relies on this to
        // end, since it skips failed copies.
        ++pos;
        if (c) {
            c->setName(name);
            c->setActive(true);
        }
        return c;
    };
    for (const auto& r : rows) {
        Node* c = at(item, kItemCell);
        if (!c) continue;
        _List.emplace_back(r->iItemNo, c);
        _Set_Cell(c, *r);
    }
    // Fills up to 20 cells: 3 items are followed by 17 empty ones, 20 or more by none. Each empty
    // cell stores 0 and shows the icon numbered type * 1000, for example 3000 on tab 3.
    while (pos < MIN_CELLS) {
        Node* c = at(empty, kEmptyCell);
        if (!c) continue;
        _List.emplace_back(0, c);
        if (auto* m = zrReach::Item()) m->Set_ItemIcon(c->getComponent<plat::UiSprite>(), _iType * 1000, 0);
    }
}

// Draws one owned item: icon, count on the badge, marks and stars.
void zrFormItemSelect::_Set_Cell(Node* cell, const zrPItemData& item) {
    if (auto* m = zrReach::Item()) m->Set_ItemIcon(Find_Sprite(14202, cell), item.iItemNo, 0);
    if (auto* badge = Find_Sprite(14209, cell)) Set_Field(14201, int32_t(item.iCnt), badge->node());
    const bool worn = item.iHorseID != 0;
    // A cell can be tapped only if more than one copy is owned and no horse wears the item: a
    // count of 2 on no horse is clickable, a count of 1 is not.
    if (auto* b = cell->getComponent<plat::UiButton>()) b->clickable = item.iCnt > 1 && !worn;
    Set_Active("sprite", kWornMark, worn, cell);
    Set_Active("sprite", kChosenMark, false, cell);
    zrItemLines::Stars(*this, 14203, item.iStar, item.iMaxStar, cell);
}

// Reports the choice to the other forms; 0 means no item.
void zrFormItemSelect::_Choose(int32_t iItemNo) {
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_WAKE_ITEM, iItemNo, nullptr);
}

// Matches the tapped button by node, marks the cell, closes the form and reports the number. A
// null button or a node not in _List is only logged, and the form stays open.
void zrFormItemSelect::_On_Item(plat::UiButton* Button) {
    const Node* n = Button ? Button->node() : nullptr;
    for (auto& o : _List) {
        if (!n || o.Get_Object() != n) continue;
        Set_Active("sprite", kChosenMark, true, o.Get_Object());
        _iSelID = o.Get_ID();
        Play(false, false, true);
        _Choose(_iSelID);
        return;
    }
    zrObjectManager::Error_Log("Select item On_Button index error");
}

bool zrFormItemSelect::On_Escape() {
    return Escape_Close(true);
}

bool zrFormItemSelect::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    if (iFID >= kFirstTab && iFID <= kLastTab) {
        // The tab id gives the type, so 14203 is type 3. Tapping the current tab rebuilds nothing
        // and therefore keeps the selection.
        if (const int32_t type = iFID - 14200; type != _iType) {
            _iType = type;
            _Refresh_List();
        }
        return true;
    }
    switch (iFID) {
        case kItemID:
            _On_Item(Button);
            return true;
        // An empty cell and the separate button 14213 act alike: both report 0 and close the form.
        case kEmptyID:
        case kNoItem:
            _iSelID = 0;
            _Choose(0);
            Play(false, false, true);
            return true;
        default:
            return false;
    }
}
