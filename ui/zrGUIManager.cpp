/*
 * Holds the interface forms in one ordered list and hands events, messages and refresh codes down
 * it. _First walks the list and stops at the first form that answers true; _Each uses the same
 * walk but carries on to the end. The pointers in _FormList and _CloseList are borrowed from
 * _Owned, so taking a form out of either list does not destroy it. The lookup by id, the page and
 * pop-up tests, the menu badge and the loading of panels on demand rest on the same list. Mode and
 * time come from the object manager and both read 0 without one.
 */
#include "ui/zrGUIManager.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <typeinfo>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "ui/zrFormFPS.h"
#include "ui/zrFormMainTop.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

// typeid on a reference to a polymorphic class names the type actually thrown, so the log tells a
// derived exception from a plain std::exception.
std::string What(const std::exception& e) {
    return std::string(typeid(e).name()) + ": " + e.what();
}

// Pages that Get_MidForm never returns: menu, top bar and the mail forms.
bool Is_Overlay(int32_t id) {
    return id == Common::ZR_FORM_MENU || id == Common::ZR_FORM_MAIN_TOP || id == Common::ZR_FORM_MAIL_TAB ||
           id == Common::ZR_FORM_MAIL_GIFT || id == Common::ZR_FORM_MAIL_LETTER;
}

}  // namespace

zrGUIManager::zrGUIManager() = default;
zrGUIManager::~zrGUIManager() = default;

int32_t zrGUIManager::_Mode() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_Mode() : 0;
}

int64_t zrGUIManager::_Now() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_TickCount() : 0;
}

// Every walk indexes the list afresh at each step, so a form added meanwhile
// is reached too. A hook that throws is logged and the walk goes on.
template <class F>
bool zrGUIManager::_First(const char* what, F&& f) {
    // An iterator would dangle once a hook's push_back moved the storage. A hook that throws
    // counts as not having taken the event, so the next form is asked.
    for (size_t i = 0; i < _FormList.size(); ++i) {
        zrIFormBase* form = _FormList[i];
        try {
            if (f(form)) return true;
        } catch (const std::exception& e) {
            zrObjectManager::Error_Log(std::string(what) +
                                       " error FormID=" + std::to_string(form->Get_FormID()) + " " + What(e));
        } catch (...) {
            zrObjectManager::Error_Log(std::string(what) +
                                       " error FormID=" + std::to_string(form->Get_FormID()));
        }
    }
    return false;
}

template <class F>
void zrGUIManager::_Each(const char* what, F&& f) {
    _First(what, [&f](zrIFormBase* form) {
        f(form);
        return false;
    });
}

// ---------------------------------------------------------------- creation

zrIFormBase* zrGUIManager::Add_Form(std::unique_ptr<zrIFormBase> Form) {
    if (!Form) return nullptr;
    zrIFormBase* f = Form.get();
    // The raw pointer stays valid when _Owned grows, because the vector then moves only the
    // unique_ptr and not the form.
    _Owned.push_back(std::move(Form));
    _FormList.push_back(f);
    return f;
}

// ---------------------------------------------------------------- fan-outs

void zrGUIManager::ReLoad() {
    if (_Mode() != 2) return;
    _Each("ReLoad", [](zrIFormBase* f) { f->ReLoad(); });
}

void zrGUIManager::On_Invoke() {
    _Each("On_Invoke", [](zrIFormBase* f) { f->On_Invoke(); });
}

void zrGUIManager::Update() {
    _Each("Update", [](zrIFormBase* f) { f->Update(); });
}

void zrGUIManager::Fixed_Update() {
    _Each("Fixed_Update", [](zrIFormBase* f) { f->Fixed_Update(); });
}

void zrGUIManager::On_ReLogin() {
    _Each("On_ReLogin", [](zrIFormBase* f) { f->On_ReLogin(); });
}

void zrGUIManager::On_MouseUp(float fx, float fy) {
    if (_Mode() != 2) return;
    // The release goes to every form, even when one of them took the press; move and press stop at
    // the first taker.
    _Each("On_MouseUp", [&](zrIFormBase* f) { f->On_MouseUp(fx, fy); });
}

bool zrGUIManager::On_MouseMove(float fx, float fy) {
    if (_Mode() != 2) return false;
    return _First("On_MouseMove", [&](zrIFormBase* f) { return f->On_MouseMove(fx, fy); });
}

bool zrGUIManager::On_MouseDown(float fx, float fy) {
    if (_Mode() != 2) return false;
    return _First("On_MouseDown", [&](zrIFormBase* f) { return f->On_MouseDown(fx, fy); });
}

