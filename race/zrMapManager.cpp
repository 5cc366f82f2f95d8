/*
 * Builds the race scene from one tagged template runner and a set of forms, then passes the frame,
 * input and message calls on to them. Create_Model has to run before Start, since it fills the
 * model list, and it reads quality, sex and textures per slot from the race data. _Owned holds the
 * forms while _FormList and the typed fields only point at them; list order decides which form may
 * take an event first. Race_Exit destroys the runners, passes on the result and loads the
 * interface scene.
 */
#include "race/zrMapManager.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameRateCounter.h"
#include "race/zrCameraManager.h"
#include "race/zrFormRaceArrow.h"
#include "race/zrFormRaceBar.h"
#include "race/zrFormRaceButton.h"
#include "race/zrFormRaceEffect.h"
#include "race/zrFormRaceResult.h"
#include "race/zrFormRaceStart.h"
#include "race/zrFormRaceTop.h"
#include "race/zrFormRaceViewer.h"
#include "race/zrFormRaceViewerStart.h"
#include "race/zrFormRaceWait.h"
#include "race/zrModelSet.h"
#include "race/zrRaceManager.h"
#include "race/zrRaceMatch.h"
#include "race/zrRaceSite.h"
#include "race/zrRaceTutorial.h"
#include "stable/zrCharManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormFPS.h"
#include "ui/zrFormSteps.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

int32_t MaxHorse() {
    auto* r = zrReach::Race();
    return r ? r->Get_MaxHorse() : 0;
}
void Unload() {
    if (auto* om = zrReach::OM()) om->Unload_Assets();
}
void Destroy_Child(const plat::Handle<plat::Node>& c, const char* name) {
    auto* e = plat::Engine::current();
    if (auto n = zrObjectManager::FindEx(name, c); n && e) e->destroyImmediate(n.get());
}
void Set_Active(const plat::Handle<plat::Node>& c, const char* name, bool bActive) {
    if (auto n = zrObjectManager::FindEx(name, c)) n->setActive(bActive);
}

}  // namespace

zrMapManager::zrMapManager() = default;
zrMapManager::~zrMapManager() = default;

int32_t zrMapManager::Cal_QMode(int iSystemMB, int iGraphicsMB) {
    // Graphics memory helps only over this first limit; the second looks at system memory alone.
    // 1000 + 600 MB gives mode 1, 1600 + 0 MB gives mode 2 and 512 + 256 MB gives mode 0.
    if (iSystemMB + iGraphicsMB < 1024) return 0;
    return iSystemMB >= 1536 ? 2 : 1;
}

void zrMapManager::_Cal_QMode() {
    if (auto* e = plat::Engine::current())
        _iQMode = Cal_QMode(e->device().systemMemoryMB, e->device().graphicsMemoryMB);
}

bool zrMapManager::_Is_Player(int32_t index) const {
    auto* r = zrReach::Race();
    if (!r) return false;
    // A viewer's slot is looked up in the race data by character id, while a rider's slot is the
    // race location itself.
    if (r->Get_Viewer()) {
        auto* ch = zrReach::Char();
        auto* rd = r->Get_RaceData();
        return rd && ch && rd->Find_Index(ch->Get_CharID(), false) == index;
    }
    return r->Get_RaceLoc() == index;
}

