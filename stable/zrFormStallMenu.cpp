/*
 * Shows the player's horses as two carousels of cards, race and breeding, with an info panel for
 * one horse at a time. ReLoad binds the scene's nodes and hides one template card per carousel;
 * the refresh methods copy the template for each horse and fill the copies. Centring a card moves
 * the highlight and refills the info panel, and clicking one selects its horse and opens that
 * horse's page. Broadcast codes from other forms arrive in On_Action and redraw a card or rebuild
 * a list. Card positions are 0-based, while _iRHIndex and _iBHIndex are 1-based.
 */
#include "stable/zrFormStallMenu.h"

#include <algorithm>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrHorse.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"
#include "ui/zrTextureManager.h"

namespace {

using plat::Node;

constexpr int32_t kSoundCentre = 9;

// Sex 0 gives "gender_1", 1 gives "gender_2" and any other value "gender_3".
std::string Gender(int32_t iSex) {
    return "gender_" + std::to_string(iSex == 0 ? 1 : iSex == 1 ? 2 : 3);
}

// A card picture as the texture widget's object.
class zrStallPicture : public plat::Object {
public:
    explicit zrStallPicture(plat::TexturePtr t) : Tex(std::move(t)) {}
    plat::TexturePtr Tex;
};

int32_t Index_Of(const std::vector<zrHObject>& list, const Node* obj) {
    // A listed handle can read null, so without this test a null obj could match such an entry and
    // return its position.
    if (!obj) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get_Object().get() == obj) return int32_t(i);
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- binding

void zrFormStallMenu::ReLoad() {
    // Binding happens in mode 2 alone; in other modes the handles keep whatever they held.
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // Handles, lists and pictures are dropped before any lookup, so the early return below leaves
    // nothing that points at nodes of an earlier scene.
    _WI8002 = nullptr, _WI8051 = nullptr, _SV8001 = nullptr, _SV8002 = nullptr, _PL8099 = nullptr;
    _iMode = 0;
    _RCenter = nullptr, _BCenter = nullptr;
    _RHList.clear(), _BHList.clear();
    _RPics.clear(), _BPics.clear();
    if (!Get_FormPanel()) return;  // no interface scene loaded
    if (auto c = zrObjectManager::Find<plat::UiCenterOnChild>("SV_08001")) {
        _SV8001 = plat::Handle<Node>(c->node());
        c->OnCenter.Set([this](Node* n) { _CB_RHCenter(n); });
    }
    if (auto c = zrObjectManager::Find<plat::UiCenterOnChild>("SV_08002")) {
        _SV8002 = plat::Handle<Node>(c->node());
        c->OnCenter.Set([this](Node* n) { _CB_BHCenter(n); });
    }
    if (auto pl = zrObjectManager::FindEx("PL_08099", plat::Handle<Node>(Get_FormNode())))
        _PL8099 = plat::Handle<plat::UiPopupList>(pl->getComponent<plat::UiPopupList>());
    // The pop-up's value label (LA_08099) reports the choice.
    if (auto* pl = _PL8099.get())
        if (auto* l = pl->getLabel()) l->OnChange.Set([this](plat::UiLabel&) { _On_SortChange(); });
    _WI8002 = zrObjectManager::FindEx("WI_08002P", plat::Handle<Node>(Get_FormNode()));
    _WI8051 = zrObjectManager::FindEx("WI_08051P", plat::Handle<Node>(Get_FormNode()));
    // The templates stay hidden and serve just as sources for Duplicate; each copy is switched on
    // by itself when a list is built.
    if (auto* n = _WI8002.get()) n->setActive(false);
    if (auto* n = _WI8051.get()) n->setActive(false);
    // Built last, since the lists need the templates and scroll views found above.
    _Refresh_RList();
    _Refresh_BList();
}

void zrFormStallMenu::On_Visible() {
    zrIFormBase::On_Visible();
    // The panel is blanked first because _Refresh_Data writes nothing into it when the carousel
    // has no horse at the current index.
    _Clear();
    _Refresh_Data();
}

// ---------------------------------------------------------------- carousels

void zrFormStallMenu::_Del_RHList() {
    // The end cap is not an entry of _RHList, so it has to be found by the name _Refresh_RList
    // gave it.
    Destroy(zrObjectManager::FindEx("WI_08001Last", plat::Handle<Node>(Get_FormNode())).get());
    for (auto& o : _RHList) Destroy(o.Get_Object().get());
    _RHList.clear();
    _RPics.clear();
}

void zrFormStallMenu::_Del_BHList() {
    Destroy(zrObjectManager::FindEx("WI_08050Last", plat::Handle<Node>(Get_FormNode())).get());
    for (auto& o : _BHList) Destroy(o.Get_Object().get());
    _BHList.clear();
    _BPics.clear();
}

// Rebuilds the race carousel from nothing: old cards go, one copy of the template is made per
// horse in the profile's sort order, the copies are filled, and an end cap and the counter follow.
// The new nodes carry no highlight, so callers that need a centred card run _Refresh_RSize
// afterwards.
void zrFormStallMenu::_Refresh_RList() {
    if (zrFormSteps::Mode() != 2) return;
    _Del_RHList();
    // Reset for each rebuild so that _Icon logs a missing picture once per pass instead of once
    // per horse.
    _bIconErr = false;
    Node* tpl = _WI8002.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_08002 == null");
        return;
    }
    auto* rm = zrReach::RHorse();
    // Without a profile the list is taken in sort mode 0.
    const zrProfile* prof = zrFormSteps::Profile();
    const auto* list = rm ? &rm->Get_HorseList(prof ? prof->Get_Sort() : 0) : nullptr;
    if (!list || list->empty()) {
        Set_Active("slider", 8001, false);
        if (auto* sv = _SV8001.get()) sv->setActive(false);
        return;
    }
    Set_Active("slider", 8001, true);
    if (auto* sv = _SV8001.get()) sv->setActive(true);
    const size_t n = zrRowCap::Rows(list->size(), MAX_CARDS, "Refresh_RList");
    for (size_t i = 0; i < n; ++i) {
        // Cards stand CARD_STEP apart, starting at 0.
        Node* c = Duplicate(tpl, float(CARD_STEP * int32_t(i)), 0);
        if (!c) continue;
        c->setName("WI_08002");
        c->setActive(true);
        // Each card sits two depth steps below the one before it, so earlier cards are drawn over
        // later ones.
        _Set_Depth(c, _iDepth - 2 * int32_t(i));
        _RHList.emplace_back((*list)[i]->Get_ID(), plat::Handle<Node>(c));
    }
    for (size_t i = 0; i < n; ++i) _Set_RHData(int32_t(i), (*list)[i].get());
    // The cap stands one step past the last card: with three cards at 0, 1 and 2 steps it lands at
    // 3.
    if (Node* cap = Find_Object(tpl->parent(), "WI_08001")) {
        if (Node* last = Duplicate(cap, float(CARD_STEP * int32_t(n)), 0)) {
            last->setName("WI_08001Last");
            last->setActive(true);
        }
    }
    _Ref_RHCount();
    // Set by _Icon for pictures that had to be drawn new. Unused assets are released once after
    // the batch, and the count starts again at zero for the next one.
    if (_iIconCount > 0) {
        _iIconCount = 0;
        if (auto* om = zrObjectManager::Get_Current()) om->Unload_Assets();
    }
}

