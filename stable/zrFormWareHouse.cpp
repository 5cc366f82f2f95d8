/*
 * Moves horses between the player's stable and a paged warehouse, racing horses in mode 0 and
 * breeding horses in mode 1. The stable grid is drawn from the mode's horse manager, a warehouse
 * page from the JSON its reply left in _Ware. On_Action sets the mode before On_Visible redraws
 * and, when no page has cells, asks for the pages. Put, take-out and expansion each show a wait
 * box, send, and change local data only on reply code 0. _iSSelID and _iWSelID hold the stable and
 * warehouse selections, with 0 for none.
 */
#include "stable/zrFormWareHouse.h"

#include <algorithm>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrCacheManager.h"
#include "core/zrFileManager.h"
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
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseData.h"
#include "stable/zrFormStallMenu.h"
#include "stable/zrHoldMark.h"
#include "stable/zrStallText.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"
#include "ui/zrTextureManager.h"

namespace {

namespace C = Common;
using plat::Node;

// Null when the object manager or the character manager is not there, so callers test the result
// before reading a counter.
zrCharData* PData() {
    auto* om = zrReach::OM();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    return cm ? cm->Get_PData() : nullptr;
}

void Wait(bool bShow) {
    if (auto* m = zrReach::Message()) bShow ? m->Show_Wait(103) : m->Close_Wait();
}

// Without a socket manager the request is dropped silently. The text overload is used only when a
// text is given, as _On_Put does for the page number.
void Send(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* text = nullptr) {
    auto* om = zrReach::OM();
    auto* s = om ? om->Get_SocketManager() : nullptr;
    if (!s) return;
    if (text)
        s->Send(usType, dwDa1, usData, *text);
    else
        s->Send(usType, dwDa1, usData);
}

// Rows are matched by node address, not by horse id, because the empty cells share id 0. Returns
// -1 for a null node or one not in the list.
int32_t Index_Of(const std::vector<zrHObject>& list, const Node* obj) {
    if (!obj) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get_Object().get() == obj) return int32_t(i);
    return -1;
}

int32_t Entry_ID(const plat::Json& e) {
    return zrPayload::Int<int32_t>(e, "id").value_or(0);
}

// The four running-style marks from first, the style's lit.
void Style_Marks(zrIFormBase& f, int32_t first, int32_t style, Node* p) {
    const char* marks[] = {"CO_0057", "CO_0058", "CO_0059", "CO_0060"};
    for (int32_t i = 0; i < 4; ++i) f.Set_Sprite(first + i, marks[i], p);
    // A style outside 0 to 2 counts as the fourth. With first 9725 and style 1, the loop puts
    // CO_0058 on 9726 and the next line replaces it with CO_0027; style 7 ends as CO_0029 on 9728.
    const int32_t rt = style >= 0 && style <= 2 ? style : 3;
    f.Set_Sprite(first + rt, "CO_00" + std::to_string(26 + rt), p);
}

// Node names and button numbers of a page derive from this base: page 2 gives 9750, so its rows
// are BU_09750, its icon sprite 9751, its selection mark 9752 and its name field 9753.
int32_t Page_Base(int32_t iPage) {
    return 9730 + 10 * iPage;
}

}  // namespace

// Rounds up to full rows and never goes below MIN_CELLS. If COLUMNS were 4, 9 horses would give (9
// + 3) / 4 * 4 = 12 cells before the minimum is applied. A negative count is taken as 0.
int32_t zrFormWareHouse::Cell_Count(int32_t n) {
    return std::max(MIN_CELLS, (std::max(n, 0) + COLUMNS - 1) / COLUMNS * COLUMNS);
}

// The one place that turns the mode into a horse manager; grid, selection and head count go
// through it, so they follow _iMode together. Callers have to handle null.
zrHorseList* zrFormWareHouse::_Horses() const {
    auto* om = zrReach::OM();
    if (!om) return nullptr;
    if (_iMode == 1) return om->Get_BHorseManager();
    return om->Get_RHorseManager();
}