void zrMapManager::Create_Model(int32_t iMapNo) {
    // Maps 1 to 3 share one site class; every other number, 0 included, gets the second one.
    if (iMapNo >= 1 && iMapNo <= 3)
        _RaceSite = std::make_unique<zrRaceShaTin>();
    else
        _RaceSite = std::make_unique<zrRaceNakayama>();
    // The mode must be known before the runners are made, because _Set_Quality picks each jockey
    // set by it.
    _Cal_QMode();
    _RaceSite->Find_Object();
    _RaceSite->Check_Memory();
    Unload();

    auto* e = plat::Engine::current();
    plat::Handle<plat::Node> tpl(e ? e->findWithTag("ModelSet") : nullptr);
    if (!tpl) {
        zrObjectManager::Error_Log("Find ModelSet == null");
        // Leaving before the list is made keeps it null on a first build, a state that Start,
        // Fixed_Update and Get_ModelSet check for.
        return;
    }
    _MSetList = std::make_unique<std::vector<std::unique_ptr<zrModelSet>>>();
    // In mode 0 no runner uses a mid set, so both go before the copying and the copies do not
    // carry them either.
    if (_iQMode == 0) {
        Destroy_Child(tpl, "jockey_set_female_mid");
        Destroy_Child(tpl, "jockey_set_male_mid");
    }
    auto marker = _Find_Object(tpl, "pos_number");
    if (!marker) zrObjectManager::Error_Log("Find pos_number == null");
    if (marker) marker->setActive(_Is_Player(0));
    // zrModelSet::Create finds its parts through active nodes only, beginning with the owner
    // itself, so the runner has to be active before _Make_Set.
    tpl->setActive(true);

    const int32_t n = MaxHorse();
    const int mem = e->device().systemMemoryMB + e->device().graphicsMemoryMB;
    // The template itself is slot 0, so copying begins at 1. With 8 runners this makes seven
    // copies; k also indexes the race data arrays and therefore stays below zrRaceData::MAX.
    for (int32_t k = 1; k < n && k < zrRaceData::MAX; ++k) {
        _Duplicate(tpl, float(k), k);
        if (k == 6 && mem <= ZR_MEM_WARN) Unload();
    }
    auto* r = zrReach::Race();
    auto* rd = r ? r->Get_RaceData() : nullptr;
    // The template is cut down to its own jockey set only after the copying, since the other slots
    // may need a different sex or detail from it.
    const bool bLow = _Set_Quality(tpl, rd ? rd->HostData[0].Texture.iSex : 0, 0);
    // The copies were appended from slot 1 on, so putting the template's set in front makes the
    // list index equal the slot, which Get_ModelSet relies on.
    _MSetList->insert(_MSetList->begin(), _Make_Set(tpl, bLow, 0));
    // The chase camera follows the player's runner.
    if (auto* cm = r ? r->Get_CameraManager() : nullptr)
        if (auto* own = Get_ModelSet(r->Get_RaceLoc())) cm->Get_Camera()->Set_Target(own->Get_Owner());
    Unload();
}

void zrMapManager::_Duplicate(const plat::Handle<plat::Node>& obj, float fValue, int32_t index) {
    auto* e = plat::Engine::current();
    if (!e || !obj) return;
    plat::Handle<plat::Node> c(e->instantiate(*obj, obj->parent()));
    if (!c) return;
    plat::Vec3 p = obj->localPosition();
    p.z += fValue;
    // The copy shares the template's parent, so local coordinates line the runners up along the
    // parent's z axis: slot 3 stands 3 units beyond slot 0.
    c->setLocalPosition(p);
    c->setLocalRotation(obj->localRotation());
    auto marker = _Find_Object(c, "pos_number");
    if (!marker)
        zrObjectManager::Error_Log("Find pos_number == null");
    else
        marker->setActive(_Is_Player(index));
    auto* r = zrReach::Race();
    auto* rd = r ? r->Get_RaceData() : nullptr;
    const bool bLow = _Set_Quality(c, rd ? rd->HostData[size_t(index)].Texture.iSex : 0, index);
    _MSetList->push_back(_Make_Set(c, bLow, index));
}

std::unique_ptr<zrModelSet> zrMapManager::_Make_Set(const plat::Handle<plat::Node>& obj, bool bLow,
                                                    int32_t index) {
    auto set = std::make_unique<zrModelSet>(obj);
    auto* r = zrReach::Race();
    auto* rd = r ? r->Get_RaceData() : nullptr;
    // Slots count from 0 and runner numbers from 1, so slot 0 gets number 1. Without race data
    // Create logs and returns false, but the set is still returned and keeps its place in the
    // list.
    set->Create(bLow, index + 1, rd ? &rd->HorseData[size_t(index)] : nullptr,
                rd ? &rd->HostData[size_t(index)].Texture : nullptr);
    return set;
}

bool zrMapManager::_Set_Quality(const plat::Handle<plat::Node>& c, int16_t iSex, int32_t index) {
    auto* r = zrReach::Race();
    // Mode 0 makes every runner low and mode 2 none. In mode 1 only the slot at the race location
    // stays mid: with location 3, slot 3 is mid and slot 4 low.
    const bool bLow = _iQMode == 0 || (_iQMode == 1 && !(r && r->Get_RaceLoc() == index));
    const bool bMale = iSex == 0;
    const char* keep = bLow ? (bMale ? "jockey_set_male_low" : "jockey_set_female_low")
                            : (bMale ? "jockey_set_male_mid" : "jockey_set_female_mid");
    for (const char* set :
         {"jockey_set_male_low", "jockey_set_male_mid", "jockey_set_female_low", "jockey_set_female_mid"})
        if (std::string(set) != keep) Destroy_Child(c, set);
    // The kept name must match the one zrModelSet::Create puts together from sex and detail, and
    // the node must be active to be found there.
    Set_Active(c, keep, true);
    return bLow;
}

