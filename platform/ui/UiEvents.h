// How player actions reach the game: one entry sink (the game's entry
// component implements it) receives every click (button and its object
// name), press (button) and play of a scene-placed tween trigger. The
// toolkit's own reactions (toggles, triggers, listeners) run first, in the
// order of the node's components.
#pragma once

#include <string>

namespace plat {

class Node;
class UiButton;
class UiPlayTween;

class UiEntrySink {
public:
    virtual ~UiEntrySink() = default;
    virtual void onButtonClick(UiButton& button, const std::string& name) = 0;
    virtual void onButtonPress(UiButton& button) = 0;
    virtual void onTweenPlay(UiPlayTween& trigger) = 0;
};

// The sink of the process (nullptr: events go nowhere). Main thread only.
void uiSetEntrySink(UiEntrySink* sink);
UiEntrySink* uiGetEntrySink();

// Delivers a press of node `n` (its button's listeners, then the sink).
void uiPress(Node& n);
// Delivers a click of node `n`: per component in order, a toggle flips (a
// grouped one switches on), click triggers play forward (reporting to the
// sink when made from a scene), a button runs its listeners, then the sink.
// A disabled button takes no part. No checks of reachability here (see
// UiDriver).
void uiClick(Node& n);

}  // namespace plat
