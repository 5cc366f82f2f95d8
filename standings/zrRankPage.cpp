/*
 * Draws the ranking pages and keeps the lists they receive. ReLoad finds the scene objects and
 * copies the row template; centring a tab or clicking a mode button then leads to _Refresh, which
 * draws the stored list or asks the server for it. The reply comes in through On_RecvMsg, is
 * turned into display text by _Make_List, stored in _Slots and drawn by _Refresh again, this time
 * without asking. _iDepth holds the number of the shown tab, _Modes the chosen mode of each tab,
 * and _Slots runs parallel to the kind's Modes table.
 */
#include "standings/zrRankPage.h"

#include <algorithm>
#include <cstdio>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

using plat::Node;

constexpr int32_t kSoundCenter = 9;
// Red is 00 while green, blue and alpha are ff, so the mark is opaque.
constexpr uint32_t kCyan = 0x00ffffffu;  // RRGGBBAA

// Pads the id to five digits to match scene object names: 6602 with "WI_" and "P" gives
// "WI_06602P".
std::string Id_Name(const char* prefix, int32_t id, const char* suffix = "") {
    char b[24];
    std::snprintf(b, sizeof b, "%s%05d%s", prefix, id, suffix);
    return b;
}

// Takes null because a kind without a horse or level column has no label there.
void Put(plat::UiLabel* l, const std::string& s) {
    if (l) l->setText(s);
}
void Mark(plat::UiSprite* s, bool bOn) {
    if (!s) return;
    s->node()->setActive(bOn);
    if (bOn) s->dwColour = kCyan;
}

}  // namespace

// ---------------------------------------------------------------- the tables

const zrRankKind& zrRankKind::Horse() {
    // Keys of pages 1, 3 and 5; every title is the same on the three pages.
    static const zrRankKind k{
        {"Type", "Dist", "Age", "Other", "Map", "Grow"},
        {1, 1, 2, 1, 1, 1},
        {
            {1, 1, 7, "Type1", {304, 304, 304}, {"p1type1", "p3type1", "p_t31"}},
            {1, 2, 8, "Type2", {304, 304, 304}, {"p1type2", "p3type2", "p_t32"}},
            {1, 3, 9, "Type3", {304, 304, 304}, {"p1type3", "p3type3", "p_t33"}},
            {1, 4, 10, "Type4", {304, 304, 304}, {"p1type4", "p3type4", "p_t34"}},
            {2, 1, 11, "Dist1", {304, 304, 304}, {"p1dist1", "p3dist1", "p_t35"}},
            {2, 2, 12, "Dist2", {304, 304, 304}, {"p1dist2", "p3dist2", "p_t36"}},
            {2, 3, 13, "Dist3", {304, 304, 304}, {"p1dist3", "p3dist3", "p_t37"}},
            {2, 4, 14, "Dist4", {304, 304, 304}, {"p1dist4", "p3dist4", "p_t38"}},
            {2, 5, 15, "Dist5", {304, 304, 304}, {"p1dist5", "p3dist5", "p_t39"}},
            {3, 2, 16, "Age2", {304, 304, 304}, {"p1age2", "p3age2", "p_t11"}},
            {3, 3, 17, "Age3", {304, 304, 304}, {"p1age3", "p3age3", "p_t12"}},
            {3, 4, 18, "Age4", {304, 304, 304}, {"p1age4", "p3age4", "p_t13"}},
            {3, 5, 19, "Age5", {304, 304, 304}, {"p1age5", "p3age5", "p_t14"}},
            {4, 1, 41, "S1", {305, 305, 305}, {"p1s1", "p3s1", "p_t3"}},
            {4, 2, 42, "ZR", {305, 305, 305}, {"p1zr", "p3zr", "p_t1"}},
            {4, 3, 43, "ZS", {305, 305, 305}, {"p1zs", "p3zs", "p_t2"}},
            {4, 4, 44, "Reward", {304, 304, 304}, {"p1re", "p3re", "p_t6"}},
            {4, 5, 45, "Mat", {304, 304, 304}, {"p1ma", "p3ma", "p_t5"}},
            {5, 1, 24, "Map1", {304, 304, 304}, {"p1map1", "p3map1", "p_t15"}},
            {5, 2, 25, "Map2", {304, 304, 304}, {"p1map2", "p3map2", "p_t16"}},
            {5, 3, 26, "Map3", {304, 304, 304}, {"p1map3", "p3map3", "p_t17"}},
            {5, 4, 32, "Map4", {304, 304, 304}, {"p1map4", "p3map4", "p_t18"}},
            {5, 5, 33, "Map5", {304, 304, 304}, {"p1map5", "p3map5", "p_t19"}},
            {5, 6, 34, "Map6", {304, 304, 304}, {"p1map6", "p3map6", "p_t20"}},
            {6, 1, 27, "Grow1", {304, 304, 304}, {"p1grow1", "p3grow1", "p_t40"}},
            {6, 2, 28, "Grow2", {304, 304, 304}, {"p1grow2", "p3grow2", "p_t41"}},
            {6, 3, 29, "Grow3", {304, 304, 304}, {"p1grow3", "p3grow3", "p_t42"}},
            {6, 4, 30, "Grow4", {304, 304, 304}, {"p1grow4", "p3grow4", "p_t43"}},
            {6, 5, 31, "Grow5", {304, 304, 304}, {"p1grow5", "p3grow5", "p_t44"}},
        },
        {1, 3, 2, 0, 4, 7},
        {0, 0, 0},
        0,
    };
    // Built on the first call and alive until the program ends, so descriptors can keep its
    // address.
    return k;
}

