/*
 * Lets the player pick one horse from a grid and hands its id to the opener's callback.
 * Set_CallBack stores the filter and the callback before opening; ReLoad finds and hides the two
 * cell templates, and On_Visible rebuilds the grid from them. A click on a cell selects a horse
 * and fills the detail panel, while a hold opens the horse card after a delay; _bSkipBtn keeps
 * that hold from also counting as a click. Cells remember horse ids rather than pointers, and
 * every later use looks the horse up again. Update refreshes the selected horse's rest values once
 * a second.
 */
#include "stable/zrFormHorseSelect.h"

#include <algorithm>

#include "core/CommonForms.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrFormHorseData.h"
#include "stable/zrFormStallActive.h"
#include "stable/zrHoldMark.h"
#include "stable/zrStallText.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;

}  // namespace

void zrFormHorseSelect::Set_CallBack(bool bClServer, int32_t iLevel, int32_t iSpRace,
                                     zrDelegateInt CallBack) {
    _bClServer = bClServer;
    _iLevel = iLevel;
    _iSpRace = iSpRace;
    _Delegate = std::move(CallBack);
}

void zrFormHorseSelect::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _List.clear();
    _iSelID = 0;
    _bSkipBtn = false;
    _BU2402P = nullptr, _PN2402P = nullptr;
    if (!Get_FormNode()) return;
    _BU2402P = zrObjectManager::FindEx("BU_02402P", plat::Handle<Node>(Get_FormNode()));
    _PN2402P = zrObjectManager::FindEx("PN_02402P", plat::Handle<Node>(Get_FormNode()));
    // The templates stay hidden; the grid is made of copies that are switched on one by one.
    if (auto* n = _BU2402P.get()) n->setActive(false);
    if (auto* n = _PN2402P.get()) n->setActive(false);
}

void zrFormHorseSelect::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* sv = _Find_ScrollView("SV_02400")) {
        // Position and clip offset are set together to fixed values, so every opening starts from
        // the same scroll place.
        sv->node()->setLocalPosition({-5, 68, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, -10};
    }
    _Clear_Data();
    if (zrFormSteps::Mode() == 2) _Refresh_List();
}

// Empties the detail panel, so nothing of an earlier horse shows until a cell is picked. Field
// 2413 is left alone.
void zrFormHorseSelect::_Clear_Data() {
    for (int32_t id = 2401; id <= 2416; ++id)
        if (id != 2413) Set_Field(id, "");
    for (int32_t id = 2403; id <= 2407; ++id) Set_Active("sprite", id, false);
    Set_Active("slider", 2401, false);
}

void zrFormHorseSelect::_Del_List() {
    for (auto& o : _List) Destroy(o.Get_Object().get());
    _List.clear();
}

// Destroys the old cells and drops the selection, then builds horse cells followed by empty filler
// cells. Confirming straight after this finds _iSelID at 0 and asks for a choice.
void zrFormHorseSelect::_Refresh_List() {
    _Del_List();
    _iSelID = 0;
    Node* btn = _BU2402P.get();
    Node* pn = _PN2402P.get();
    if (!btn || !pn) {
        zrObjectManager::Error_Log("BU_02402P == null or PN_02402P == null");
        return;
    }
    auto* rm = zrReach::RHorse();
    std::vector<zrHorse*> list;
    // A nonzero _iSpRace selects by that value alone; server flag and level count just when it is
    // 0.
    if (rm) list = _iSpRace != 0 ? rm->Select_Horse(_iSpRace) : rm->Select_Horse(_bClServer, _iLevel);
    // Written before the list is capped, so the number shown is that of all matching horses, even
    // if fewer get a cell.
    Set_Field(2401, int32_t(list.size()));
    if (list.empty()) {
        Set_Active("widget", 2402, true);
        return;
    }
    Set_Active("widget", 2402, false);
    zrRowCap::Keep(list, MAX_CELLS, "Refresh_List horses");
    const int64_t now = zrHorseList::Server_Second();
    int32_t i = 0;
    for (zrHorse* h : list) {
        Node* c = Duplicate(btn, float(CELL * (i % COLUMNS)), float(-CELL * (i / COLUMNS)));
        // Counted before the null check, so a failed copy leaves a gap in the grid and the later
        // cells keep their places.
        ++i;
        if (!c) continue;
        c->setName("BU_02402");
        c->setActive(true);
        const zrHorseData& d = *h->Get_HorseData();
        zrHObject row(d.id, plat::Handle<Node>(c));
        // Busy horses and those with iTrain at 0 stay visible in grey but cannot be selected.
        row.bDisable = d.Is_Busy(now) || d.iTrain == 0;
        const uint32_t tint = row.bDisable ? GREY : 0xffffffff;
        if (auto* s = c->getComponent<plat::UiSprite>()) {
            s->sprite = "icon_" + std::to_string(d.iSkin);
            s->dwColour = tint;
        }
        // Hover and pressed take the same tint; otherwise a grey cell could change colour under
        // the pointer.
        if (auto* b = c->getComponent<plat::UiButton>()) b->hover = b->pressed = tint;
        Set_Active("sprite", 2409, false, c);
        _List.push_back(std::move(row));
    }
    // Rounds up to whole rows, with MIN_CELLS as the floor. If COLUMNS were 4, ten horses would
    // give (10 + 3) / 4 * 4 = 12 cells, two of them filler.
    int32_t cells = std::max(MIN_CELLS, (i + COLUMNS - 1) / COLUMNS * COLUMNS);
    for (; i < cells; ++i) {
        Node* c = Duplicate(pn, float(CELL * (i % COLUMNS)), float(-CELL * (i / COLUMNS)));
        if (!c) continue;
        c->setActive(true);
        // Filler cells carry id 0, which _Get_Horse turns into null, so neither a click nor a hold
        // acts on them.
        _List.emplace_back(0, plat::Handle<Node>(c));
    }
}

