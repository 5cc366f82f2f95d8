// Level table.
#pragma once

#include "core/zrIManager.h"

class zrLevelManager : public zrIManager {};
