// Bet races and stakes.
#pragma once

#include "core/zrIManager.h"

class zrBetManager : public zrIManager {};
