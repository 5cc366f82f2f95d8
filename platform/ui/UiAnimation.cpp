/*
 * Times named clips and starts them on a target node; a clip here is a name and a length.
 * UiClipPlayer::Play sets the clip, direction and start time, Update feeds the frame time to
 * Advance, and Advance ends the clip and fires OnDone. UiPlayAnimation finds a player through its
 * target, starts a clip there and passes that clip's OnDone on as its own OnFinished.
 */
#include "platform/ui/UiAnimation.h"

#include <memory>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace plat {

// The pointer leads into Clips, so it holds just until that vector changes. With duplicate names
// the first wins.
const UiClipPlayer::Clip* UiClipPlayer::findClip(const std::string& name) const {
    for (auto& c : Clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool UiClipPlayer::Play(const std::string& clip, bool bForward, bool bEnableBefore, bool disableAfter) {
    const Clip* c = findClip(clip);
    if (!c) return false;
    if (bEnableBefore && node()) node()->setActive(true);
    playing_ = c->name;
    dir_ = bForward ? 1 : -1;
    time_ = bForward ? 0 : c->length;
    disableAfter_ = disableAfter;
    // A clip of no length ends at once, so OnDone fires before Play returns.
    if (c->length <= 0) Advance(0);
    return true;
}

void UiClipPlayer::Stop() {
    playing_.clear();
}

bool UiClipPlayer::isPlaying(const std::string& clip) const {
    if (playing_.empty()) return false;
    return clip.empty() || clip == playing_;
}

void UiClipPlayer::Update() {
    Engine* e = engine();
    Advance(e ? static_cast<float>(e->deltaTime()) : 0.f);
}

void UiClipPlayer::Advance(float dt) {
    if (playing_.empty()) return;
    // A clip since removed from Clips counts as length 0, so a forward run ends on this call.
    const Clip* c = findClip(playing_);
    float len = c ? c->length : 0;
    time_ += static_cast<float>(dir_) * dt;
    if ((dir_ > 0 && time_ < len) || (dir_ < 0 && time_ > 0)) return;
    // A step past the end is clamped: in reverse at 0.1 with dt 0.2, the time becomes -0.1 and
    // then 0.
    time_ = dir_ > 0 ? len : 0;
    std::string done = playing_;
    // Cleared before the listeners run, so that one of them can start another clip without it
    // being wiped here. The name is copied first because OnDone still needs it.
    playing_.clear();
    if (disableAfter_ && node()) node()->setActive(false);
    OnDone.Fire(done);
}

void UiClipPlayer::Props(PropIO& io) {
    UiComponent::Props(io);
    std::vector<std::string> items;
    for (auto& c : Clips) items.push_back(c.name + ":" + prop::fromFloat(c.length));
    io.List("clips", items, ',');
    if (!io.Loading()) return;
    std::vector<Clip> parsed;
    for (auto& it : items) {
        // The last colon splits the item, so a name may hold colons: "a:b:1.5" is clip "a:b" of
        // 1.5 seconds.
        size_t colon = it.rfind(':');
        Clip c;
        c.name = it.substr(0, colon);
        if (colon == std::string::npos || c.name.empty() || !prop::toFloat(it.substr(colon + 1), c.length) ||
            c.length < 0)
            return io.Reject("clips", "name:seconds,...");
        parsed.push_back(c);
    }
    // Replaced only once all items have parsed; a rejected list leaves the old clips.
    Clips = parsed;
}

UiClipPlayer* UiPlayAnimation::getPlayer() const {
    Node* t = Target ? Target.get() : uiResolve(node(), target);
    return t ? t->getComponent<UiClipPlayer>() : nullptr;
}

bool UiPlayAnimation::Play(bool bForward) {
    UiClipPlayer* p = getPlayer();
    if (!p || !p->findClip(clip)) return false;
    Node* t = p->node();
    if (!t->activeInHierarchy()) {
        if (!enableThenPlay) return false;
        t->setActive(true);
        // Checked again, since the node's own switch may not be enough to make it active in the
        // hierarchy.
        if (!t->activeInHierarchy()) return false;
    }
    // The two directions multiply: Reverse (-1) with bForward false gives 1, so the clip runs
    // forward.
    int sign = static_cast<int>(eDirection) * (bForward ? 1 : -1);
    bool fwd = sign >= 0;
    bool disable = (eDisableWhen == UiDisableWhen::AfterForward && fwd) ||
                   (eDisableWhen == UiDisableWhen::AfterReverse && !fwd);
    Handle<Component> self(this);
    std::string clipName = clip;
    // The listener needs its own id to remove itself, but Add returns that id only afterwards,
    // hence the shared cell. It must be filled before Play below, which can fire OnDone at once
    // for a clip of no length.
    auto id = std::make_shared<int>(0);
    Handle<Component> player(p);
    *id = p->OnDone.Add([self, player, clipName, id](const std::string& done) {
        if (done != clipName) return;
        if (auto* pl = dynamic_cast<UiClipPlayer*>(player.get())) pl->OnDone.Remove(*id);
        if (auto* me = dynamic_cast<UiPlayAnimation*>(self.get())) me->OnFinished.Fire(*me);
    });
    return p->Play(clip, fwd, false, disable);
}

void UiPlayAnimation::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Str("target", target);
    io.Str("clip", clip);
    io.Enum("trigger", eTrigger, {"click", "manual"});
    // The enum runs from -1 to 1 and the name list from 0, so the value is shifted by one each
    // way.
    int d = static_cast<int>(eDirection) + 1;
    io.EnumIndexPublic("direction", d, {"reverse", "toggle", "forward"});
    eDirection = static_cast<UiDirection>(d - 1);
    io.Enum("disableWhen", eDisableWhen, {"never", "afterForward", "afterReverse"});
    io.Bool("enableThenPlay", enableThenPlay);
}

}  // namespace plat
