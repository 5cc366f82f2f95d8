// Crown race series.
#pragma once

#include "core/zrIManager.h"

class zrCrownManager : public zrIManager {};
