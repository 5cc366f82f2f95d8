/*
 * Turns a press and a later release into a signed sideways travel: Press stores the start, Release
 * measures from it and clears it.
 */
#include "ui/zrSwipe.h"

#include <algorithm>
#include <cmath>

#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "ui/zrGUIManager.h"

float zrSwipe::Scale() {
    auto* e = plat::Engine::current();
    return e ? float(std::max(e->device().screenWidth, e->device().screenHeight)) / 800.f : 1.f;
}

bool zrSwipe::Press(float fx, float fy, float fTop, float fBottom) {
    const float s = Scale();
    if (fy < fTop * s || fy > fBottom * s) return false;
    _fx = fx;
    _bDown = true;
    return true;
}

std::optional<float> zrSwipe::Release(float fx, float fMin, int64_t iLockMs) {
    auto* gui = zrReach::GUI();
    // The tick check stands last because passing it takes the lock, which a too short swipe must
    // not do.
    if (std::fabs(fx - _fx) < fMin || !gui || !gui->Check_SkipTick(iLockMs)) {
        _bDown = false;
        return std::nullopt;
    }
    if (!_bDown) return std::nullopt;
    _bDown = false;
    return fx - _fx;
}
