/*
 * Shows the equipment of one type in a grid, with one panel for the worn item and one for the
 * chosen item. _Refresh_List rebuilds the grid, and _List ties its cells to item ids so that a
 * tapped button leads back to its item. Equip and remove send a request, and the panels and marks
 * change when a reply without error arrives. _bChange remembers that a request was made, so that
 * closing can tell the other forms.
 */
#include "breeding/zrFormItemEQ.h"

#include <algorithm>

#include "breeding/zrItemLines.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

constexpr const char* kFormat = "{0}+{1}";
constexpr const char* kCell = "BU_08913";
constexpr int32_t kWornMark = 8932;
constexpr int32_t kChosenMark = 8933;

// Looked up afresh by id at each use, because an inventory message can replace the rows; a pointer
// kept across messages could go stale.
zrPItemData* PItem(int32_t id) {
    auto* c = zrReach::ChItem();
    return c ? c->Get_PItem(id) : nullptr;
}
// The cells are copies that repeat the same sprite ids, so parent is needed to reach the sprite of
// one particular cell.
void Icon(zrIFormBase& f, int32_t iFID, int32_t iItemNo, Node* parent = nullptr) {
    if (auto* m = zrReach::Item()) m->Set_ItemIcon(f.Find_Sprite(iFID, parent), iItemNo, 0);
}

}  // namespace

// Adds the free first position to n and rounds up to full rows, with MIN_POSITIONS as the floor.
// If COLUMNS were 4, n = 4 would give (4 + 1 + 3) / 4 = 2 rows, so 8 positions before the floor. A
// negative n counts as 0.
int32_t zrFormItemEQ::Position_Count(int32_t n) {
    const int32_t rows = (std::max(n, 0) + 1 + COLUMNS - 1) / COLUMNS;
    return std::max(MIN_POSITIONS, rows * COLUMNS);
}

// Buttons 8903 to 8909 give types 1 to 7, and 8910 gives 9, so type 8 has no tab. 0 means the
// button is not a tab.
int32_t zrFormItemEQ::Tab_Type(int32_t iFID) {
    if (iFID >= 8903 && iFID <= 8909) return iFID - 8902;
    return iFID == 8910 ? 9 : 0;
}

int32_t zrFormItemEQ::_Horse_ID() const {
    auto* rm = zrReach::RHorse();
    return rm ? rm->Get_SelID() : 0;
}

// ---------------------------------------------------------------- binding and opening

void zrFormItemEQ::ReLoad() {
    zrIFormBase::ReLoad();
    _List.clear();
    _iType = 1;
    _iSelID = 0;
    _iCurrID = 0;
    _bChange = false;
    Node* form = Get_FormNode();
    auto find = [&](const char* name) {
        // Searches under this form's own node. Without that node the handles stay empty, which is
        // why their users test get() first.
        return form ? zrObjectManager::FindEx(name, plat::Handle<Node>(form)) : plat::Handle<Node>();
    };
    _PN8902 = find("PN_08902");
    _PN8913 = find("PN_08913");
    _PN8914 = find("PN_08914");
    _PN8934 = find("PN_08934");
    _BU8913P = find("BU_08913P");
    // These two are the templates for the cells; they stay hidden and their copies are switched on
    // one by one.
    if (Node* t = _PN8913.get()) t->setActive(false);
    if (Node* t = _BU8913P.get()) t->setActive(false);
}

