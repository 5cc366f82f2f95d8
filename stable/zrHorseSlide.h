// The sideways slide of the horse model on the stable's horse pages: one tween
// and its player at a time, each slide in a tween group of its own.
#pragma once

#include <functional>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiTween.h"

class zrHorseSlide {
public:
    static constexpr float SLIDE_X = 4;
    static constexpr float SLIDE_SEC = 0.3f;

    // Slides the node's x from fromX to toX; done runs once it has finished.
    void Start(plat::Node* h, float fromX, float toX, std::function<void()> done);
    // The two-step change of horse on a page: h slides out from restX (to the
    // left when bLeft), then refresh() draws the next horse and returns its
    // model, which slides in from the other side before done runs. blank(true)
    // covers the page from the start; blank(false) uncovers it when the change
    // stops (no model, or the slide dropped half-way) - done uncovers it itself.
    struct Steps {
        std::function<void(bool)> blank;
        std::function<plat::Node*()> refresh;
        std::function<void()> done;
    };
    void Change(plat::Node* h, float restX, bool bLeft, Steps steps);
    // Destroys the running slide, if any.
    void Drop();
    // After a rebind: the old scene's slide is gone with it.
    void Forget() {
        _Tween = nullptr;
        _Play = nullptr;
    }
    bool Running() const { return _Tween.get() != nullptr; }

private:
    static constexpr int SLIDE_GROUP = 100;
    plat::Handle<plat::UiTweenPosition> _Tween;
    plat::Handle<plat::UiPlayTween> _Play;
    int _iGroup = SLIDE_GROUP;
};
