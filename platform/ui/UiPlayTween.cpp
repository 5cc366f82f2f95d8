#include "platform/ui/UiPlayTween.h"

#include "platform/engine/Node.h"
#include "platform/ui/UiTween.h"

namespace plat {

Node* UiPlayTween::Get_Target() const {
    if (Target) return Target.get();
    return Ui_Resolve(node(), stTarget);
}

std::vector<UiTween*> UiPlayTween::Get_Tweens() const {
    std::vector<UiTween*> out;
    Node* t = Get_Target();
    if (!t || !t->activeInHierarchy()) return out;
    auto all = bIncludeChildren ? t->getComponentsInChildren<UiTween>(false) : t->getComponents<UiTween>();
    for (auto* tw : all)
        if (tw->iGroup == iGroup) out.push_back(tw);
    return out;
}

int UiPlayTween::Play(bool bForward) {
    Node* t = Get_Target();
    if (!t) return 0;
    if (!t->activeInHierarchy()) {
        if (!bEnableThenPlay) return 0;
        t->setActive(true);
        if (!t->activeInHierarchy()) return 0;  // a parent is inactive
    }
    int sign = static_cast<int>(eDirection) * (bForward ? 1 : -1);
    auto tweens = Get_Tweens();
    int gen = ++_iGen;
    _iRunning = 0;
    Handle<Component> self(this);
    for (auto* tw : tweens) {
        int dir = sign != 0 ? sign : -tw->Get_Direction();
        if (bResetOnPlay) {
            tw->Play(dir > 0);
            tw->Reset_ToBeginning();
        }
        ++_iRunning;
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
    if (gen != _iGen || _iRunning <= 0) return;
    if (--_iRunning > 0) return;
    if ((eDisableWhen == UiDisableWhen::AfterForward && dir > 0) ||
        (eDisableWhen == UiDisableWhen::AfterReverse && dir < 0)) {
        if (Node* t = Get_Target()) t->setActive(false);
    }
    OnFinished.Fire(*this);
}

void UiPlayTween::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Str("target", stTarget);
    io.Bool("children", bIncludeChildren);
    io.Int("group", iGroup);
    io.Enum("trigger", eTrigger, {"click", "manual"});
    int d = static_cast<int>(eDirection) + 1;
    io.EnumIndexPublic("direction", d, {"reverse", "toggle", "forward"});
    eDirection = static_cast<UiDirection>(d - 1);
    io.Bool("resetOnPlay", bResetOnPlay);
    io.Bool("enableThenPlay", bEnableThenPlay);
    io.Enum("disableWhen", eDisableWhen, {"never", "afterForward", "afterReverse"});
    io.Bool("report", bReport);
}

}  // namespace plat
