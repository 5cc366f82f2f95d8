/*
 * Lets the player put exercises and food into the training slots, adds up their effects and price,
 * and sends the request. A pick takes one unit from the local item count at once, so _TrainID and
 * the counts must change together: a unit goes back when its slot is cleared, the request fails or
 * the form is reset, and is used up when the request succeeds. On success both the run form and
 * the result form get the items, and the result form gets the reply, before the run opens. _List
 * links grid cells to item numbers, with 0 for empty cells.
 */
#include "breeding/zrFormTrainSelect.h"

#include <optional>

#include "breeding/zrFormTrainExec.h"
#include "breeding/zrFormTrainResult.h"
#include "breeding/zrTrainManager.h"
#include "breeding/zrTrainText.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

using plat::Node;
using Effect = zrTrainText::Effect;

// The food range covers four hundreds, one for each of the four tabs.
bool Is_Food(int32_t iItemNo) {
    return iItemNo >= 8400 && iItemNo <= 8799;
}

// A cell's own colour and its button's hover and pressed colours.
void Paint(Node* n, uint32_t colour) {
    // Hover and pressed get the same colour as the cell; otherwise touching a grey cell would
    // bring back another tint.
    if (!n) return;
    if (auto* w = n->getComponent<plat::UiWidget>()) w->dwColour = colour;
    if (auto* b = n->getComponent<plat::UiButton>()) b->hover = b->pressed = colour;
}

// The totals' labels by effect, and the tooltip's effect order with message numbers.
struct Total {
    int32_t iLabel;
    Effect e;
};
constexpr Total kTotals[] = {{9111, Effect::Grass},   {9112, Effect::Mud},   {9113, Effect::Speed},
                             {9114, Effect::Fatigue}, {9115, Effect::Power}, {9116, Effect::Energy},
                             {9117, Effect::Temper},  {9118, Effect::Weight}};
// The order matters: the tooltip has room for four effects, so when an item has more, the ones
// further down this table are left out.
struct Tip {
    Effect e;
    int32_t iMessage;
};
constexpr Tip kTips[] = {{Effect::Speed, 61},  {Effect::Energy, 62}, {Effect::Power, 63},
                         {Effect::Temper, 64}, {Effect::Grass, 65},  {Effect::Mud, 66},
                         {Effect::Weight, 68}, {Effect::Fatigue, 69}};
constexpr int kMaxTips = 4;

}  // namespace

// ---------------------------------------------------------------- binding and opening

void zrFormTrainSelect::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iMode = 0;
    _iPrice = 0;
    // A new scene needs its jockey again, so the next On_Visible may schedule one.
    _bCreate = false;
    _bSkipBtn = false;
    _List.clear();  // the old scene's cells went with it
    // The taken units go back, so the local counts match the server's until the next inventory.
    _Give_Back();
    _IT9101 = nullptr, _BU9113P = nullptr, _PN9113P = nullptr;
    Node* form = Get_FormNode();
    if (!form) return;
    _IT9101 = zrObjectManager::FindEx("IT_09101", plat::Handle<Node>(form));
    _BU9113P = zrObjectManager::FindEx("BU_09113P", plat::Handle<Node>(form));
    _PN9113P = zrObjectManager::FindEx("PN_09113P", plat::Handle<Node>(form));
    // The templates serve just as sources for Duplicate and must not show in the grid themselves.
    if (auto* n = _BU9113P.get()) n->setActive(false);
    if (auto* n = _PN9113P.get()) n->setActive(false);
}

// Slots keep their items while the form is closed, so opening it redraws them and their totals
// from _TrainID instead of starting empty.
void zrFormTrainSelect::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* sv = _Find_ScrollView("SV_09101")) {
        sv->node()->setLocalPosition({-65, 100, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 4.52187f};
    }
    Set_Field(9101, "");
    for (int32_t id = 9111; id <= 9117; ++id) Set_Field(id, "");
    _iPrice = 0;
    _bSkipBtn = false;
    _Refresh_List();
    _Refresh_Slots();
    _Refresh_Total();
    // Scheduled once after each reload, not at each opening. The callback captures nothing and
    // asks for the train manager when it fires, so it does not depend on this form.
    if (!_bCreate) {
        _bCreate = true;
        if (auto* cb = zrReach::CB())
            cb->Add_CallBack(JOCKEY_MS, [] {
                if (auto* tm = zrReach::Train()) tm->Create_Jockey();
            });
    }
}

