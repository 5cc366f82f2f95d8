// What the stable needs of the race manager: the course catalogue's data
// table and distances, and dropping the race scene when the interface reloads.
#pragma once

#include <cstdint>
#include <optional>

class zrStableRace {
public:
    virtual ~zrStableRace() = default;
    virtual void Release() = 0;
    virtual bool Load_PathInfo() = 0;
    // The course's total distance in metres; none when the catalogue has no such course.
    virtual std::optional<int32_t> Get_Distance(int32_t iMapNo, int32_t iWayNo) const = 0;
};
