// Events and tasks.
#pragma once

#include "core/zrIManager.h"

class zrEventManager : public zrIManager {};
