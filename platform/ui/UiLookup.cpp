/*
 * Finds the widget a form asks for by trying scopes from the narrowest outward, and reports where
 * the answer came from. uiLookup chooses the scope, On turns the node it found into a result, and
 * Done records that result in the audit before handing it back. Each return of uiLookup goes
 * through Done, so misses are recorded as well as hits. The deep and loaded searches test the kind
 * while searching, whereas a node found by its path is accepted first and tested afterwards.
 */
#include "platform/ui/UiLookup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/LookupAudit.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"

namespace plat {

const char* uiScopeName(UiScope s) {
    switch (s) {
        case UiScope::None:
            return "none";
        case UiScope::NoPanel:
            return "no panel";
        case UiScope::Row:
            return "row";
        case UiScope::PanelPath:
            return "panel";
        case UiScope::PanelDeep:
            return "below panel";
        case UiScope::Loaded:
            return "loaded";
    }
    return "";
}

// Maps a kind to the component class that stands for it. A new UiKind needs a case here, or
// lookups of it find nodes but never a component. A null node gives nullptr.
Component* uiComponentOf(UiKind kind, const Node* n) {
    if (!n) return nullptr;
    switch (kind) {
        case UiKind::Label:
            return n->getComponent<UiLabel>();
        case UiKind::Button:
            return n->getComponent<UiButton>();
        case UiKind::Toggle:
            return n->getComponent<UiToggle>();
        case UiKind::Input:
            return n->getComponent<UiInput>();
        case UiKind::Grid:
            return n->getComponent<UiGrid>();
        case UiKind::Sprite:
            return n->getComponent<UiSprite>();
        case UiKind::Texture:
            return n->getComponent<UiTexture>();
        case UiKind::Widget:
            return n->getComponent<UiWidget>();
        case UiKind::ScrollView:
            return n->getComponent<UiScrollView>();
        case UiKind::Slider:
            return n->getComponent<UiSlider>();
        case UiKind::Transform:
            // A transform has no component of its own, so callers must test for this kind
            // separately, as uiHasKind and On do.
            return nullptr;
        case UiKind::Panel:
            return n->getComponent<UiPanel>();
        case UiKind::Animation:
            return n->getComponent<UiPlayAnimation>();
        case UiKind::ProgressBar:
            return n->getComponent<UiProgressBar>();
        case UiKind::BoxCollider:
            return n->getComponent<UiCollider>();
        case UiKind::PopupList:
            return n->getComponent<UiPopupList>();
        case UiKind::CenterOnChild:
            return n->getComponent<UiCenterOnChild>();
        case UiKind::PlayTween:
            return n->getComponent<UiPlayTween>();
    }
    return nullptr;
}

bool uiHasKind(UiKind kind, const Node* n) {
    return n && (kind == UiKind::Transform || uiComponentOf(kind, n) != nullptr);
}

namespace {

// Searches depth first, testing a child before its descendants and never testing `at` itself. A
// node with the right name but without the kind is passed over and its children are still
// searched, so a later node of the same name can win.
Node* deepFind(Node* at, UiKind kind, const std::string& name) {
    for (size_t i = 0; i < at->childCount(); ++i) {
        Node* c = at->child(i);
        if (c->name() == name && uiHasKind(kind, c)) return c;
        if (Node* d = deepFind(c, kind, name)) return d;
    }
    return nullptr;
}

// The scope text joins the scope's name with the node searched from: a hit below a panel named
// "Main" is recorded as "below panel Main". With no panel, `where` is null and only "no panel" is
// written.
UiFound Done(UiKind kind, const std::string& name, UiFound f, Node* where, const std::string& caller) {
    LookupRecord rec;
    rec.kind = uiKindName(kind);
    rec.name = name;
    rec.scope = uiScopeName(f.eScope);
    if (where) rec.scope += " " + where->name();
    rec.caller = caller;
    rec.hit = f.hit;
    LookupAudit::Instance().Record(std::move(rec));
    return f;
}

UiFound On(UiKind kind, Node* n, UiScope s) {
    UiFound f;
    f.pNode = n;
    f.pComp = uiComponentOf(kind, n);
    f.eScope = s;
    // A transform counts as a hit with a null component. For other kinds a node without the
    // component is a miss, though pNode still names it, so callers should test hit rather than
    // pNode.
    f.hit = n && (kind == UiKind::Transform || f.pComp);
    return f;
}

}  // namespace

UiFound uiLookup(UiKind kind, const std::string& name, Node* panel, Node* row, const std::string& caller) {
    if (!panel) {
        UiFound f;
        f.eScope = UiScope::NoPanel;
        return Done(kind, name, f, nullptr, caller);
    }
    // A row closes the search whether or not the name is found. Falling through to the panel could
    // return the widget of the same name in a different row.
    if (row) {
        Node* n = name.empty() ? nullptr : row->findChild(name);
        UiFound f = n ? On(kind, n, UiScope::Row) : UiFound{nullptr, nullptr, UiScope::Row, false};
        return Done(kind, name, f, row, caller);
    }
    // A node at this path ends the search even when it lacks the kind: asking for a label where a
    // plain node sits gives a miss with pNode set, and deepFind is not tried.
    if (Node* n = name.empty() ? nullptr : panel->findChild(name))
        return Done(kind, name, On(kind, n, UiScope::PanelPath), panel, caller);
    if (Node* n = deepFind(panel, kind, name))
        return Done(kind, name, On(kind, n, UiScope::PanelDeep), panel, caller);
    // The widest scope comes last, because it can return a node that belongs to an unrelated form.
    if (Engine* e = panel->engine()) {
        for (Object* o : e->named(name))
            if (auto* n = dynamic_cast<Node*>(o); n && uiHasKind(kind, n))
                return Done(kind, name, On(kind, n, UiScope::Loaded), panel, caller);
    }
    return Done(kind, name, UiFound{nullptr, nullptr, UiScope::None, false}, panel, caller);
}

std::vector<std::string> uiNamesOfKind(Engine& e, UiKind kind) {
    std::vector<std::string> out;
    // Names are not made unique, so nodes sharing a name each add an entry.
    for (Node* n : e.findAll<Node>())
        if (uiHasKind(kind, n)) out.push_back(n->name());
    return out;
}

}  // namespace plat
