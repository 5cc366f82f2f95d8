/*
 * Moves a model along x with a position tween and a player added to its node, and chains two such
 * slides into a change of horse. Change starts the outward slide; its finish callback drops that
 * pair, redraws, and starts the inward slide on the node that refresh returns. The two handles
 * name the latest pair, so Drop and Running act on that pair alone.
 */
#include "stable/zrHorseSlide.h"

#include <memory>
#include <utility>

#include "platform/engine/Engine.h"

void zrHorseSlide::Start(plat::Node* h, float fromX, float toX, std::function<void()> done) {
    if (!h) return;
    auto* t = h->addComponent<plat::UiTweenPosition>();
    t->vFrom = {fromX, 0, 0};
    t->vTo = {toX, 0, 0};
    t->duration = SLIDE_SEC;
    // Each slide plays its own group: the finished one is destroyed only at the frame's end.
    _iGroup = _iGroup == SLIDE_GROUP ? SLIDE_GROUP + 1 : SLIDE_GROUP;
    t->group = _iGroup;
    auto* p = h->addComponent<plat::UiPlayTween>();
    p->group = _iGroup;
    p->Target = plat::Handle<plat::Node>(h);
    p->includeChildren = true;
    p->eTrigger = plat::UiTrigger::Manual;
    p->enableThenPlay = true;
    _Tween = plat::Handle<plat::UiTweenPosition>(t);
    _Play = plat::Handle<plat::UiPlayTween>(p);
    p->OnFinished.Add([done = std::move(done)](plat::UiPlayTween&) { done(); }, true);
    p->Play(true);
}

void zrHorseSlide::Drop() {
    auto* e = plat::Engine::current();
    if (!e) return;
    if (auto* p = _Play.get()) e->destroy(p);
    if (auto* t = _Tween.get()) e->destroy(t);
    Forget();
}

void zrHorseSlide::Change(plat::Node* h, float restX, bool bLeft, Steps steps) {
    if (!h) return;
    // Both finish callbacks share the steps through this pointer, which keeps them alive after
    // Change returns.
    auto st = std::make_shared<Steps>(std::move(steps));
    st->blank(true);
    Start(h, restX, bLeft ? -SLIDE_X : SLIDE_X, [this, st, restX, bLeft] {
        // An empty tween handle here means the slide was dropped, so no second slide starts.
        if (!Running()) {
            st->blank(false);
            return;
        }
        // Has to come before the next Start, which overwrites both handles without destroying what
        // they named.
        Drop();
        if (plat::Node* next = st->refresh())
            Start(next, bLeft ? SLIDE_X : -SLIDE_X, restX, [st] { st->done(); });
        else
            st->blank(false);
    });
}
