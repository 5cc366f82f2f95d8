// The player's breeding horses.
#pragma once

#include "core/zrIManager.h"

class zrBHorseManager : public zrIManager {};