const std::vector<zrHObject>& zrFormWareHouse::Get_WList(int32_t iPage) const {
    static const std::vector<zrHObject> none;
    return iPage >= 0 && iPage < PAGES ? _WList[size_t(iPage)] : none;
}

// The pointer leads into _Ware and is valid only until that page is reset or replaced. Null stands
// both for a page out of range and for one without data.
const plat::Json* zrFormWareHouse::Get_Ware(int32_t iPage) const {
    if (iPage < 0 || iPage >= PAGES || !_Ware[size_t(iPage)]) return nullptr;
    return &*_Ware[size_t(iPage)];
}

int32_t zrFormWareHouse::Get_NumWare() const {
    int32_t n = 0;
    for (auto& w : _Ware)
        if (w) n += int32_t(w->size());
    return n;
}

// ---------------------------------------------------------------- binding and showing

void zrFormWareHouse::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    for (auto& w : _Ware) w.reset();
    for (auto& l : _WList) l.clear();
    _SList.clear();
    Node* form = Get_FormNode();
    // Hides the template it finds, so only the copies made from it show. A missing node gives a
    // null handle, which the refresh methods test before copying.
    auto find = [&](const std::string& name) {
        plat::Handle<Node> h = form ? zrObjectManager::FindEx(name, plat::Handle<Node>(form)) : nullptr;
        if (Node* n = h.get()) n->setActive(false);
        return h;
    };
    _BU9720P = find("BU_09720P");
    _PN9720P = find("PN_09720P");
    for (int32_t p = 0; p < PAGES; ++p) {
        const std::string id = "0" + std::to_string(Page_Base(p)) + "P";
        _BUWareP[size_t(p)] = find("BU_" + id);
        _PNWareP[size_t(p)] = find("PN_" + id);
    }
    _iMode = 0, _iBaMode = 0, _iPage = 0, _iSSelID = 0, _iWSelID = 0;
    _iGetID = 0, _iWaitPage = -1;
    _bSkipBtn = false;
    if (form) Set_Field(9701, "");
}

void zrFormWareHouse::On_Visible() {
    zrIFormBase::On_Visible();
    // Scrolling is undone in two parts, the node's position and its panel's clip offset. Resetting
    // only one would leave the visible window shifted against the rows.
    auto back = [&](const std::string& name, plat::Vec3 pos) {
        if (auto* sv = _Find_ScrollView(name)) {
            sv->node()->setLocalPosition(pos);
            if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
        }
    };
    back("SV_09720", {-4, -22, 0});
    for (int32_t p = 0; p < PAGES; ++p) back("SV_0" + std::to_string(Page_Base(p)), {-4, -110, 0});
    // _iBaMode is the mode the page was last shown in. Pages held for the other kind of horse are
    // dropped here, which also makes the emptiness test below ask for new ones; in the same mode
    // they are kept.
    if (_iBaMode != _iMode) _Clear_All();
    _iBaMode = _iMode;
    _bRealse = false;
    _Clear();
    _Refresh_SList();
    _Refresh_NumHorse();
    Set_Sprite(9701, _iMode == 0 ? "Title_0110" : "Title_0111");
    // The lists also hold the blank cells, so a page that was answered without horses still counts
    // as loaded and reopening the form does not ask again.
    const bool empty = std::all_of(_WList.begin(), _WList.end(), [](auto& l) { return l.empty(); });
    if (!empty) return;
    Wait(true);
    _iWaitPage = 3;  // the fourth of the six replies closes the box
    for (int32_t p = 0; p < PAGES; ++p) Send(C::ZRC_WARE_LIST, p, _iMode);
}

void zrFormWareHouse::On_Invisible() {
    // _bRealse is set when a put or take-out is sent and reset in On_Visible, so a visit without
    // either skips the menu reset and the texture release.
    if (!_bRealse) return;
    if (auto* g = zrReach::GUI())
        if (auto* menu = g->Get_Form<zrFormStallMenu>()) menu->Reset_Panel();
    auto* om = zrReach::OM();
    if (auto* cache = om ? om->Get_CacheManager() : nullptr) cache->Realse_Texture(false);
}

void zrFormWareHouse::_Hide_Info() {
    Set_Active("transform", 9721, false);
    Set_Active("transform", 9711, false);
}

