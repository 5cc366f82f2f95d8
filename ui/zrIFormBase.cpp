/*
 * Gives a form its panel and the tools to work on it. ReLoad binds the panel by a name made from
 * the form's id, and lookups, setters and tweens go through that handle, so lookups on an unbound
 * form quietly find nothing. Finders by number make a widget name and pass it to the finders by
 * name; _Lookup does the search and the logging for them. Playing runs the visible or invisible
 * hook first and then moves or switches the panel. A form can also play another one, found
 * according to the mode.
 */
#include "ui/zrIFormBase.h"

#include <cstdio>
#include <string>

#include "core/CommonConst.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLookup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiRows.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiTween.h"
#include "ui/zrBGManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrUiRace.h"
#include "ui/zrUiStart.h"

using plat::Node;
using plat::UiKind;

plat::UiPanel* zrIFormBase::Get_FormPanel() const {
    return _UIForm.get();
}

Node* zrIFormBase::Get_FormNode() const {
    auto* p = _UIForm.get();
    return p ? p->node() : nullptr;
}

void zrIFormBase::ReLoad() {
    // Dropped before the search, so when there is no engine or no such panel the form ends up
    // unbound and does not keep its old panel.
    _UIForm.reset();
    auto* e = plat::Engine::current();
    if (!e) return;
    const std::string name = plat::uiName(UiKind::Panel, _iFormID);
    auto* p = e->find<plat::UiPanel>(name);
    if (p && p->node()->isAsset()) {
        // A loaded template of the panel is no panel: take its instance.
        p = nullptr;
        for (plat::Object* o : e->named(name))
            if (auto* q = dynamic_cast<plat::UiPanel*>(o); q && !q->node()->isAsset()) {
                p = q;
                break;
            }
    }
    if (p) _UIForm = plat::Handle<plat::UiPanel>(p);
}

// The forward Play calls run this before they look at the panel, so it also happens for a form
// that has none.
void zrIFormBase::On_Visible() {
    auto* om = zrObjectManager::Get_Current();
    if (om && om->Get_BGManager()) om->Get_BGManager()->Display(4);
}

void zrIFormBase::Delete() {
    Node* n = Get_FormNode();
    if (!n) return;
    // Switched off first, so the panel is out of sight even if the engine carries out the destroy
    // later.
    n->setActive(false);
    if (auto* e = n->engine()) e->destroy(n);
    // With the handle empty, Get_FormPanel gives null and the form can be bound to a new panel.
    _UIForm.reset();
}

// A closed panel may still be an active node that a tween has slid aside, shrunk or faded, so all
// of these are tested. At x = 499 the form counts as open, at 500 or -500 as closed. The alpha
// test applies only where the panel's node has an alpha tween.
bool zrIFormBase::Get_Active() {
    Node* n = Get_FormNode();
    if (!n || !n->activeSelf()) return false;
    if (n->localScale().x == 0) return false;
    float x = n->localPosition().x;
    if (x <= -500 || x >= 500) return false;
    if (auto* a = n->getComponent<plat::UiTweenAlpha>(); a && a->getValue() == 0) return false;
    return true;
}

// Searches from the given node and stays silent on a miss, unlike _Lookup, which can log one.
Node* zrIFormBase::Find_Object(Node* p, const std::string& Name) {
    if (!p || Name.empty()) return nullptr;
    return p->findChild(Name);
}

Node* zrIFormBase::Duplicate(Node* obj, float x, float y) {
    return plat::uiDuplicate(obj, x, y);
}

void zrIFormBase::Destroy(Node* n) {
    if (!n) return;
    n->setActive(false);
    if (auto* e = n->engine()) e->destroy(n);
}

void zrIFormBase::Destroy(std::vector<zrObject>& rows) {
    // Rows without an object are skipped, but the list is emptied in any case, so no row is left
    // pointing to a destroyed node.
    for (auto& r : rows)
        if (Node* n = r.Get_Object())
            if (auto* e = n->engine()) e->destroy(n);
    rows.clear();
}

bool zrIFormBase::Escape_Close(bool bSound, const std::function<void()>& close) {
    // False lets the manager's walk offer the escape to the next form. That happens when this form
    // is closed, and also as long as the tutorial runs, which keeps its forms from being closed
    // this way.
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    if (bSound) zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    // A given close replaces the backward play altogether, so it has to close the form itself.
    if (close)
        close();
    else
        Play(false, false, true);
    return true;
}

// ---------------------------------------------------------------- lookups

