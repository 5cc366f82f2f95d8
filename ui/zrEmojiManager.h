// Emoji list.
#pragma once

#include "core/zrIManager.h"

class zrEmojiManager : public zrIManager {};
