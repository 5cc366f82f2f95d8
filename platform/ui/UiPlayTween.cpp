/*
 * Starts a group of tweens on a target and tracks them until the last one finishes. Play resolves
 * and, if allowed, activates the target, then hooks a one-time listener onto each tween before
 * starting it. Those listeners count down in _On_TweenDone, which may switch the target off and
 * then fires OnFinished. A generation number ties each listener to the play that added it.
 */
#include "platform/ui/UiPlayTween.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiTween.h"

namespace plat {

Node* UiPlayTween::getTarget() const {
    if (Target) return Target.get();
    return uiResolve(node(), target);
}

std::vector<UiTween*> UiPlayTween::getTweens() const {
    std::vector<UiTween*> out;
    Node* t = getTarget();
    if (!t || !t->activeInHierarchy()) return out;
    auto all = includeChildren ? t->getComponentsInChildren<UiTween>(false) : t->getComponents<UiTween>();
    for (auto* tw : all)
        if (tw->group == group) out.push_back(tw);
    return out;
}

int UiPlayTween::Play(bool bForward) {
    Node* t = getTarget();
    if (!t) return 0;
    if (!t->activeInHierarchy()) {
        if (!enableThenPlay) return 0;
        t->setActive(true);
        // setActive affects only the target's own flag, so an inactive parent still blocks the
        // play.
        if (!t->activeInHierarchy()) return 0;  // a parent is inactive
    }
    // The two directions multiply: Reverse (-1) played with bForward false gives 1, toward the
    // end. Toggle gives 0, and each tween then turns against its own current direction.
    int sign = static_cast<int>(eDirection) * (bForward ? 1 : -1);
    auto tweens = getTweens();
    // Listeners left from an earlier play carry the old number and are ignored. The early returns
    // above leave an earlier play's count untouched.
    int gen = ++gen_;
    running_ = 0;
    // The listeners hold a handle rather than this, because the trigger may be destroyed while its
    // tweens still run.
    Handle<Component> self(this);
    for (auto* tw : tweens) {
        int dir = sign != 0 ? sign : -tw->getDirection();
        if (resetOnPlay) {
            tw->Play(dir > 0);
            tw->resetToBeginning();
        }
        ++running_;
        tw->OnFinished.Add(
            [self, gen, dir](UiTween&) {
                if (auto* me = dynamic_cast<UiPlayTween*>(self.get())) me->_On_TweenDone(gen, dir);
            },
            true);
        tw->Play(dir > 0);
    }
    return static_cast<int>(tweens.size());
}

void UiPlayTween::_On_TweenDone(int gen, int dir) {
    if (gen != gen_ || running_ <= 0) return;
    if (--running_ > 0) return;
    // dir belongs to the tween that finished last, which matters for Toggle, where tweens may run
    // in different directions. The target is switched off before OnFinished fires, so listeners
    // see it inactive.
    if ((eDisableWhen == UiDisableWhen::AfterForward && dir > 0) ||
        (eDisableWhen == UiDisableWhen::AfterReverse && dir < 0)) {
        if (Node* t = getTarget()) t->setActive(false);
    }
    OnFinished.Fire(*this);
}

void UiPlayTween::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Str("target", target);
    io.Bool("children", includeChildren);
    io.Int("group", group);
    io.Enum("trigger", eTrigger, {"click", "manual"});
    // Shifts the enum's -1 to 1 onto the list positions 0 to 2, and back afterwards.
    int d = static_cast<int>(eDirection) + 1;
    io.EnumIndexPublic("direction", d, {"reverse", "toggle", "forward"});
    eDirection = static_cast<UiDirection>(d - 1);
    io.Bool("resetOnPlay", resetOnPlay);
    io.Bool("enableThenPlay", enableThenPlay);
    io.Enum("disableWhen", eDisableWhen, {"never", "afterForward", "afterReverse"});
    io.Bool("report", report);
}

}  // namespace plat