void zrFormTrainSelect::_Close() {
    Play(false, false, true);
}

bool zrFormTrainSelect::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _Close();
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

// ---------------------------------------------------------------- the grid

bool zrFormTrainSelect::_In_Tab(int32_t no) const {
    // Each tab joins one hundred of exercises and one of food: tab 1 holds 8100 to 8199 and 8500
    // to 8599.
    const int32_t ex = 8000 + 100 * _iMode, food = 8400 + 100 * _iMode;
    return (no >= ex && no <= ex + 99) || (no >= food && no <= food + 99);
}

// The local count, already reduced by the units in the slots. An unknown item or a missing manager
// counts as 0.
int32_t zrFormTrainSelect::_Owned(int32_t iItemNo) {
    auto* ci = zrReach::ChItem();
    const zrPItemData* p = ci ? ci->Get_Item(iItemNo) : nullptr;
    return p ? p->iCnt : 0;
}

void zrFormTrainSelect::_Del_List() {
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

// Rebuilds the cells for the current tab. Node pointers taken from the old grid are invalid
// afterwards, so a mere change of counts goes through _Refresh_Grid instead.
void zrFormTrainSelect::_Refresh_List() {
    if (zrFormSteps::Mode() != 2) return;
    _Del_List();
    Node* btn = _BU9113P.get();
    Node* pn = _PN9113P.get();
    if (!btn || !pn) {
        zrObjectManager::Error_Log("BU9113P == null or PN9113P == null");
        return;
    }
    std::vector<int32_t> items;
    if (auto* im = zrReach::Item())
        for (const auto& r : im->Get_ItemList(8))
            if (r->bEnable && _In_Tab(r->iItemNo) && (r->iItemNo % 100 <= 50 || _Owned(r->iItemNo) > 0))
                items.push_back(r->iItemNo);
    auto* tm = zrReach::Train();
    auto at = [](int32_t i) {
        return std::pair<float, float>(float(CELL * (i % COLUMNS)), -float(CELL * (i / COLUMNS)));
    };
    int32_t i = 0;
    for (int32_t no : items) {
        // The index moves on before the copy is tested, so a failed copy leaves a gap and the
        // later cells keep their places.
        auto [x, y] = at(i++);
        Node* c = Duplicate(btn, x, y);
        if (!c) continue;
        c->setName("BU_09113");
        c->setActive(true);
        _List.emplace_back(no, c);
        if (auto* im = zrReach::Item()) im->Set_ItemIcon(Find_Sprite(9106, c), no, 0);
        Set_Active("sprite", 9107, false, c);
        _Paint_Cell(c, no);
        // The train manager keeps handles to three particular cells. They are set again at each
        // rebuild of their tab, because the old nodes have been destroyed.
        if (tm) {
            if (no == 8001) tm->TuTrain1 = plat::Handle<Node>(c);
            if (no == 8003) tm->TuTrain2 = plat::Handle<Node>(c);
            if (no == 8401) tm->TuTrain3 = plat::Handle<Node>(c);
        }
    }
    // Filler cells continue from the last item up to the minimum, with a separate count for an
    // empty tab. A tab that already has that many items gets none.
    const int32_t cells = items.empty() ? EMPTY_CELLS : MIN_CELLS;
    for (; i < cells; ++i) {
        auto [x, y] = at(i);
        Node* c = Duplicate(pn, x, y);
        if (!c) continue;
        c->setName("PN_09113");
        c->setActive(true);
        _List.emplace_back(0, c);
    }
}

// White when owned, grey when not, for the cell as well as its icon. A count of 255 leaves the
// cell white but shows no number badge.
void zrFormTrainSelect::_Paint_Cell(Node* c, int32_t no) {
    const int32_t cnt = _Owned(no);
    const uint32_t colour = cnt > 0 ? WHITE : GREY;
    Paint(c, colour);
    if (auto* s = Find_Sprite(9106, c)) s->dwColour = colour;
    Set_Active("sprite", 9114, cnt > 0 && cnt != 255, c);
    if (cnt > 0 && cnt != 255)
        if (auto* badge = Find_Sprite(9114, c)) Set_Field(9107, int32_t(cnt), badge->node());
}

// Repaints in place, which keeps the cell nodes, the highlight and the scroll position.
void zrFormTrainSelect::_Refresh_Grid() {
    for (auto& o : _List)
        if (o.Get_ID() != 0)
            if (Node* c = o.Get_Object()) _Paint_Cell(c, o.Get_ID());
}

int32_t zrFormTrainSelect::_Find_Index(const Node* obj) const {
    if (!obj) return -1;
    for (size_t i = 0; i < _List.size(); ++i)
        if (_List[i].Get_Object() == obj) return int32_t(i);
    return -1;
}

// ---------------------------------------------------------------- slots and totals

void zrFormTrainSelect::_Refresh_Slots() {
    auto* im = zrReach::Item();
    for (int32_t k = 0; k < Common::YB_MAX_TRAIN; ++k) {
        const int32_t no = _TrainID[size_t(k)];
        Set_Active("sprite", 9101 + k, no != 0);
        if (no != 0 && im) im->Set_ItemIcon(Find_Sprite(9101 + k), no, 0);
    }
}

// Adds the data of the chosen items into one record and shows it effect by effect, leaving zero
// effects blank. The total is recomputed from the slots each time, so removing an item needs no
// subtraction. _iPrice is what _On_Request compares with the cash, so this must run after each
// slot change.
void zrFormTrainSelect::_Refresh_Total() {
    zrTrainData sum;
    auto* tm = zrReach::Train();
    for (int32_t no : _TrainID)
        if (const zrTrainData* r = tm ? tm->Get_TrainData(no) : nullptr) r->Add_Data(sum);
    const zrSetting* st = zrReach::Setting();
    for (const Total& t : kTotals) {
        const std::optional<float> v = zrTrainText::Shown(t.e, zrTrainText::Value(sum, t.e), st);
        Set_Field(t.iLabel, v && !zrTrainText::Is_Zero(*v) ? zrTrainText::Text(*v) : std::string());
    }
    _iPrice = sum.iPrice;
    Set_Field(9101, _iPrice);
}

// ---------------------------------------------------------------- picks

void zrFormTrainSelect::_On_Pick(plat::UiButton* Button) {
    // The hold has already opened the tooltip for this press, so its click must not also take an
    // item.
    if (_bSkipBtn) return;
    Node* cell = Button ? Button->node() : nullptr;
    const int32_t pos = _Find_Index(cell);
    if (pos < 0) {
        zrObjectManager::Error_Log("EQ on button index error");
        return;
    }
    const int32_t no = _List[size_t(pos)].Get_ID();
    // Filler cells have id 0 and count as not owned, so they end here like items that have run
    // out.
    const int32_t cnt = no != 0 ? _Owned(no) : 0;
    if (cnt <= 0) return;
    // The highlight sprite belongs to the item cells, hence the test of the name before it is
    // switched off.
    for (auto& o : _List)
        if (Node* c = o.Get_Object(); c && c->name() == "BU_09113") Set_Active("sprite", 9107, false, c);
    Set_Active("sprite", 9107, true, cell);
    // The last unit is about to go, so the cell turns grey and loses its badge ahead of the
    // repaint.
    if (cnt == 1) {
        Paint(cell, GREY);
        if (auto* s = Find_Sprite(9106, cell)) s->dwColour = GREY;
        Set_Active("sprite", 9114, false, cell);
    }
    int32_t slot = -1;
    // Food goes into its one slot and is refused if that is taken; an exercise takes the first
    // free slot before it. Neither replaces an item already chosen.
    if (Is_Food(no)) {
        if (_TrainID[FOOD_SLOT] == 0) slot = FOOD_SLOT;
    } else {
        for (int32_t k = 0; k < FOOD_SLOT && slot < 0; ++k)
            if (_TrainID[size_t(k)] == 0) slot = k;
    }
    if (slot < 0) {
        _Refresh_Grid();  // the count stays: undo the grey of a last unit
        return;
    }
    // Takes the unit from the local count now, so the same unit cannot be picked a second time.
    // _Clear_Slot and _Give_Back are the ways it returns.
    if (auto* ci = zrReach::ChItem(); ci && ci->Sub_ItemCnt(no, 1)) _Refresh_Grid();
    _TrainID[size_t(slot)] = no;
    _Refresh_Slots();
    _Refresh_Total();
}

// Returns one item; k must be a valid slot index. The other items stay in their slots, so the gap
// is filled by a later pick. An empty slot does nothing, which keeps a repeated click from adding
// a unit twice.
void zrFormTrainSelect::_Clear_Slot(int32_t k) {
    const int32_t no = _TrainID[size_t(k)];
    if (no == 0) return;
    if (auto* ci = zrReach::ChItem(); ci && ci->Add_ItemCnt(no, 1)) _Refresh_Grid();
    _TrainID[size_t(k)] = 0;
    _Refresh_Slots();
    _Refresh_Total();
}

// Returns the units of all slots and empties them, so a second call adds nothing. The result tells
// whether a count changed. Nothing is redrawn here: outside ReLoad, the callers refresh slots,
// totals and grid themselves.
bool zrFormTrainSelect::_Give_Back() {
    bool changed = false;
    auto* ci = zrReach::ChItem();
    for (int32_t& no : _TrainID) {
        if (no != 0 && ci && ci->Add_ItemCnt(no, 1)) changed = true;
        no = 0;
    }
    return changed;
}

// ---------------------------------------------------------------- the tooltip

void zrFormTrainSelect::_On_Hold(plat::UiButton* Button) {
    // Set before the lookup, so the click at the end of this hold is ignored even if no tooltip
    // can be shown.
    _bSkipBtn = true;
    Node* cell = Button ? Button->node() : nullptr;
    const int32_t pos = _Find_Index(cell);
    if (pos < 0) {
        zrObjectManager::Error_Log("On_Hold index error");
        return;
    }
    auto* tm = zrReach::Train();
    const zrTrainData* r = tm ? tm->Get_TrainData(_List[size_t(pos)].Get_ID()) : nullptr;
    if (!r) return;
    Node* tip = _IT9101.get();
    if (tip) {
        const plat::Vec3 p = cell->localPosition();
        // Cells far to the right get the tooltip on their left side, to keep it in view: x = 276
        // becomes 46 and then 26, while x = 92 becomes just 72.
        const float x = p.x > 180 ? p.x - 230 : p.x;
        tip->setLocalPosition({x - 20, p.y, 0});
    }
    Set_Field(9129, r->iPrice);
    // An item may have fewer than four effects, so the lines of the last tooltip are blanked
    // first.
    for (int32_t id = 9121; id <= 9128; ++id) Set_Field(id, "");
    const zrSetting* st = zrReach::Setting();
    int i = 0;
    for (const Tip& t : kTips) {
        if (i >= kMaxTips) break;
        const float v = zrTrainText::Value(*r, t.e);
        // A zero effect takes up no line, since i advances just for the shown ones. Line i uses
        // labels 9121 + 2i and 9122 + 2i, so the second is 9123 for the name and 9124 for the
        // value.
        if (v == 0) continue;
        const std::optional<float> shown = zrTrainText::Shown(t.e, v, st);
        Set_Field(9121 + 2 * i, zrFormSteps::Message(t.iMessage));
        Set_Field(9122 + 2 * i, shown ? zrTrainText::Text(*shown) : std::string());
        ++i;
    }
    if (tip) Play_Object(tip, true, true);
}

// ---------------------------------------------------------------- the request

std::string zrFormTrainSelect::Request_Text() const {
    // The slots are sent by position, with 0 for an empty one: a single exercise in the first of
    // five slots gives {"train":[8001,0,0,0,0]}.
    plat::Json a = plat::Json::array();
    for (int32_t no : _TrainID) a.push_back(no);
    return plat::dumpJson(plat::Json{{"train", a}});
}

// Checks in turn for an item, a horse, a horse not yet trained and enough cash, and stops at the
// first failure with its own message. Nothing is given back then, so the player can correct the
// choice and try again.
void zrFormTrainSelect::_On_Request() {
    bool any = false;
    for (int32_t no : _TrainID) any = any || no != 0;
    if (!any) {
        zrFormSteps::Show_MessageEx(0, 243);
        return;
    }
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h) {
        zrFormSteps::Show_MessageEx(0, 245);
        return;
    }
    const zrSetting* st = zrReach::Setting();
    // iTrain = 1 marks a horse that has had its training; the bTPDebug setting lifts this limit.
    if (h->Get_HorseData()->iTrain == 1 && !(st && st->bTPDebug)) {
        zrFormSteps::Show_MessageEx(0, 246);
        return;
    }
    auto* cm = zrReach::Char();
    // Cash equal to the price is enough. The comparison is made in 64 bits, like the cash itself.
    if (!cm || cm->Get_Cash() < int64_t(_iPrice)) {
        zrFormSteps::Show_MessageEx(0, 166);
        return;
    }
    // The wait display goes up before the send and is taken down by _Recv_Exec, whatever the reply
    // says.
    if (auto* mm = zrReach::Message()) mm->Show_Wait(103);
    if (auto* sm = zrReach::Socket()) sm->Send(Common::ZRC_TRAIN_EXEC, h->Get_ID(), 0, Request_Text());
}

