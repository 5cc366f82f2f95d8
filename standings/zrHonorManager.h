// Honor race series.
#pragma once

#include "core/zrIManager.h"

class zrHonorManager : public zrIManager {};
