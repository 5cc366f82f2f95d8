// Drives the UI as a player would, for tests and scripted runs. Every action
// first checks that a player could do it and, when not, refuses and says why
// ("BU_00201 is disabled"). Names are node names (the first active one of
// that name wins, else the first of any state), or a path "IT_00200/BU_00201"
// whose first part is a node name; "NAME#N" (also as a path's first part) is
// the N-th active one of that name, from 1, in the order they were made (the
// rows of a list top down).
//
// Screen mapping: the UI root sits at the screen centre, one unit is one
// pixel, y up; pointer events go to the engine with y from the top.
//
// A blocking panel that shows covers every widget outside it whose nearest
// panel has a lower depth.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Engine;
class Node;

class UiDriver {
public:
    struct Result {
        bool ok = false;
        std::string why;  // empty when done
        explicit operator bool() const { return ok; }
    };

    explicit UiDriver(Engine& e);

    // Runs one frame. Default: the clock sleeps one frame (1/30 s; a
    // virtual clock just moves), then Engine::frame().
    std::function<void()> StepFrame;
    int frameMicros = 1000000 / 30;
    // When set and true, waits and holds end early (the caller's run is over).
    std::function<bool()> Stopped;

    // The script verbs Run takes, each with its words ("hold NAME MS").
    struct Verb {
        const char* name;
        const char* form;
        const char* what = "";  // what it does, when its form does not say
    };
    static const std::vector<Verb>& Verbs();

    // Press and release: the press reaches the sink, then the click; the
    // pointer down and up are injected for the next frame.
    Result Click(const std::string& name);
    // Click, waiting up to `ms` of frames until the target exists, a player
    // could click it and no form is still opening or closing; a click the game
    // drops (ClickDropped) is made again on a later frame within the same
    // bound. A refusal says the last reason.
    Result Click(const std::string& name, int ms);
    // When set, the ms until the game would take a click on the node of this
    // name (0: now); a waiting click waits for it before pressing.
    std::function<int(const std::string& name)> ClickShut;
    // The game's side calls this when it drops the click being made: its click
    // window opens again in `iOpensInMs`.
    void ClickDropped(int iOpensInMs) { _iDroppedMs = iOpensInMs < 0 ? 0 : iOpensInMs; }
    // The bound of a script's click without one.
    static constexpr int kClickWaitMs = 10000;
    // Press, `ms` of frames with the pointer held still, then release (which
    // clicks, as a release on the button always does).
    Result Hold(const std::string& name, int ms);
    // Replaces an input's text (kept within its limit) and submits it.
    Result Type(const std::string& name, const std::string& text, bool bSubmit = true);
    // Chooses item `index` of a pop-up list.
    Result Select(const std::string& popup, int index);
    // Drags a scroll view by (dx, dy) pixels.
    Result Drag(const std::string& scroll, float dx, float dy);
    // A pointer pressed at one screen point and released at another, one frame
    // each (press, move, release), as the game's pointer handlers see it:
    // pixels, x from the left, y from the bottom. Points off the screen are
    // refused. It first waits, up to kClickWaitMs, until no form is opening
    // or closing and the game's click window (ClickShut) is open.
    Result Swipe(float x0, float y0, float x1, float y1);
    // Sets the accelerometer reading (x, y; z 0) for the frames that follow.
    Result Tilt(float x, float y);

    // Runs frames for `ms` of game time (fewer once Stopped says so).
    void Wait(int ms);
    // One scripted action, one of Verbs() in the words of the methods above
    // ("screen" adds the screen dump to the transcript). Blank lines and
    // lines starting with "#" do nothing.
    Result Run(const std::string& line);
    // Every line of `script`; stops at the first refusal and returns it.
    Result runScript(const std::string& script);

    // Reads (nullopt when the node or the kind is missing).
    std::optional<std::string> Text(const std::string& name) const;  // label (raw) or input
    std::optional<int> IValue(const std::string& name) const;
    std::optional<float> Value(const std::string& name) const;  // slider, progress, toggle (0/1)
    std::optional<std::string> Sprite(const std::string& name) const;
    bool Active(const std::string& name) const;  // active in the hierarchy
    // Active, not a template, and every panel above it shown.
    bool Shown(const std::string& name) const;

    Node* Find(const std::string& name) const;
    // Why a player could not click `n` ("" when they could).
    std::string whyNotClickable(Node* n) const;
    // What shows: every shown form panel ("IT_" name) with its shown labels,
    // buttons, toggles, inputs and touchable rows, in hierarchy order, one per line.
    std::string Screen() const;

    // Every action and refusal, one line each.
    const std::vector<std::string>& Transcript() const { return _Transcript; }

private:
    Result _Fail(const std::string& what, const std::string& why);
    Result _Ok(const std::string& what);
    std::string _Missing(const std::string& name) const;
    void _Pointer(Node* n, bool bDown);
    void _PressRelease(Node& n);
    // A form panel ("IT_" name) whose opening or closing tween still plays ("" none).
    std::string _Moving() const;

    Engine& _Engine;
    std::vector<std::string> _Transcript;
    int _iDroppedMs = -1;  // set by ClickDropped during a click
};

}  // namespace plat
