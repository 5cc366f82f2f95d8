// Regular races.
#pragma once

#include "core/zrIManager.h"

class zrSMatchManager : public zrIManager {};