// Owner rows have no horse label (offset 0) and do have a level. The name label and the mark
// sprite share offset 7; they are looked up by different component types. Tab 3 is the unmarked
// one.
const zrRankKind& zrRankKind::Owner() {
    // Titles and keys of pages 2, 4 and 6.
    static const zrRankKind k{
        {"Cash", "Host", "Group"},
        {1, 1, 1},
        {
            {1, 1, 11, "Cash", {383, 384, 383}, {"p2cash", "p4cash", "p_t108"}},
            {1, 2, 12, "Bet", {385, 386, 385}, {"p2bet", "p4bet", "p_t105"}},
            {2, 1, 21, "S1", {305, 305, 305}, {"p2s1", "p4s1", "p_t103"}},
            {2, 2, 22, "ZR", {305, 305, 305}, {"p2zr", "p4zr", "p_t101"}},
            {2, 3, 23, "ZS", {305, 305, 305}, {"p2zs", "p4zs", "p_t102"}},
            {2, 4, 24, "Reward", {304, 304, 304}, {"p2re", "p4re", "p_t107"}},
            {2, 5, 25, "Mat", {304, 304, 304}, {"p2ma", "p4ma", "p_t106"}},
            {3, 1, 31, "GrS1", {305, 305, 305}, {"p2rs1", "p4rs1", "p_t203"}},
            {3, 2, 32, "GrZR", {305, 305, 305}, {"p2rzr", "p4rzr", "p_t201"}},
            {3, 3, 33, "GrZS", {305, 305, 305}, {"p2rzs", "p4rzs", "p_t202"}},
            {3, 4, 34, "GrBetReward", {304, 304, 304}, {"p2rbet", "p4rbet", "p_t205"}},
            {3, 5, 35, "GrBonus", {305, 305, 305}, {"p2rbo", "p4rbo", "p_t204"}},
        },
        {6, 7, 0, 8, 9, 7},
        {3, 374, 375},
        3,
    };
    return k;
}