void zrFormTrainSelect::_Recv_Exec(int32_t iCode, const std::string* StrJson) {
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    const auto j = StrJson ? zrPayload::Parse(*StrJson) : std::nullopt;
    const bool parsed = j && j->is_object();
    // A reply with code 0 but no JSON object is handled like a refusal, since the result form
    // could not be filled from it. The units go back first, so that the slots, totals and grid are
    // redrawn from the restored counts; message 4 stands in for the missing code.
    if (iCode != 0 || !parsed) {
        if (iCode == 0) zrObjectManager::Error_Log("Recv_TrainExec: the reply is no JSON object");
        _Give_Back();
        _Refresh_Slots();
        _Refresh_Total();
        _Refresh_Grid();
        if (mm) mm->Show_Message(0, iCode != 0 ? iCode : 4, false);
        return;
    }
    _Close();
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    // Marked locally at once, so the check in _On_Request refuses a second training of the same
    // horse.
    if (h) h->Get_HorseData()->iTrain = 1;
    if (auto* gui = zrReach::GUI()) {
        // Both forms must copy the items before _TrainID is emptied below. The result form is
        // filled now, while hidden, since the run's end just opens it.
        if (auto* f = gui->Get_Form<zrFormTrainExec>()) f->Set_TrainID(_TrainID.data());
        if (auto* f = gui->Get_Form<zrFormTrainResult>()) f->Set_TrainID(_TrainID.data());
        gui->On_Action(Common::ZRA_RF_TRAIN_RESULT, h ? h->Get_ID() : 0, StrJson);
    }
    // Emptied without _Give_Back; left in place, the next reset would add these units back to the
    // local counts.
    _TrainID.fill(0);  // the items are used
    Play(true, Common::ZR_FORM_TRAIN_EXEC, false, true);
}