int32_t zrFormHorseSelect::_Find_Index(const Node* obj) const {
    if (!obj) return -1;
    for (size_t i = 0; i < _List.size(); ++i)
        if (_List[i].Get_Object().get() == obj) return int32_t(i);
    return -1;
}

zrHorse* zrFormHorseSelect::_Get_Horse(int32_t id) const {
    auto* rm = zrReach::RHorse();
    return rm && id != 0 ? rm->Get_HorseByID(id) : nullptr;
}

void zrFormHorseSelect::_On_Select(plat::UiButton* Button) {
    if (_bSkipBtn) return;
    const int32_t pos = _Find_Index(Button ? Button->node() : nullptr);
    if (pos < 0) {
        zrObjectManager::Error_Log("Horse select On_Button index error");
        return;
    }
    const zrHObject& row = _List[size_t(pos)];
    zrHorse* h = _Get_Horse(row.Get_ID());
    if (row.bDisable || !h) return;
    // Must be set before _Set_Data, which ends in _Refresh_Rest, and that looks the horse up by
    // _iSelID. The other way round, the rest values would be those of the previous selection.
    _iSelID = row.Get_ID();
    _Set_Data(h);
    // Clears the selection mark on all horse cells before lighting one, so two are never marked at
    // once.
    for (auto& o : _List)
        if (o.Get_ID() != 0)
            if (Node* c = o.Get_Object().get()) Set_Active("sprite", 2409, false, c);
    Set_Active("sprite", 2409, true, row.Get_Object().get());
}

void zrFormHorseSelect::_Set_Data(zrHorse* h) {
    const zrHorseData& d = *h->Get_HorseData();
    for (int32_t id = 2403; id <= 2407; ++id) Set_Active("sprite", id, true);
    Set_Field(2402, d.stHorseName);
    Set_Field(2403, zrStallText::Fill("{0} - {1}", {d.iDMin, d.iDMax}));
    Set_Field(2404, zrFormSteps::Message(71 + d.iGrow));
    Set_Sprite(2403, zrStallText::Sex_Mark(d.iSex));
    const char* marks[] = {"CO_0057", "CO_0058", "CO_0059", "CO_0060"};
    for (int32_t i = 0; i < 4; ++i) Set_Sprite(2404 + i, marks[i]);
    const int32_t rt = d.iRunType >= 0 && d.iRunType <= 2 ? d.iRunType : 3;
    // The horse's own style replaces one of the four plain marks: style 2 puts CO_0028 on sprite
    // 2406.
    Set_Sprite(2404 + rt, "CO_00" + std::to_string(26 + rt));
    auto* om = zrObjectManager::Get_Current();
    if (auto* ci = om ? om->Get_ChItemManager() : nullptr) {
        const zrHorseEQ eq = ci->Get_HorseEQ(d.id);
        if (eq.iOther != 0) {
            // Equipment in the iOther slot can add a second style from the CO_01 set: 1 puts
            // CO_0127 on sprite 2405. It is drawn after the horse's own mark and so replaces it
            // when both fall on the same sprite. The clamp keeps the sprite id within the four
            // marks.
            const int32_t ex = std::clamp(h->Ex_RunType(eq.iOther), 0, 3);
            Set_Sprite(2404 + ex, "CO_01" + std::to_string(26 + ex));
        }
    }
    Set_Field(2405, zrStallText::Fill(zrFormSteps::Message(136), {h->Get_Age()}));
    const int16_t grades[] = {d.iLvGrass,  d.iLvMud,    d.iLvSpeed,  d.iLvPower,
                              d.iLvEnergy, d.iLvTemper, d.iLvGenetic};
    // Seven grades fill 2406 to 2412. The eighth goes to 2416 on its own, as 2414 and 2415 hold
    // the rest time and percentage.
    for (int32_t i = 0; i < 7; ++i) Set_Field(2406 + i, zrConvert::Get_LevelName(grades[i]));
    Set_Field(2416, zrConvert::Get_LevelName(d.iLvWet));
    _Refresh_Rest();
}