const zrRankPageDesc& zrRankPageDesc::Page(int32_t iPage) {
    namespace C = Common;
    using P = Place;
    using V = Value;
    const zrRankKind& H = zrRankKind::Horse();
    const zrRankKind& O = zrRankKind::Owner();
    // The number before the place rule is the column into each mode's Title and Key: pages 1 and 2
    // use column 0, pages 3 and 4 column 1, pages 5 and 6 column 2.
    static const zrRankPageDesc pages[6] = {
        {1, C::ZR_FORM_RANK_PAGE1, C::ZR_FORM_RANK_HORSE, C::ZRC_RANK_PAGE_1, C::ZRS_RANK_PAGE_1, &H, 0,
         P::ORDINAL, V::INT32, ""},
        {2, C::ZR_FORM_RANK_PAGE2, C::ZR_FORM_RANK_CHAR, C::ZRC_RANK_PAGE_2, C::ZRS_RANK_PAGE_2, &O, 0,
         P::ORDINAL, V::INT32, "lv"},
        {3, C::ZR_FORM_RANK_PAGE3, C::ZR_FORM_RANK_HORSE, C::ZRC_RANK_PAGE_3, C::ZRS_RANK_PAGE_3, &H, 1,
         P::ORDINAL, V::INT32, ""},
        {4, C::ZR_FORM_RANK_PAGE4, C::ZR_FORM_RANK_CHAR, C::ZRC_RANK_PAGE_4, C::ZRS_RANK_PAGE_4, &O, 1,
         P::ORDINAL, V::TEXT64, "lv"},
        {5, C::ZR_FORM_RANK_PAGE5, C::ZR_FORM_RANK_HORSE, C::ZRC_RANK_PAGE_5, C::ZRS_RANK_PAGE_5, &H, 2,
         P::GIVEN, V::INT32, ""},
        {6, C::ZR_FORM_RANK_PAGE6, C::ZR_FORM_RANK_CHAR, C::ZRC_RANK_PAGE_6, C::ZRS_RANK_PAGE_6, &O, 2,
         P::GIVEN, V::INT32, "v"},
    };
    // A number outside 1 to 6 yields page 1, so the reference is valid for any input.
    return pages[iPage >= 1 && iPage <= 6 ? iPage - 1 : 0];
}

const zrRankMode* zrRankPageDesc::Find(int32_t iTab, int32_t iMode) const {
    for (const auto& m : Kind->Modes)
        if (m.iTab == iTab && m.iMode == iMode) return &m;
    return nullptr;
}

std::string zrRankPageDesc::Slot(const zrRankMode& m) const {
    return "_P" + std::to_string(iPage) + m.stSlot;
}

// ---------------------------------------------------------------- the page

zrFormRankPage::zrFormRankPage(const zrRankPageDesc& d)
    : zrIFormBase(d.iFormID), _Desc(d), _Modes(d.Kind->Defaults), _Slots(d.Kind->Modes.size()) {}

// Tabs count from 1. The result 0 matches no entry, since the modes in both tables start at 1 or
// higher.
uint16_t zrFormRankPage::Get_Mode(int32_t iTab) const {
    return iTab >= 1 && size_t(iTab) <= _Modes.size() ? _Modes[size_t(iTab - 1)] : 0;
}

// The index serves both Kind->Modes and _Slots, which the constructor sizes to match; adding or
// reordering modes in the table therefore needs no change here.
int32_t zrFormRankPage::_Slot_Index(int32_t iTab, int32_t iMode) const {
    const auto& modes = _Desc.Kind->Modes;
    for (size_t i = 0; i < modes.size(); ++i)
        if (modes[i].iTab == iTab && modes[i].iMode == iMode) return int32_t(i);
    return -1;
}

// Null means no list is stored; a stored list without entries comes back as an empty list. The
// pointer holds until the next reply for the same slot replaces the list.
const zrFormRankPage::List* zrFormRankPage::Get_List(int32_t iTab, int32_t iMode) const {
    const int32_t i = _Slot_Index(iTab, iMode);
    return i >= 0 && _Slots[size_t(i)] ? &*_Slots[size_t(i)] : nullptr;
}

// Drops the handles into the old scene and puts each tab back to its default mode. _Slots is left
// alone, so lists already received are drawn without a new request.
void zrFormRankPage::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _Template = nullptr;
    _Center = nullptr;
    _Title = nullptr;
    _Caption = nullptr;
    _Rows.clear();
    _Modes = _Desc.Kind->Defaults;
    if (!Get_FormPanel()) return;  // no interface scene loaded
    if (auto c = zrObjectManager::Find<plat::UiCenterOnChild>(Id_Name("SV_", _Desc.iFormID)))
        c->OnCenter.Set([this](Node* n) { _CB_Center(n); });
    // Page 1 looks for "WI_06602P" here; the closing P sets the template apart from its copies.
    _Template = zrObjectManager::Find(Id_Name("WI_", _Desc.iFormID + 2, "P"));
    _Title = plat::Handle<plat::UiLabel>(Find_Label(_Desc.iFormID + 5));
    const int32_t cap = _Desc.Kind->Cap.iLabel;
    // Horse pages have offset 0 and so no caption; _Set_Title checks for that.
    _Caption = cap != 0 ? plat::Handle<plat::UiLabel>(Find_Label(_Desc.iFormID + cap)) : nullptr;
    _Duplicate();
}