// ---------------------------------------------------------------- events

bool zrFormTrainSelect::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    switch (iFID) {
        case 9101:
            _On_Request();
            return true;
        case 9102:
            bSound = true;
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            _Close();
            return true;
        case 9103:
        case 9104:
        case 9105:
        case 9106:
            // Buttons 9103 to 9106 stand for tabs 0 to 3. Pressing the current tab again does not
            // rebuild the grid, so the highlight stays.
            if (iFID - 9103 != _iMode) {
                _iMode = iFID - 9103;
                _Refresh_List();
            }
            return true;
        case 9108:
        case 9109:
        case 9110:
        case 9111:
        case 9112:
            // Buttons 9108 to 9112 empty slots 0 to 4, so 9110 clears slot 2.
            _Clear_Slot(iFID - 9108);
            return true;
        case 9113:
            _On_Pick(Button);
            return true;
        case 9114:
            if (Node* tip = _IT9101.get()) Play_Object(tip, false, true);
            return true;
        default:
            return false;
    }
}

bool zrFormTrainSelect::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    if (iFID != 9113) return false;
    _On_Hold(Button);
    return true;
}

bool zrFormTrainSelect::On_MouseDown(float fx, float fy) {
    (void)fx, (void)fy;
    // A new press begins a new decision between click and hold; without this reset, one hold would
    // block the picks after it.
    _bSkipBtn = false;
    return false;
}

bool zrFormTrainSelect::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData;
    if (usType != Common::ZRS_TRAIN_EXEC) return false;
    // For this message dwDa1 is the result code: 0 for success, otherwise the number of the
    // message to show.
    _Recv_Exec(dwDa1, StrJson);
    return true;
}

void zrFormTrainSelect::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID != Common::ZRA_RF_TRAIN_CLEAR) return;
    // Called from elsewhere to drop the choice: the units return first, then everything drawn from
    // the slots and counts is brought up to date.
    _Give_Back();
    _Refresh_Slots();
    _Refresh_Total();
    _Refresh_Grid();
}
