// Sound effects and music.
#pragma once

#include <cstdint>

#include "core/zrIManager.h"

class zrSoundManager : public zrIManager {
public:
    // Sound numbers 1..35 (2 is the click), music numbers 1..5.
    virtual void Play_Sound(int32_t iSound) { _iLastSound = iSound; }
    virtual void Play_Music(int32_t iMusic, bool bStop) { (void)bStop, _iMusic = iMusic; }
    int32_t Get_LastSound() const { return _iLastSound; }
    int32_t Get_Music() const { return _iMusic; }

private:
    int32_t _iLastSound = 0;
    int32_t _iMusic = 0;
};