// Builds the rows once per ReLoad; later draws only change their texts and marks. Without a
// template it logs and leaves _Rows empty, and _Refresh then has no rows to fill.
void zrFormRankPage::_Duplicate() {
    _Rows.clear();
    Node* tpl = _Template.get();
    const std::string name = Id_Name("WI_", _Desc.iFormID + 2, "P");
    if (!tpl) {
        zrObjectManager::Error_Log("Duplicate " + name + " == null");
        return;
    }
    const zrRankKind& k = *_Desc.Kind;
    tpl->setActive(false);
    // The labels are emptied in the template before copying, so that new rows start without
    // placeholder text.
    for (int32_t id : {k.Col.iPlace, k.Col.iName, k.Col.iHorse, k.Col.iLevel, k.Col.iValue})
        if (id != 0) Set_Field(_Desc.iFormID + id, "", tpl);
    // Cuts the closing P, so the copies are called "WI_06602" and a search for the template name
    // does not match them.
    const std::string rowName = name.substr(0, name.size() - 1);
    // Offset 0 stands for a column this kind lacks and must not be looked up, as it would give the
    // form's own id.
    auto label = [this](int32_t off, Node* row) -> plat::Handle<plat::UiLabel> {
        if (off == 0) return nullptr;
        return plat::Handle<plat::UiLabel>(Find_Label(_Desc.iFormID + off, row));
    };
    _Rows.reserve(ROWS);
    for (int32_t i = 0; i < ROWS; ++i) {
        // Rows go downwards in steps of 40: row 0 at y 0, row 1 at -40, row 99 at -3960.
        Node* c = Duplicate(tpl, ROW_X, -ROW_STEP * float(i));
        // A failed copy is skipped, so _Rows can be shorter than ROWS; loops must go by
        // _Rows.size().
        if (!c) continue;
        c->setName(rowName);
        c->setActive(true);
        Row r;
        r.Obj = plat::Handle<Node>(c);
        r.Place = label(k.Col.iPlace, c);
        r.Name = label(k.Col.iName, c);
        r.Horse = label(k.Col.iHorse, c);
        r.Level = label(k.Col.iLevel, c);
        r.Value = label(k.Col.iValue, c);
        r.Mark = plat::Handle<plat::UiSprite>(Find_Sprite(_Desc.iFormID + k.Col.iMark, c));
        _Rows.push_back(std::move(r));
    }
}

// ---------------------------------------------------------------- leaving