bool zrGUIManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    // Once a form answers true the later ones do not see the message, so list order decides who
    // gets it.
    return _First("On_RecvMsg",
                  [&](zrIFormBase* f) { return f->On_RecvMsg(usType, dwDa1, usData, StrJson); });
}

bool zrGUIManager::On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) {
    // bSound is one shared reference: a change made by a form that then answers false is still
    // there for the next form and for the caller.
    return _First("On_ButtonClick", [&](zrIFormBase* f) { return f->On_ButtonClick(Button, iID, bSound); });
}

bool zrGUIManager::On_Escape() {
    return _First("On_Escape", [](zrIFormBase* f) { return f->On_Escape(); });
}

bool zrGUIManager::On_ButtonHold(plat::UiButton* Button, int32_t iID) {
    return _First("On_ButtonHold", [&](zrIFormBase* f) { return f->On_ButtonHold(Button, iID); });
}

bool zrGUIManager::On_TweenPlay(int32_t iID, plat::UiPlayTween* PlayTween) {
    return _First("On_TweenPlay", [&](zrIFormBase* f) { return f->On_TweenPlay(iID, PlayTween); });
}

void zrGUIManager::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* StrJson) {
    _Each("On_Action", [&](zrIFormBase* f) { f->On_Action(iTypeID, dwDa1, StrJson); });
}

