// What the race scene needs of the tutorial: the running flags, the saved
// steps, the restart after a tutorial race, and the tutorial's own race form.
#pragma once

#include <cstdint>
#include <memory>

class zrIFormBase;

class zrRaceTutorial {
public:
    virtual ~zrRaceTutorial() = default;
    // True while the tutorial runs.
    virtual bool Get_Tutorial() const = 0;
    // True when no tutorial runs or the tutorial has started its race.
    virtual bool Get_StRace() const = 0;
    // True when reaching iState is reported to the server.
    virtual bool Get_Save(int32_t iState) const = 0;
    // Starts or resumes the tutorial at the current state.
    virtual void Show_Tutorial() = 0;
    // A new tutorial form of the race scene (appended last to the race forms).
    virtual std::unique_ptr<zrIFormBase> Make_RaceForm() const = 0;
};
