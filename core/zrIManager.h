// Base class of every manager, and the callback types.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plat {
class UiButton;
}

// One-shot or repeated callbacks bound to a target and an operation.
using zrDelegate = std::function<void()>;
using zrDelegateInt = std::function<void(int32_t iCode)>;
using zrDelegateStr = std::function<void(const std::string& str)>;
using zrDelegateBool = std::function<void(bool bCode)>;

// Every manager derives from this and overrides what it needs; the object
// manager drives them all on the main thread. Handlers returning a flag return
// true when they consumed the event and nobody after them gets it.
class zrIManager {
public:
    virtual ~zrIManager() = default;

    virtual void Create() {}
    virtual void ReLoad() {}
    virtual void On_Invoke() {}
    virtual void Update() {}
    virtual void Fixed_Update() {}
    virtual void On_Login() {}
    virtual void On_ReLogin() {}
    virtual void On_MouseUp(float fx, float fy) { (void)fx, (void)fy; }
    virtual bool On_MouseMove(float fx, float fy) { return (void)fx, (void)fy, false; }
    virtual bool On_MouseDown(float fx, float fy) { return (void)fx, (void)fy, false; }
    virtual void On_Acceleration(float x, float y) { (void)x, (void)y; }

    // Text message: StrJson is the UTF-8 payload, or null when the head says length 0.
    virtual bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
        (void)usType, (void)dwDa1, (void)usData, (void)StrJson;
        return false;
    }
    // Binary message (race positions and the like).
    virtual bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount,
                            const uint8_t* data, uint16_t usLength) {
        (void)usType, (void)dwDa1, (void)usData, (void)usCount, (void)data, (void)usLength;
        return false;
    }

    // Input routed by the entry component by mode. Button is the clicked
    // widget (valid for the call only), iID the number in its
    // name; a handler that plays its own sound, or wants none, sets bSound.
    virtual bool On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) {
        (void)Button, (void)iID, (void)bSound;
        return false;
    }
    // Back key; true when handled.
    virtual bool On_Escape() { return false; }
};
