// Tweens: a value of the node moved from `from` to `to` over a duration.
// The factor runs 0..1 (forward) or 1..0 (reverse) at 1/duration per second
// of frame time (scaled by the engine's time scale unless ignoreTimeScale), after the delay. Styles: once
// (stops at the end and runs the finish listeners), loop (starts over), ping-pong (turns round). The
// component's enabled flag is "playing"; tweens are made stopped.
#pragma once

#include "platform/ui/UiComponent.h"

namespace plat {

class UiTween : public UiComponent {
public:
    enum class Style { Once, Loop, PingPong };

    float duration = 1;
    float delay = 0;
    Style eStyle = Style::Once;
    int group = 0;
    // Moves by the clock's unscaled frame time, whatever the engine's time scale.
    bool ignoreTimeScale = false;

    float getFactor() const { return factor_; }
    // +1 forward, -1 reverse.
    int getDirection() const { return dir_; }

    // Plays from the current factor toward the end (forward) or the start.
    void Play(bool bForward);
    void playForward() { Play(true); }
    void playReverse() { Play(false); }
    // Turns the direction round and plays.
    void Toggle() { Play(dir_ < 0); }
    // Factor to the beginning of the current direction, applied at once.
    void resetToBeginning();
    // Applies the value at factor f (0..1) without changing the play state.
    void Sample(float f);
    // Sets the factor and applies it.
    void setFactor(float f);
    // Moves by dt seconds (what Update does with the frame time).
    void Advance(float dt);

    // Run after a once-style play reached its end; one-shot listeners run once.
    Listeners<UiTween&> OnFinished;

    // A tween enabled in its scene file plays forward from the start, delay included.
    void Start() override;
    void Update() override;

protected:
    UiTween();
    UiTween(const UiTween&) = default;
    void Props(PropIO& io) override;
    virtual void Apply(float f) = 0;

private:
    float factor_ = 0;
    int dir_ = 1;
    float delayLeft_ = 0;
};

// Linear blend that gives `a` at 0 and exactly `b` at 1.
inline float uiLerp(float a, float b, float f) {
    return f >= 1 ? b : (f <= 0 ? a : a + (b - a) * f);
}
inline Vec3 uiLerp(const Vec3& a, const Vec3& b, float f) {
    return {uiLerp(a.x, b.x, f), uiLerp(a.y, b.y, f), uiLerp(a.z, b.z, f)};
}

class UiTweenPosition : public Cloneable<UiTweenPosition, UiTween> {
public:
    std::string kind() const override { return "tweenPosition"; }
    Vec3 vFrom, vTo;

protected:
    void Props(PropIO& io) override;
    void Apply(float f) override;
};

// Euler angles in degrees, blended per axis.
class UiTweenRotation : public Cloneable<UiTweenRotation, UiTween> {
public:
    std::string kind() const override { return "tweenRotation"; }
    Vec3 vFrom, vTo;

protected:
    void Props(PropIO& io) override;
    void Apply(float f) override;
};

class UiTweenScale : public Cloneable<UiTweenScale, UiTween> {
public:
    std::string kind() const override { return "tweenScale"; }
    Vec3 vFrom{1, 1, 1}, vTo{1, 1, 1};

protected:
    void Props(PropIO& io) override;
    void Apply(float f) override;
};

// Drives the alpha of the node's panel, else of its widget.
class UiTweenAlpha : public Cloneable<UiTweenAlpha, UiTween> {
public:
    std::string kind() const override { return "tweenAlpha"; }
    float from = 1, fTo = 1;
    // The alpha it drives as it stands now (the last applied value when the
    // node has neither panel nor widget).
    float getValue() const;

protected:
    void Props(PropIO& io) override;
    void Apply(float f) override;

private:
    float value_ = 1;
};

// Drives the width of the node's widget (rounded to whole pixels).
class UiTweenWidth : public Cloneable<UiTweenWidth, UiTween> {
public:
    std::string kind() const override { return "tweenWidth"; }
    int from = 100, iTo = 100;

protected:
    void Props(PropIO& io) override;
    void Apply(float f) override;
};

// Makes (or reuses) a tween of kind T on `n`, starting from the node's
// current value, to `to` over `duration`, and plays it forward from 0.
template <class T, class V>
T* uiBegin(Node* n, float duration, const V& to);

}  // namespace plat