Node* zrIFormBase::_Lookup(UiKind kind, const std::string& Name, Node* p, bool bLog,
                           const std::string& stFunc, plat::Component** comp) {
    // Cleared before any return, so a caller that ignores the returned node, as _Typed does, never
    // reads a stale component.
    if (comp) *comp = nullptr;
    Node* panel = Get_FormNode();
    if (!panel) return nullptr;  // silent: not bound
    plat::UiFound f = plat::uiLookup(kind, Name, panel, p, stFunc);
    if (!f.pNode) {
        if (!bLog) return nullptr;
        if (kind == UiKind::Sprite && !stFunc.empty())
            zrObjectManager::Error_Log(stFunc + " don't find in resources " + Name);
        else
            zrObjectManager::Error_Log("Don't find in resources " + Name);
        return nullptr;
    }
    // Found, but only among the loaded objects and not in a nearer scope. That is no failure, so
    // it is logged only in debug mode.
    if (f.eScope == plat::UiScope::Loaded && zrFormSteps::Debug_On()) {
        bool one = kind == UiKind::Label || kind == UiKind::Sprite;
        zrObjectManager::Error_Log(std::string(one ? "find in resources " : "find in resources  ") + Name);
    }
    // The component is handed out whatever f.hit says; only the returned node depends on it.
    // _Typed therefore can succeed where _Find_Transform, which uses the node, gets null.
    if (comp) *comp = f.pComp;
    return f.hit ? f.pNode : nullptr;
}

template <class T>
T* zrIFormBase::_Typed(UiKind kind, const std::string& Name, Node* p, bool bLog, const std::string& stFunc) {
    plat::Component* c = nullptr;
    _Lookup(kind, Name, p, bLog, stFunc, &c);
    // Casting null gives null, so a miss and a component of another class look the same to the
    // caller. Only the miss can have been logged by _Lookup.
    return dynamic_cast<T*>(c);
}

plat::UiLabel* zrIFormBase::_Find_Label(const std::string& Name, Node* p) {
    return _Typed<plat::UiLabel>(UiKind::Label, Name, p);
}
plat::UiButton* zrIFormBase::_Find_Button(const std::string& Name, Node* p) {
    return _Typed<plat::UiButton>(UiKind::Button, Name, p);
}
plat::UiToggle* zrIFormBase::_Find_Toggle(const std::string& Name, Node* p) {
    return _Typed<plat::UiToggle>(UiKind::Toggle, Name, p);
}
plat::UiInput* zrIFormBase::_Find_Edit(const std::string& Name) {
    return _Typed<plat::UiInput>(UiKind::Input, Name, nullptr);
}
plat::UiGrid* zrIFormBase::_Find_Grid(const std::string& Name) {
    return _Typed<plat::UiGrid>(UiKind::Grid, Name, nullptr);
}
plat::UiSlider* zrIFormBase::_Find_Slider(const std::string& Name, Node* p, bool bDis) {
    // bDis is passed on as bLog: with false a missing slider gives null without a log line.
    // Textures work the same way.
    return _Typed<plat::UiSlider>(UiKind::Slider, Name, p, bDis);
}
plat::UiTexture* zrIFormBase::_Find_Texture(const std::string& Name, Node* p, bool bDis) {
    return _Typed<plat::UiTexture>(UiKind::Texture, Name, p, bDis);
}
plat::UiSprite* zrIFormBase::_Find_Sprite(const std::string& Name, Node* p, const std::string& stFunc) {
    // stFunc names the caller in the log line of a missing sprite; when it is empty the general
    // line is used.
    return _Typed<plat::UiSprite>(UiKind::Sprite, Name, p, true, stFunc);
}
plat::UiWidget* zrIFormBase::_Find_Widget(const std::string& Name, Node* p) {
    return _Typed<plat::UiWidget>(UiKind::Widget, Name, p);
}
Node* zrIFormBase::_Find_Transform(const std::string& Name, Node* p) {
    // A transform has no component to cast, so the node itself is the result.
    return _Lookup(UiKind::Transform, Name, p, true, {}, nullptr);
}
plat::UiPanel* zrIFormBase::_Find_Panel(const std::string& Name, Node* p) {
    return _Typed<plat::UiPanel>(UiKind::Panel, Name, p);
}
plat::UiScrollView* zrIFormBase::_Find_ScrollView(const std::string& Name, Node* p) {
    return _Typed<plat::UiScrollView>(UiKind::ScrollView, Name, p);
}
plat::UiPlayAnimation* zrIFormBase::_Find_Animation(const std::string& Name, Node* p) {
    return _Typed<plat::UiPlayAnimation>(UiKind::Animation, Name, p);
}
plat::UiProgressBar* zrIFormBase::_Find_ProgressBar(const std::string& Name, Node* p) {
    return _Typed<plat::UiProgressBar>(UiKind::ProgressBar, Name, p);
}
plat::UiCollider* zrIFormBase::_Find_BoxCollider(const std::string& Name, Node* p) {
    return _Typed<plat::UiCollider>(UiKind::BoxCollider, Name, p);
}

