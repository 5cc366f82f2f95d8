#include "platform/ui/UiAnimation.h"

#include <memory>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace plat {

const UiClipPlayer::Clip* UiClipPlayer::Find_Clip(const std::string& name) const {
    for (auto& c : Clips)
        if (c.stName == name) return &c;
    return nullptr;
}

bool UiClipPlayer::Play(const std::string& clip, bool bForward, bool bEnableBefore, bool bDisableAfter) {
    const Clip* c = Find_Clip(clip);
    if (!c) return false;
    if (bEnableBefore && node()) node()->setActive(true);
    _stPlaying = c->stName;
    _iDir = bForward ? 1 : -1;
    _fTime = bForward ? 0 : c->fLength;
    _bDisableAfter = bDisableAfter;
    if (c->fLength <= 0) Advance(0);
    return true;
}

void UiClipPlayer::Stop() {
    _stPlaying.clear();
}

bool UiClipPlayer::Is_Playing(const std::string& clip) const {
    if (_stPlaying.empty()) return false;
    return clip.empty() || clip == _stPlaying;
}

void UiClipPlayer::Update() {
    Engine* e = engine();
    Advance(e ? static_cast<float>(e->deltaTime()) : 0.f);
}

void UiClipPlayer::Advance(float dt) {
    if (_stPlaying.empty()) return;
    const Clip* c = Find_Clip(_stPlaying);
    float len = c ? c->fLength : 0;
    _fTime += static_cast<float>(_iDir) * dt;
    if ((_iDir > 0 && _fTime < len) || (_iDir < 0 && _fTime > 0)) return;
    _fTime = _iDir > 0 ? len : 0;
    std::string done = _stPlaying;
    _stPlaying.clear();
    if (_bDisableAfter && node()) node()->setActive(false);
    OnDone.Fire(done);
}

void UiClipPlayer::Props(PropIO& io) {
    UiComponent::Props(io);
    std::vector<std::string> items;
    for (auto& c : Clips) items.push_back(c.stName + ":" + prop::fromFloat(c.fLength));
    io.List("clips", items, ',');
    if (!io.Loading()) return;
    std::vector<Clip> parsed;
    for (auto& it : items) {
        size_t colon = it.rfind(':');
        Clip c;
        c.stName = it.substr(0, colon);
        if (colon == std::string::npos || c.stName.empty() ||
            !prop::toFloat(it.substr(colon + 1), c.fLength) || c.fLength < 0)
            return io.Reject("clips", "name:seconds,...");
        parsed.push_back(c);
    }
    Clips = parsed;
}

UiClipPlayer* UiPlayAnimation::Get_Player() const {
    Node* t = Target ? Target.get() : Ui_Resolve(node(), stTarget);
    return t ? t->getComponent<UiClipPlayer>() : nullptr;
}

bool UiPlayAnimation::Play(bool bForward) {
    UiClipPlayer* p = Get_Player();
    if (!p || !p->Find_Clip(stClip)) return false;
    Node* t = p->node();
    if (!t->activeInHierarchy()) {
        if (!bEnableThenPlay) return false;
        t->setActive(true);
        if (!t->activeInHierarchy()) return false;
    }
    int sign = static_cast<int>(eDirection) * (bForward ? 1 : -1);
    bool fwd = sign >= 0;
    bool disable = (eDisableWhen == UiDisableWhen::AfterForward && fwd) ||
                   (eDisableWhen == UiDisableWhen::AfterReverse && !fwd);
    Handle<Component> self(this);
    std::string clip = stClip;
    auto id = std::make_shared<int>(0);
    Handle<Component> player(p);
    *id = p->OnDone.Add([self, player, clip, id](const std::string& done) {
        if (done != clip) return;
        if (auto* pl = dynamic_cast<UiClipPlayer*>(player.get())) pl->OnDone.Remove(*id);
        if (auto* me = dynamic_cast<UiPlayAnimation*>(self.get())) me->OnFinished.Fire(*me);
    });
    return p->Play(stClip, fwd, false, disable);
}

void UiPlayAnimation::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Str("target", stTarget);
    io.Str("clip", stClip);
    io.Enum("trigger", eTrigger, {"click", "manual"});
    int d = static_cast<int>(eDirection) + 1;
    io.EnumIndexPublic("direction", d, {"reverse", "toggle", "forward"});
    eDirection = static_cast<UiDirection>(d - 1);
    io.Enum("disableWhen", eDisableWhen, {"never", "afterForward", "afterReverse"});
    io.Bool("enableThenPlay", bEnableThenPlay);
}

}  // namespace plat
