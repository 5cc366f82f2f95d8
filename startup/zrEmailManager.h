// E-mail binding and inheritance.
#pragma once

#include "core/zrIManager.h"

class zrEmailManager : public zrIManager {};
