// What the start folder's login needs of the race scene: pausing a server
// race around a reconnection, and leaving a race that cannot be followed.
#pragma once

// The race map manager's way out of the race scene.
class zrStartMap {
public:
    virtual void Race_Exit() = 0;

protected:
    ~zrStartMap() = default;
};

class zrStartRace {
public:
    virtual void Set_Push(bool bPush) = 0;
    virtual void Set_Result(bool bResult) = 0;
    // The map manager of the course scene up, or null.
    virtual zrStartMap* Get_MapManager() const = 0;

protected:
    ~zrStartRace() = default;
};