void zrFormRankPage::_Back() {
    // The page is closed before its menu is opened, and the menu is then put on the close list,
    // the same order as in zrFormRankMenu::_Open.
    Play(false, false, true);
    Play(true, _Desc.iMenu, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(_Desc.iMenu);
}

bool zrFormRankPage::On_Escape() {
    return Escape_Close(true, [this] { _Back(); });
}

bool zrFormRankPage::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == _Desc.iFormID) {
        _Back();
        return true;
    }
    // Mode buttons are found by their offset: on page 1, id 6612 is offset 12, which is tab 2,
    // mode 2.
    for (const auto& m : _Desc.Kind->Modes) {
        if (_Desc.iFormID + m.iButton != iFID) continue;
        // The choice is kept per tab, so it is still there when the player comes back to that tab.
        // The index is in range because the table's tabs run from 1 to the number of defaults.
        _Modes[size_t(m.iTab - 1)] = uint16_t(m.iMode);
        _Refresh(_iDepth, m.iMode, true);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- tabs

int32_t zrFormRankPage::_Get_Depth(Node* c) {
    // The depth set on a tab's widget in the scene doubles as its tab number. A missing widget
    // gives 0, which _Set_TopButton rejects.
    auto* w = c ? c->getComponent<plat::UiWidget>() : nullptr;
    return w ? w->depth : 0;
}

void zrFormRankPage::_Set_Depth(Node* c, int32_t iDepth) {
    if (auto* w = c ? c->getComponent<plat::UiWidget>() : nullptr) w->depth = iDepth;
}

// The highlighted picture has the same name plus "_o": "tab" becomes "tab_o" and back. Switching
// off removes every "_o" in the name, so a plain sprite name must not contain it.
void zrFormRankPage::_Set_Sprite(Node* c, bool bEnable) {
    auto* s = c ? c->getComponent<plat::UiSprite>() : nullptr;
    if (!s) return;
    if (bEnable) {
        s->sprite += "_o";
        return;
    }
    for (size_t p; (p = s->sprite.find("_o")) != std::string::npos;) s->sprite.erase(p, 2);
}

void zrFormRankPage::_CB_Center(Node* obj) {
    // Repeated reports of the same tab stop here; otherwise "_o" would be appended again and the
    // depth read back as CENTER_DEPTH.
    if (!obj || obj == _Center.get()) return;
    zrFormSteps::Play_Sound(kSoundCenter);
    if (Node* old = _Center.get()) {
        Play_Object(old, true, true);
        // _iDepth still belongs to the old tab at this point, so this gives back its own number.
        // It has to happen before _iDepth is overwritten below.
        _Set_Depth(old, _iDepth);
        _Set_Sprite(old, false);
    }
    Play_Object(obj, false, true);
    _Center = plat::Handle<Node>(obj);
    // The number must be read before the depth is raised to CENTER_DEPTH, or the tab would count
    // as number 100.
    _iDepth = _Get_Depth(obj);
    _Set_Depth(obj, CENTER_DEPTH);
    _Set_Sprite(obj, true);
    _Set_TopButton(true);
}

void zrFormRankPage::_Set_TopButton(bool bAsk) {
    if (!_Center.get()) return;
    const int32_t tabs = int32_t(_Modes.size());
    // All groups of mode buttons are hidden first and one is shown afterwards, so just one tab's
    // buttons are visible. On page 1 the groups are 6601 to 6606.
    for (int32_t t = 1; t <= tabs; ++t) Set_Active("transform", _Desc.iFormID + t, false);
    // A widget depth that is no tab number leaves all groups hidden and draws nothing.
    if (_iDepth < 1 || _iDepth > tabs) {
        zrObjectManager::Error_Log("Depth = " + std::to_string(_iDepth) + " error");
        return;
    }
    Set_Active("transform", _Desc.iFormID + _iDepth, true);
    _Refresh(_iDepth, Get_Mode(_iDepth), bAsk);
}

// ---------------------------------------------------------------- drawing

std::string zrFormRankPage::Place_Text(int32_t iRow) {
    static const char* kTop[] = {"[ffff00]1st[-]", "[ffff00]2nd[-]", "[ffff00]3rd[-]"};
    // Rows 0 to 2 get coloured text, rows 3 to 8 "4th" to "9th", and from row 9 on the bare
    // number, starting with "10".
    if (iRow >= 0 && iRow < 3) return kTop[iRow];
    if (iRow < 9) return std::to_string(iRow + 1) + "th";
    return std::to_string(iRow + 1);
}

// Returns the parsed entries, not JSON. Only a tab and mode missing from the table is logged; a
// list not yet received is a normal null, on which _Refresh may send a request.
const zrFormRankPage::List* zrFormRankPage::_Get_JsonAry() {
    const int32_t i = _Slot_Index(_iDepth, Get_Mode(_iDepth));
    if (i < 0) {
        zrObjectManager::Error_Log("Get json array error type=" + std::to_string(_iDepth) +
                                   " mode=" + std::to_string(Get_Mode(_iDepth)));
        return nullptr;
    }
    return _Slots[size_t(i)] ? &*_Slots[size_t(i)] : nullptr;
}

void zrFormRankPage::_Set_Title(int32_t iType, int32_t iMode) {
    const zrRankKind& k = *_Desc.Kind;
    // On owner pages tab 3 is the last and shows message 375, the other two 374.
    if (auto* cap = _Caption.get())
        cap->setText(zrFormSteps::Message(iType == int32_t(k.Tabs.size()) ? k.Cap.iTextLast : k.Cap.iText));
    const zrRankMode* m = _Desc.Find(iType, iMode);
    // The column picks this page's title: for tab 1, mode 1, page 4 takes 384 where pages 2 and 6
    // take 383. An unknown mode falls back to message 304.
    Put(_Title.get(), zrFormSteps::Message(m ? m->Title[_Desc.iColumn] : 304));
}

void zrFormRankPage::_Mark(Row& r, bool bOn) {
    // A new row holds -1, which equals neither 0 nor 1, so its first draw always sets the sprite.
    if (r.iMarkShown == int32_t(bOn)) return;
    r.iMarkShown = int32_t(bOn);
    Mark(r.Mark.get(), bOn);
}

void zrFormRankPage::_Blank(Row& r) {
    // The value -2 is no row index, so the next ordinal draw sees a difference and writes the
    // place again.
    if (r.iPlaceShown != -2) Put(r.Place.get(), "");
    r.iPlaceShown = -2;
    Put(r.Name.get(), "");
    Put(r.Horse.get(), "");
    Put(r.Level.get(), "");
    Put(r.Value.get(), "");
    _Mark(r, false);
}

// The one place where rows are filled, reached from a tab change, a mode button and a reply.
void zrFormRankPage::_Refresh(int32_t iType, int32_t iMode, bool bAsk) {
    // A reply can arrive after the player has moved on; its list is already stored, but must not
    // be drawn over another tab or mode.
    if (iType != _iDepth || iMode != Get_Mode(iType)) return;
    _Set_Title(iType, iMode);
    const List* ar = _Get_JsonAry();
    if (!ar) {
        // After a reply that brought no list the page waits for the player's next choice.
        if (bAsk && _Desc.Find(iType, iMode)) zrFormSteps::Send(_Desc.usRequest, _iDepth, uint16_t(iMode));
        return;
    }
    // On the owner pages' tab 3 no row is marked, even if a name there equals the player's.
    const bool bMarks = iType != _Desc.Kind->iUnmarkedTab;
    auto* cm = zrReach::Char();
    const zrCharData* me = cm ? cm->Get_PData() : nullptr;
    const bool bGiven = _Desc.ePlace == zrRankPageDesc::Place::GIVEN;
    // The place texts are made once and shared by all pages; they depend only on the row number.
    static const std::vector<std::string> kPlaces = [] {
        std::vector<std::string> v;
        for (int32_t i = 0; i < ROWS; ++i) v.push_back(Place_Text(i));
        return v;
    }();
    for (size_t i = 0; i < _Rows.size(); ++i) {
        Row& r = _Rows[i];
        // Rows beyond the list are emptied, or they would keep entries of a longer list: 30
        // entries leave rows 30 to 99 blank.
        if (i >= ar->size()) {
            _Blank(r);
            continue;
        }
        const Entry& e = (*ar)[i];
        // An ordinal place depends only on the row, so it is skipped when already shown. Given
        // places come from the entry and can differ between lists, so they are written on each
        // draw.
        if (bGiven || r.iPlaceShown != int32_t(i)) {
            if (auto* l = r.Place.get()) {
                // Places from 10 on, and the entry's own places, keep their number beside the text.
                if (bGiven || i >= 9) l->iValue = bGiven ? e.iPlace : int32_t(i + 1);
                l->setText(bGiven ? e.stPlace : kPlaces[i]);
            }
            // With given places this stays -1, which differs from -2, so _Blank will clear the
            // label.
            r.iPlaceShown = bGiven ? -1 : int32_t(i);
        }
        // Names are escaped so that brackets in them show as text and are not read as label markup
        // such as "[ffff00]".
        Put(r.Name.get(), plat::escapeMarkup(e.stName));
        Put(r.Horse.get(), plat::escapeMarkup(e.stHorse));
        Put(r.Level.get(), e.stLevel);
        Put(r.Value.get(), e.stValue);
        // Compares the stored name, which is kept unescaped for this; an escaped one might no
        // longer equal the player's. Without player data no row is marked.
        _Mark(r, bMarks && me && e.stName == me->stName);
    }
}

// Formats everything once when the reply arrives, so that drawing only copies strings. A missing
// or unusable member becomes 0 or empty text and does not drop the entry, which would shift the
// ordinal places after it.
zrFormRankPage::List zrFormRankPage::_Make_List(const plat::Json& Ar) const {
    const zrRankKind& k = *_Desc.Kind;
    List out;
    out.reserve(std::min(Ar.size(), size_t(Common::ZR_MAX_RANK)));
    for (const plat::Json& e : Ar) {
        // Entries past ZR_MAX_RANK are ignored, however many the server sends.
        if (out.size() >= size_t(Common::ZR_MAX_RANK)) break;
        Entry x;
        if (_Desc.ePlace == zrRankPageDesc::Place::GIVEN) {
            x.iPlace = zrPayload::Int<int32_t>(e, "o").value_or(0);
            x.stPlace = std::to_string(x.iPlace);
        }
        x.stName = zrPayload::Text(e, "n").value_or("");
        // Columns the kind does not show are not read. This also keeps the empty stLevel of horse
        // pages from being used as a key.
        if (k.Col.iHorse != 0) x.stHorse = zrPayload::Text(e, "h").value_or("");
        if (k.Col.iLevel != 0)
            x.stLevel = std::to_string(zrPayload::Int<int32_t>(e, _Desc.stLevel).value_or(0));
        if (_Desc.eValue == zrRankPageDesc::Value::TEXT64) {
            // Decimal text of 64 bits; anything else leaves the value empty.
            auto v = zrPayload::Int64(e, "r", zrPayload::INTEGER | zrPayload::TEXT);
            if (v) x.stValue = zrConvert::Get_NumStr(*v);
        } else {
            // The 32-bit value is widened to share the formatter. Here a missing "r" is formatted
            // as 0, while the 64-bit case leaves the text empty.
            x.stValue = zrConvert::Get_NumStr(int64_t(zrPayload::Int<int32_t>(e, "r").value_or(0)));
        }
        out.push_back(std::move(x));
    }
    return out;
}

void zrFormRankPage::_Clear() {
    for (auto& r : _Rows) _Blank(r);
}

// ---------------------------------------------------------------- receiving

bool zrFormRankPage::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    // Each page has its own reply code; false tells the caller that this page did not take the
    // message. In a reply dwDa1 is the tab and usData the mode, the same pair _Refresh sends.
    if (usType != _Desc.usReply) return false;
    _Recv_Page(dwDa1, usData, StrJson);
    return true;
}

