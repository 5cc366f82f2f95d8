// Clip player and play-animation trigger. A clip player knows its clips and
// their lengths (scene property clips=name:seconds,...) and plays one at a
// time, forward or reverse, once. The trigger plays a clip of the player on
// its target, on click or by code.
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiPlayTween.h"

namespace plat {

class UiClipPlayer : public Cloneable<UiClipPlayer, UiComponent> {
public:
    struct Clip {
        std::string name;
        float length = 0;
        bool operator==(const Clip&) const = default;
    };
    std::string kind() const override { return "clips"; }

    std::vector<Clip> Clips;

    // Starts `clip` from its start (forward) or end; false when unknown.
    // bEnableBefore activates the node first; disableAfter deactivates it
    // when the clip is done.
    bool Play(const std::string& clip, bool bForward = true, bool bEnableBefore = false,
              bool disableAfter = false);
    void Stop();
    // True while `clip` (any clip when "") plays.
    bool isPlaying(const std::string& clip = {}) const;
    const std::string& getPlaying() const { return playing_; }
    float getTime() const { return time_; }
    const Clip* findClip(const std::string& name) const;
    void Advance(float dt);

    // Runs with the clip's name when a clip played to its end.
    Listeners<const std::string&> OnDone;

    void Update() override;

protected:
    void Props(PropIO& io) override;

private:
    std::string playing_;
    float time_ = 0;
    int dir_ = 1;
    bool disableAfter_ = false;
};

class UiPlayAnimation : public Cloneable<UiPlayAnimation, UiComponent> {
public:
    std::string kind() const override { return "playAnimation"; }

    std::string target;   // path of the node with the clip player ("" this node)
    Handle<Node> Target;  // set by code; wins over target
    std::string clip;
    UiTrigger eTrigger = UiTrigger::OnClick;
    UiDirection eDirection = UiDirection::Forward;
    bool enableThenPlay = false;
    UiDisableWhen eDisableWhen = UiDisableWhen::Never;

    UiClipPlayer* getPlayer() const;
    // False when there is no player, no such clip or the target stays inactive.
    bool Play(bool bForward);

    Listeners<UiPlayAnimation&> OnFinished;

protected:
    void Props(PropIO& io) override;
};

}  // namespace plat
