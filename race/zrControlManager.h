// The race controller: flock, gate and runners of one race. Holds no race yet;
// the race manager drives it through these operations.
#pragma once

#include <cstdint>
#include <string>

class zrControlManager {
public:
    virtual ~zrControlManager() = default;

    virtual void Create() {}
    virtual void Update() {}
    virtual void Fixed_Update() {}
    // Puts every model on its runner's start position and heading.
    virtual void Set_Position(bool bStart) { (void)bStart; }
    // Starts the race clock once, opens the gate and starts the flock.
    virtual void Start(int32_t iTime) { (void)iTime; }
    // Completes the results of runners still running (client race).
    virtual void Cal_ClEnd() {}
    virtual void On_Acceleration(float x, float y) { (void)x, (void)y; }
    // Race messages; true when taken.
    virtual bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
        (void)usType, (void)dwDa1, (void)usData, (void)StrJson;
        return false;
    }
    virtual bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount,
                            const uint8_t* data, uint16_t usLength) {
        (void)usType, (void)dwDa1, (void)usData, (void)usCount, (void)data, (void)usLength;
        return false;
    }
    // True once the race is over for this device and the scene is to be left.
    bool Get_RaceExit() const { return _bRaceExit; }
    void Set_RaceExit(bool b) { _bRaceExit = b; }

private:
    bool _bRaceExit = false;
};