void zrFormRankPage::_Recv_Page(int32_t iType, int32_t iMode, const std::string* StrJson) {
    const std::string page = std::to_string(_Desc.iPage);
    // An empty reply blanks the rows but changes no slot, so stored lists remain and are drawn at
    // the next tab or mode choice.
    if (!StrJson || StrJson->empty()) {
        _Clear();
        return;
    }
    const zrRankKind& k = *_Desc.Kind;
    // Must come before the log lines below, which use iType - 1 as an index into Tabs.
    if (iType < 1 || iType > int32_t(k.Tabs.size())) {
        zrObjectManager::Error_Log("Recv_Page" + page + " type=" + std::to_string(iType) + " error");
        return;
    }
    const int32_t i = _Slot_Index(iType, iMode);
    if (i < 0) {
        zrObjectManager::Error_Log("Recv_P" + page + k.Tabs[size_t(iType - 1)] +
                                   " mode=" + std::to_string(iMode) + " error");
    } else {
        std::string why;
        auto j = zrPayload::Parse(*StrJson, &why);
        // An unreadable reply leaves the slot as it was, so a list stored earlier is still drawn.
        if (!j || !j->is_object()) {
            zrObjectManager::Error_Log("Recv_P" + page + k.Tabs[size_t(iType - 1)] +
                                       " json error : " + (why.empty() ? std::string("not an object") : why));
        } else {
            const zrRankMode& m = k.Modes[size_t(i)];
            const plat::Json* ar = zrPayload::Array(*j, m.Key[_Desc.iColumn]);
            // Without the key the slot is emptied, and the player's next choice asks again. An
            // empty array is stored as an empty list and counts as received, so it is not asked
            // for again.
            _Slots[size_t(i)] = ar ? std::optional<List>(_Make_List(*ar)) : std::nullopt;
        }
    }
    // Passing false prevents a loop: a reply without a list would otherwise send the same request
    // again at once.
    _Refresh(iType, iMode, false);
}
