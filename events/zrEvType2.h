// Counter tasks (types 2, 15, 18 and 20 to 30): open while the count is below
// its goal, finished once it reaches it, whatever "get" and "end" say.
#pragma once

#include "events/zrIEvType.h"

class zrEvType2 : public zrIEvType {
public:
    bool Is_TaskList() const override { return _Num < _NeedNum; }
    bool Is_EndTaskList() const override { return _Num >= _NeedNum; }
};