// Drops the stable grid but keeps the warehouse pages, so a caller that stays on screen has to run
// _Refresh_SList afterwards.
void zrFormWareHouse::_Clear() {
    _iWHorID = 0;
    _bSkipBtn = false;
    _Del_SList();
    _Hide_Info();
}

void zrFormWareHouse::_Clear(int32_t iPage) {
    _Clear();
    _Del_WList(iPage);
}

// Clears the page data along with the rows; rows left without their entries could no longer be
// resolved by _Get_WHorse.
void zrFormWareHouse::_Clear_All() {
    _iWHorID = 0;
    for (auto& w : _Ware) w.reset();
    _bSkipBtn = false;
    _Del_SList();
    for (int32_t p = 0; p < PAGES; ++p) _Del_WList(p);
    _Hide_Info();
}

// ---------------------------------------------------------------- the stable grid

void zrFormWareHouse::_Del_SList() {
    // Nodes go before the handles that lead to them. The selection is reset too, because the row
    // carrying its mark is gone.
    for (auto& o : _SList) Destroy(o.Get_Object().get());
    _SList.clear();
    _iSSelID = 0;
}

int32_t zrFormWareHouse::_Find_SIndex(const Node* obj) const {
    return Index_Of(_SList, obj);
}

void zrFormWareHouse::_Refresh_SList() {
    _Del_SList();
    Node* btn = _BU9720P.get();
    Node* pn = _PN9720P.get();
    if (!btn || !pn) {
        zrObjectManager::Error_Log("BU9720P == null or PN9720P == null");
        return;
    }
    std::vector<zrHorse*> list;
    if (auto* hl = _Horses()) list = hl->Select_WareHorse();
    // Cuts the list to at most MAX_CELLS before nodes are made for it.
    zrRowCap::Keep(list, MAX_CELLS, "Refresh_SList");
    int32_t k = 0;
    for (zrHorse* h : list) {
        // Cells fill left to right, then downwards: k % COLUMNS is the column and k / COLUMNS the
        // row, with y negative going down. k advances even if the copy fails, so later horses keep
        // their places.
        Node* c = Duplicate(btn, float(SCELL * (k % COLUMNS)), float(-SCELL * (k / COLUMNS)));
        ++k;
        if (!c) continue;
        c->setName("BU_09720");
        c->setActive(true);
        Set_Sprite(9721, "icon_" + std::to_string(h->Get_HorseData()->iSkin), c);
        Set_Active("sprite", 9722, false, c);
        _SList.emplace_back(h->Get_ID(), plat::Handle<Node>(c));
    }
    // Continues from the k reached above, so blanks follow the last horse. They carry id 0, which
    // the click handler uses to ignore them.
    for (const int32_t cells = Cell_Count(k); k < cells; ++k) {
        Node* c = Duplicate(pn, float(SCELL * (k % COLUMNS)), float(-SCELL * (k / COLUMNS)));
        if (!c) continue;
        c->setActive(true);
        _SList.emplace_back(0, plat::Handle<Node>(c));
    }
}

void zrFormWareHouse::_On_SButton(plat::UiButton* Button) {
    // Set while a hold is being handled, so a click arriving during it does not also change the
    // selection.
    if (_bSkipBtn) return;
    const int32_t pos = _Find_SIndex(Button ? Button->node() : nullptr);
    if (pos < 0) {
        zrObjectManager::Error_Log("Horse select On_SButton index error");
        return;
    }
    const int32_t id = _SList[size_t(pos)].Get_ID();
    auto* hl = _Horses();
    // The manager is asked again, since a horse can have left its list after the grid was drawn;
    // the old selection then stays.
    if (id == 0 || !hl || !hl->Get_HorseByID(id)) return;
    _iSSelID = id;
    _Set_SSelect();
    // The mark is cleared on the horse rows first and lit afterwards, so one row at most carries
    // it. Blank cells are passed over by their id of 0.
    for (auto& o : _SList)
        if (o.Get_ID() != 0)
            if (Node* c = o.Get_Object().get()) Set_Active("sprite", 9722, false, c);
    Set_Active("sprite", 9722, true, _SList[size_t(pos)].Get_Object().get());
}