// Same procedure as _Refresh_RList for the breeding horses, with its own template, cap and lists.
// There is no sort mode here; the manager's own order is used.
void zrFormStallMenu::_Refresh_BList() {
    if (zrFormSteps::Mode() != 2) return;
    _Del_BHList();
    _bIconErr = false;
    Node* tpl = _WI8051.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_08051 == null");
        return;
    }
    auto* bm = zrReach::BHorse();
    const auto* list = bm ? &bm->Get_HorseList() : nullptr;
    if (!list || list->empty()) {
        Set_Active("slider", 8002, false);
        if (auto* sv = _SV8002.get()) sv->setActive(false);
        return;
    }
    Set_Active("slider", 8002, true);
    if (auto* sv = _SV8002.get()) sv->setActive(true);
    const size_t n = zrRowCap::Rows(list->size(), MAX_CARDS, "Refresh_BList");
    for (size_t i = 0; i < n; ++i) {
        Node* c = Duplicate(tpl, float(CARD_STEP * int32_t(i)), 0);
        if (!c) continue;
        c->setName("WI_08051");
        c->setActive(true);
        // Same stacking as the race cards; _Refresh_BSize and _CB_BHCenter use the same formula to
        // put a card back in its place.
        _Set_Depth(c, _iDepth - 2 * int32_t(i));
        _BHList.emplace_back((*list)[i]->Get_ID(), plat::Handle<Node>(c));
    }
    for (size_t i = 0; i < n; ++i) _Set_BHData(int32_t(i), (*list)[i].get());
    if (Node* cap = Find_Object(tpl->parent(), "WI_08050")) {
        if (Node* last = Duplicate(cap, float(CARD_STEP * int32_t(n)), 0)) {
            last->setName("WI_08050Last");
            last->setActive(true);
        }
    }
    _Ref_BHCount();
    if (_iIconCount > 0) {
        _iIconCount = 0;
        if (auto* om = zrObjectManager::Get_Current()) om->Unload_Assets();
    }
}

