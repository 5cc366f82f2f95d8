// What the training run needs of the tutorial overlay (form 21000): moving the
// tutorial on when the run ends. The run reaches it by the form's id.
#pragma once

class zrBreedingTutorial {
public:
    virtual ~zrBreedingTutorial() = default;
    // Completes the current step: its action, the next state, the next drawing.
    virtual void Set_Next() = 0;
};
