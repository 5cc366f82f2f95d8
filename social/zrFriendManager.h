// Friends, friend points and gifts.
#pragma once

#include "core/zrIManager.h"

class zrFriendManager : public zrIManager {
public:
    // Reports the social friends who are not yet game friends (once a run).
    virtual void Refresh_FBFriendList() {}
};