// Returns the stored icon if one loads, otherwise draws and saves a new one. Null means there is
// no picture, and _Show_Icon then leaves the card as it is.
plat::TexturePtr zrFormStallMenu::_Icon(bool bBelt, zrHorseData* d) {
    auto* om = zrObjectManager::Get_Current();
    auto* tm = om ? om->Get_TextureManager() : nullptr;
    if (!tm || !d) return nullptr;
    if (auto tex = tm->Load_IconFile(d)) return tex;
    plat::TexturePtr tex = tm->Save_IconFile(bBelt, d);
    if (!tex) {
        if (!_bIconErr) zrObjectManager::Error_Log("Save_IconFile no icon id=" + std::to_string(d->id));
        _bIconErr = true;
        return nullptr;
    }
    ++_iIconCount;
    auto* e = plat::Engine::current();
    // On devices with little graphics memory, assets are also released during the batch, from the
    // fourth new icon on. Five new icons give a release after the fourth and the fifth, plus the
    // one at the end of the list refresh.
    if (e && e->device().graphicsMemoryMB < LOW_GRAPHICS_MB && _iIconCount > 3) om->Unload_Assets();
    return tex;
}

void zrFormStallMenu::_Show_Icon(int32_t iFID, Node* c, plat::TexturePtr tex, bool bRace) {
    if (!tex) return;
    // Set_Texture gets a raw pointer, so the shared pointer stored in _RPics or _BPics is what
    // keeps the picture alive. Pictures replaced by a later redraw stay there too, until the whole
    // list is deleted or reloaded.
    auto pic = std::make_shared<zrStallPicture>(std::move(tex));
    pic->setName("horse_icon");
    Set_Texture(iFID, pic.get(), c);
    (bRace ? _RPics : _BPics).push_back(std::move(pic));
}

void zrFormStallMenu::_Set_RHData(int32_t index, zrHorse* h) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= _RHList.size() || !h) return;
    Node* c = _RHList[size_t(index)].Get_Object().get();
    if (!c) return;
    zrHorseData* d = h->Get_HorseData();
    Set_Field(8021, int32_t(d->iScore), c);
    Set_Field(8022, d->stHorseName, c);
    Set_Sprite(8012, Gender(d->iSex), c);
    // The card background follows the class: iLevel 0 gives "card_01" and iLevel 2 gives
    // "card_03".
    if (auto* s = c->getComponent<plat::UiSprite>())
        s->sprite = zrStallText::Fill("card_0{0}", {d->iLevel + 1});
    _Show_Icon(8001, c, _Icon(true, d), true);
    _Set_Data(h);
    // Starts from the untrained look, a red dot and no label; the branch below turns it green when
    // the horse is free and iTrain is 0.
    Set_Active("label", 8023, false, c);
    Set_Sprite(8011, "red_dot", c);
    Set_Active("sprite", 8016, d->iCrown != 0, c);
    if (d->iCrown != 0) Set_Field(8024, int32_t(d->iCrown), c);
    if (d->Is_Busy(zrHorseList::Server_Second())) {
        // Just switched on here; which picture it shows is decided by _Refresh_State.
        Set_Active("sprite", 8013, true, c);
    } else {
        Set_Active("sprite", 8013, false, c);
        if (d->iTrain == 0) {
            Set_Active("label", 8023, true, c);
            Set_Sprite(8011, "green_dot", c);
        }
    }
}

void zrFormStallMenu::_Set_BHData(int32_t index, zrHorse* f) {
    if (index < 0 || size_t(index) >= _BHList.size() || !f) return;
    Node* c = _BHList[size_t(index)].Get_Object().get();
    if (!c) return;
    zrHorseData* d = f->Get_HorseData();
    Set_Field(8025, d->stHorseName, c);
    // A score of 0 is shown as an empty text. On breeding cards field 8024 holds the score, while
    // on race cards the same number holds the crown value.
    Set_Field(8024, d->iScore == 0 ? std::string() : std::to_string(d->iScore), c);
    Set_Sprite(8014, Gender(d->iSex), c);
    if (auto* s = c->getComponent<plat::UiSprite>())
        s->sprite = d->iSex == 0 ? "card_retire_01" : "card_retire_02";
    Set_Active("sprite", 8018, d->iCrown != 0, c);
    if (d->iCrown != 0) Set_Field(8026, int32_t(d->iCrown), c);
    _Show_Icon(8002, c, _Icon(false, d), false);
    _Set_Data(f);
}