plat::Handle<plat::Node> zrMapManager::_Find_Object(const plat::Handle<plat::Node>& Parent,
                                                    const std::string& stModelName) {
    if (!Parent) return {};
    // The search runs over animators rather than nodes, so an object without an animator is not
    // found even if its name matches.
    for (auto* a : Parent->getComponentsInChildren<plat::Animator>(true))
        if (a->node() && a->node()->name() == stModelName) return plat::Handle<plat::Node>(a->node());
    return {};
}

template <class T>
T* zrMapManager::_Make(T*& field) {
    // The field only borrows the form that Add_Form stores; it becomes null when no form was made.
    // The cast holds because the object was created as a T just before.
    field = static_cast<T*>(Add_Form(zrIFormBase::Make<T>()));
    return field;
}

void zrMapManager::Create_Interface() {
    _bStart = false;
    _FormList.clear();
    _Owned.clear();
    auto* om = zrReach::OM();
    // The frame rate form exists only if the profile asks for it, and it comes first in the list.
    // Its source looks the counter up on each call, so a counter that is missing gives nullopt
    // instead of a stale text.
    if (om && om->Get_Profile() && om->Get_Profile()->Get_FPS() && _Make(_FormFPS))
        _FormFPS->CounterSource = []() -> std::optional<zrFormFPS::Counter> {
            if (auto* c = zrRaceSite::Get_Counter()) return zrFormFPS::Counter{c->text(), {}};
            return std::nullopt;
        };
    auto* r = zrReach::Race();
    // The role's own forms go into the list before the shared ones and the tutorial form last, so
    // in the calls that stop at the first taker the role's forms are asked earlier.
    if (r && r->Get_Viewer()) {
#define ZR_RACE_FORM_MAKE(n) _Make(_##n);
        ZR_RACE_FORMS_VIEWER(ZR_RACE_FORM_MAKE)
    } else {
        ZR_RACE_FORMS_PLAYER(ZR_RACE_FORM_MAKE)
    }
    ZR_RACE_FORMS_BOTH(ZR_RACE_FORM_MAKE)
#undef ZR_RACE_FORM_MAKE
    if (auto* tu = zrReach::Face<zrRaceTutorial>()) Add_Form(tu->Make_RaceForm());
    // On_Visible waits until all forms are in the list, so a form can already find any other
    // through Get_Form.
    for (auto* f : _FormList) f->On_Visible();
    if (auto* msg = om ? om->Get_MessageManager() : nullptr)
        if (auto* w = msg->Get_FormWait()) w->ReLoad();
}

void zrMapManager::Display(int32_t iFID, bool bForward) {
    if (auto* f = Get_Form(iFID)) f->Play(bForward, false, true);
}

void zrMapManager::Display_Form() {
    auto* r = zrReach::Race();
    if (_FormRaceTop) Display(Common::ZR_FORM_RACE_TOP, true);
    // In a server race only the wait form opens here and the ready action is not raised.
    // Otherwise, outside the tutorial, this method raises it itself, after the start form has been
    // opened.
    if (r && r->Is_ServerRace()) {
        Display(Common::ZR_FORM_RACE_WAIT, true);
    } else {
        auto* tu = zrReach::Face<zrRaceTutorial>();
        if (tu && tu->Get_Tutorial()) {
            Display(Common::ZR_FORM_RACE_TUTORIAL, true);
        } else {
            Display(Common::ZR_FORM_RACE_START, true);
            On_Action(Common::ZRA_RF_RACE_READY, nullptr);
        }
    }
    if (_FormRaceEffect) Display(Common::ZR_FORM_RACE_EFFECT, true);
}

void zrMapManager::Start() {
    if (_bStart) return;
    // The flag is set before the list is checked, so a call made before Create_Model uses up the
    // one start.
    _bStart = true;
    if (!_MSetList) {
        zrObjectManager::Error_Log("_MSetList == null");
        return;
    }
    auto* e = plat::Engine::current();
    auto* cb = zrReach::CB();
    const int32_t n = MaxHorse();
    for (int32_t k = 0; k < n && size_t(k) < _MSetList->size(); ++k) {
        zrModelSet* m = (*_MSetList)[size_t(k)].get();
        if (!m) continue;
        // A draw below 30 starts the runner within this call, while 57 for example goes to the
        // callback manager as a delay. Without an engine the draw is 0 and all runners start
        // together.
        const int t = e ? e->random().range(0, 90) : 0;
        if (t < 30 || !cb) {
            m->Start();
            continue;
        }
        // The set may be gone when the call comes: look it up again by slot.
        cb->Add_CallBack(t, [k] {
            auto* r = zrReach::Race();
            auto* mm = r ? r->Get_MapManager() : nullptr;
            if (auto* s = mm ? mm->Get_ModelSet(k) : nullptr) s->Start();
        });
    }
}