// Opens over the race-horse page and keeps its background.
void zrFormItemEQ::On_Visible() {
    if (auto* sv = _Find_ScrollView("SV_08901")) {
        // Scrolling moves the node and the panel's clip offset together, so both must be put back
        // or the visible window would no longer match the content.
        sv->node()->setLocalPosition({-60, 60, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
    }
    _bChange = false;
    _Refresh_List();
}

// ---------------------------------------------------------------- the grid

void zrFormItemEQ::_Del_List() {
    // The nodes go first, since the list holds the references needed to destroy them.
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

void zrFormItemEQ::_Refresh_List() {
    // In any other mode nothing is rebuilt: the old cells and the selection stay as they are.
    if (zrFormSteps::Mode() != 2) return;
    // The selection goes with the old cells, as its marks sat on them.
    _Del_List();
    _iSelID = 0;
    _iCurrID = 0;
    Node* btn = _BU8913P.get();
    Node* pn = _PN8913.get();
    if (!btn || !pn) {
        zrObjectManager::Error_Log("_BU8913P == null or PN8913 == null");
        return;
    }
    btn->setActive(false);
    // The type is the last digit of the sprite name: type 3 gives equipment_title_03.
    Set_Sprite(8925, "equipment_title_0" + std::to_string(_iType));
    // All three panels start hidden; _Set_Current below brings PN_08902 back if a worn item turns
    // up.
    for (auto& h : {_PN8914, _PN8934, _PN8902})
        if (Node* n = h.get()) n->setActive(false);
    zrChItemManager::Rows items;
    if (auto* c = zrReach::ChItem()) items = c->Get_PItemList(0, _iType, _Horse_ID());
    // Must come before the cells are made and counted, so that the grid size follows the capped
    // list.
    zrRowCap::Keep(items, MAX_CELLS, "Refresh_List equipment");
    int32_t pos = 1;  // position 0 stays free
    auto at = [&](Node* tpl) {
        Node* c = Duplicate(tpl, float(CELL * (pos % COLUMNS)), float(-CELL * (pos / COLUMNS)));
        // Advances even when the copy failed. This leaves a gap instead of shifting later cells,
        // and it lets the filling loop below come to an end.
        ++pos;
        return c;
    };
    for (const auto& item : items) {
        Node* c = at(btn);
        if (!c) continue;
        // _Set_Current knows an item cell by this name.
        c->setName(kCell);
        c->setActive(true);
        // Listed before it is filled, because _Set_Current goes through _List to clear the chosen
        // marks.
        _List.emplace_back(item->id, c);
        _Set_Cell(c, *item);
        if (item->iHorseID != 0) _Set_Current(item.get(), c);
    }
    // Pads the grid with blank cells, from the position after the last item up to the full count.
    for (const int32_t end = Position_Count(int32_t(items.size())); pos < end;) {
        Node* c = at(pn);
        if (!c) continue;
        c->setActive(true);
        // A blank cell shows the icon numbered by type: type 3 asks for 3000.
        if (auto* m = zrReach::Item()) m->Set_ItemIcon(c->getComponent<plat::UiSprite>(), _iType * 1000, 0);
        _List.emplace_back(0, c);
    }
}

void zrFormItemEQ::_Set_Cell(Node* cell, const zrPItemData& item) {
    Icon(*this, 8926, item.iItemNo, cell);
    // An unlimited item has no count to show, so its badge is hidden.
    const bool unlimited = item.iCnt == C::ZR_ITEM_UNLIMIT;
    if (auto* badge = Find_Sprite(8935, cell)) {
        badge->node()->setActive(!unlimited);
        if (!unlimited) Set_Field(8918, int32_t(item.iCnt), badge->node());
    }
    if (item.iCnt <= 0) Set_Active("sprite", kWornMark, false, cell);
    // An item with none left stays visible but cannot be tapped.
    if (auto* b = cell->getComponent<plat::UiButton>()) b->clickable = item.iCnt > 0;
    zrItemLines::Stars(*this, 8927, item.iStar, item.iMaxStar, cell);
}

void zrFormItemEQ::_Hide_Marks(int32_t iSprite) {
    // Blank cells carry id 0 and are passed over.
    for (auto& o : _List)
        if (Node* c = o.Get_Object(); c && o.Get_ID() != 0) Set_Active("sprite", iSprite, false, c);
}

// Compares node addresses, since blank cells share id 0 and could not be told apart by it. Returns
// -1 for a null or unknown node.
int32_t zrFormItemEQ::_Find_Index(const Node* obj) const {
    if (!obj) return -1;
    for (size_t i = 0; i < _List.size(); ++i)
        if (_List[i].Get_Object() == obj) return int32_t(i);
    return -1;
}

Node* zrFormItemEQ::_Find_Cell(int32_t id) const {
    // Id 0 would otherwise match the first blank cell.
    if (id == 0) return nullptr;
    for (auto& o : _List)
        if (o.Get_ID() == id) return o.Get_Object();
    return nullptr;
}

// ---------------------------------------------------------------- the two panels

void zrFormItemEQ::_Set_Current(const zrPItemData* item, Node* cell) {
    // Cleared before the test, so a missing or used-up item leaves empty texts behind, not those
    // of the item before.
    for (int32_t id = 8901; id <= 8907; ++id) Set_Field(id, std::string());
    if (!item || item->iCnt <= 0) return;
    if (Node* n = _PN8902.get()) n->setActive(true);
    Icon(*this, 8902, item->iItemNo);
    if (auto row = zrItemLines::Row(item->iItemNo)) Set_Field(8901, row->stName);
    zrItemLines::Bonus(*this, 8902, item->Ab, kFormat, BLANK);
    zrItemLines::Stars(*this, 8903, item->iStar, item->iMaxStar);
    zrItemLines::Stars(*this, 8908, item->iStar, item->iMaxStar);
    // The cell is null when the item has none in the grid, for instance after the row cap cut it
    // off; the panel is still filled.
    if (cell && cell->name() == kCell) Set_Active("sprite", kWornMark, true, cell);
    // This is the item number, whereas _iSelID holds the id of an inventory row. It serves just to
    // tell whether something is worn, so the two must not be compared.
    _iCurrID = item->iItemNo;
    _Hide_Marks(kChosenMark);
}

void zrFormItemEQ::_Set_Select(int32_t id) {
    for (int32_t f = 8911; f <= 8917; ++f) Set_Field(f, std::string());
    const zrPItemData* item = PItem(id);
    if (!item) {
        zrObjectManager::Error_Log("Get_PItem error id = " + std::to_string(id));
        // With the selection dropped, _On_Equip cannot send an id whose row is gone.
        _iSelID = 0;
        return;
    }
    if (Node* n = _PN8914.get()) n->setActive(true);
    Icon(*this, 8914, item->iItemNo);
    Set_Field(8911, zrItemLines::Name(item->iItemNo));
    zrItemLines::Bonus(*this, 8912, item->Ab, kFormat, BLANK);
    zrItemLines::Stars(*this, 8915, item->iStar, item->iMaxStar);
    zrItemLines::Stars(*this, 8920, item->iStar, item->iMaxStar);
    if (Node* n = _PN8934.get()) n->setActive(true);
}

void zrFormItemEQ::_On_Item(plat::UiButton* Button) {
    const int32_t pos = _Find_Index(Button ? Button->node() : nullptr);
    if (pos < 0) {
        zrObjectManager::Error_Log("EQ on button index error");
        return;
    }
    const zrObject& o = _List[size_t(pos)];
    const zrPItemData* item = PItem(o.Get_ID());
    // Blank cells have no item, and an item already on a horse cannot be chosen; the earlier
    // choice stays in both cases.
    if (!item || item->iHorseID != 0) return;
    _Hide_Marks(kChosenMark);
    Set_Active("sprite", kChosenMark, true, o.Get_Object());
    _iSelID = o.Get_ID();
    _Set_Select(_iSelID);
}

void zrFormItemEQ::_On_Hold(plat::UiButton* Button) {
    const int32_t pos = _Find_Index(Button ? Button->node() : nullptr);
    if (pos < 0) {
        zrObjectManager::Error_Log("On hold index error");
        return;
    }
    const zrPItemData* item = PItem(_List[size_t(pos)].Get_ID());
    if (!item) {
        zrObjectManager::Error_Log("On hold Get_PItem error");
        return;
    }
    // The item number is passed on before the form is opened, so that it is there when the form
    // comes up.
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_ITEM_SET, item->iItemNo, nullptr);
    Play(true, C::ZR_FORM_ITEM_SET, false, true);
}

// ---------------------------------------------------------------- requests and replies

void zrFormItemEQ::_On_Equip() {
    const bool tutorial = zrFormSteps::Tutorial_Runs();
    if (_iSelID == 0) {
        // The tutorial gets no message when nothing is chosen.
        if (!tutorial) zrFormSteps::Show_MessageEx(0, 173);
        return;
    }
    // Set when asking, not on the reply, so a refused request also leads to the action at closing.
    _bChange = true;
    if (auto* m = zrReach::Message()) m->Show_Wait(103);
    // The row id travels in the number field and the horse's id as text.
    if (auto* s = zrReach::Socket()) s->Send(C::ZRC_ITEM_EQ, _iSelID, 0, std::to_string(_Horse_ID()));
    // During the tutorial the item is put on the horse at once, without waiting for the reply.
    if (tutorial)
        if (auto* c = zrReach::ChItem()) c->Set_HorseItem(_iSelID, _Horse_ID());
}

void zrFormItemEQ::_Recv_Equip(int32_t iCode) {
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    if (iCode != 0) {
        if (m) m->Show_Message(0, iCode, false);
        return;
    }
    const zrPItemData* item = PItem(_iSelID);
    if (!item) {
        // Gone meanwhile (an inventory message replaced the rows): nothing changes.
        zrObjectManager::Error_Log("Get_PItem error id = " + std::to_string(_iSelID));
        return;
    }
    for (auto& h : {_PN8914, _PN8934})
        if (Node* n = h.get()) n->setActive(false);
    // The old worn marks must go first, because _Set_Current then lights the one on the new cell.
    _Hide_Marks(kWornMark);
    _Set_Current(item, _Find_Cell(_iSelID));
    if (auto* c = zrReach::ChItem()) c->Set_HorseItem(_iSelID, _Horse_ID());
    // Cleared last: the lookup, the cell search and Set_HorseItem above all need it.
    _iSelID = 0;
}

void zrFormItemEQ::_On_Remove() {
    if (_iCurrID == 0) return;
    _bChange = true;
    if (auto* m = zrReach::Message()) m->Show_Wait(103);
    zrFormSteps::Send(C::ZRC_ITEM_EQ_REMOVE, _Horse_ID(), uint16_t(_iType));
}

void zrFormItemEQ::_Recv_Remove(int32_t iCode) {
    auto* m = zrReach::Message();
    if (iCode != 0) {
        if (m) m->Close_Wait();
        if (m) m->Show_Message(0, iCode, false);
        return;
    }
    if (m) m->Close_Wait();
    const int32_t horse = _Horse_ID();
    auto* c = zrReach::ChItem();
    // Keeps just the rows worn by this horse. Without an item manager the list stays empty and the
    // function returns early, so c is not null at the Remove_EQ call below.
    zrChItemManager::Rows worn;
    if (c)
        for (auto& r : c->Get_PItemList(0, _iType, horse))
            if (r->iHorseID == horse) worn.push_back(r);
    if (worn.empty()) {
        // Nothing of the type is on the horse any more: nothing changes.
        zrObjectManager::Error_Log("Remove_EQ error type = " + std::to_string(_iType));
        return;
    }
    _iCurrID = 0;
    _Hide_Marks(kWornMark);
    if (Node* n = _PN8902.get()) n->setActive(false);
    c->Remove_EQ(_iType, horse);
}

bool zrFormItemEQ::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType == C::ZRS_ITEM_EQ) {
        _Recv_Equip(dwDa1);
        return true;
    }
    if (usType == C::ZRS_ITEM_EQ_REMOVE) {
        _Recv_Remove(dwDa1);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- buttons and keys

void zrFormItemEQ::_Close() {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
    // Without a request there is nothing to tell the other forms.
    if (!_bChange) return;
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_HORSE_EQ, 0, nullptr);
}

bool zrFormItemEQ::On_Escape() {
    return Escape_Close(false, [this] { _Close(); });
}

bool zrFormItemEQ::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    if (const int32_t type = Tab_Type(iFID)) {
        // Tapping the open tab is accepted but rebuilds nothing, so the current choice survives.
        if (type != _iType) {
            _iType = type;
            _Refresh_List();
        }
        return true;
    }
    switch (iFID) {
        case 8901:
            _On_Equip();
            return true;
        case 8902:
            bSound = true;
            _Close();
            return true;
        case 8912:
            _On_Remove();
            return true;
        case 8913:
            _On_Item(Button);
            return true;
        default:
            return false;
    }
}

bool zrFormItemEQ::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    // Grid cells alone react to a hold; for other buttons it is left unhandled.
    if (iFID != 8913) return false;
    _On_Hold(Button);
    return true;
}
