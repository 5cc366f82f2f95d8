/*
 * Drives a node property from a factor between 0 and 1. Update passes frame time to Advance, which
 * uses up the delay, moves the factor by the style's rule and calls Sample; Sample clamps and
 * hands over to the subclass's Apply, which blends the ends and writes to the node. uiBegin sets
 * up a tween from the node's present value and starts it. The enabled flag decides whether Advance
 * does anything.
 */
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
    dir_ = bForward ? 1 : -1;
    // The delay is armed only when starting from a stop; turning a running tween round does not
    // make it wait again.
    if (!enabled()) delayLeft_ = delay;
    setEnabled(true);
}

void UiTween::resetToBeginning() {
    delayLeft_ = delay;
    setFactor(dir_ > 0 ? 0.f : 1.f);
}

void UiTween::Sample(float f) {
    // factor_ is left alone, so a playing tween continues from its own factor at the next step.
    Apply(f < 0 ? 0 : (f > 1 ? 1 : f));
}

void UiTween::setFactor(float f) {
    factor_ = f < 0 ? 0 : (f > 1 ? 1 : f);
    Sample(factor_);
}

void UiTween::Start() {
    // A tween enabled by its scene file never went through Play, so its delay is armed here. One
    // loaded part-way or in reverse continues without a delay.
    if (enabled() && factor_ == 0 && dir_ > 0) delayLeft_ = delay;
}

void UiTween::Update() {
    Engine* e = engine();
    Advance(e ? static_cast<float>(ignoreTimeScale ? e->unscaledDeltaTime() : e->deltaTime()) : 0.f);
}

void UiTween::Advance(float dt) {
    if (!enabled() || dt < 0) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time beyond the delay is spent on the move: with 0.3 left and dt 0.5, the tween advances
        // by 0.2.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // With no duration the step is large enough to pass either end at once.
    float step = duration > 0 ? dt / duration : 1e9f;
    float f = factor_ + static_cast<float>(dir_) * step;
    switch (eStyle) {
        case Style::Once:
            if (f >= 1 || f <= 0) {
                factor_ = f >= 1 ? 1.f : 0.f;
                Sample(factor_);
                // Stopped before the listeners run, so that a listener may call Play again; the
                // return then keeps this step from touching the restarted tween.
                setEnabled(false);
                OnFinished.Fire(*this);
                return;
            }
            break;
        case Style::Loop:
            if (duration <= 0)
                f = dir_ > 0 ? 1.f : 0.f;
            else if (f > 1 || f < 0)
                f -= std::floor(f);
            break;
        case Style::PingPong:
            // The huge step must not reach the loop below: near 1e9 a float cannot represent a
            // change of 2, so the reflections would never end.
            if (duration <= 0) f = dir_ > 0 ? 1.f : 0.f;
            // Reflects at each end until the factor is in range: 2.3 becomes -0.3, then 0.3, with
            // the direction forward again.
            while (f > 1 || f < 0) {
                if (f > 1) f = 2 - f, dir_ = -1;
                if (f < 0) f = -f, dir_ = 1;
            }
            break;
    }
    factor_ = f;
    Sample(factor_);
}

void UiTween::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Float("duration", duration);
    io.Float("delay", delay);
    io.Enum("style", eStyle, {"once", "loop", "pingpong"});
    io.Int("group", group);
    io.Bool("ignoreTimeScale", ignoreTimeScale);
    float f = factor_;
    io.Float("factor", f);
    // Loading only stores the clamped factor; nothing is applied to the node here.
    if (io.Loading()) factor_ = f < 0 ? 0 : (f > 1 ? 1 : f);
    int dir = dir_;
    io.Int("dir", dir);
    // Reduced to a sign, because Advance multiplies by it and any other size would change the
    // speed; 0 loads as forward.
    if (io.Loading()) dir_ = dir < 0 ? -1 : 1;
}

void UiTweenPosition::Props(PropIO& io) {
    UiTween::Props(io);
    io.V3("from", vFrom);
    io.V3("to", vTo);
}
void UiTweenPosition::Apply(float f) {
    if (node()) node()->setLocalPosition(uiLerp(vFrom, vTo, f));
}

