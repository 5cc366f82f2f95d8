// Jockey table.
#pragma once

#include "core/zrIManager.h"

class zrJockeyManager : public zrIManager {};
