// Injectable input: pointer, keys, accelerometer. Events injected between
// frames are latched at the frame's "input latch" phase; the queries below
// read the latched state for the whole frame.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace plat {

enum class Key { Back, R };

class Input {
public:
    // Injection (any time between frames). Positions are screen pixels, y
    // measured from the top edge.
    void injectPointerMove(float x, float yTop);
    void injectPointerDown(float x, float yTop);
    void injectPointerUp(float x, float yTop);
    void injectKeyDown(Key k);
    void injectKeyUp(Key k);
    void injectAcceleration(const Vec3& a) { accel_ = a; }

    // Latched state of the current frame.
    bool pointerDown() const { return down_; }              // pressed this frame
    bool pointerHeld() const { return held_; }              // held at the end of the latch
    bool pointerUp() const { return up_; }                  // released this frame
    Vec3 pointerPosition() const { return {px_, py_, 0}; }  // y from the top
    // Engine-style position, y from the bottom (screen height - y from the top).
    Vec3 mousePosition() const { return {px_, screenHeight_ - py_, 0}; }
    bool keyDown(Key k) const { return keyDown_[int(k)]; }
    bool key(Key k) const { return keyHeld_[int(k)]; }
    bool keyUp(Key k) const { return keyUp_[int(k)]; }
    Vec3 acceleration() const { return accel_; }

    // Called by the engine.
    void setScreenHeight(float h) { screenHeight_ = h; }
    void latch();

private:
    enum class Ev { Move, Down, Up, KeyDown, KeyUp };
    struct Event {
        Ev ev;
        float x, y;
        Key key;
    };
    std::vector<Event> pending_;
    float px_ = 0, py_ = 0, screenHeight_ = 0;
    bool down_ = false, held_ = false, up_ = false;
    bool keyDown_[2] = {}, keyHeld_[2] = {}, keyUp_[2] = {};
    Vec3 accel_;
};

}  // namespace plat
