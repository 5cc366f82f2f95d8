// Training requests and scenes.
#pragma once

#include "core/zrIManager.h"

class zrTrainManager : public zrIManager {};
