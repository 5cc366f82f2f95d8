/*
 * The inject functions here only queue events, and latch() replays them in order into the state
 * that the queries read. Press and release flags last for one latch, while held flags and the
 * position carry over.
 */
#include "platform/engine/Input.h"

namespace plat {

void Input::injectPointerMove(float x, float yTop) {
    // The key is a filler here; latch() does not read it for pointer events.
    pending_.push_back({Ev::Move, x, yTop, Key::Back});
}
void Input::injectPointerDown(float x, float yTop) {
    pending_.push_back({Ev::Down, x, yTop, Key::Back});
}
void Input::injectPointerUp(float x, float yTop) {
    pending_.push_back({Ev::Up, x, yTop, Key::Back});
}
void Input::injectKeyDown(Key k) {
    pending_.push_back({Ev::KeyDown, 0, 0, k});
}
void Input::injectKeyUp(Key k) {
    pending_.push_back({Ev::KeyUp, 0, 0, k});
}

void Input::latch() {
    down_ = up_ = false;
    for (int i = 0; i < 2; ++i) keyDown_[i] = keyUp_[i] = false;
    for (const Event& e : pending_) {
        switch (e.ev) {
            case Ev::Move:
                px_ = e.x, py_ = e.y;
                break;
            case Ev::Down:
                px_ = e.x, py_ = e.y;
                // A repeated press while held is no new press. Down and Up in one batch set both
                // down_ and up_ and leave held_ false, so a quick tap still shows.
                if (!held_) down_ = true;
                held_ = true;
                break;
            case Ev::Up:
                px_ = e.x, py_ = e.y;
                if (held_) up_ = true;
                held_ = false;
                break;
            case Ev::KeyDown:
                if (!keyHeld_[int(e.key)]) keyDown_[int(e.key)] = true;
                keyHeld_[int(e.key)] = true;
                break;
            case Ev::KeyUp:
                if (keyHeld_[int(e.key)]) keyUp_[int(e.key)] = true;
                keyHeld_[int(e.key)] = false;
                break;
        }
    }
    pending_.clear();
}

}  // namespace plat
