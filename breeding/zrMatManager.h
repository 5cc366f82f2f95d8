// Stud offers and mating.
#pragma once

#include "core/zrIManager.h"

class zrMatManager : public zrIManager {};
