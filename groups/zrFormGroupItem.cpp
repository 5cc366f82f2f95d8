/*
 * Runs the group's item shop: a grid of cells, a selection, an exchange and a detail panel. The
 * list is requested when the form becomes visible without cells, and _Refresh_GList then builds
 * one cell for each entry by copying hidden templates. _GItem pairs each cell node with its JSON,
 * so a click or hold is traced from the button's node back to its entry. The selection is a
 * separate copy that the exchange reads both before and after the question. Rebuilding the grid
 * drops the selection with the cells.
 */
#include "groups/zrFormGroupItem.h"

#include <algorithm>

#include "breeding/zrTrainData.h"
#include "breeding/zrTrainManager.h"
#include "breeding/zrTrainText.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "groups/zrGroupSteps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemData.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrRowCap.h"

using namespace zrGroupSteps;
using plat::Node;

namespace {

constexpr int32_t kNoSelection = 438, kLowBonus = 431, kOwned = 436, kAskCount = 432, kAskOne = 433;
constexpr int32_t kLevelLine = 437;
constexpr int32_t kNoCount = 255;
constexpr uint32_t kGrey = 0x808080ff, kWhite = 0xffffffff;

int32_t Group_Level() {
    auto* gm = zrReach::Group();
    return gm ? gm->Get_Level() : 1;
}

}  // namespace

void zrFormGroupItem::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    const plat::Handle<Node> root(Get_FormNode());
    _BU17811P = zrObjectManager::FindEx("BU_17811P", root);
    _PN17813P = zrObjectManager::FindEx("PN_17813P", root);
    // The templates are hidden because they serve only as patterns; each copy is switched on by
    // itself.
    if (auto* n = _BU17811P.get()) n->setActive(false);
    if (auto* n = _PN17813P.get()) n->setActive(false);
    _IT17801 = zrObjectManager::FindEx("IT_17801", root);
    _bSel = false;
    _jSelID = nullptr;
    _GItem.clear();  // the cells went with the old scene
    for (int32_t id = 17801; id <= 17804; ++id) Set_Field(id, "");
}