void zrFormWareHouse::_Set_SSelect() {
    auto* hl = _Horses();
    zrHorse* h = hl && _iSSelID != 0 ? hl->Get_HorseByID(_iSSelID) : nullptr;
    // No selection, no manager or a horse no longer in the list hides the panel, so callers can
    // run this after a refresh without checking first.
    if (!h) {
        Set_Active("transform", 9721, false);
        return;
    }
    const zrHorseData& d = *h->Get_HorseData();
    Set_Active("transform", 9721, true);
    Set_Field(9721, d.stHorseName);
    Set_Field(9722, zrStallText::Fill("{0} - {1}", {d.iDMin, d.iDMax}));
    Style_Marks(*this, 9725, d.iRunType, nullptr);
}

void zrFormWareHouse::_On_SHold(plat::UiButton* Button) {
    // Cancels interest in a warehouse horse asked for by an earlier hold: _Recv_WareHorse drops
    // replies while this is 0.
    _iWHorID = 0;
    Node* row = Button ? Button->node() : nullptr;
    const int32_t pos = _Find_SIndex(row);
    if (pos < 0) {
        zrObjectManager::Error_Log("Horse select On_Button index error");
        return;
    }
    auto* hl = _Horses();
    zrHorse* h = hl ? hl->Get_HorseByID(_SList[size_t(pos)].Get_ID()) : nullptr;
    if (!h) return;
    _bSkipBtn = true;
    if (auto* card = zrReach::Form<zrFormHorseData>()) card->Set_Horse(h);
    if (auto* w = Find_Widget(9721)) zrHoldMark::Play(w->node(), row);
    auto* om = zrReach::OM();
    // The horse is already local, so the card is filled now and opened by the timer once HOLD_MS
    // has passed. The callback captures this, so the form has to exist until then.
    if (auto* cb = om ? om->Get_CBManager() : nullptr) cb->Add_CallBack(HOLD_MS, [this] { _On_SPlay(); });
}

void zrFormWareHouse::_On_SPlay() {
    Play(true, C::ZR_FORM_HORSE_DATA, false, true);
    Set_Active("widget", 9721, false);
    _bSkipBtn = false;
}

// ---------------------------------------------------------------- the pages

void zrFormWareHouse::_Del_WList(int32_t iPage) {
    for (auto& o : _WList[size_t(iPage)]) Destroy(o.Get_Object().get());
    _WList[size_t(iPage)].clear();
    // The warehouse has one selection across its pages, so clearing one page drops it even if the
    // selected horse is on another.
    _iWSelID = 0;
}

int32_t zrFormWareHouse::_Find_WPage(const Node* obj) const {
    for (int32_t p = 0; p < PAGES; ++p)
        if (Index_Of(_WList[size_t(p)], obj) >= 0) return p;
    return -1;
}

void zrFormWareHouse::_Refresh_WList(int32_t iPage) {
    _Del_WList(iPage);
    Node* btn = _BUWareP[size_t(iPage)].get();
    Node* pn = _PNWareP[size_t(iPage)].get();
    const int32_t b = Page_Base(iPage);
    if (!btn || !pn) {
        zrObjectManager::Error_Log("BU" + std::to_string(b) + "P == null or PN" + std::to_string(b) +
                                   "P == null");
        return;
    }
    const plat::Json* ware = Get_Ware(iPage);
    const int32_t n =
        ware ? int32_t(zrRowCap::Rows(ware->size(), MAX_CELLS, "Refresh_WList " + std::to_string(iPage))) : 0;
    // A page with horses starts WTOP from the origin, a page of blanks only starts at 0. Both
    // loops use the same offset and so stay in one grid.
    const float top = n > 0 ? float(WTOP) : 0.f;
    auto& list = _WList[size_t(iPage)];
    int32_t k = 0;
    for (; k < n; ++k) {
        const plat::Json& e = (*ware)[size_t(k)];
        Node* c = Duplicate(btn, float(SCELL * (k % COLUMNS)), top - float(WROW * (k / COLUMNS)));
        if (!c) continue;
        c->setName("BU_0" + std::to_string(b));
        c->setActive(true);
        Set_Sprite(b + 1, "icon_" + std::to_string(zrPayload::Int<int32_t>(e, "s").value_or(0)), c);
        Set_Active("sprite", b + 2, false, c);
        Set_Field(b + 3, zrPayload::Text(e, "n").value_or(""), c);
        // The row keeps only the id. Clicks look the entry up again through _Get_WHorse, so no
        // pointer into the JSON outlives a new reply.
        list.emplace_back(Entry_ID(e), plat::Handle<Node>(c));
    }
    for (const int32_t cells = Cell_Count(n); k < cells; ++k) {
        Node* c = Duplicate(pn, float(SCELL * (k % COLUMNS)), top - float(WROW * (k / COLUMNS)));
        if (!c) continue;
        c->setActive(true);
        list.emplace_back(0, plat::Handle<Node>(c));
    }
}

