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
        std::string stName;
        float fLength = 0;
        bool operator==(const Clip&) const = default;
    };
    std::string kind() const override { return "clips"; }

    std::vector<Clip> Clips;

    // Starts `clip` from its start (forward) or end; false when unknown.
    // bEnableBefore activates the node first; bDisableAfter deactivates it
    // when the clip is done.
    bool Play(const std::string& clip, bool bForward = true, bool bEnableBefore = false,
              bool bDisableAfter = false);
    void Stop();
    // True while `clip` (any clip when "") plays.
    bool Is_Playing(const std::string& clip = {}) const;
    const std::string& Get_Playing() const { return _stPlaying; }
    float Get_Time() const { return _fTime; }
    const Clip* Find_Clip(const std::string& name) const;
    void Advance(float dt);

    // Runs with the clip's name when a clip played to its end.
    Listeners<const std::string&> OnDone;

    void Update() override;

protected:
    void Props(PropIO& io) override;

private:
    std::string _stPlaying;
    float _fTime = 0;
    int _iDir = 1;
    bool _bDisableAfter = false;
};

class UiPlayAnimation : public Cloneable<UiPlayAnimation, UiComponent> {
public:
    std::string kind() const override { return "playAnimation"; }

    std::string stTarget;  // path of the node with the clip player ("" this node)
    Handle<Node> Target;   // set by code; wins over stTarget
    std::string stClip;
    UiTrigger eTrigger = UiTrigger::OnClick;
    UiDirection eDirection = UiDirection::Forward;
    bool bEnableThenPlay = false;
    UiDisableWhen eDisableWhen = UiDisableWhen::Never;

    UiClipPlayer* Get_Player() const;
    // False when there is no player, no such clip or the target stays inactive.
    bool Play(bool bForward);

    Listeners<UiPlayAnimation&> OnFinished;

protected:
    void Props(PropIO& io) override;
};

}  // namespace plat