void zrFormGroupItem::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* sv = Find_ScrollView(17801)) {
        // Node and clip offset are set back together. Moving only one of them would leave the
        // visible window out of line with the cells.
        sv->node()->setLocalPosition({0, -12, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
    }
    // Any cell in the list stops a new request, so the list is asked for again only after a reload
    // or when it was left empty.
    if (_GItem.empty()) zrFormSteps::Send(Common::ZRC_GROUP_ITEM_LIST, 0, 0);
    auto* gm = zrReach::Group();
    Set_Field(17801, zrStallText::Fill("{0}", {gm ? gm->Get_ItemBonus() : 0}));
    Set_Field(17802, zrStallText::Fill("{0}", {Group_Level()}));
}

void zrFormGroupItem::_Del_GList() {
    // The nodes must be destroyed before the list is cleared, since the list is how this form
    // finds them.
    for (auto& o : _GItem) Destroy(o.Get_Object());
    _GItem.clear();
    // The selection and its two texts belong to a cell that is now gone, so an exchange needs a
    // new click.
    _bSel = false;
    _jSelID = nullptr;
    Set_Field(17803, "");
    Set_Field(17804, "");
}

void zrFormGroupItem::_Refresh_GList(const plat::Json& list) {
    _Del_GList();
    float x = 0, y = 0;
    auto advance = [&] {
        // This is an exact comparison, so LAST_X has to be a value that whole CELL_STEPs from 0
        // reach; otherwise the row would never wrap. Rows grow downwards, hence the falling y.
        if (x == LAST_X) {
            x = 0;
            y -= CELL_STEP;
        } else {
            x += CELL_STEP;
        }
    };
    const size_t count = zrRowCap::Rows(list.size(), MAX_CELLS, "Refresh_GList");
    for (size_t k = 0; k < count; ++k) {
        const plat::Json& e = list[k];
        if (Node* cell = _BU17811P.get() ? Duplicate(_BU17811P.get(), x, y) : nullptr) {
            cell->setName("BU_17811");
            cell->setActive(true);
            // The cell is recorded before it is filled, so one whose item turns out unknown is
            // still found and destroyed later.
            _GItem.emplace_back(e, cell);
            _Set_Data(e, cell);
        }
        // The position moves on even when no cell could be made, which keeps the later entries in
        // their own places.
        advance();
    }
    const int32_t n = int32_t(count);
    const int32_t cells = std::max(MIN_CELLS, n / 5 * 5);
    for (int32_t i = n; i < cells; ++i) {
        if (Node* cell = _PN17813P.get() ? Duplicate(_PN17813P.get(), x, y) : nullptr) {
            cell->setName("PN_17813");
            cell->setActive(true);
            // A null JSON marks a filler cell. Click and hold both test for an object and so pass
            // over it.
            _GItem.emplace_back(nullptr, cell);
        }
        advance();
    }
}

void zrFormGroupItem::_Set_Data(const plat::Json& j, Node* cell) {
    auto* im = zrReach::Item();
    const int32_t no = zrPayload::IntOr(j, "item_no");
    // An unknown item is logged and its cell keeps the look of the template.
    if (!im || !im->Get_ItemData(no)) {
        zrObjectManager::Error_Log("Get_ItemData iItemNo=" + std::to_string(no) + " error");
        return;
    }
    plat::UiSprite* icon = Find_Sprite(17811, cell);
    im->Set_ItemIcon(icon, no, 0);
    // Items above the group's level are greyed: at group level 3, an item with g_level 5 is grey
    // and one with 3 is white.
    const uint32_t colour = Group_Level() < zrPayload::IntOr(j, "g_level") ? kGrey : kWhite;
    if (icon) icon->dwColour = colour;
    // Hover and pressed get the same colour, or touching a greyed cell would tint it differently.
    if (auto* b = cell ? cell->getComponent<plat::UiButton>() : nullptr) b->hover = b->pressed = colour;
}

// Gives -1 for a null node as well, which the callers log as an index error.
int32_t zrFormGroupItem::_Find_Index(const Node* obj) const {
    for (size_t i = 0; i < _GItem.size(); ++i)
        if (obj && _GItem[i].Get_Object() == obj) return int32_t(i);
    return -1;
}

bool zrFormGroupItem::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    switch (iFID) {
        case 17800:
            Play(false, false, true);
            Play(true, Common::ZR_FORM_GROUP_MAIN, false, true);
            if (auto* gui = zrReach::GUI()) gui->Add_CloseList(Common::ZR_FORM_GROUP_MAIN);
            return true;
        case 17801:
            _On_Exchange();
            return true;
        case 17803:
            if (auto* p = _IT17801.get()) Play_Object(p, false, true);
            return true;
        case 17811:
            _On_Button(Button);
            return true;
        default:
            return false;
    }
}

bool zrFormGroupItem::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    if (iFID != 17811) return false;
    _On_Hold(Button);
    return true;
}

void zrFormGroupItem::_On_Button(plat::UiButton* Button) {
    const int32_t i = _Find_Index(Button ? Button->node() : nullptr);
    if (i < 0) {
        zrObjectManager::Error_Log("Group item On_Button index error");
        return;
    }
    const plat::Json& e = _GItem[size_t(i)].Get_Json();
    // Filler cells and items above the group's level cannot be selected; the earlier selection
    // stays.
    if (!e.is_object() || Group_Level() < zrPayload::IntOr(e, "g_level")) return;
    _bSel = true;
    _jSelID = e;
    // The mark is taken off the item cells before the clicked one gets it, so one mark shows at a
    // time. The name test skips the filler cells.
    for (const auto& o : _GItem)
        if (Node* c = o.Get_Object(); c && c->name() == "BU_17811") Set_Active("sprite", 17812, false, c);
    Set_Active("sprite", 17812, true, Button->node());
    Set_Field(17803, zrPayload::Text(e, "desc").value_or(""));
    Set_Field(17804, zrStallText::Fill("{0}", {zrPayload::IntOr(e, "item_bo")}));
}