// Falls back to page 0 when the id is 0 or not found, so the result can be used as an index but
// does not prove that the horse is there.
int32_t zrFormWareHouse::_Get_WPage(int32_t id) const {
    for (int32_t p = 0; p < PAGES; ++p)
        if (const plat::Json* w = Get_Ware(p))
            for (const auto& e : *w)
                if (id != 0 && Entry_ID(e) == id) return p;
    return 0;
}

// The result points into the page's JSON array; erasing an entry or replacing the page invalidates
// it.
const plat::Json* zrFormWareHouse::_Get_WHorse(int32_t id) const {
    if (id == 0) return nullptr;
    for (int32_t p = 0; p < PAGES; ++p)
        if (const plat::Json* w = Get_Ware(p))
            for (const auto& e : *w)
                if (Entry_ID(e) == id) return &e;
    return nullptr;
}

void zrFormWareHouse::_On_WButton(plat::UiButton* Button) {
    if (_bSkipBtn) return;
    Node* row = Button ? Button->node() : nullptr;
    const int32_t page = _Find_WPage(row);
    if (page < 0) {
        zrObjectManager::Error_Log("WareHouse On_WButton error");
        return;
    }
    // _Find_WPage has just found the row in this page's list, so Index_Of cannot return -1 here
    // and the cast to size_t keeps a valid index.
    const int32_t id = _WList[size_t(page)][size_t(Index_Of(_WList[size_t(page)], row))].Get_ID();
    const plat::Json* e = _Get_WHorse(id);
    // Blank cells end here: their id 0 has no entry.
    if (!e) return;
    _iWSelID = id;
    _Set_WSelect(*e);
    for (int32_t p = 0; p < PAGES; ++p)
        for (auto& o : _WList[size_t(p)])
            if (o.Get_ID() != 0)
                if (Node* c = o.Get_Object().get()) Set_Active("sprite", Page_Base(p) + 2, false, c);
    // The row's own page's mark (the tab's page may differ when a row of another page is clicked).
    Set_Active("sprite", Page_Base(page) + 2, true, row);
}

void zrFormWareHouse::_Set_WSelect(const plat::Json& e) {
    Set_Active("transform", 9711, true);
    Set_Field(9711, zrPayload::Text(e, "n").value_or(""));
    Set_Field(9712, zrStallText::Fill("{0} - {1}", {zrPayload::Int<int32_t>(e, "i").value_or(0),
                                                    zrPayload::Int<int32_t>(e, "a").value_or(0)}));
    Style_Marks(*this, 9715, zrPayload::Int<int32_t>(e, "r").value_or(0), nullptr);
}

