// Background form of the interface scene.
#pragma once

#include "core/zrIManager.h"

class zrBGManager : public zrIManager {};