// Checks run from cheap to final: a selection, a known item, enough bonus, not already owned. Only
// then is the player asked, and nothing is sent before the answer.
void zrFormGroupItem::_On_Exchange() {
    if (!_bSel) {
        zrFormSteps::Show_MessageEx(0, kNoSelection);
        return;
    }
    auto* im = zrReach::Item();
    const int32_t no = zrPayload::IntOr(_jSelID, "item_no");
    auto row = im ? im->Get_ItemData(no) : nullptr;
    if (!row) {
        zrObjectManager::Error_Log("On_Enter iItemNo=" + std::to_string(no) + " error");
        return;
    }
    auto* m = zrReach::Message();
    if (!m) return;
    auto* gm = zrReach::Group();
    const int32_t price = zrPayload::IntOr(_jSelID, "item_bo"), cnt = zrPayload::IntOr(_jSelID, "cnt");
    // A bonus equal to the price is enough. Without a group manager it counts as 0.
    if ((gm ? gm->Get_ItemBonus() : 0) < price) {
        m->Show_Message(0, kLowBonus, false);
        return;
    }
    auto* ci = zrReach::ChItem();
    // A cnt of 255 stands for an item without a count, and such an item is refused when the player
    // already has it.
    if (cnt == kNoCount && ci && ci->Get_Item(no)) {
        m->Show_Message(0, kOwned, false);
        return;
    }
    // The texts are filled in the order price, item name, count, and the one for items without a
    // count has no third value.
    std::string text =
        cnt == kNoCount
            ? zrStallText::Fill_Text(zrFormSteps::Message(kAskOne), {std::to_string(price), row->stName})
            : zrStallText::Fill_Text(zrFormSteps::Message(kAskCount),
                                     {std::to_string(price), row->stName, std::to_string(cnt)});
    m->Show_Message(1, text, [this] { _CB_Exchange(); });
}

void zrFormGroupItem::_CB_Exchange() {
    // A new list may have come while the question was open and dropped the selection; then nothing
    // is sent.
    if (!_bSel) return;
    // The request names the shop entry by its id, not by the item_no used for the lookups.
    Request(Common::ZRC_GROUP_ITEM_EXCHANGE, zrPayload::IntOr(_jSelID, "id"), 0);
}

void zrFormGroupItem::_On_Hold(plat::UiButton* Button) {
    Node* cell = Button ? Button->node() : nullptr;
    const int32_t i = _Find_Index(cell);
    if (i < 0) {
        zrObjectManager::Error_Log("Group item On_Hold index error");
        return;
    }
    const plat::Json& e = _GItem[size_t(i)].Get_Json();
    // Unlike a click, a hold also works on items above the group's level, so their details can be
    // read beforehand.
    if (!e.is_object()) return;
    const int32_t no = zrPayload::IntOr(e, "item_no");
    auto* tm = zrReach::Train();
    const zrTrainData* train = tm ? tm->Get_TrainData(no) : nullptr;
    auto* im = zrReach::Item();
    auto item = im ? im->Get_ItemData(no) : nullptr;
    if (!train && !item) return;
    // If both tables know the number, the training data wins, since it also has effects that the
    // item view does not show.
    if (train)
        _Set_TrainData(*train);
    else
        _Set_ItemData(*item);
    Node* panel = _IT17801.get();
    if (!panel) return;
    auto* sv = Find_ScrollView(17801);
    const float y0 = sv ? sv->node()->localPosition().y : 0;
    // The cell's position is relative to the scroll view, so the view's own y is added: a view at
    // -12 and a cell at -200 put the panel at -212.
    panel->setLocalPosition({Detail_X(cell->localPosition().x), y0 + cell->localPosition().y, 0});
    panel->setActive(true);
    Play_Object(panel, true, true);
    Set_Field(17820, zrStallText::Fill(zrFormSteps::Message(kLevelLine), {zrPayload::IntOr(e, "g_level")}));
}