// Gives one card three layers around iDepth: its root one below, its contents at iDepth and
// PN_08015 one above. For iDepth 10 these are 9, 10 and 11.
void zrFormStallMenu::_Set_Depth(Node* c, int32_t iDepth) {
    if (!c) return;
    for (auto* w : c->getComponentsInChildren<plat::UiWidget>(true))
        w->depth = w->node()->name() == "PN_08015" ? iDepth + 1 : iDepth;
    // Must stay after the loop, so that the root keeps its lower depth even if the search through
    // the children returns the root as well.
    if (auto* w = c->getComponent<plat::UiWidget>()) w->depth = iDepth - 1;
}

// Finds the centred card again after a rebuild, when the old node is gone. The centre is kept by
// position, so _iRHIndex 2 picks the card at b = 1. An index past the end matches no card and
// leaves _RCenter null.
void zrFormStallMenu::_Refresh_RSize() {
    _RCenter = nullptr;
    for (size_t b = 0; b < _RHList.size(); ++b) {
        Node* c = _RHList[b].Get_Object().get();
        if (!c) continue;
        if (int32_t(b) + 1 == _iRHIndex) {
            Play_Object(c, false, true);
            _RCenter = plat::Handle<Node>(c);
            _Set_Depth(c, CENTER_DEPTH);
        } else {
            Play_Object(c, true, true);
            _Set_Depth(c, _iDepth - 2 * int32_t(b));
        }
    }
}

// Breeding counterpart of _Refresh_RSize, working from _iBHIndex.
void zrFormStallMenu::_Refresh_BSize() {
    _BCenter = nullptr;
    for (size_t b = 0; b < _BHList.size(); ++b) {
        Node* c = _BHList[b].Get_Object().get();
        if (!c) continue;
        if (int32_t(b) + 1 == _iBHIndex) {
            Play_Object(c, false, true);
            _BCenter = plat::Handle<Node>(c);
            _Set_Depth(c, CENTER_DEPTH);
        } else {
            Play_Object(c, true, true);
            _Set_Depth(c, _iDepth - 2 * int32_t(b));
        }
    }
}

void zrFormStallMenu::_CB_RHCenter(Node* obj) {
    // The card that is already centred is ignored, so repeated reports for it do not replay the
    // sound and the animation.
    if (!obj || obj == _RCenter.get()) return;
    zrFormSteps::Play_Sound(kSoundCentre);
    if (Node* old = _RCenter.get()) {
        Play_Object(old, true, true);
        // The old card drops from CENTER_DEPTH back to the depth of its place in the row.
        _Set_Depth(old, _iDepth - 2 * _Find_RHIndex(old));
    }
    const int32_t pos = _Find_RHIndex(obj);
    Play_Object(obj, false, true);
    _RCenter = plat::Handle<Node>(obj);
    _Set_Depth(obj, CENTER_DEPTH);
    // Stored 1-based for the counter; a node that is not in the list gives position -1 and so
    // index 0.
    _iRHIndex = pos + 1;
    // The horse is fetched by card position, so the cards must stand in the same order as the
    // manager's list.
    if (auto* rm = zrReach::RHorse())
        if (zrHorse* h = rm->Get_Horse(pos)) _Set_Data(h);
    _Ref_RHCount();
}

void zrFormStallMenu::_CB_BHCenter(Node* obj) {
    if (!obj || obj == _BCenter.get()) return;
    zrFormSteps::Play_Sound(kSoundCentre);
    if (Node* old = _BCenter.get()) {
        Play_Object(old, true, true);
        _Set_Depth(old, _iDepth - 2 * _Find_BHIndex(old));
    }
    // The position serves twice: plus one for the counter, and unchanged to fetch the horse from
    // the breeding manager.
    const int32_t pos = _Find_BHIndex(obj);
    Play_Object(obj, false, true);
    _BCenter = plat::Handle<Node>(obj);
    _Set_Depth(obj, CENTER_DEPTH);
    _iBHIndex = pos + 1;
    if (auto* bm = zrReach::BHorse())
        if (zrHorse* h = bm->Get_Horse(pos)) _Set_Data(h);
    _Ref_BHCount();
}

