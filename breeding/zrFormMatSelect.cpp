/*
 * Shows the horses of one group as a grid of duplicated template cells and hands the selected one
 * to the mating form. _iMode picks the group in every horse lookup, and _List ties each cell node
 * to a horse id, so a click goes from node to index to id to horse. Switching group first redraws
 * what the manager already holds; groups 1 to 3 may then send a request, and the matching refresh
 * code redraws the grid if that group is still on screen. A hold sets _bSkipBtn so that the click
 * following it selects nothing.
 */
#include "breeding/zrFormMatSelect.h"

#include <algorithm>

#include "breeding/zrFormMat.h"
#include "breeding/zrMatManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrFormLineage.h"
#include "stable/zrHoldMark.h"
#include "stable/zrHorse.h"
#include "stable/zrHorseDisplay.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;
namespace C = Common;
namespace HD = zrHorseDisplay;

constexpr int32_t kMsgNoSire = 258;

}  // namespace

void zrFormMatSelect::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // Start again in group 0 with nothing selected. On_Visible leaves _iMode alone, so between two
    // reloads the form reopens on the group last shown.
    _iMode = 0, _iMatP = 0, _iSelID = 0;
    // The entries are dropped without Destroy, unlike in _Del_List. The two templates are then
    // looked up again below the form node; until that succeeds their handles stay null and
    // _Refresh_List logs an error instead of drawing.
    _List.clear();
    _BU8806P = nullptr, _PN8806P = nullptr;
    if (Node* form = Get_FormNode()) {
        _BU8806P = zrObjectManager::FindEx("BU_08806P", plat::Handle<Node>(form));
        _PN8806P = zrObjectManager::FindEx("PN_08806P", plat::Handle<Node>(form));
    }
}

void zrFormMatSelect::On_Visible() {
    zrIFormBase::On_Visible();
    _Clear_Data();
    _Reset_Scroll();
    _Refresh_List();
}

// Puts the scroll view back to its start. The node position and the panel's clip offset are set
// together, because resetting one without the other would shift the cells against the visible
// window.
void zrFormMatSelect::_Reset_Scroll() {
    auto* w = Find_Widget(8801);
    Node* sv = w ? Find_Object(w->node(), "SV_08801") : nullptr;
    if (!sv) return;
    sv->setLocalPosition({-60, 55, 0});
    if (auto* p = sv->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 5};
}

void zrFormMatSelect::_Show_Group(int32_t iMode) {
    _iMode = iMode;
    _Clear_Data();
    _Reset_Scroll();
    _Refresh_List();
}

// Sends the request when more than iWait device seconds passed since the last one.
void zrFormMatSelect::_Request(int32_t& iSec, int32_t iWait, uint16_t usType) {
    // Each list has its own stamp, so asking for one group does not delay another. With a stamp of
    // 100 and a wait of 10, second 110 is still refused and 111 sends. The sum is made in 64 bits
    // so that it cannot overflow.
    const int32_t now = zrObjectManager::Get_Second();
    if (int64_t(iSec) + iWait >= now) return;
    iSec = now;
    zrFormSteps::Send(usType);
}

// ---------------------------------------------------------------- details

void zrFormMatSelect::_Clear_Data() {
    _bSkipBtn = false;
    _iMatP = 0, _iSelID = 0;
    for (int32_t id = 8801; id <= 8814; ++id) Set_Field(id, "");
    for (int32_t id = 8803; id <= 8807; ++id) Set_Active("sprite", id, false);
    Set_Active("button", 8807, false);
}

void zrFormMatSelect::_Set_Data(const zrHorse& h) {
    const zrHorseData& d = *h.Get_HorseData();
    Set_Active("button", 8807, true);
    for (int32_t id = 8803; id <= 8807; ++id) Set_Active("sprite", id, true);
    // Horses of group 0 cost nothing here, whatever price their data holds. The value is kept in
    // _iMatP because _On_Take hands over this same number, so the price shown is the price passed
    // on.
    _iMatP = _iMode == 0 ? 0 : d.iMatP;
    Set_Field(8802, d.stHorseName);
    Set_Field(8803, d.stParentM);
    Set_Field(8813, _iMatP);
    Set_Sprite(8803, HD::Sex_Sprite(d.iSex));
    HD::Set_Style(*this, 8804, d.iRunType);
    Set_Field(8804, HD::Age(d));
    Set_Field(8805, HD::Growth(d));
    HD::Set_Grades(*this, 8806, d);
    Set_Field(8814, HD::Grade(d.iLvWet));
}

