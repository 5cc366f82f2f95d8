// Race reminders.
#pragma once

#include "core/zrIManager.h"

class zrRemindManager : public zrIManager {};