// Unlike a stable horse, a warehouse horse has only a short entry here, so its data is requested.
// The timer just hides the hold marker, and the card is opened by _Recv_WareHorse when the reply
// comes.
void zrFormWareHouse::_On_WHold(plat::UiButton* Button) {
    Node* row = Button ? Button->node() : nullptr;
    const int32_t page = _Find_WPage(row);
    if (page < 0) {
        zrObjectManager::Error_Log("WareHouse On_WHold error");
        return;
    }
    _bSkipBtn = true;
    const int32_t marker = Page_Base(page) + 1;  // the marker in the held row's page view
    if (auto* w = Find_Widget(marker)) zrHoldMark::Play(w->node(), row);
    // Remembered so that the reply can be matched; a later hold overwrites it and makes an earlier
    // reply stale.
    _iWHorID = _WList[size_t(page)][size_t(Index_Of(_WList[size_t(page)], row))].Get_ID();
    auto* om = zrReach::OM();
    // The marker number is captured by value, so the timer hides the one this hold started
    // whichever tab is chosen meanwhile.
    if (auto* cb = om ? om->Get_CBManager() : nullptr)
        cb->Add_CallBack(HOLD_MS, [this, marker] { _On_WPlay(marker); });
    Send(C::ZRC_WARE_HORSE_DATA, _iWHorID, 0);
}

void zrFormWareHouse::_On_WPlay(int32_t iMarker) {
    Set_Active("widget", iMarker, false);
    _bSkipBtn = false;
}

void zrFormWareHouse::_Refresh_NumWare() {
    const zrCharData* pd = PData();
    const int32_t size = pd ? (_iMode == 1 ? pd->NumMWare : pd->NumRWare) : 0;
    // Shows horses held against the mode's capacity. Get_NumWare adds up the pages received so
    // far, so the first number grows as the replies arrive.
    Set_Field(9701, zrStallText::Fill("{0}/{1}", {Get_NumWare(), size}));
}

void zrFormWareHouse::_Refresh_NumHorse() {
    auto* hl = _Horses();
    Set_Field(9702, zrStallText::Fill("{0}/{1}", {hl ? hl->Get_NumHorse() : 0,
                                                  _iMode == 1 ? C::ZR_MAX_MHORSE : C::ZR_MAX_RHORSE}));
}

// ---------------------------------------------------------------- replies

void zrFormWareHouse::_Recv_WareHouse(int32_t iPage, const std::string* StrJson) {
    // Done before the page and text are checked, so a reply that cannot be read still closes the
    // box. Once another request has taken over the box _iWaitPage is -1, and a late page reply
    // leaves it open.
    if (_iWaitPage >= 0 && iPage == _iWaitPage) {
        _iWaitPage = -1;
        Wait(false);
    }
    if (iPage < 0 || iPage >= PAGES) {
        zrObjectManager::Error_Log("Recv_WareHouse page error page=" + std::to_string(iPage));
        return;
    }
    if (StrJson && !StrJson->empty()) {
        auto j = zrPayload::Parse(*StrJson);
        if (!j) {
            zrObjectManager::Error_Log("Recv_WareHouse json error page=" + std::to_string(iPage));
            return;
        }
        const plat::Json* ware = zrPayload::Array(*j, "ware");
        // Copied out of the parsed document, which ends with this block. Without a ware array the
        // page becomes unset and is drawn as blanks.
        _Ware[size_t(iPage)] = ware ? std::optional<plat::Json>(*ware) : std::nullopt;
        _Refresh_WList(iPage);
        _Refresh_NumWare();
        _Refresh_NumHorse();
        return;
    }
    // An empty page: its slots from the first cell. A page asked again after a put
    // may have had rows, so they go first.
    _Ware[size_t(iPage)].reset();
    _Refresh_WList(iPage);
    _Refresh_NumWare();
}

void zrFormWareHouse::_On_Put() {
    if (_iSSelID <= 0) {
        zrFormSteps::Show_MessageEx(0, 392);
        return;
    }
    _bRealse = true;
    Wait(true);
    _iWaitPage = -1;  // the box is the put's now
    // The tab can change before the reply, so the page that was sent is kept for the list request
    // in _Recv_WarePut.
    _iPutPage = _iPage;
    const std::string page = std::to_string(_iPage);
    Send(C::ZRC_WARE_PUT, _iSSelID, _iMode, &page);
}

