#include "platform/ui/UiTween.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"

namespace plat {

UiTween::UiTween() {
    setEnabled(false);
}

void UiTween::Play(bool bForward) {
    _iDir = bForward ? 1 : -1;
    if (!enabled()) _fDelayLeft = fDelay;
    setEnabled(true);
}

void UiTween::Reset_ToBeginning() {
    _fDelayLeft = fDelay;
    Set_Factor(_iDir > 0 ? 0.f : 1.f);
}

void UiTween::Sample(float f) {
    Apply(f < 0 ? 0 : (f > 1 ? 1 : f));
}

void UiTween::Set_Factor(float f) {
    _fFactor = f < 0 ? 0 : (f > 1 ? 1 : f);
    Sample(_fFactor);
}

void UiTween::Start() {
    if (enabled() && _fFactor == 0 && _iDir > 0) _fDelayLeft = fDelay;
}

void UiTween::Update() {
    Engine* e = engine();
    Advance(e ? static_cast<float>(e->deltaTime()) : 0.f);
}

void UiTween::Advance(float dt) {
    if (!enabled() || dt < 0) return;
    if (_fDelayLeft > 0) {
        _fDelayLeft -= dt;
        if (_fDelayLeft > 0) return;
        dt = -_fDelayLeft;
        _fDelayLeft = 0;
    }
    float step = fDuration > 0 ? dt / fDuration : 1e9f;
    float f = _fFactor + static_cast<float>(_iDir) * step;
    switch (eStyle) {
        case Style::Once:
            if (f >= 1 || f <= 0) {
                _fFactor = f >= 1 ? 1.f : 0.f;
                Sample(_fFactor);
                setEnabled(false);
                OnFinished.Fire(*this);
                return;
            }
            break;
        case Style::Loop:
            if (fDuration <= 0)
                f = _iDir > 0 ? 1.f : 0.f;
            else if (f > 1 || f < 0)
                f -= std::floor(f);
            break;
        case Style::PingPong:
            if (fDuration <= 0) f = _iDir > 0 ? 1.f : 0.f;
            while (f > 1 || f < 0) {
                if (f > 1) f = 2 - f, _iDir = -1;
                if (f < 0) f = -f, _iDir = 1;
            }
            break;
    }
    _fFactor = f;
    Sample(_fFactor);
}

void UiTween::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Float("duration", fDuration);
    io.Float("delay", fDelay);
    io.Enum("style", eStyle, {"once", "loop", "pingpong"});
    io.Int("group", iGroup);
    float f = _fFactor;
    io.Float("factor", f);
    if (io.Loading()) _fFactor = f < 0 ? 0 : (f > 1 ? 1 : f);
    int dir = _iDir;
    io.Int("dir", dir);
    if (io.Loading()) _iDir = dir < 0 ? -1 : 1;
}

void UiTweenPosition::Props(PropIO& io) {
    UiTween::Props(io);
    io.V3("from", vFrom);
    io.V3("to", vTo);
}
void UiTweenPosition::Apply(float f) {
    if (node()) node()->setLocalPosition(Ui_Lerp(vFrom, vTo, f));
}

void UiTweenRotation::Props(PropIO& io) {
    UiTween::Props(io);
    io.V3("from", vFrom);
    io.V3("to", vTo);
}
void UiTweenRotation::Apply(float f) {
    if (node()) node()->setLocalEulerAngles(Ui_Lerp(vFrom, vTo, f));
}

void UiTweenScale::Props(PropIO& io) {
    UiTween::Props(io);
    io.V3("from", vFrom);
    io.V3("to", vTo);
}
void UiTweenScale::Apply(float f) {
    if (node()) node()->setLocalScale(Ui_Lerp(vFrom, vTo, f));
}

float UiTweenAlpha::Get_Value() const {
    if (node()) {
        if (auto* p = node()->getComponent<UiPanel>()) return p->fAlpha;
        if (auto* w = node()->getComponent<UiWidget>()) return w->fAlpha;
    }
    return _fValue;
}
void UiTweenAlpha::Props(PropIO& io) {
    UiTween::Props(io);
    io.Float("from", fFrom);
    io.Float("to", fTo);
}
void UiTweenAlpha::Apply(float f) {
    _fValue = Ui_Lerp(fFrom, fTo, f);
    if (!node()) return;
    if (auto* p = node()->getComponent<UiPanel>()) {
        p->fAlpha = _fValue;
    } else if (auto* w = node()->getComponent<UiWidget>()) {
        w->fAlpha = _fValue;
    }
}

void UiTweenWidth::Props(PropIO& io) {
    UiTween::Props(io);
    io.Int("from", iFrom);
    io.Int("to", iTo);
}
void UiTweenWidth::Apply(float f) {
    if (!node()) return;
    if (auto* w = node()->getComponent<UiWidget>())
        w->iWidth =
            static_cast<int>(std::lround(Ui_Lerp(static_cast<float>(iFrom), static_cast<float>(iTo), f)));
}

namespace {
Vec3 Current(Node* n, UiTweenPosition*) {
    return n->localPosition();
}
Vec3 Current(Node* n, UiTweenRotation*) {
    return n->localEulerAngles();
}
Vec3 Current(Node* n, UiTweenScale*) {
    return n->localScale();
}
float Current(Node* n, UiTweenAlpha*) {
    if (auto* p = n->getComponent<UiPanel>()) return p->fAlpha;
    if (auto* w = n->getComponent<UiWidget>()) return w->fAlpha;
    return 1;
}
int Current(Node* n, UiTweenWidth*) {
    auto* w = n->getComponent<UiWidget>();
    return w ? w->iWidth : 0;
}
template <class T>
void Set_Ends(T* t, decltype(Current(nullptr, (T*)nullptr)) from, decltype(from) to) {
    if constexpr (std::is_same_v<T, UiTweenAlpha>) {
        t->fFrom = from, t->fTo = to;
    } else if constexpr (std::is_same_v<T, UiTweenWidth>) {
        t->iFrom = from, t->iTo = to;
    } else {
        t->vFrom = from, t->vTo = to;
    }
}
}  // namespace

template <class T, class V>
T* Ui_Begin(Node* n, float duration, const V& to) {
    if (!n) return nullptr;
    T* t = n->getComponent<T>();
    if (!t) t = n->addComponent<T>();
    Set_Ends(t, Current(n, t), to);
    t->fDuration = duration;
    t->eStyle = UiTween::Style::Once;
    t->setEnabled(false);
    t->Play(true);
    t->Set_Factor(0);
    return t;
}

template UiTweenPosition* Ui_Begin<UiTweenPosition, Vec3>(Node*, float, const Vec3&);
template UiTweenRotation* Ui_Begin<UiTweenRotation, Vec3>(Node*, float, const Vec3&);
template UiTweenScale* Ui_Begin<UiTweenScale, Vec3>(Node*, float, const Vec3&);
template UiTweenAlpha* Ui_Begin<UiTweenAlpha, float>(Node*, float, const float&);
template UiTweenWidth* Ui_Begin<UiTweenWidth, int>(Node*, float, const int&);

}  // namespace plat
