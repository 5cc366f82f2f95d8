// A sideways swipe on a page: the press is taken inside a band of the
// screen's height, the release answers the finger's travel once it passes a
// minimum and the interface's tick lock lets it through. Bands and distances
// are in the 800-pixel design side; Scale() turns them into screen pixels.
#pragma once

#include <cstdint>
#include <optional>

class zrSwipe {
public:
    // The screen's long side over the design side of 800; 1 without an engine.
    static float Scale();

    // A press at (fx, fy): taken (true) when fy lies within fTop..fBottom,
    // both scaled; a press outside leaves the last one as it was.
    bool Press(float fx, float fy, float fTop, float fBottom);
    // A release at fx: the travel fx minus the press when a press was taken,
    // the travel is at least fMin and the running interface passes its tick
    // check with iLockMs (which then holds it); none otherwise. Every release
    // ends the press.
    std::optional<float> Release(float fx, float fMin, int64_t iLockMs);
    // Forgets the press.
    void Cancel() { _bDown = false; }
    bool Down() const { return _bDown; }

private:
    float _fx = 0;
    bool _bDown = false;
};
