// Item tables and item icons.
#pragma once

#include "core/zrIManager.h"

class zrItemManager : public zrIManager {};
