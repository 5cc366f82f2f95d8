/*
 * Runs the character creation screens, from typed name and sex through the silks to the
 * confirmation and the first horse. The forms share the player's record in the character manager:
 * the name and sex forms write to it directly, while each silks form keeps its own three
 * selections and copies them in through Set_TexData. The confirmation draws and sends what the
 * record holds, so the silks forms must have written theirs before it refreshes. The name,
 * confirmation and horse forms send their step to the server through Wait_Send, behind a wait box.
 */
#include "stable/zrFormCreate.h"

#include <charconv>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTween.h"
#include "stable/zrCharManager.h"
#include "stable/zrCreateManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrHorseModel.h"
#include "ui/zrMessageManager.h"
#include "ui/zrTextureManager.h"

namespace {

namespace C = Common;

void Show(int32_t iCode) {
    if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
}

// A null text sends the message without a text argument, which is not the same call as sending an
// empty one.
void Wait_Send(uint16_t usType, int32_t dwDa1, const std::string* text) {
    auto* om = zrObjectManager::Get_Current();
    if (auto* m = zrReach::Message()) m->Show_Wait(103);
    auto* s = om ? om->Get_SocketManager() : nullptr;
    if (!s) return;
    if (text)
        s->Send(usType, dwDa1, 0, *text);
    else
        s->Send(usType, dwDa1, 0);
}

// Limits what can be typed into the box. Check_Entry tests the length again on its own, against
// zrConvert::Get_NameLimit.
int Input_Limit() {
    return zrProfile::Get_Region() != 0 ? 16 : 10;
}

// Repaints the creation jockey from the player's silks.
void Paint_Jockey(zrCreateManager* owner) {
    zrJockeyModel* jm = owner ? owner->Get_JModel() : nullptr;
    zrTextureData* t = zrCreateSteps::Silks();
    if (jm && jm->Get_Model() && t) jm->Set_Texture(false, t, 0, 0);
}

void Show_Marker(zrIFormBase* f, int32_t iFID, bool bShow) {
    if (auto* a = f->Find_Animation(iFID)) a->node()->setActive(bShow);
}

std::string Pattern(const char* stKind, int32_t iNo) {
    std::string n = std::to_string(iNo);
    // Pads to three digits, so cap pattern 7 becomes "cap_pattern_007". The size test also keeps
    // the unsigned 3 - n.size() from wrapping around for longer numbers.
    if (n.size() < 3 && iNo >= 0) n.insert(0, 3 - n.size(), '0');
    return std::string(stKind) + "_pattern_" + n;
}

}  // namespace

namespace zrCreateSteps {

int32_t Check_Entry(const std::string& text, int32_t iEmpty, int32_t iLength) {
    // Text equal to the prompt counts as nothing typed, so an untouched box gives the same code as
    // an empty one.
    if (text.empty() || text == zrFormSteps::Message(iEmpty)) return iEmpty;
    const int32_t n = zrCreateManager::Get_Length(text);
    if (n > zrConvert::Get_NameLimit() || n < 2) return iLength;
    return zrCreateManager::Check_Char(text);
}

int32_t Button_No(const std::string& name) {
    const auto p = name.find("BU_");
    if (p == std::string::npos) return 0;
    const char* b = name.data() + p + 3;
    const char* e = name.data() + name.size();
    int32_t v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
    // The digits must reach the end of the name: "BU_00513" gives 513, while "BU_513a" or a number
    // too large for int32_t gives 0.
    return ec == std::errc() && end == e ? v : 0;
}

void Play_Object(const std::string& name, bool bForward) {
    auto n = zrObjectManager::Find<plat::Node>(name);
    if (!n) return;
    zrIFormBase::_Play_Panel(n.get(), n.get(), bForward, false);
}

// Returns a pointer into the live record, not a copy, so a write through it is what the
// confirmation later shows and sends.
zrTextureData* Silks() {
    auto* om = zrObjectManager::Get_Current();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    return cm ? &cm->Get_PData()->TexData : nullptr;
}

}  // namespace zrCreateSteps

// ---------------------------------------------------------------- name

void zrFormCreateName::ReLoad() {
    zrIFormBase::ReLoad();
    if (auto* in = Find_Edit(400)) in->charLimit = Input_Limit();
}

void zrFormCreateName::Set_Name(const std::string& name) {
    if (auto* in = Find_Edit(400)) in->setValue(name);
}

