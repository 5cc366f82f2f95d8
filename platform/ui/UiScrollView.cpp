/*
 * Moves a clipped view over its content and settles it on a child. Every move of the scroll view
 * except resetPosition goes through moveBy, which changes node position and clip offset by
 * opposite amounts. Drag and springStep feed it distances, and centerOn feeds it the gap between a
 * child and the clip centre. Drag ends by asking the centring component on the same node to pick
 * the nearest candidate, and that component's Update does the same once when its panel first
 * shows.
 */
#include "platform/ui/UiScrollView.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiPanel.h"

namespace plat {

UiPanel* UiScrollView::getPanel() const {
    return node() ? node()->getComponent<UiPanel>() : nullptr;
}

void UiScrollView::Start() {
    // Only the first call with a node records the start state; later calls must not overwrite it
    // with a scrolled position.
    if (startKept_ || !node()) return;
    startKept_ = true;
    startPos_ = node()->localPosition();
    if (auto* p = getPanel()) startClip_ = p->vClipOffset;
}

void UiScrollView::moveBy(const Vec3& d) {
    if (!node()) return;
    node()->setLocalPosition(node()->localPosition() + Vec3{d.x, d.y, 0});
    if (auto* p = getPanel()) p->vClipOffset = {p->vClipOffset.x - d.x, p->vClipOffset.y - d.y};
}

void UiScrollView::springTo(const Vec3& target, float strength) {
    springTarget_ = target;
    springStrength_ = strength;
    springing_ = node() != nullptr;
}

void UiScrollView::springStep(float dt) {
    if (!springing_ || !node()) return;
    if (dt <= 0) return;
    const Vec3 p = node()->localPosition();
    const Vec3 left{springTarget_.x - p.x, springTarget_.y - p.y, 0};
    // The exponential step below only approaches the target, so without this cut-off the move
    // would never properly end.
    if (std::fabs(left.x) < 0.5f && std::fabs(left.y) < 0.5f) {
        moveBy(left);
        springing_ = false;
        return;
    }
    // The share depends on time, not on frame count: two steps of dt/2 cover the same distance as
    // one of dt. With strength 8 and dt 0.1, k is about 0.55, so 100 pixels left become about 45.
    const float k = 1.0f - std::exp(-springStrength_ * dt);
    moveBy({left.x * k, left.y * k, 0});
}

void UiScrollView::Update() {
    Engine* e = engine();
    springStep(e ? static_cast<float>(e->deltaTime()) : 0.f);
}

void UiScrollView::Drag(float dx, float dy) {
    springing_ = false;
    if (eMovement == Movement::Horizontal) dy = 0;
    if (eMovement == Movement::Vertical) dx = 0;
    Handle<Component> self(this);  // listeners may destroy the view
    OnDragStarted.Fire();
    if (!self) return;
    moveBy({dx, dy, 0});
    OnMomentumMove.Fire();
    if (!self) return;
    OnDragFinished.Fire();
    if (!self || !node()) return;
    if (auto* c = node()->getComponent<UiCenterOnChild>()) c->Recenter();
}

void UiScrollView::resetPosition() {
    // A reset may come before the first Start, when startPos_ is still zero; this records the
    // current state first, so the reset then moves nothing.
    Start();
    if (!node()) return;
    node()->setLocalPosition(startPos_);
    if (auto* p = getPanel()) p->vClipOffset = startClip_;
}

void UiScrollView::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Enum("movement", eMovement, {"horizontal", "vertical", "unrestricted"});
}

std::vector<Node*> UiCenterOnChild::getCandidates() const {
    std::vector<Node*> out;
    Node* n = node();
    if (!n) return out;
    for (size_t i = 0; i < n->childCount(); ++i) {
        Node* c = n->child(i);
        if (!c->activeSelf()) continue;
        // A grid is replaced by its active children and is not a candidate itself; inactive nodes
        // are skipped at both levels.
        if (c->getComponent<UiGrid>()) {
            for (size_t k = 0; k < c->childCount(); ++k)
                if (c->child(k)->activeSelf()) out.push_back(c->child(k));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// Position of `child` in the space of `view` (scale taken as 1).
Vec3 localIn(const Node* view, const Node* child) {
    Vec3 p;
    for (const Node* n = child; n && n != view; n = n->parent()) p += n->localPosition();
    return p;
}

}  // namespace

void UiCenterOnChild::centerOn(Node* child) {
    Node* view = node();
    // The child must lie below the view, because localIn adds up positions while climbing parents
    // until it meets the view.
    if (!view || !child || !child->isChildOf(view) || child == view) return;
    Vec3 at = localIn(view, child);
    Vec2 clip;
    if (auto* p = view->getComponent<UiPanel>()) clip = p->vClipOffset;
    // After moving by d the clip offset equals the child's position. With the clip at 0 and the
    // child at x 300, d.x is -300: the node goes 300 left and the offset becomes 0 + 300.
    Vec3 d{clip.x - at.x, clip.y - at.y, 0};
    if (auto* sv = view->getComponent<UiScrollView>()) {
        sv->moveBy(d);
    } else {
        view->setLocalPosition(view->localPosition() + d);
        if (auto* p = view->getComponent<UiPanel>()) p->vClipOffset = {at.x, at.y};
    }
    // Stored before the event, so a listener that calls getCentered already sees the new child.
    _Centered = Handle<Node>(child);
    OnCenter.Fire(child);
}

void UiCenterOnChild::Update() {
    if (laidOut_) return;
    Node* view = node();
    UiPanel* panel = nullptr;
    // The nearest panel counts, starting at the view's own node; until it is shown, each frame
    // tries again.
    for (Node* n = view; n && !panel; n = n->parent()) panel = n->getComponent<UiPanel>();
    if (!panel || !panel->isShown()) return;
    laidOut_ = true;
    if (!_Centered) Recenter();
}

void UiCenterOnChild::Recenter() {
    Node* view = node();
    if (!view) return;
    Vec2 clip;
    if (auto* p = view->getComponent<UiPanel>()) clip = p->vClipOffset;
    Node* best = nullptr;
    float bestD = 0;
    for (Node* c : getCandidates()) {
        Vec3 at = localIn(view, c);
        float d = std::hypot(at.x - clip.x, at.y - clip.y);
        // The strict comparison keeps the earlier candidate when two are equally near.
        if (!best || d < bestD) best = c, bestD = d;
    }
    if (best) centerOn(best);
}

}  // namespace plat