void zrFormWareHouse::_Recv_WarePut(int32_t iCode) {
    Wait(false);
    if (iCode != 0) {
        if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
        return;
    }
    const int32_t id = _iSSelID;
    auto* om = zrReach::OM();
    // The icon file is deleted only when Remove_EQ reports true for this horse and a file manager
    // exists.
    if (auto* ci = om ? om->Get_ChItemManager() : nullptr; ci && ci->Remove_EQ(0, id))
        if (auto* fm = om->Get_FileManager()) fm->Delete_File(zrTextureManager::Icon_FileName(id));
    // The horse leaves the manager before the grid and head count are refreshed below; in the
    // other order both would still show it.
    if (auto* hl = _Horses()) {
        hl->Set_SelID(0);
        hl->Del_Horse(id);
    }
    if (auto* g = zrReach::GUI())
        g->On_Action(_iMode == 1 ? C::ZRA_RF_BREED_HORSE : C::ZRA_RF_RACE_HORSE, 0, nullptr);
    _iSSelID = 0;
    _Refresh_SList();
    _Refresh_NumWare();
    _Refresh_NumHorse();
    _Hide_Info();
    // The page that took the horse (the tab's when the put was sent) is asked again, so the horse shows there
    // and is counted; no wait box, and its reply closes none.
    Send(C::ZRC_WARE_LIST, _iPutPage, _iMode);
}

void zrFormWareHouse::_On_Get() {
    if (_iWSelID <= 0) {
        zrFormSteps::Show_MessageEx(0, 394);
        return;
    }
    _bRealse = true;
    Wait(true);
    _iWaitPage = -1;  // the box is the take-out's now
    _iGetID = _iWSelID;
    Send(C::ZRC_WARE_GET, _iGetID, _iMode);
}

void zrFormWareHouse::_Recv_WareGet(int32_t iCode) {
    Wait(false);
    if (iCode != 0) {
        if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
        return;
    }
    // A page reply in between may have cleared the selection: the horse is the one sent.
    const int32_t id = _iGetID;
    const int32_t page = _Get_WPage(id);
    if (auto& w = _Ware[size_t(page)])
        w->erase(std::remove_if(w->begin(), w->end(), [&](const plat::Json& e) { return Entry_ID(e) == id; }),
                 w->end());
    // This overload also empties the stable grid, so both refreshes below are needed. The page had
    // to be found before the erase above, because _Get_WPage searches the entries.
    _Clear(page);
    _Refresh_SList();
    _Refresh_WList(page);
    _Refresh_NumWare();
    _Refresh_NumHorse();
}

void zrFormWareHouse::_On_BuildUP() {
    const zrCharData* pd = PData();
    auto* om = zrReach::OM();
    const zrSetting* st = om ? om->Get_Setting() : nullptr;
    const int32_t size = pd ? (_iMode == 1 ? pd->NumMWare : pd->NumRWare) : 0;
    // Without settings the limit is 100, the same kind of fallback as the prices below. Without
    // character data the size counts as 0 and the dialog still opens.
    if (size >= (st ? st->iWareMax : 100)) {
        zrFormSteps::Show_MessageEx(0, 398);
        return;
    }
    auto* confirm = zrReach::Form<zrFormConfirm>();
    if (!confirm) return;
    // Nothing is sent yet: the request leaves from _CB_BuildUP, which the dialog receives as a
    // callback.
    confirm->Display(
        10, st ? st->iWareCash : 10000, st ? st->iWarePoint : 100, [this] { _CB_BuildUP(); }, nullptr,
        zrFormSteps::Message(397));
    confirm->Play(true, false, true);
}

void zrFormWareHouse::_CB_BuildUP() {
    Wait(true);
    _iWaitPage = -1;  // the box is the expansion's now
    Send(C::ZRC_WARE_UP, 0, _iMode);
}

void zrFormWareHouse::_Recv_WareUP(int32_t iCode, int32_t NumWare) {
    Wait(false);
    if (iCode != 0) {
        if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
        return;
    }
    // The conditional picks the counter itself, so the assignment writes the mode's own field. The
    // reply carries the whole new size, not the increase: 30 means 30 places in total.
    if (zrCharData* pd = PData()) (_iMode == 1 ? pd->NumMWare : pd->NumRWare) = int16_t(NumWare);
    _Refresh_NumWare();
    _Refresh_NumHorse();
}