// Works from the current server time at each call and does nothing without a selection. If no
// setting is available, 1000 stands in for iApMax.
void zrFormHorseSelect::_Refresh_Rest() {
    zrHorse* h = _Get_Horse(_iSelID);
    if (!h) return;
    auto* om = zrObjectManager::Get_Current();
    const zrSetting* st = om ? om->Get_Setting() : nullptr;
    const auto f = zrFormStallActive::Get_Fatigue(h->Get_HorseData()->Get_Rest(zrHorseList::Server_Second()),
                                                  st ? st->iApMax : 1000);
    Set_Field(2414, f.stTime);
    Set_Field(2415, f.stPercent);
    Set_Active("slider", 2401, true);
    Set_Slider(2401, f.fGauge);
}

void zrFormHorseSelect::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    const int32_t now = zrObjectManager::Get_Second();
    // Update may run many times within a second; the work is done when the second changes.
    if (now == _iSecond) return;
    _iSecond = now;
    _Refresh_Rest();
}

// Does not test bDisable, so the card of a greyed horse can still be opened.
void zrFormHorseSelect::_On_Hold(plat::UiButton* Button) {
    Node* cell = Button ? Button->node() : nullptr;
    const int32_t pos = _Find_Index(cell);
    if (pos < 0) {
        zrObjectManager::Error_Log("Horse select On_Button index error");
        return;
    }
    zrHorse* h = _Get_Horse(_List[size_t(pos)].Get_ID());
    if (!h) return;
    _bSkipBtn = true;
    // The card gets its horse now, ahead of the delayed _On_Play that opens it, because it fills
    // itself on becoming visible.
    if (auto* card = zrReach::Form<zrFormHorseData>()) card->Set_Horse(h);
    if (auto* w = Find_Widget(2400)) zrHoldMark::Play(w->node(), cell);
    auto* om = zrObjectManager::Get_Current();
    if (auto* cb = om ? om->Get_CBManager() : nullptr) cb->Add_CallBack(HOLD_MS, [this] { _On_Play(); });
}

// Opens the card, hides the widget that carried the hold mark and lets clicks through again.
void zrFormHorseSelect::_On_Play() {
    Play(true, Common::ZR_FORM_HORSE_DATA, false, true);
    Set_Active("widget", 2400, false);
    _bSkipBtn = false;
}

void zrFormHorseSelect::_On_Confirm() {
    if (_iSelID == 0) {
        zrFormSteps::Show_MessageEx(0, 178);
        return;
    }
    // The callback gets the id while this form is still open; unlike the small horse dialogs, the
    // form then closes itself.
    if (_Delegate) _Delegate(_iSelID);
    Play(false, false, true);
}

void zrFormHorseSelect::_Close() {
    Play(false, false, true);
    zrFormSteps::Play_Sound(1);
}

bool zrFormHorseSelect::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    switch (iFID) {
        case 2400:
            _On_Confirm();
            return true;
        case 2401:
            bSound = true;
            _Close();
            return true;
        case 2402:
            _On_Select(Button);
            return true;
        default:
            return false;
    }
}

bool zrFormHorseSelect::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    if (iFID != 2402) return false;
    _On_Hold(Button);
    return true;
}

bool zrFormHorseSelect::On_MouseDown(float fx, float fy) {
    (void)fx, (void)fy;
    // A new press ends the click block left by an earlier hold, so it can select a cell again.
    _bSkipBtn = false;
    return false;
}

bool zrFormHorseSelect::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _Close();
    return true;
}
