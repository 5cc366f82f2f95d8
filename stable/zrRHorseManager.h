// The player's race horses.
#pragma once

#include "core/zrIManager.h"

class zrRHorseManager : public zrIManager {};
