// Scene loading (interface and course scenes).
#pragma once

#include "core/zrIManager.h"

class zrSceneLoader : public zrIManager {
public:
    // True while a scene loads; input handlers do nothing meanwhile.
    bool Is_Loading() const { return _bLoading; }
    void Set_Loading(bool b) { _bLoading = b; }

private:
    bool _bLoading = false;
};