bool zrFormCreateName::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 400) return false;
    auto* in = Find_Edit(400);
    if (!in) return true;
    const std::string name = in->getValue();
    if (int32_t code = zrCreateSteps::Check_Entry(name, 107, 275); code != 0) {
        Show(code);
        return true;
    }
    Wait_Send(C::ZRC_CHAR_CREATE_NAME, 0, &name);
    auto* om = zrObjectManager::Get_Current();
    // The name is stored without waiting for the server's answer; the confirmation's Refresh reads
    // it from here.
    if (auto* cm = om ? om->Get_CharManager() : nullptr) cm->Get_PData()->stName = name;
    return true;
}

// ---------------------------------------------------------------- sex

bool zrFormCreateSex::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 1000 && iFID != 1001) return false;
    zrTextureData* t = zrCreateSteps::Silks();
    // The sex goes into the record before Paint_Jockey runs, because the new model is painted from
    // that record.
    if (t) t->iSex = iFID == 1000 ? 0 : 1;
    if (zrJockeyModel* jm = _Owner ? _Owner->Get_JModel() : nullptr) {
        jm->Create(iFID == 1000 ? "jockey_male_high_tex" : "jockey_female_high_tex");
        Paint_Jockey(_Owner);
    }
    if (_Owner) _Owner->Refresh();
    return true;
}

// ---------------------------------------------------------------- silks

const zrFormCreateSilks::Kind zrFormCreateSilks::CAP = {
    C::ZR_FORM_CREATE_CAP,
    11,
    500,
    513,
    530,
    552,
    560,
    582,
    591,
    "BU_00590",
    {"Grid_00501", "Grid_00502", "Grid_00531", "Grid_00561"},
    {{592, 593}, {592, 593}, {594, 595}, {596, 597}},
    {{502, 505}, {509, 512}, {532, 551}, {562, 581}},
    &zrTextureData::iBgCap,
    &zrTextureData::iCoCap,
    &zrTextureData::iPaCap,
};

// The pattern ids end at 634 and the colour-1 ids start at 635, so the two ranges touch without
// overlapping. Button 634 is pattern 34 and button 635 is colour 0.
const zrFormCreateSilks::Kind zrFormCreateSilks::SHIRT = {
    C::ZR_FORM_CREATE_SHIRT,
    32,
    600,
    634,
    635,
    657,
    660,
    682,
    691,
    "BU_00612",
    {"Grid_00601", "Grid_00602", "Grid_00631", "Grid_00661"},
    {{692, 693}, {692, 693}, {694, 695}, {696, 697}},
    {{602, 616}, {620, 634}, {637, 656}, {662, 681}},
    &zrTextureData::iBgShirt,
    &zrTextureData::iCoShirt,
    &zrTextureData::iPaShirt,
};

// Buttons reach pattern 15 (715 - 700), but the initial draw stops at 12.
const zrFormCreateSilks::Kind zrFormCreateSilks::SLEEVE = {
    C::ZR_FORM_CREATE_SLEEVE,
    12,
    700,
    715,
    730,
    752,
    760,
    782,
    791,
    "BU_00790",
    {"Grid_00701", "Grid_00702", "Grid_00731", "Grid_00761"},
    {{792, 793}, {792, 793}, {794, 795}, {796, 797}},
    {{702, 706}, {710, 714}, {732, 751}, {762, 781}},
    &zrTextureData::iBgSleeve,
    &zrTextureData::iCoSleeve,
    &zrTextureData::iPaSleeve,
};

// The Kind is kept by reference and must outlive the form, as the static CAP, SHIRT and SLEEVE do.
zrFormCreateSilks::zrFormCreateSilks(const Kind& kind, zrCreateManager* owner)
    : zrIFormBase(kind.iFormID), _Kind(kind), _Owner(owner) {
    // The engine's seeded generator: colour 1, colour 2, then the pattern.
    plat::Engine* e = plat::Engine::current();
    // The generator's upper bound is exclusive, hence hi + 1. Without an engine each draw gives
    // its lowest value, which ends as colours 1 and 2 and pattern 1.
    auto draw = [e](int lo, int hi) { return e ? e->random().range(lo, hi + 1) : lo; };
    _iCo1Sel = draw(1, 19);
    _iCo2Sel = draw(1, 20);
    // Keeps the two starting colours different. Colour 1 is drawn only up to 19, so the step stays
    // within colour 2's range: 19 and 19 become 19 and 20.
    if (_iCo2Sel == _iCo1Sel) _iCo2Sel = _iCo1Sel + 1;
    _iPaSel = draw(1, kind.iPatMax);
}

