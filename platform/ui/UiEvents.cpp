/*
 * Delivers a press or click to the components of one node, running their listeners and then
 * telling the one global sink, if set. Handles guard both paths, because a listener may destroy
 * the component or the whole node.
 */
#include "platform/ui/UiEvents.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPlayTween.h"

namespace plat {

namespace {
UiEntrySink* g_Sink = nullptr;
}

void uiSetEntrySink(UiEntrySink* sink) {
    g_Sink = sink;
}
UiEntrySink* uiGetEntrySink() {
    return g_Sink;
}

void uiPress(Node& n) {
    Handle<Node> h(&n);
    for (auto* b : n.getComponents<UiButton>()) {
        if (!b->clickable || !b->enabled()) continue;
        Handle<Component> hb(b);
        b->OnPress.Fire(*b);
        if (hb && b->notify && g_Sink) g_Sink->onButtonPress(*b);
        if (!h) return;
    }
}

void uiClick(Node& n) {
    Handle<Node> h(&n);
    // Copy first: handlers may add or remove components.
    std::vector<Handle<Component>> comps;
    for (auto& c : n.components()) comps.emplace_back(c.get());
    for (auto& hc : comps) {
        if (!h) return;
        Component* c = hc.get();
        if (!c || !c->enabled()) continue;
        if (auto* t = dynamic_cast<UiToggle*>(c)) {
            // A toggle in a group above 0 can only be switched on by a click; one without a group
            // flips.
            t->setValue(t->group > 0 ? true : !t->getValue());
        } else if (auto* pt = dynamic_cast<UiPlayTween*>(c)) {
            if (pt->eTrigger != UiTrigger::OnClick) continue;
            pt->Play(true);
            if (hc && pt->report && g_Sink) g_Sink->onTweenPlay(*pt);
        } else if (auto* pa = dynamic_cast<UiPlayAnimation*>(c)) {
            if (pa->eTrigger == UiTrigger::OnClick) pa->Play(true);
        } else if (auto* b = dynamic_cast<UiButton*>(c)) {
            if (!b->clickable) continue;
            b->OnClick.Fire(*b);
            // The button's own listeners run first. The name is read from n, so the node must have
            // outlived them too.
            if (hc && h && b->notify && g_Sink) g_Sink->onButtonClick(*b, n.name());
        }
    }
}

}  // namespace plat
