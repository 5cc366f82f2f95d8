// What the stable needs of the race manager: the course catalogue and its
// data table, and dropping the race scene when the interface reloads.
#pragma once

class zrPathList;

class zrStableRace {
public:
    virtual ~zrStableRace() = default;
    virtual void Release() = 0;
    virtual bool Load_PathInfo() = 0;
    virtual const zrPathList& Get_PathList() const = 0;
};