void zrFormStallMenu::_Ref_RHCount() {
    Set_Field(8016, zrStallText::Counter(_iRHIndex, int32_t(_RHList.size())));
}

void zrFormStallMenu::_Ref_BHCount() {
    Set_Field(8017, zrStallText::Counter(_iBHIndex, int32_t(_BHList.size())));
}

// Null when no card carries the id, for instance when the card limit left that horse out; callers
// test for it.
Node* zrFormStallMenu::_Find_RH(int32_t id) const {
    for (auto& o : _RHList)
        if (o.Get_ID() == id) return o.Get_Object().get();
    return nullptr;
}

Node* zrFormStallMenu::_Find_BH(int32_t id) const {
    for (auto& o : _BHList)
        if (o.Get_ID() == id) return o.Get_Object().get();
    return nullptr;
}

int32_t zrFormStallMenu::_Find_RHIndex(const Node* obj) const {
    return Index_Of(_RHList, obj);
}
int32_t zrFormStallMenu::_Find_BHIndex(const Node* obj) const {
    return Index_Of(_BHList, obj);
}

// ---------------------------------------------------------------- info panel

void zrFormStallMenu::_Clear() {
    Set_Active("sprite", 8001, false);
    Set_Field(8003, "");
    Set_Field(8001, "");
    for (int32_t id = 8004; id <= 8015; ++id) Set_Field(id, "");
    Set_Field(8018, "");
    const char* marks[] = {"CO_0057", "CO_0058", "CO_0059", "CO_0060"};
    for (int32_t i = 0; i < 4; ++i) Set_Sprite(8004 + i, marks[i]);
    Set_Active("slider", 8003, false);
    Set_Active("slider", 8004, false);
}

// Fills the info panel for a horse of either carousel. It reads _iMode at the end, so a caller
// that changes the mode has to do so first.
void zrFormStallMenu::_Set_Data(zrHorse* h) {
    if (!h) return;
    const zrHorseData& d = *h->Get_HorseData();
    Set_Active("sprite", 8001, true);
    Set_Sprite(8001, zrStallText::Sex_Mark(d.iSex));
    Set_Field(8003, int32_t(d.iScore));
    // A race card with this id gets the score as well, so the panel and the card agree.
    if (Node* c = _Find_RH(d.id)) Set_Field(8021, int32_t(d.iScore), c);
    Set_Field(8001, d.stHorseName);
    // Class names are consecutive messages starting at 81, so iLevel 2 reads message 83. The
    // growth names further down start at 71 in the same way.
    Set_Field(8004, zrFormSteps::Message(81 + d.iLevel));
    Set_Field(8005, zrStallText::Age(d.iAge));
    Set_Field(8007, int32_t(d.iWeight));
    Set_Field(8006, zrFormSteps::Message(71 + d.iGrow));
    Set_Field(8008, zrStallText::Fill("{0} - {1}", {d.iDMin, d.iDMax}));
    // The order must match the fields 8009 to 8015: genetic lands in 8009, grass in 8010 and
    // temper in 8015.
    const int16_t grades[] = {d.iLvGenetic, d.iLvGrass,  d.iLvMud,   d.iLvSpeed,
                              d.iLvPower,   d.iLvEnergy, d.iLvTemper};
    for (int32_t i = 0; i < 7; ++i) Set_Field(8009 + i, zrConvert::Get_LevelName(grades[i]));
    Set_Field(8018, zrConvert::Get_LevelName(d.iLvWet));
    const char* marks[] = {"CO_0057", "CO_0058", "CO_0059", "CO_0060"};
    // All four marks go back to plain first; otherwise the highlight of the horse shown before
    // would remain.
    for (int32_t i = 0; i < 4; ++i) Set_Sprite(8004 + i, marks[i]);
    // Run types 0 to 2 have their own mark and any other value uses the fourth. Type 1 gives
    // sprite 8005 the picture "CO_0027".
    const int32_t rt = d.iRunType >= 0 && d.iRunType <= 2 ? d.iRunType : 3;
    Set_Sprite(8004 + rt, "CO_00" + std::to_string(26 + rt));
    auto* om = zrObjectManager::Get_Current();
    if (auto* ci = om ? om->Get_ChItemManager() : nullptr) {
        const zrHorseEQ eq = ci->Get_HorseEQ(d.id);
        if (eq.iOther != 0) {
            // Clamped because the result picks one of four sprites. A result of 2 puts "CO_0128"
            // on sprite 8006. This is drawn after the horse's own type, so it wins when both fall
            // on the same mark.
            const int32_t ex = std::clamp(h->Ex_RunType(eq.iOther), 0, 3);
            Set_Sprite(8004 + ex, "CO_01" + std::to_string(26 + ex));
        }
    }
    if (_iMode == 0) _Refresh_Grow(d);
}

