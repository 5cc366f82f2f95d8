// Mail letters and gifts.
#pragma once

#include "core/zrIManager.h"

class zrMailManager : public zrIManager {};