void zrFormWareHouse::_Recv_WareHorse(int32_t iHorID, const std::string* StrJson) {
    // Cleared before the checks, so a refused or stale reply does not leave the buttons blocked.
    _bSkipBtn = false;
    // The card opens only for the horse held last and only while this page is active; leaving the
    // page, or holding a stable horse, makes the reply void.
    if (iHorID != _iWHorID || _iWHorID == 0 || !StrJson || !Get_Active()) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_WareHorse json error id=" + std::to_string(iHorID));
        return;
    }
    zrHorse h;
    h.Set_Data(*j);
    if (auto* card = zrReach::Form<zrFormHorseData>()) {
        card->Set_Horse(&h);
        Play(true, C::ZR_FORM_HORSE_DATA, false, true);
    }
}

// ---------------------------------------------------------------- events

void zrFormWareHouse::_Back() {
    Play(false, false, true);
    Play(true, C::ZR_FORM_STALL_MENU, false, true);
    if (auto* g = zrReach::GUI()) g->Add_CloseList(C::ZR_FORM_STALL_MENU);
}

bool zrFormWareHouse::On_Escape() {
    // Returns false while a tutorial runs, so escape does not leave the page then.
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _Back();
    zrFormSteps::Play_Sound(1);
    return true;
}

bool zrFormWareHouse::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    switch (iFID) {
        case 9700:
            _Back();
            return true;
        case 9701:
            _On_BuildUP();
            return true;
        case 9702:
            _On_Get();
            return true;
        case 9703:
            _On_Put();
            return true;
        case 9720:
            _On_SButton(Button);
            return true;
        default:
            break;
    }
    if (iFID >= 9704 && iFID <= 9709) {
        // Buttons 9704 to 9709 become pages 0 to 5. Only the number is stored; _On_Put uses it as
        // the target page.
        _iPage = iFID - 9704;
        return true;
    }
    // Accepts the row buttons of the six pages, 9730, 9740 and so on up to 9780. The page itself
    // is found from the clicked node, not from this number.
    if (iFID >= 9730 && iFID <= 9780 && iFID % 10 == 0) {
        _On_WButton(Button);
        return true;
    }
    return false;
}

bool zrFormWareHouse::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    if (iFID == 9720) {
        _On_SHold(Button);
        return true;
    }
    if (iFID >= 9730 && iFID <= 9780 && iFID % 10 == 0) {
        _On_WHold(Button);
        return true;
    }
    return false;
}

void zrFormWareHouse::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    // Only stores the mode and draws nothing; the next On_Visible compares it with _iBaMode and
    // drops the other mode's pages.
    if (iTypeID == C::ZRA_RF_WARE_MODE) {
        _iMode = dwDa1 != 0 ? 1 : 0;
        return;
    }
    // A horse that came back to the mode's list (a take-out's 553 or 560) shows at once.
    const bool mine = (iTypeID == C::ZRA_RF_RACE_HORSE && _iMode == 0 && _iBaMode == 0) ||
                      (iTypeID == C::ZRA_RF_BREED_HORSE && _iMode == 1 && _iBaMode == 1);
    if (!mine || !Get_Active()) return;
    _Refresh_SList();
    // _Refresh_SList has just set the selection to 0, so this call hides the stable horse's panel.
    _Set_SSelect();
    _Refresh_NumHorse();
}

bool zrFormWareHouse::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    switch (usType) {
        case C::ZRS_WARE_LIST:
            _Recv_WareHouse(dwDa1, StrJson);
            return true;
        case C::ZRS_WARE_PUT:
            _Recv_WarePut(dwDa1);
            return true;
        case C::ZRS_WARE_GET:
            _Recv_WareGet(dwDa1);
            return true;
        case C::ZRS_WARE_UP:
            _Recv_WareUP(dwDa1, usData);
            return true;
        case C::ZRS_WARE_HORSE_DATA:
            _Recv_WareHorse(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

bool zrFormWareHouse::On_MouseDown(float fx, float fy) {
    (void)fx, (void)fy;
    // A new press lifts the block left by a hold, so the buttons work again even if neither the
    // timer nor a reply has cleared it.
    _bSkipBtn = false;
    return false;
}
