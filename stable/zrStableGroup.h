// What the stable needs of the group manager: its data table.
#pragma once

class zrStableGroup {
public:
    virtual ~zrStableGroup() = default;
    virtual void Load_Group() = 0;
};