void zrFormCreateSilks::Set_TexData() {
    zrTextureData* t = zrCreateSteps::Silks();
    if (!t) return;
    // The member pointers of the Kind choose the target, so the same three lines fill iBgCap,
    // iCoCap and iPaCap for the cap and the matching members for shirt and sleeve.
    t->*_Kind.pBg = _iCo1Sel;
    t->*_Kind.pCo = _iCo2Sel;
    t->*_Kind.pPa = _iPaSel;
}

void zrFormCreateSilks::_Paint() {
    // The record is written first because Paint_Jockey reads the silks from it and not from this
    // form.
    Set_TexData();
    Paint_Jockey(_Owner);
}

bool zrFormCreateSilks::On_Escape() {
    if (!Get_Active()) return false;
    Play_Tween(_Kind.stBack);
    return true;
}

bool zrFormCreateSilks::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    // Each selection is the button's distance from the start of its range: on the cap form 505 is
    // pattern 5 and 533 is colour 3. The first matching range wins, so the ranges of a Kind must
    // not overlap.
    if (iFID >= _Kind.iPat && iFID <= _Kind.iPatEnd)
        _iPaSel = iFID - _Kind.iPat;
    else if (iFID >= _Kind.iCo1 && iFID <= _Kind.iCo1End)
        _iCo1Sel = iFID - _Kind.iCo1;
    else if (iFID >= _Kind.iCo2 && iFID <= _Kind.iCo2End)
        _iCo2Sel = iFID - _Kind.iCo2;
    else if (iFID == _Kind.iNext) {
        // The next button stores the selections but returns before the repaint, since nothing has
        // changed on the jockey.
        Set_TexData();
        return true;
    } else
        return false;
    _Paint();
    return true;
}

void zrFormCreateSilks::On_Center(int g, const std::string& stChild) {
    if (g < 0 || g > 3) return;
    // On the cap's colour-1 grid the bounds are 532 and 551: centring BU_00531 shows only the
    // right arrow, BU_00540 both and BU_00551 only the left. A name without a number counts as 0
    // and shows only the right one. Grids 0 and 1 share one pair of arrows, so the page centred
    // last decides.
    const int32_t no = zrCreateSteps::Button_No(stChild);
    Show_Marker(this, _Kind.iArrow[g][0], no >= _Kind.iBound[g][0]);
    Show_Marker(this, _Kind.iArrow[g][1], no < _Kind.iBound[g][1]);
}

void zrFormCreateSilks::Bind_Grids() {
    for (int g = 0; g < 4; ++g) {
        auto n = zrObjectManager::Find<plat::Node>(_Kind.stGrid[g]);
        auto* c = n ? n->getComponent<plat::UiCenterOnChild>() : nullptr;
        if (!c) continue;
        // The callback holds a plain pointer to this form, so the form must still exist whenever a
        // grid centres a child. A null child is passed on as an empty name.
        c->OnCenter.Set(
            [this, g](plat::Node* child) { On_Center(g, child ? child->name() : std::string()); });
    }
}

void zrFormCreateCap::Display(bool bForward) {
    Bind_Grids();
    Play(bForward, true, true);
    zrCreateSteps::Play_Object("jockey_create", bForward);
    if (bForward) _Paint();
}

void zrFormCreateShirt::ReLoad() {
    zrIFormBase::ReLoad();
    Bind_Grids();
}

void zrFormCreateSleeve::ReLoad() {
    zrIFormBase::ReLoad();
    Bind_Grids();
}

bool zrFormCreateSleeve::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    // The base class stores the selections first, so the Refresh below hands the confirmation the
    // finished sleeve as well.
    if (!zrFormCreateSilks::On_ButtonClick(Button, iFID, bSound)) return false;
    if (iFID == _Kind.iNext && _Owner) _Owner->Refresh();
    return true;
}

// ---------------------------------------------------------------- confirmation

std::string zrFormCreateConfirm::Get_Silks(const zrTextureData& t) {
    // The ordered object keeps keys as they are inserted, so the order of these lines is the order
    // in the sent text.
    plat::OrderedJson j = plat::OrderedJson::object();
    j["sex"] = t.iSex;
    j["bg_cap"] = t.iBgCap;
    j["co_cap"] = t.iCoCap;
    j["pa_cap"] = t.iPaCap;
    j["bg_shirt"] = t.iBgShirt;
    j["co_shirt"] = t.iCoShirt;
    j["pa_shirt"] = t.iPaShirt;
    j["bg_sleeve"] = t.iBgSleeve;
    j["co_sleeve"] = t.iCoSleeve;
    j["pa_sleeve"] = t.iPaSleeve;
    return j.dump();
}