// The finders by number differ from those above only in making the name with uiName, whose kind
// must match the finder's: the same number under another kind is another widget.
plat::UiLabel* zrIFormBase::Find_Label(int32_t iFID, Node* Parent) {
    return _Find_Label(plat::uiName(UiKind::Label, iFID), Parent);
}
plat::UiButton* zrIFormBase::Find_Button(int32_t iFID, Node* Parent) {
    return _Find_Button(plat::uiName(UiKind::Button, iFID), Parent);
}
plat::UiToggle* zrIFormBase::Find_Toggle(int32_t iFID, Node* Parent) {
    return _Find_Toggle(plat::uiName(UiKind::Toggle, iFID), Parent);
}
plat::UiInput* zrIFormBase::Find_Edit(int32_t iFID) {
    return _Find_Edit(plat::uiName(UiKind::Input, iFID));
}
plat::UiGrid* zrIFormBase::Find_Grid(int32_t iFID) {
    return _Find_Grid(plat::uiName(UiKind::Grid, iFID));
}
plat::UiSlider* zrIFormBase::Find_Slider(int32_t iFID, Node* Parent, bool bDis) {
    return _Find_Slider(plat::uiName(UiKind::Slider, iFID), Parent, bDis);
}
plat::UiTexture* zrIFormBase::Find_Texture(int32_t iFID, Node* Parent, bool bDis) {
    return _Find_Texture(plat::uiName(UiKind::Texture, iFID), Parent, bDis);
}
plat::UiSprite* zrIFormBase::Find_Sprite(int32_t iFID, Node* Parent, const std::string& stFunc) {
    return _Find_Sprite(plat::uiName(UiKind::Sprite, iFID), Parent, stFunc);
}
plat::UiWidget* zrIFormBase::Find_Widget(int32_t iFID, Node* Parent) {
    return _Find_Widget(plat::uiName(UiKind::Widget, iFID), Parent);
}
Node* zrIFormBase::Find_Transform(int32_t iFID, Node* Parent) {
    return _Find_Transform(plat::uiName(UiKind::Transform, iFID), Parent);
}
plat::UiPanel* zrIFormBase::Find_Panel(int32_t iFID, Node* Parent) {
    return _Find_Panel(plat::uiName(UiKind::Panel, iFID), Parent);
}
plat::UiScrollView* zrIFormBase::Find_ScrollView(int32_t iFID, Node* Parent) {
    return _Find_ScrollView(plat::uiName(UiKind::ScrollView, iFID), Parent);
}
plat::UiPlayAnimation* zrIFormBase::Find_Animation(int32_t iFID, Node* Parent) {
    return _Find_Animation(plat::uiName(UiKind::Animation, iFID), Parent);
}
plat::UiProgressBar* zrIFormBase::Find_ProgressBar(int32_t iFID, Node* Parent) {
    return _Find_ProgressBar(plat::uiName(UiKind::ProgressBar, iFID), Parent);
}

// ---------------------------------------------------------------- setters

plat::UiLabel* zrIFormBase::Set_Field(int32_t iFID, const std::string& str) {
    return Set_Field(iFID, str, nullptr);
}

plat::UiLabel* zrIFormBase::Set_Field(int32_t iFID, int32_t iValue) {
    return Set_Field(iFID, iValue, nullptr);
}

// Writes only the text. Unlike the int32_t form it leaves the label's iValue alone, so the type of
// the argument decides whether code reading iValue sees the new number.
plat::UiLabel* zrIFormBase::Set_Field(int32_t iFID, int64_t iValue) {
    auto* l = Find_Label(iFID);
    if (l) l->setText(std::to_string(iValue));
    return l;
}

plat::UiLabel* zrIFormBase::Set_Field(int32_t iFID, float fValue) {
    return Set_Field(iFID, fValue, nullptr);
}

plat::UiLabel* zrIFormBase::Set_Field(int32_t iFID, const std::string& str, Node* Parent) {
    auto* l = Find_Label(iFID, Parent);
    if (l) l->setText(str);
    return l;
}

