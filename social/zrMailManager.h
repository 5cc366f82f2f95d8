// Mail letters and gifts.
#pragma once

#include "core/zrIManager.h"

class zrMailManager : public zrIManager {
public:
    // Asks for the gift list (453) in the profile's gift sort order.
    void Check_Gift();
};