zrModelSet* zrMapManager::Get_ModelSet(int32_t index) const {
    // Slot -1, which stands for no own runner, and a list already dropped by Race_Exit both end
    // here as null.
    if (!_MSetList || index < 0 || size_t(index) >= _MSetList->size()) return nullptr;
    return (*_MSetList)[size_t(index)].get();
}

void zrMapManager::Hide_PosNumber() {
    auto* r = zrReach::Race();
    if (!r || r->Get_RaceLoc() == -1) return;
    if (auto* m = Get_ModelSet(r->Get_RaceLoc()))
        if (auto marker = _Find_Object(m->Get_Owner(), "pos_number")) marker->setActive(false);
}

void zrMapManager::Update() {
    for (auto* f : _FormList) f->Update();
}

void zrMapManager::Fixed_Update() {
    // The forms' fixed step depends on the models too: without a model list neither they nor the
    // level of detail are updated. Update has no such condition.
    if (!_MSetList || zrFormSteps::Mode() != 3) return;
    const int32_t n = MaxHorse();
    for (int32_t k = 0; k < n && size_t(k) < _MSetList->size(); ++k)
        if (auto* m = (*_MSetList)[size_t(k)].get()) m->Fixed_Update();
    for (auto* f : _FormList) f->Fixed_Update();
    if (_RaceSite) _RaceSite->Cal_LodLevel(_FormFPS);
}

void zrMapManager::On_MouseUp(float fx, float fy) {
    if (zrFormSteps::Mode() != 3) return;
    // A release goes to every form, unlike a press, which ends at the first form that takes it.
    for (auto* f : _FormList) f->On_MouseUp(fx, fy);
}

bool zrMapManager::On_MouseDown(float fx, float fy) {
    if (zrFormSteps::Mode() != 3) return false;
    for (auto* f : _FormList)
        if (f->On_MouseDown(fx, fy)) return true;
    return false;
}

bool zrMapManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    // A form that returns true ends the search, so later forms do not see the message. On_Action
    // has no such answer and reaches them all.
    for (auto* f : _FormList)
        if (f->On_RecvMsg(usType, dwDa1, usData, StrJson)) return true;
    return false;
}

bool zrMapManager::On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) {
    for (auto* f : _FormList)
        if (f->On_ButtonClick(Button, iID, bSound)) return true;
    return false;
}

bool zrMapManager::On_Escape() {
    for (auto* f : _FormList)
        if (f->On_Escape()) return true;
    return false;
}

void zrMapManager::On_Action(int32_t iTypeID, const std::string* StrJson) {
    for (auto* f : _FormList) f->On_Action(iTypeID, 0, StrJson);
}

zrIFormBase* zrMapManager::Add_Form(std::unique_ptr<zrIFormBase> Form) {
    if (!Form) return nullptr;
    _FormList.push_back(Form.get());
    _Owned.push_back(std::move(Form));
    return _FormList.back();
}

zrIFormBase* zrMapManager::Get_Form(int32_t iFormID) const {
    for (auto* f : _FormList)
        if (f->Get_FormID() == iFormID) return f;
    return nullptr;
}

void zrMapManager::Race_Exit() {
    if (_RaceSite) _RaceSite->Send_Counter();
    auto* om = zrReach::OM();
    if (!om) return;
    if (_FormRaceTop) _FormRaceTop->Play(true, Common::ZR_FORM_LOADING, false, true);
    om->Set_Mode(99);
    if (auto* s = om->Get_SocketManager()) s->Send(Common::ZRC_RACE_LEAVE, 0, 0);
    if (_MSetList) {
        auto* e = plat::Engine::current();
        for (auto& m : *_MSetList)
            if (m && m->Get_Owner() && e) e->destroy(m->Get_Owner());
        // With the list gone, a start callback still pending from Start looks its slot up, gets
        // null and does nothing.
        _MSetList.reset();
    }
    Unload();
    auto* race = om->Get_RaceManager();
    // The result is handed over before the interface scene is loaded, while the race manager still
    // has its data.
    if (auto* sm = zrReach::Face<zrRaceMatch>(); sm && race && race->Get_RaceData())
        sm->Set_RaceResult(*race->Get_RaceData());
    if (auto* sl = om->Get_SceneLoader()) sl->Load_Interface(true);
}