plat::UiLabel* zrIFormBase::Set_Field(int32_t iFID, int32_t iValue, Node* Parent) {
    auto* l = Find_Label(iFID, Parent);
    if (!l) return nullptr;
    // The number is kept beside its text: for 12 the label holds iValue 12 and shows "12". The
    // text, float and int64_t forms do not touch iValue, which then keeps its former number.
    l->iValue = iValue;
    l->setText(std::to_string(iValue));
    return l;
}

plat::UiLabel* zrIFormBase::Set_Field(int32_t iFID, float fValue, Node* Parent) {
    auto* l = Find_Label(iFID, Parent);
    if (!l) return nullptr;
    char buf[32];
    // Seven significant digits, without trailing zeros: 0.5 shows as "0.5" and 1234567 in full,
    // but 12345678 becomes "1.234568E+07".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(fValue));
    l->setText(buf);
    return l;
}

void zrIFormBase::Set_Label(int32_t iFID, bool bEnable) {
    if (auto* l = Find_Label(iFID)) l->node()->setActive(bEnable);
}

void zrIFormBase::Set_Button(int32_t iFID, bool bEnable) {
    if (auto* b = Find_Button(iFID)) b->node()->setActive(bEnable);
}

void zrIFormBase::Set_Enable(const std::string& Type, int32_t iFID, bool bEnable, Node* Parent) {
    // Any other type is ignored without a log line. The button stays visible and only its clicks
    // are switched, whereas Set_Button switches the whole node.
    if (Type != "button") return;
    if (auto* b = Find_Button(iFID, Parent)) b->clickable = bEnable;
}

void zrIFormBase::Set_Sprite(int32_t iFID, const std::string& SpName, Node* Parent) {
    if (auto* s = Find_Sprite(iFID, Parent)) s->sprite = SpName;
}

void zrIFormBase::Set_Texture(int32_t iFID, plat::Object* Tex, Node* Parent) {
    // The true asks for a log line when the texture is missing; Set_Slider does the same.
    if (auto* t = Find_Texture(iFID, Parent, true)) t->setMainTexture(Tex);
}

void zrIFormBase::Set_Slider(int32_t iFID, float fValue, Node* Parent) {
    if (auto* s = Find_Slider(iFID, Parent, true)) s->setValue(fValue);
}

void zrIFormBase::Set_Active(const std::string& Type, int32_t iFID, bool bActive, Node* Parent) {
    // For "form", iFID is a form id looked up in the interface manager, not a widget of this
    // panel, and Parent plays no part. The node is switched directly: no hook runs and no tween
    // plays.
    if (Type == "form") {
        auto* om = zrObjectManager::Get_Current();
        auto* gui = om ? om->Get_GUIManager() : nullptr;
        zrIFormBase* f = gui ? gui->Get_Form(iFID) : nullptr;
        if (Node* n = f ? f->Get_FormNode() : nullptr) n->setActive(bActive);
        return;
    }
    auto on = [](plat::Component* c) -> Node* { return c ? c->node() : nullptr; };
    Node* n = nullptr;
    // Each type name picks the finder of its kind. "edit" and "grid" ignore Parent because their
    // finders take none, and an unknown name leaves n null, so nothing happens.
    if (Type == "edit")
        n = on(Find_Edit(iFID));
    else if (Type == "grid")
        n = on(Find_Grid(iFID));
    else if (Type == "label")
        n = on(Find_Label(iFID, Parent));
    else if (Type == "panel")
        n = on(Find_Panel(iFID, Parent));
    else if (Type == "button")
        n = on(Find_Button(iFID, Parent));
    else if (Type == "sprite")
        n = on(Find_Sprite(iFID, Parent));
    else if (Type == "widget")
        n = on(Find_Widget(iFID, Parent));
    else if (Type == "transform")
        n = Find_Transform(iFID, Parent);
    else if (Type == "toggle")
        n = on(Find_Toggle(iFID, Parent));
    else if (Type == "texture")
        n = on(Find_Texture(iFID, Parent, true));
    else if (Type == "slider")
        n = on(Find_Slider(iFID, Parent, true));
    else if (Type == "scroll")
        n = on(Find_ScrollView(iFID, Parent));
    // Skipped when the node already has the wanted state, so callers may repeat the call each
    // frame without switching it again.
    if (n && n->activeSelf() != bActive) n->setActive(bActive);
}

// ---------------------------------------------------------------- playing

