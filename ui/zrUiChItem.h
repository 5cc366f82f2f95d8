// Takes the group-battle shirt off (true when one was worn).
#pragma once

class zrUiChItem {
public:
    virtual ~zrUiChItem() = default;
    virtual bool Clear_Shirt() = 0;
};
