// Play-tween trigger: plays the tweens of one group on a target node (and
// its descendants when includeChildren), on click or by code. Triggers made
// from a scene file report each click-play to the entry sink with the
// trigger (UiEvents.h); triggers made by code do not.
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/UiComponent.h"

namespace plat {

class UiTween;

enum class UiTrigger { OnClick, Manual };
enum class UiDirection { Reverse = -1, Toggle = 0, Forward = 1 };
enum class UiDisableWhen { Never, AfterForward, AfterReverse };

class UiPlayTween : public Cloneable<UiPlayTween, UiComponent> {
public:
    std::string kind() const override { return "playTween"; }

    std::string target;   // path from this node ("" is this node)
    Handle<Node> Target;  // set by code; wins over target
    bool includeChildren = false;
    int group = 0;
    UiTrigger eTrigger = UiTrigger::OnClick;
    UiDirection eDirection = UiDirection::Forward;
    bool resetOnPlay = false;
    bool enableThenPlay = false;  // activate an inactive target, then play
    UiDisableWhen eDisableWhen = UiDisableWhen::Never;
    bool report = false;  // set for triggers made from a scene file

    Node* getTarget() const;
    // The tweens a play would start (active ones of the group).
    std::vector<UiTween*> getTweens() const;
    // Plays toward the end (forward) or the start, per eDirection.
    // Returns the number of tweens started.
    int Play(bool bForward);
    // True while tweens of the last play still run.
    bool isPlaying() const { return running_ > 0; }

    // Runs once all tweens of a play have finished.
    Listeners<UiPlayTween&> OnFinished;

protected:
    void Props(PropIO& io) override;

private:
    void _On_TweenDone(int gen, int dir);
    int running_ = 0;
    int gen_ = 0;
};

}  // namespace plat