void zrIFormBase::_Play_Panel(Node* host, Node* target, bool bForward, bool bChild, bool bReset) {
    if (!host || !target) return;
    // The trigger is a throwaway: it is put on host, aimed at target, played once and removed at
    // once, so repeated plays do not pile up components. It has to be fully set up before Play,
    // and t must not be used after destroyImmediate.
    auto* t = host->addComponent<plat::UiPlayTween>();
    t->Target = plat::Handle<Node>(target);
    t->includeChildren = bChild;
    t->resetOnPlay = bReset;
    t->eTrigger = plat::UiTrigger::Manual;
    t->enableThenPlay = true;
    t->Play(bForward);
    if (auto* e = host->engine()) e->destroyImmediate(t);
}

void zrIFormBase::Play_Object(Node* target, bool bForward, bool bChild, bool bReset) {
    // The form's own panel carries the trigger, so nothing plays while the form is unbound, even
    // if target exists.
    _Play_Panel(Get_FormNode(), target, bForward, bChild, bReset);
}

void zrIFormBase::Play(bool bForward, bool bChild, bool bTween) {
    // The hook comes before the panel test, so a form without a panel still gets it. Without
    // bTween the panel is just switched on or off.
    if (bForward)
        On_Visible();
    else
        On_Invisible();
    Node* n = Get_FormNode();
    if (!n) return;
    if (bTween)
        _Play_Panel(n, n, bForward, bChild);
    else
        n->setActive(bForward);
}

zrIFormBase* zrIFormBase::Find_FormByMode(int32_t iFormID) {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return nullptr;
    int32_t mode = om->Get_Mode();
    zrUiStart* start = zrReach::Face<zrUiStart>();
    // In modes 0 and 1 a start list that has forms is final: an id it lacks gives null and the
    // interface is not asked. An empty or missing start list falls through to the interface.
    if ((mode == 0 || mode == 1) && start && start->Get_FormCount() > 0) return start->Get_Form(iFormID);
    zrUiRace* race = zrReach::Face<zrUiRace>();
    // In mode 3 the race's forms come first, but here a miss goes on to the interface list. Other
    // modes ask the interface alone.
    if (zrIFormBase* f = mode == 3 && race ? race->Get_MapForm(iFormID) : nullptr) return f;
    zrGUIManager* gui = om->Get_GUIManager();
    return gui ? gui->Get_Form(iFormID) : nullptr;
}

// An int32_t as second argument picks a form by id, while a bool there selects the form's own
// Play, so the argument's type matters. The other form's hook runs even when its panel is missing,
// which is then logged.
void zrIFormBase::Play(bool bForward, int32_t iFormID, bool bChild, bool bTween) {
    zrIFormBase* f = Find_FormByMode(iFormID);
    if (!f) return;
    if (bForward)
        f->On_Visible();
    else
        f->On_Invisible();
    Node* target = f->Get_FormNode();
    if (!target) {
        zrObjectManager::Error_Log("Get_FormPanel FormID=" + std::to_string(iFormID) + ", " +
                                   (bForward ? "True" : "False") +
                                   ", mode=" + std::to_string(zrFormSteps::Mode()));
        return;
    }
    if (!bTween) {
        target->setActive(bForward);
        return;
    }
    Node* host = Get_FormNode();
    // This form's panel carries the trigger; when this form is unbound the target carries it
    // itself, so the play still happens.
    _Play_Panel(host ? host : target, target, bForward, bChild);
}

void zrIFormBase::Play(bool bForward, zrIFormBase* Form, bool bChild) {
    if (!Form) return;
    if (bForward)
        Form->On_Visible();
    else
        Form->On_Invisible();
    Node* target = Form->Get_FormNode();
    // Unlike the play by id, a missing panel is not logged here, and the panel is always played by
    // tween.
    if (!target) return;
    Node* host = Get_FormNode();
    _Play_Panel(host ? host : target, target, bForward, bChild);
}

void zrIFormBase::Play_Tween(const std::string& stName) {
    if (stName.empty()) return;
    Node* o = Find_Object(Get_FormNode(), stName);
    if (!o) return;
    // One name can start several triggers: those found on the object and below it are all played
    // forward. The count is logged first, so a name with no triggers shows up as numChild=0.
    auto triggers = o->getComponentsInChildren<plat::UiPlayTween>(false);
    zrObjectManager::Log("Play_Tween name=" + stName + " numChild=" + std::to_string(triggers.size()), true);
    for (auto* t : triggers) t->Play(true);
}
