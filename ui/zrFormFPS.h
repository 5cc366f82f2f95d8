// The frame counter (form 21100): a debug overlay with the frame rate, the
// detail level of the scenery and a free line. Listed only while the debug
// display is on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormFPS : public zrIFormBase {
public:
    // What a frame-rate counter reports; a text left empty is not written.
    struct Counter {
        std::string stFps;
        std::string stMem;
    };

    zrFormFPS() : zrIFormBase(Common::ZR_FORM_FPS) {}

    void ReLoad() override;
    void Update() override;

    void Set_Msg(const std::string& msg) { _stMsg = msg; }
    void Set_LodLevel(int32_t iLevel) { _iLodLevel = iLevel; }
    int32_t Get_LodLevel() const { return _iLodLevel; }

    // The frame-rate counter (the form's own, counting its frames over the
    // tick count, when unset); nullopt: there is none.
    std::function<std::optional<Counter>()> CounterSource;

private:
    std::optional<Counter> _Count();

    std::string _stMsg;
    int32_t _iLodLevel = -1;  // -1: no level shown
    int64_t _iFrameStart = -1;
    int32_t _iFrames = 0;
    std::string _stFps;
};