// ---------------------------------------------------------------- the grid

void zrFormMatSelect::_Del_List() {
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

// Rebuilds the grid from the manager's list for _iMode. The old cells are destroyed first and the
// selection is dropped with them, as its highlight sat on one of those cells. A missing manager or
// list is no error: the grid then holds just empty cells.
void zrFormMatSelect::_Refresh_List() {
    if (zrFormSteps::Mode() != 2) return;
    _Del_List();
    _iSelID = 0;
    Node* btn = _BU8806P.get();
    Node* pn = _PN8806P.get();
    if (!btn || !pn) {
        zrObjectManager::Error_Log("BU_08806P == null or PN_08806P == null");
        return;
    }
    // The templates stay hidden and each copy is switched on by itself.
    btn->setActive(false);
    pn->setActive(false);
    auto* mat = zrReach::Mat();
    auto list = mat ? mat->Get_HorseList(_iMode) : std::nullopt;
    if (list) zrRowCap::Keep(*list, MAX_CELLS, "Refresh_List studs");
    int32_t i = 0;
    if (list)
        for (zrHorse* h : *list) {
            // Rows of four run downward at a pitch of 92: i = 5 is column 1, row 1, so x = 92 and
            // y = -92. The index moves on even if the copy fails, so the later cells keep their
            // places.
            Node* c = Duplicate(btn, float(CELL * (i % COLUMNS)), float(-CELL * (i / COLUMNS)));
            ++i;
            if (!c) continue;
            c->setName("BU_08806");
            c->setActive(true);
            if (auto* s = Find_Sprite(8801, c)) s->sprite = HD::Icon(*h->Get_HorseData());
            Set_Active("sprite", 8802, false, c);
            _List.emplace_back(h->Get_ID(), c);
        }
    // Rounds up to whole rows, with at least two: 0 or 5 horses give 8 cells, 9 give (9 + 3) / 4 *
    // 4 = 12. The filler cells get id 0, which _Get_Horse turns into null, so picking or holding
    // one does nothing.
    const int32_t cells = std::max(MIN_CELLS, (i + COLUMNS - 1) / COLUMNS * COLUMNS);
    for (; i < cells; ++i) {
        Node* c = Duplicate(pn, float(CELL * (i % COLUMNS)), float(-CELL * (i / COLUMNS)));
        if (!c) continue;
        c->setName("PN_08806");
        c->setActive(true);
        _List.emplace_back(0, c);
    }
}

int32_t zrFormMatSelect::_Find_Index(const Node* cell) const {
    if (!cell) return -1;
    for (size_t i = 0; i < _List.size(); ++i)
        if (_List[i].Get_Object() == cell) return int32_t(i);
    return -1;
}

// Looks the horse up again by id at each use instead of keeping a pointer, so a horse that has
// left the group's list since the grid was drawn can come back as null. Callers must test for
// that.
zrHorse* zrFormMatSelect::_Get_Horse(int32_t id) const {
    auto* mat = zrReach::Mat();
    return mat && id != 0 ? mat->Get_Horse(_iMode, id) : nullptr;
}

void zrFormMatSelect::_On_Select(plat::UiButton* Button) {
    // A hold on this press is already opening the lineage, so the click that comes with the
    // release must not change the selection.
    if (_bSkipBtn) return;
    const int32_t pos = _Find_Index(Button ? Button->node() : nullptr);
    if (pos < 0) {
        zrObjectManager::Error_Log("Horse select On_Button index error");
        return;
    }
    const zrObject& row = _List[size_t(pos)];
    zrHorse* h = _Get_Horse(row.Get_ID());
    if (!h) return;
    _iSelID = row.Get_ID();
    _Set_Data(*h);
    // Takes the highlight off every horse cell before setting it on the picked one, so one cell at
    // most is marked. Filler cells are skipped by their id 0.
    for (auto& o : _List)
        if (o.Get_ID() != 0) Set_Active("sprite", 8802, false, o.Get_Object());
    Set_Active("sprite", 8802, true, row.Get_Object());
}

void zrFormMatSelect::_On_Hold(plat::UiButton* Button) {
    Node* cell = Button ? Button->node() : nullptr;
    const int32_t pos = _Find_Index(cell);
    if (pos < 0) {
        zrObjectManager::Error_Log("Mat select On_Button index error");
        return;
    }
    zrHorse* h = _Get_Horse(_List[size_t(pos)].Get_ID());
    if (!h) return;
    // Set once the horse is known, so a hold on a filler cell does not block the next click. The
    // lineage form gets its horse now, before the delay, while the mark plays on the held cell for
    // HOLD_MS.
    _bSkipBtn = true;
    if (auto* f = zrReach::Form<zrFormLineage>()) f->Set_Horse(h);
    if (auto* w = Find_Widget(8802)) zrHoldMark::Play(w->node(), cell);
    if (auto* cb = zrReach::CB()) cb->Add_CallBack(HOLD_MS, [this] { _On_Lineage(); });
}

// Runs HOLD_MS after the hold began: opens the lineage form, hides the mark's widget and accepts
// clicks again.
void zrFormMatSelect::_On_Lineage() {
    Play(true, C::ZR_FORM_LINEAGE, false, true);
    Set_Active("widget", 8802, false);
    _bSkipBtn = false;
}

void zrFormMatSelect::_On_Take() {
    if (_iSelID == 0) {
        zrFormSteps::Show_MessageEx(0, kMsgNoSire);
        return;
    }
    // The mating form needs the group as well as the id, because a horse is looked up by both. It
    // is told before this form closes.
    if (auto* f = zrReach::Form<zrFormMat>()) f->Set_MatM(_iMode, _iSelID, _iMatP);
    Play(false, false, true);
}

// ---------------------------------------------------------------- buttons and codes

bool zrFormMatSelect::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    switch (iFID) {
        case 8800:
            return true;
        case 8801:
            _Show_Group(0);
            return true;
        case 8802:
            _Show_Group(1);
            // The group is drawn at once from what the manager holds; a reply reaches the grid
            // later through On_Action.
            _Request(_iPublicSec, PUBLIC_SEC, C::ZRC_MAT_SEED_PUBLIC);
            return true;
        case 8803:
            _Show_Group(2);
            _Request(_iFriendSec, FRIEND_SEC, C::ZRC_MAT_SEED_FRIEND);
            return true;
        case 8808:
            _Show_Group(3);
            _Request(_iGroupSec, GROUP_SEC, C::ZRC_MAT_SEED_GROUP);
            return true;
        case 8804:
            _On_Take();
            return true;
        case 8805:
            Play(false, false, true);
            return false;
        case 8806:
            _On_Select(Button);
            return true;
        case 8807:
            // The details button uses the selection, not the pressed node, and does nothing while
            // no horse is selected.
            if (zrHorse* h = _Get_Horse(_iSelID)) {
                if (auto* f = zrReach::Form<zrFormLineage>()) {
                    f->Set_Horse(h);
                    Play(true, f, false);
                }
            }
            return true;
        default:
            return false;
    }
}