void zrFormGroupItem::_Set_TrainData(const zrTrainData& d) {
    using E = zrTrainText::Effect;
    Set_Field(17819, zrStallText::Fill("{0}", {d.iPrice}));
    Set_Active("sprite", 17801, true);
    // All eight fields are emptied first, because an item with fewer effects would otherwise keep
    // lines of the one shown before.
    for (int32_t id = 17811; id <= 17818; ++id) Set_Field(id, "");
    struct Row {
        E e;
        int32_t name;
    } rows[] = {{E::Speed, 61}, {E::Energy, 62}, {E::Power, 63},  {E::Temper, 64},
                {E::Grass, 65}, {E::Mud, 66},    {E::Weight, 68}, {E::Fatigue, 69}};
    const zrSetting& st = Setting();
    int32_t k = 0;
    for (const Row& r : rows) {
        // Names and values fill fields in pairs: the first effect uses 17811 and 17812, the second
        // 17813 and 17814. Effects that are 0 or have nothing to show do not raise k, so no gaps
        // appear.
        if (k >= MAX_EFFECTS) break;
        const float v = zrTrainText::Value(d, r.e);
        if (v == 0) continue;
        const auto shown = zrTrainText::Shown(r.e, v, &st);
        if (!shown) continue;
        Set_Field(17811 + 2 * k, zrFormSteps::Message(r.name));
        Set_Field(17812 + 2 * k, zrTrainText::Text(*shown));
        ++k;
    }
}

void zrFormGroupItem::_Set_ItemData(const zrItemData& d) {
    Set_Active("sprite", 17801, false);
    // The clearing runs one field further than for training items, since 17819 holds a price there
    // and has none here.
    for (int32_t id = 17811; id <= 17819; ++id) Set_Field(id, "");
    // The order must match messages 61 to 66, because the name is found by position: index 2 is
    // power and takes message 63.
    const int32_t values[] = {d.Ab.iSpeed, d.Ab.iEnergy, d.Ab.iPower, d.Ab.iTemper, d.Ab.iGrass, d.Ab.iMud};
    int32_t k = 0;
    for (int32_t a = 0; a < 6 && k < MAX_EFFECTS; ++a) {
        if (values[a] == 0) continue;
        Set_Field(17811 + 2 * k, zrFormSteps::Message(61 + a));
        Set_Field(17812 + 2 * k, zrStallText::Fill("[ffff00]+{0}[-]", {values[a]}));
        ++k;
    }
}

bool zrFormGroupItem::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case Common::ZRS_GROUP_ITEM_LIST:
            _Recv_List(StrJson);
            return true;
        case Common::ZRS_GROUP_ITEM_EXCHANGE:
            // The wait ends for both outcomes. Only a refusal shows a message, with the result
            // code as its number.
            Close_Wait();
            if (dwDa1 != 0)
                if (auto* m = zrReach::Message()) m->Show_Message(0, dwDa1, false);
            return true;
        case Common::ZRS_GROUP_ITEM_BONUS: {
            Set_Field(17801, zrStallText::Fill("{0}", {dwDa1}));
            auto* gm = zrReach::Group();
            // The new bonus is also written into the held group info, so the stored value does not
            // fall behind the one on screen.
            if (plat::Json* info = gm ? gm->Get_GroupInfo() : nullptr) (*info)["item_bo"] = dwDa1;
            return true;
        }
        default:
            return false;
    }
}

void zrFormGroupItem::_Recv_List(const std::string* StrJson) {
    std::string why;
    auto j = StrJson ? zrPayload::Parse(*StrJson, &why) : std::nullopt;
    // A text that is missing, does not parse or is no object is logged and the current grid stays.
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_GroupItem error : " + (j ? std::string("not an object") : why));
        return;
    }
    const plat::Json* a = zrPayload::Array(*j, "gitem");
    // A valid answer without entries empties the grid instead, filler cells included, so the next
    // visit asks again.
    if (a && !a->empty())
        _Refresh_GList(*a);
    else
        _Del_GList();
}