// Only reads the record, so it has to run after the silks forms' Refresh, which write to it.
void zrFormCreateConfirm::Refresh() {
    auto* om = zrObjectManager::Get_Current();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    if (!cm) return;
    const zrCharData* d = cm->Get_PData();
    const zrTextureData& t = d->TexData;
    Set_Field(800, d->stName);
    auto* tm = om->Get_TextureManager();
    auto sprite = [this](int32_t id, const std::string& name) {
        if (auto* s = Find_Sprite(id)) s->sprite = name;
    };
    auto colour = [this, tm](int32_t id, int32_t index) {
        auto* s = Find_Sprite(id);
        if (!s || !tm) return;
        const plat::Color c = tm->Get_Color(index);
        // Packs the colour as RGBA with red in the top byte: bytes 255, 0, 0, 255 become
        // 0xFF0000FF. The casts make the shifts unsigned, as a red byte of 128 or more would not
        // fit a signed int after shifting by 24.
        s->dwColour = uint32_t(plat::Color::ToByte(c.r)) << 24 | uint32_t(plat::Color::ToByte(c.g)) << 16 |
                      uint32_t(plat::Color::ToByte(c.b)) << 8 | plat::Color::ToByte(c.a);
    };
    sprite(809, t.iSex != 0 ? "female" : "male");
    sprite(800, Pattern("cap", t.iPaCap));
    colour(801, t.iBgCap);
    colour(802, t.iCoCap);
    sprite(803, Pattern("shirt", t.iPaShirt));
    colour(804, t.iBgShirt);
    colour(805, t.iCoShirt);
    sprite(806, Pattern("sleeves", t.iPaSleeve));
    colour(807, t.iBgSleeve);
    colour(808, t.iCoSleeve);
}

bool zrFormCreateConfirm::On_Escape() {
    if (!Get_Active()) return false;
    Play_Tween("BU_00809");
    return true;
}

bool zrFormCreateConfirm::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 810) return false;
    zrTextureData* t = zrCreateSteps::Silks();
    if (!t) return true;
    const std::string text = Get_Silks(*t);
    Wait_Send(C::ZRC_CHAR_CREATE_HOST, 0, &text);
    return true;
}

void zrFormCreateConfirm::Display(bool bForward) {
    Play(bForward, true, true);
    // Closing also switches the jockey object off; opening leaves it as it is.
    if (!bForward)
        if (auto n = zrObjectManager::Find<plat::Node>("jockey_create")) n->setActive(false);
}

// ---------------------------------------------------------------- first horse

zrFormCreateHorse::zrFormCreateHorse(zrCreateManager* owner)
    : zrIFormBase(Common::ZR_FORM_CREATE_HORSE), _Owner(owner) {}

// Defined here because the unique_ptr member needs the complete zrHorseModel, which the header
// only declares.
zrFormCreateHorse::~zrFormCreateHorse() = default;

void zrFormCreateHorse::ReLoad() {
    zrIFormBase::ReLoad();
    if (auto* in = Find_Edit(900)) in->charLimit = Input_Limit();
}

bool zrFormCreateHorse::Get_Sliding() const {
    return _bSliding;
}

void zrFormCreateHorse::Display(bool bForward) {
    Play(bForward, true, true);
    zrCreateSteps::Play_Object("horse_create", bForward);
    if (bForward) _Show_Horse();
    Show_Marker(this, 900, _index > 0);
    // Ends any slide still marked as running. Its first-half callback tests this flag and then
    // does nothing, so it can't swap the horse after the form was shown again.
    _bSliding = false;
    _UITweenPos = nullptr;
}

void zrFormCreateHorse::_Show_Horse() {
    // The new model is built before the old one is released, so a failed Create leaves the
    // previous horse in place.
    auto model = std::make_unique<zrHorseModel>();
    if (!model->Create("horse_high_tex")) return;
    _HorseModel = std::move(model);
    zrHorse* h = _Owner ? _Owner->Get_CHorse(_index) : nullptr;
    if (!h) {
        zrObjectManager::Error_Log("Create horse set texture error");
        return;
    }
    _HorseModel->Set_Texture(false, false, 0, h->Get_HorseData(), "CreateHorse");
}

