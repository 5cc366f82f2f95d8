/*
 * Fills four debug text fields on Update while a counter is available, taking the frame rate from
 * CounterSource or from _Count, which counts its own calls over the object manager's ticks.
 */
#include "ui/zrFormFPS.h"

#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"

void zrFormFPS::ReLoad() {
    zrIFormBase::ReLoad();
    if (auto* n = Get_FormNode()) n->setActive(true);
    _iLodLevel = -1;
}

std::optional<zrFormFPS::Counter> zrFormFPS::_Count() {
    if (CounterSource) return CounterSource();
    auto* om = zrObjectManager::Get_Current();
    if (!om) return std::nullopt;
    int64_t now = om->Get_TickCount();
    // The first call only opens the measuring window and is not counted as a frame.
    if (_iFrameStart < 0) {
        _iFrameStart = now;
        _iFrames = 0;
        return Counter{_stFps, {}};
    }
    ++_iFrames;
    // Frames counted over each full second.
    if (now - _iFrameStart >= 1000) {
        // 61 frames in 1016 ms give 61000 / 1016 = 60; the divisor is at least 1000 here.
        _stFps = "FPS = " + std::to_string(_iFrames * 1000 / (now - _iFrameStart));
        _iFrameStart = now;
        _iFrames = 0;
    }
    return Counter{_stFps, {}};
}

void zrFormFPS::Update() {
    auto c = _Count();
    if (!c) return;
    if (!c->stFps.empty()) Set_Field(21101, c->stFps);
    if (!c->stMem.empty()) Set_Field(21102, c->stMem);
    Set_Field(21103, _iLodLevel != -1 ? "LOD = " + std::to_string(_iLodLevel) : std::string());
    Set_Field(21104, _stMsg);
}
