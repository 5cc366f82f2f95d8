// World and group chat.
#pragma once

#include "core/zrIManager.h"

class zrChatManager : public zrIManager {};