// Shows one of two gauges by number of races: 8003 fills up to U + UN races, and 8004 empties once
// the horse has run more than D. Exactly D races still belongs to the first gauge.
void zrFormStallMenu::_Refresh_Grow(const zrHorseData& d) {
    const int32_t U = zrConvert::Get_GrowUp(d.iGrow), UN = zrConvert::Get_GrowUpNum(d.iGrow);
    const int32_t D = zrConvert::Get_GrowDown(d.iGrow), DN = zrConvert::Get_GrowDownNum(d.iGrow);
    const int32_t n = d.NumRace;
    if (n > D) {
        Set_Active("slider", 8003, false);
        Set_Active("slider", 8004, true);
        // Share of the decline span that is left. With D 20 and DN 10, 25 races give 5 / 10 = 0.5,
        // and 30 or more give 0. The test on DN prevents a division by zero.
        Set_Slider(8004, n < D + DN && DN > 0 ? float(D + DN - n) / float(DN) : 0.f);
    } else {
        Set_Active("slider", 8003, true);
        Set_Active("slider", 8004, false);
        // With U 5 and UN 5, 4 races give 0.4, and from 10 races on the gauge is full. A span of
        // zero also counts as full.
        Set_Slider(8003, n < U + UN && U + UN > 0 ? float(n) / float(U + UN) : 1.f);
    }
}

// Derives the mode from the scene: mode 0 while the node of panel 8002 is active, otherwise mode
// 1. It then shows the horse at that carousel's index and passes the mode on to the interface.
void zrFormStallMenu::_Refresh_Data() {
    auto* panel = Find_Panel(8002);
    if (!panel) return;
    Node* sub = panel->node();
    if (sub->activeSelf()) {
        _iMode = 0;
        if (auto* rm = zrReach::RHorse())
            if (zrHorse* h = rm->Get_Horse(_iRHIndex - 1)) _Set_Data(h);
    } else {
        _iMode = 1;
        if (auto* bm = zrReach::BHorse())
            if (zrHorse* h = bm->Get_Horse(_iBHIndex - 1)) _Set_Data(h);
        // In mode 1 _Set_Data leaves the growth gauges alone, so they are hidden here.
        Set_Active("slider", 8003, false);
        Set_Active("slider", 8004, false);
    }
    // The sort pop-up belongs to the race list, the one list that has a sort mode.
    Set_Active("panel", 8099, _iMode == 0);
    if (auto* om = zrObjectManager::Get_Current())
        if (auto* gui = om->Get_GUIManager()) gui->On_Action(Common::ZRA_RF_WARE_MODE, _iMode, nullptr);
}

// ---------------------------------------------------------------- state badges

void zrFormStallMenu::Update() {
    // The badges depend on server time, so they are refreshed from here as well as on broadcasts,
    // and just while the page is active in mode 2.
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    const int64_t now = om->Get_TickCount();
    if (now <= _iTick + STATE_TICK_MS) return;
    _Refresh_State();
    _iTick = om->Get_TickCount() + STATE_TICK_MS;
}

void zrFormStallMenu::_Refresh_State() {
    auto* rm = zrReach::RHorse();
    const zrProfile* prof = zrFormSteps::Profile();
    if (!rm) return;
    // Cards are matched by id, so horses without a card are simply passed over.
    for (auto& h : rm->Get_HorseList(prof ? prof->Get_Sort() : 0))
        if (Node* c = _Find_RH(h->Get_ID())) _Refresh_State(c, *h->Get_HorseData());
}

// Picks one of three looks: a busy horse shows "race" or "ready", a free horse with iTrain 0 shows
// the green dot and label without a badge, and any other free horse shows "join". Label and dot
// are reset first, so an earlier green state cannot remain.
void zrFormStallMenu::_Refresh_State(Node* c, const zrHorseData& d) {
    const int64_t now = zrHorseList::Server_Second();
    Set_Active("label", 8023, false, c);
    Set_Sprite(8011, "red_dot", c);
    if (d.Is_Busy(now)) {
        Set_Active("sprite", 8013, true, c);
        Set_Sprite(8013, d.Is_Racing(now) ? "race" : "ready", c);
    } else if (d.iTrain == 0) {
        Set_Active("label", 8023, true, c);
        Set_Sprite(8011, "green_dot", c);
        Set_Active("sprite", 8013, false, c);
    } else {
        Set_Active("sprite", 8013, true, c);
        Set_Sprite(8013, "join", c);
    }
}

