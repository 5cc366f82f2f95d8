// Pointer holds and keys.
#pragma once

#include "core/zrIManager.h"

class zrMouseManager : public zrIManager {
public:
    // A button was pressed (start of a possible hold).
    virtual void On_ButtonPress(plat::Node* Button) { (void)Button; }
};
