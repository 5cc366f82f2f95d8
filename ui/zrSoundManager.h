// Sound effects and music: audio sources found by name at every re-bind,
// played by 1-based number, volumes from the profile, fades per fixed step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "core/zrProfile.h"
#include "platform/engine/Object.h"

namespace plat {
class AudioSource;
}

// One volume fade of a sound source.
struct zrSoundTask {
    bool bEnd = false;
    int32_t index = 0;  // 1-based sound number
    float fEnd = 0;
    float fStep = 0;
    float fStart = 0;
    float fCurrent = 0;
};

class zrSoundManager : public zrIManager {
public:
    // Sound numbers 1..35 (1 closes a form, 2 is the click), music numbers 1..5
    // (1 interface, 4 race, 5 rain).
    void ReLoad() override;
    void Fixed_Update() override;

    virtual void Play_Sound(int32_t index);
    virtual void Play_Music(int32_t index, bool bStop);
    void Stop_Sound();
    void Stop_Music();
    void Set_SoundVolume(float fValue, bool bSave);
    void Set_MusicVolume(float fValue, bool bSave);
    // Queues a fade of sound `index` from fStart to fEnd by fStep per fixed step.
    void Set_SoundVolume(int32_t index, float fStart, float fEnd, float fStep);

    // The profile whose switches and volumes apply (not owned); without one a
    // built-in default profile is used and nothing is saved.
    void Set_Profile(zrProfile* pProfile) { _pProfile = pProfile; }
    // The entry component's start variant; 1 silences music.
    void Set_MainMode(int32_t iMainMode) { _iMainMode = iMainMode; }

    float Get_SoundValue() const { return _fSound; }
    float Get_MusicValue() const { return _fMusic; }
    // Zero-based position of the current music, -1 for none.
    int32_t Get_CurrentMusic() const { return _iMusic; }
    const std::vector<zrSoundTask>& Get_TaskList() const { return _TaskList; }
    // The last sound number asked for (0 for none), for callers' checks.
    int32_t Get_LastSound() const { return _iLastSound; }

private:
    zrProfile& _Profile() { return _pProfile ? *_pProfile : _Default; }
    static plat::AudioSource* _Get(const std::vector<plat::Handle<plat::AudioSource>>& list, int32_t i);

    float _fMusic = 0.5f;
    int32_t _iMusic = -1;
    int32_t _iMaxMusic = 5;
    std::vector<plat::Handle<plat::AudioSource>> _Music;
    bool _bMusicBound = false;
    float _fSound = 1.0f;
    int32_t _iMaxSound = 35;
    std::vector<plat::Handle<plat::AudioSource>> _Sound;
    bool _bSoundBound = false;
    std::vector<zrSoundTask> _TaskList;
    int32_t _iLastSound = 0;

    zrProfile* _pProfile = nullptr;
    zrProfile _Default;
    int32_t _iMainMode = 0;
};