// ---------------------------------------------------------------- sorting

void zrFormStallMenu::_On_SortChange() {
    auto* pl = _PL8099.get();
    zrProfile* prof = zrFormSteps::Profile();
    if (!pl || !prof) return;
    const int32_t mode = pl->getIndex();
    // Choosing the current mode again would rebuild every card for nothing.
    if (mode == prof->Get_Sort()) return;
    // Stored before the rebuild, because _Refresh_RList reads the sort mode from the profile.
    prof->Set_Sort(mode);
    _Refresh_RList();
    _Refresh_RSize();
    // Filling the cards also wrote each horse into the info panel in turn, which leaves the last
    // one there. This puts the centred horse back; as the index is kept, it may be a different
    // horse than before the sort.
    if (auto* rm = zrReach::RHorse())
        if (zrHorse* h = rm->Get_Horse(_iRHIndex - 1)) _Set_Data(h);
}

// ---------------------------------------------------------------- buttons and codes

void zrFormStallMenu::_Page(int32_t iFormID) {
    auto* om = zrObjectManager::Get_Current();
    auto* gui = om ? om->Get_GUIManager() : nullptr;
    Play(false, false, true);
    Play(true, iFormID, false, true);
    if (gui) gui->Add_CloseList(iFormID);
}

void zrFormStallMenu::_On_RHorse(plat::UiButton* Button) {
    // The button sits on the card's own node, so the node identifies the card; a button that is
    // not on a listed card does nothing.
    const int32_t pos = _Find_RHIndex(Button ? Button->node() : nullptr);
    if (pos < 0) return;
    // The selection is set before the page opens, since that page works on the manager's selected
    // horse.
    if (auto* rm = zrReach::RHorse()) rm->Set_SelID(_RHList[size_t(pos)].Get_ID());
    _Page(Common::ZR_FORM_STALL_ACTIVE);
}

void zrFormStallMenu::_On_BHorse(plat::UiButton* Button) {
    const int32_t pos = _Find_BHIndex(Button ? Button->node() : nullptr);
    if (pos < 0) return;
    // Breeding cards set the selection in the breeding manager, separate from the race selection.
    if (auto* bm = zrReach::BHorse()) bm->Set_SelID(_BHList[size_t(pos)].Get_ID());
    _Page(Common::ZR_FORM_STALL_RETIRE);
}

bool zrFormStallMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    switch (iFID) {
        case 8001:
            // The switch between the two carousels.
            if (auto* race = Find_Panel(8002)) {
                // Panel 8002 is flipped first and 8003 is then set to the opposite of its new
                // state, so exactly one is active even if they disagreed before.
                race->node()->setActive(!race->node()->activeSelf());
                if (auto* breed = Find_Panel(8003)) breed->node()->setActive(!race->node()->activeSelf());
            }
            // Cleared first so that switching to an empty carousel leaves a blank panel and not
            // the previous horse.
            _Clear();
            _Refresh_Data();
            return true;
        case 8002:
            _On_RHorse(Button);
            return true;
        case 8051:
            _On_BHorse(Button);
            return true;
        case 8004:
            _Page(Common::ZR_FORM_WARE_HOUSE);
            return true;
        default:
            return false;
    }
}

void zrFormStallMenu::_Set_RIcon() {
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h) {
        zrObjectManager::Error_Log("Set_RIcon1 get horse error id=" +
                                   std::to_string(rm ? rm->Get_SelID() : 0));
        return;
    }
    // The horse was found just above, so no error text is passed on.
    _Set_RIcon(h->Get_ID(), nullptr);
}

// Draws a race card's icon anew. It calls Save_IconFile directly because _Icon would return the
// stored file with the old look. A null stErr keeps a missing horse out of the log.
void zrFormStallMenu::_Set_RIcon(int32_t id, const char* stErr) {
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_HorseByID(id) : nullptr;
    auto* om = zrObjectManager::Get_Current();
    auto* tm = om ? om->Get_TextureManager() : nullptr;
    if (!h) {
        if (stErr) zrObjectManager::Error_Log(std::string(stErr) + std::to_string(id));
        return;
    }
    if (Node* c = _Find_RH(id); c && tm)
        _Show_Icon(8001, c, tm->Save_IconFile(true, h->Get_HorseData()), true);
}