// On_Action does not make this test itself and would hand a race code to the forms, so the caller
// has to choose the way.
bool zrGUIManager::Is_RaceCode(int32_t iTypeID) {
    switch (iTypeID) {
        case Common::ZRA_RF_LAST_DIST:
        case Common::ZRA_RF_ARROW_NONE:
        case Common::ZRA_RF_ARROW_FORWARD:
        case Common::ZRA_RF_ARROW_DOWNWARD:
        case Common::ZRA_RF_RACE_READY:
        case Common::ZRA_RF_RACE_START:
        case Common::ZRA_RF_RACE_LAST_400:
        case Common::ZRA_RF_RACE_RESULT:
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- forms

zrIFormBase* zrGUIManager::Get_Form(int32_t iFormID) const {
    // Only listed forms are found: after Set_FPS(false) the frame counter gives null here, though
    // _Owned still holds it.
    for (auto* f : _FormList)
        if (f->Get_FormID() == iFormID) return f;
    return nullptr;
}

void zrGUIManager::Display(int32_t iFID, bool bForward) {
    if (auto* f = Get_Form(iFID)) f->Play(bForward, false, true);
}

void zrGUIManager::Display(const std::string& str) {
    // A miss of the label logs an error, which comes back here: ignore it.
    if (_bDisplaying || str.size() > 128) return;
    auto p = str.find("\r\n");
    // Kept even while there is no top bar, so Get_Display works without one. "abc\r\ndef" is kept
    // as "abc"; the length test above counts the whole text, not just this part.
    _stDisplay = p == std::string::npos ? str : str.substr(0, p);
    if (!_FormMainTop) return;
    _bDisplaying = true;
    try {
        // Whatever is thrown here is swallowed so that the flag is cleared below; left set, it
        // would block all later debug lines.
        _FormMainTop->Set_Field(304, _stDisplay);
    } catch (...) {
    }
    _bDisplaying = false;
}

zrIFormBase* zrGUIManager::Get_MidForm() const {
    for (auto* f : _FormList) {
        int32_t id = f->Get_FormID();
        // Id 19999 can still be a page, 20000 cannot. With several pages open, the one listed
        // first is returned.
        if (Is_Overlay(id) || id > 19999) continue;
        if (f->Get_Active()) return f;
    }
    return nullptr;
}

// No object manager, or a mode other than 2, forbids the pop-up. A missing scene loader, message
// manager or form does not: each of those can only say no while it is there and busy.
bool zrGUIManager::Check_PopForm() const {
    auto* om = zrObjectManager::Get_Current();
    if (!om || om->Get_Mode() != 2) return false;
    if (auto* sl = om->Get_SceneLoader(); sl && sl->Is_Loading()) return false;
    if (auto* mm = om->Get_MessageManager(); mm && mm->Is_Message()) return false;
    if (auto* f = Get_Form(Common::ZR_FORM_TRAIN_EXEC); f && f->Get_Active()) return false;
    if (auto* f = Get_Form(Common::ZR_FORM_VERIFY_CODE); f && f->Get_Active()) return false;
    return true;
}

// ---------------------------------------------------------------- lock

void zrGUIManager::Set_SkipTick(int64_t iTick) {
    // Replaces the end time, even by an earlier one. At tick 5000 a call with 300 locks until
    // 5300, and Get_SkipLeftMs at tick 5100 then gives 200.
    _iSkipTick = _Now() + iTick;
}

int64_t zrGUIManager::Get_SkipLeftMs() const {
    const int64_t left = _iSkipTick - _Now();
    return left > 0 ? left : 0;
}

// Tests and takes the lock in one step. With the lock ending at 5300, a call at tick 5300 with
// iTick 500 succeeds and the next can succeed from 5800. A refused call leaves the end time alone,
// so repeated tries do not lengthen the lock.
bool zrGUIManager::Check_SkipTick(int64_t iTick) {
    int64_t now = _Now();
    if (now < _iSkipTick) return false;
    _iSkipTick = now + iTick;
    return true;
}

// ---------------------------------------------------------------- navigation

void zrGUIManager::Add_CloseList(int32_t iFormID) {
    // A form is listed once however often it is added, and an id that no listed form has is
    // ignored.
    for (auto* f : _CloseList)
        if (f->Get_FormID() == iFormID) return;
    if (auto* f = Get_Form(iFormID)) _CloseList.push_back(f);
}

void zrGUIManager::Clear_CloseList() {
    // The list is taken away before anything is played, because Play runs the forms' hooks: a hook
    // that calls Add_CloseList then fills the fresh list for the next round and does not disturb
    // this loop.
    auto list = std::move(_CloseList);
    _CloseList.clear();
    for (auto* f : list)
        if (f->Get_Active()) f->Play(false, false, true);
}

// ---------------------------------------------------------------- badge, frame counter

void zrGUIManager::Ref_ConfCount() {
    int32_t count = 0;
    for (auto* f : _FormList) count += f->Ref_ConfCont();
    zrIFormBase* menu = Get_Form(Common::ZR_FORM_MENU);
    if (!menu) return;
    // At 0 only the sprite is switched off; label 201 keeps its last number until a count above or
    // below 0 is written.
    if (count == 0) {
        menu->Set_Active("sprite", 201, false);
    } else {
        menu->Set_Active("sprite", 201, true);
        menu->Set_Field(201, count);
    }
}

void zrGUIManager::Set_FPS(bool bFPS) {
    auto it = std::find_if(_FormList.begin(), _FormList.end(),
                           [](zrIFormBase* f) { return f->Get_FormID() == Common::ZR_FORM_FPS; });
    if (bFPS) {
        if (it != _FormList.end()) return;
        _Make(_FormFPS);
        _FormList.push_back(_FormFPS);
    } else if (it != _FormList.end()) {
        // This only takes the form off the list; the object lives on in _Owned, so a call still
        // running inside it can finish.
        _FormList.erase(it);
    }
}

void zrGUIManager::Unload_Form() {
    // Only the panels go. The form objects stay listed, and since Delete empties the panel handle,
    // Load_Templates can bind them again.
    if (auto* f = Get_Form(Common::ZR_FORM_EVENT_TYPE_1)) f->Delete();
    if (auto* f = Get_Form(Common::ZR_FORM_BANNER)) f->Delete();
}

void zrGUIManager::Load_Templates(const std::vector<int32_t>& ids, bool bPlace, float y) {
    auto* e = plat::Engine::current();
    if (!e) return;
    plat::Node* cam = e->find<plat::Node>("GUICamera");
    if (!cam) return;
    for (int32_t id : ids) {
        zrIFormBase* f = Get_Form(id);
        // Skipping bound forms makes repeated calls harmless: no second instance of a panel is
        // made.
        if (!f || f->Get_FormPanel()) continue;
        char name[16];
        // Id 1500 gives "IT_01500". The longest int32_t with its sign needs 15 bytes including the
        // end mark, so 16 are enough.
        std::snprintf(name, sizeof name, "IT_%05d", id);
        plat::Node* tpl = e->resources().loadTemplate(std::string("Interface/") + name);
        if (!tpl) {
            zrObjectManager::Error_Log(std::string("Missing interface template ") + name);
            continue;
        }
        plat::Node* n = e->instantiate(*tpl, cam);
        n->setName(name);
        if (bPlace) n->setLocalPosition({0, y, 0});
        n->setLocalScale({1, 1, 1});
        // ReLoad searches the engine for the panel by name, so the instance has to exist before
        // this call.
        f->ReLoad();
    }
}
