// Groups.
#pragma once

#include "core/zrIManager.h"

class zrGroupManager : public zrIManager {};