bool zrFormMatSelect::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    if (iFID != 8806) return false;
    _On_Hold(Button);
    return true;
}

bool zrFormMatSelect::On_MouseDown(float fx, float fy) {
    (void)fx, (void)fy;
    // A new press ends the effect of an earlier hold, so its click counts again.
    _bSkipBtn = false;
    return false;
}

bool zrFormMatSelect::On_Escape() {
    // While the tutorial runs, Escape must not close the form under it.
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

void zrFormMatSelect::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    int32_t mode = -1;
    switch (iTypeID) {
        case C::ZRA_RF_MAT_PLIST:
            mode = 1;
            break;
        case C::ZRA_RF_MAT_FLIST:
            mode = 2;
            break;
        case C::ZRA_RF_MAT_GLIST:
            mode = 3;
            break;
        case C::ZRA_RF_BREED_AGE:
            // Just the age label is rewritten, and only if the horse named by dwDa1 is the
            // selected one, so the selection and the scroll position survive.
            if (_iSelID != 0 && dwDa1 == _iSelID)
                if (zrHorse* h = _Get_Horse(dwDa1)) Set_Field(8804, HD::Age(*h->Get_HorseData()));
            return;
        default:
            return;
    }
    // A list for a group not on screen needs no redraw, since _Show_Group reads the manager again
    // when that group is opened. For the shown group the selection is cleared, as its cell is
    // about to be rebuilt.
    if (mode != _iMode) return;
    _Clear_Data();
    _Refresh_List();
}