// Runs when the race page has retired a horse. The horse must already be in the breeding list,
// otherwise the miss is logged; a horse without a card is skipped silently.
void zrFormStallMenu::_Set_BIcon(int32_t id) {
    auto* bm = zrReach::BHorse();
    zrHorse* h = bm ? bm->Get_HorseByID(id) : nullptr;
    auto* om = zrObjectManager::Get_Current();
    auto* tm = om ? om->Get_TextureManager() : nullptr;
    if (!h) {
        zrObjectManager::Error_Log("Set_BIcon get horse error id=" + std::to_string(id));
        return;
    }
    if (Node* c = _Find_BH(id); c && tm)
        _Show_Icon(8002, c, tm->Save_IconFile(false, h->Get_HorseData()), false);
}

// Puts the card back to the untrained look at once; the badge itself changes with the next
// _Refresh_State.
void zrFormStallMenu::_Set_Train(int32_t iHorID) {
    if (Node* c = _Find_RH(iHorID)) {
        Set_Active("label", 8023, false, c);
        Set_Sprite(8011, "red_dot", c);
    }
}

void zrFormStallMenu::_Recv_Age(int32_t iHorID) {
    if (_iMode != 1) return;
    auto* bm = zrReach::BHorse();
    zrHorse* h = bm ? bm->Get_Horse(_iBHIndex - 1) : nullptr;
    // Updates the age just when the horse concerned is the one shown in the panel; others get
    // theirs when they are next centred.
    if (h && h->Get_ID() == iHorID) Set_Field(8005, zrStallText::Age(h->Get_HorseData()->iAge));
}

// Applies to the selected race horse while the race list shows, and updates both the panel mark
// and the card. The sender must have changed iSex already.
void zrFormStallMenu::_Recv_Sex(int32_t iHorID) {
    if (_iMode != 0) return;
    auto* rm = zrReach::RHorse();
    zrHorse* h = rm ? rm->Get_Horse() : nullptr;
    if (!h || h->Get_ID() != iHorID) return;
    const int32_t sex = h->Get_HorseData()->iSex;
    Set_Sprite(8001, zrStallText::Sex_Mark(sex));
    if (Node* c = _Find_RH(iHorID)) Set_Sprite(8012, Gender(sex), c);
}

void zrFormStallMenu::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    switch (iTypeID) {
        case Common::ZRA_RF_SET_BICON:
            _Set_BIcon(dwDa1);
            break;
        case Common::ZRA_RF_RACE_HORSE:
            _Refresh_RList();
            // Has to follow the rebuild, which replaced the nodes and with them the highlighted
            // card.
            _Refresh_RSize();
            break;
        case Common::ZRA_RF_BREED_HORSE:
            _Refresh_BList();
            _Refresh_BSize();
            break;
        case Common::ZRA_RF_HORSE_EQ:
            _Set_RIcon();
            break;
        case Common::ZRA_RF_TRAIN_RESULT:
            _Set_Train(dwDa1);
            break;
        case Common::ZRA_RF_RHORSE_ICON:
            _Set_RIcon(dwDa1, "Set_RIcon2 get horse error id=");
            break;
        case Common::ZRA_RF_BREED_AGE:
            _Recv_Age(dwDa1);
            break;
        case Common::ZRA_RF_STALL_STATE:
            _Refresh_State();
            break;
        case Common::ZRA_RF_HORSE_SEX:
            _Recv_Sex(dwDa1);
            break;
        default:
            break;
    }
}

// Scrolls both carousels back to the start. Each scroll view is searched under its own parent
// node, and one that is not found is skipped.
void zrFormStallMenu::Reset_Panel() {
    const struct {
        const char* tr;
        const char* sv;
    } rows[] = {{"TR_08002", "SV_08001"}, {"TR_08003", "SV_08002"}};
    for (auto& r : rows) {
        Node* tr = Find_Object(Get_FormNode(), r.tr);
        if (!tr) tr = zrObjectManager::FindEx(r.tr, plat::Handle<Node>(Get_FormNode())).get();
        Node* sv = zrObjectManager::FindEx(r.sv, plat::Handle<Node>(tr)).get();
        if (!sv) continue;
        // Position and clip offset go back together; resetting just one would leave the visible
        // window shifted against the cards.
        sv->setLocalPosition({0, 60, 0});
        if (auto* p = sv->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
    }
}