// With three horses, index 0 shows only the right arrow, 1 both and 2 only the left. An empty list
// compares 0 with -1 and shows neither.
void zrFormCreateHorse::_Arrows() {
    const int32_t count = _Owner ? _Owner->Get_CLength() : 0;
    Show_Marker(this, 900, _index > 0);
    Show_Marker(this, 901, _index < count - 1);
}

bool zrFormCreateHorse::On_MouseDown(float fx, float fy) {
    (void)fy;
    if (!Get_Active()) return false;
    _fx = fx;
    _bDown = true;
    return true;
}

void zrFormCreateHorse::On_MouseUp(float fx, float fy) {
    (void)fy;
    if (!Get_Active() || !_bDown) return;
    // Cleared before the sliding test, so a release during a slide still ends its press and can't
    // count again later.
    _bDown = false;
    const float d = fx - _fx;
    const int32_t count = _Owner ? _Owner->Get_CLength() : 0;
    if (_bSliding) return;  // a running slide: the swipe and the arrows stay as they are
    // A drag to the right goes back and a drag to the left goes forward: pressed at 300 and
    // released at 220, d is -80 and the next horse comes. Exactly 50 either way does nothing, and
    // the ends of the list do not wrap.
    if (d > SWIPE && _index > 0) {
        --_index;
        _bLeft = false;
        _Slide();
    } else if (d < -SWIPE && _index < count - 1) {
        ++_index;
        _bLeft = true;
        _Slide();
    }
    _Arrows();
}

// Moves the one horse object out, swaps the horse and moves it back in, 0.3 seconds each way. The
// caller has already changed _index and _bLeft. Going forward, the old horse leaves to x -4 and
// the new one enters from x 4; going back mirrors this.
void zrFormCreateHorse::_Slide() {
    auto n = zrObjectManager::Find<plat::Node>("horse_create");
    if (!n) return;
    const plat::Vec3 mid{0, 0.5f, 0};
    const plat::Vec3 out{_bLeft ? -4.f : 4.f, 0.5f, 0};
    const plat::Vec3 in{_bLeft ? 4.f : -4.f, 0.5f, 0};
    n->setLocalPosition(mid);
    auto* t = plat::uiBegin<plat::UiTweenPosition>(n.get(), SLIDE_SEC, out);
    if (!t) return;
    _bSliding = true;
    _UITweenPos = t;
    t->OnFinished.Add(
        [this, node = plat::Handle<plat::Node>(n), in, mid](plat::UiTween&) {
            // The handle turns null when the object is destroyed, and Display clears the flag; in
            // both cases there is nothing left to slide.
            if (!_bSliding || !node) return;
            // The swap happens at the outer position, and the node then jumps to the opposite side
            // before the second half starts.
            _Show_Horse();
            node->setLocalPosition(in);
            auto* back = plat::uiBegin<plat::UiTweenPosition>(node.get(), SLIDE_SEC, mid);
            if (!back) {
                // Without the second tween no callback would clear the flag, and On_MouseUp would
                // ignore every later swipe.
                _bSliding = false;
                return;
            }
            back->OnFinished.Add(
                [this](plat::UiTween&) {
                    _bSliding = false;
                    _UITweenPos = nullptr;
                },
                true);
        },
        true);
}

bool zrFormCreateHorse::On_Escape() {
    if (!Get_Active()) return false;
    auto* b = Find_Button(902);
    // The back key works only while button 902 is visible, since it plays that button's tweens;
    // otherwise the key is left unclaimed.
    if (!b || !b->node()->activeInHierarchy()) return false;
    Play_Tween("BU_00902");
    return true;
}

bool zrFormCreateHorse::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 903) return false;
    auto* in = Find_Edit(900);
    if (!in) return true;
    const std::string name = in->getValue();
    // The same check as for the character's name, with the horse's own codes: 113 for an empty
    // entry, 274 for a wrong length.
    if (int32_t code = zrCreateSteps::Check_Entry(name, 113, 274); code != 0) {
        Show(code);
        return true;
    }
    zrHorse* h = _Owner ? _Owner->Get_CHorse(_index) : nullptr;
    if (!h) {
        zrObjectManager::Error_Log("Horse == null");
        Show(5);
        return true;
    }
    // Sends the id of the horse at the current index together with its new name. During a slide
    // that is already the incoming horse, because _index changes before the slide starts.
    Wait_Send(C::ZRC_CHAR_CREATE_HORSE, h->Get_HorseData()->id, &name);
    return true;
}
