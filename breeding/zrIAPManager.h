// Store purchases of the points store.
#pragma once

#include "core/zrIManager.h"

class zrIAPManager : public zrIManager {};
