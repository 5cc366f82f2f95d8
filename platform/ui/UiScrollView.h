// Scroll view and centre-on-child. The scroll view's node carries a panel
// whose clip region shows part of the content; moving by d shifts the node
// by d and the clip offset by -d, so the region stays where it is on
// screen. The centre-on-child settles the view on the child nearest to the
// clip centre and reports it: after a drag, and once when the view is first
// laid out (the first frame it shows) with nothing centred yet.
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/UiComponent.h"

namespace plat {

class UiPanel;

class UiScrollView : public Cloneable<UiScrollView, UiComponent> {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    std::string kind() const override { return "scrollview"; }

    Movement eMovement = Movement::Horizontal;

    // A drag by the player: moves along the allowed axes, reports momentum
    // and the end of the drag, then lets a centre-on-child settle.
    void Drag(float dx, float dy);
    // Moves content by d (no events).
    void moveBy(const Vec3& d);
    // Back to the position and clip offset the view had when it started.
    void resetPosition();
    // Recomputes the content bounds; headless there is nothing to redraw.
    void updatePosition() {}

    UiPanel* getPanel() const;

    // Smooth move of the view's node to target (its local position): each
    // frame moves by (target - position) * (1 - e^(-strength * dt)), dt the
    // frame's game time, through moveBy (the clip offset follows); within
    // half a pixel the rest is moved and the move ends. A frame without game
    // time moves nothing. A drag or a new springTo replaces it.
    void springTo(const Vec3& target, float strength);
    bool isSpringing() const { return springing_; }
    const Vec3& getSpringTarget() const { return springTarget_; }
    // One step of the move over dt seconds (Update calls it with the frame's).
    void springStep(float dt);
    void Update() override;

    Listeners<> OnDragStarted;
    Listeners<> OnMomentumMove;
    Listeners<> OnDragFinished;

    void Start() override;

protected:
    void Props(PropIO& io) override;

private:
    bool startKept_ = false;
    bool springing_ = false;
    float springStrength_ = 8;
    Vec3 springTarget_;
    Vec3 startPos_;
    Vec2 startClip_;
};

class UiCenterOnChild : public Cloneable<UiCenterOnChild, UiComponent> {
public:
    UiCenterOnChild() = default;
    // A copy centres nothing and is laid out anew.
    UiCenterOnChild(const UiCenterOnChild& o) : Cloneable(o) {}

    std::string kind() const override { return "center"; }

    // Centres the view on `child` and reports it.
    void centerOn(Node* child);
    // Centres on the active child nearest to the clip centre; none: nothing.
    void Recenter();
    Node* getCentered() const { return _Centered.get(); }
    // Candidates: the active children of this node, and of a child that
    // holds a grid.
    std::vector<Node*> getCandidates() const;

    Listeners<Node*> OnCenter;

    // Until the first frame the view shows: then, with nothing centred yet,
    // it centres on the nearest child and reports it. Only once: showing the
    // view again reports nothing.
    void Update() override;
    bool isLaidOut() const { return laidOut_; }

private:
    Handle<Node> _Centered;
    bool laidOut_ = false;
};

}  // namespace plat