void UiTweenRotation::Props(PropIO& io) {
    UiTween::Props(io);
    io.V3("from", vFrom);
    io.V3("to", vTo);
}
void UiTweenRotation::Apply(float f) {
    if (node()) node()->setLocalEulerAngles(uiLerp(vFrom, vTo, f));
}

void UiTweenScale::Props(PropIO& io) {
    UiTween::Props(io);
    io.V3("from", vFrom);
    io.V3("to", vTo);
}
void UiTweenScale::Apply(float f) {
    if (node()) node()->setLocalScale(uiLerp(vFrom, vTo, f));
}

float UiTweenAlpha::getValue() const {
    if (node()) {
        // The panel comes before the widget here, in Apply and in Current; the three must agree,
        // or a tween would start from one alpha and drive another.
        if (auto* p = node()->getComponent<UiPanel>()) return p->alpha;
        if (auto* w = node()->getComponent<UiWidget>()) return w->alpha;
    }
    return value_;
}
void UiTweenAlpha::Props(PropIO& io) {
    UiTween::Props(io);
    io.Float("from", from);
    io.Float("to", fTo);
}
void UiTweenAlpha::Apply(float f) {
    value_ = uiLerp(from, fTo, f);
    if (!node()) return;
    if (auto* p = node()->getComponent<UiPanel>()) {
        p->alpha = value_;
    } else if (auto* w = node()->getComponent<UiWidget>()) {
        w->alpha = value_;
    }
}

void UiTweenWidth::Props(PropIO& io) {
    UiTween::Props(io);
    io.Int("from", from);
    io.Int("to", iTo);
}
void UiTweenWidth::Apply(float f) {
    if (!node()) return;
    // Rounds to nearest instead of cutting off: halfway from 100 to 101 gives 101.
    if (auto* w = node()->getComponent<UiWidget>())
        w->width =
            static_cast<int>(std::lround(uiLerp(static_cast<float>(from), static_cast<float>(iTo), f)));
}

namespace {
// The unnamed pointer only selects the overload, whose return type also fixes the type of the ends
// in setEnds.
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
    if (auto* p = n->getComponent<UiPanel>()) return p->alpha;
    if (auto* w = n->getComponent<UiWidget>()) return w->alpha;
    return 1;
}
int Current(Node* n, UiTweenWidth*) {
    auto* w = n->getComponent<UiWidget>();
    return w ? w->width : 0;
}
template <class T>
void setEnds(T* t, decltype(Current(nullptr, (T*)nullptr)) from, decltype(from) to) {
    // The end members have different names per kind, so the branches that do not fit must be
    // discarded at compile time.
    if constexpr (std::is_same_v<T, UiTweenAlpha>) {
        t->from = from, t->fTo = to;
    } else if constexpr (std::is_same_v<T, UiTweenWidth>) {
        t->from = from, t->iTo = to;
    } else {
        t->vFrom = from, t->vTo = to;
    }
}
}  // namespace

template <class T, class V>
T* uiBegin(Node* n, float duration, const V& to) {
    if (!n) return nullptr;
    T* t = n->getComponent<T>();
    // A reused tween keeps its delay, its time scale setting and its finish listeners; only the
    // ends, duration, style and play state are set below.
    if (!t) t = n->addComponent<T>();
    // The current value must be read before setFactor(0) writes to the node.
    setEnds(t, Current(n, t), to);
    t->duration = duration;
    t->eStyle = UiTween::Style::Once;
    // Stopping first makes Play arm the delay again even when the reused tween was running.
    t->setEnabled(false);
    t->Play(true);
    t->setFactor(0);
    return t;
}

// The template body lives in this source file, so callers elsewhere can link only to the pairs
// listed here. V is deduced from the argument: an int passed for alpha would ask for a pair that
// does not exist.
template UiTweenPosition* uiBegin<UiTweenPosition, Vec3>(Node*, float, const Vec3&);
template UiTweenRotation* uiBegin<UiTweenRotation, Vec3>(Node*, float, const Vec3&);
template UiTweenScale* uiBegin<UiTweenScale, Vec3>(Node*, float, const Vec3&);
template UiTweenAlpha* uiBegin<UiTweenAlpha, float>(Node*, float, const float&);
template UiTweenWidth* uiBegin<UiTweenWidth, int>(Node*, float, const int&);

}  // namespace plat
