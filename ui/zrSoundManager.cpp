/*
 * Plays numbered sounds and music through audio sources found by name in the engine. ReLoad binds
 * the sources and applies the profile's volumes, and has to run before anything can play. Callers
 * count from 1 while the lists count from 0. Volume fades are queued as tasks that Fixed_Update
 * advances step by step.
 */
#include "ui/zrSoundManager.h"

#include <algorithm>
#include <cstdio>

#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/io/AudioSource.h"

namespace {
// Pads the number to five digits: prefix "MU" with 1 gives "MU_00001".
std::string Source_Name(const char* prefix, int32_t n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s_%05d", prefix, static_cast<int>(n));
    return buf;
}

float Clamp01(float f) {
    return std::clamp(f, 0.0f, 1.0f);
}
}  // namespace

// Null for an index out of range as well as for a source that was not found or is gone, so callers
// need one test.
plat::AudioSource* zrSoundManager::_Get(const std::vector<plat::Handle<plat::AudioSource>>& list, int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

void zrSoundManager::ReLoad() {
    auto* engine = plat::Engine::current();
    auto find = [engine](const char* prefix, int32_t n) -> plat::Handle<plat::AudioSource> {
        if (!engine) return {};
        return plat::Handle<plat::AudioSource>(engine->find<plat::AudioSource>(Source_Name(prefix, n)));
    };
    _Music.assign(static_cast<size_t>(_iMaxMusic), {});
    for (int32_t i = 0; i < _iMaxMusic; ++i) _Music[static_cast<size_t>(i)] = find("MU", i + 1);
    _bMusicBound = true;
    _Sound.assign(static_cast<size_t>(_iMaxSound), {});
    for (int32_t i = 0; i < _iMaxSound; ++i) _Sound[static_cast<size_t>(i)] = find("SO", i + 1);
    _bSoundBound = true;
    _TaskList.clear();
    // Applied after binding so the newly found sources get the volume; false avoids saving a value
    // that was just read.
    Set_SoundVolume(_Profile().Get_SoundVolume(), false);
    Set_MusicVolume(_Profile().Get_MusicVolume(), false);
    // _iMusic stays: the same music asked again after a load is not restarted.
}

void zrSoundManager::Play_Sound(int32_t index) {
    // Recorded even when sound is off or the number is invalid.
    _iLastSound = index;
    if (!_Profile().Get_Sound() || !_bSoundBound) return;
    int32_t i = index - 1;
    if (i < 0 || i > _iMaxSound - 1) {
        // The logged index is the zero-based one: a request for sound 0 logs -1.
        zrObjectManager::Error_Log("Play sound index=" + std::to_string(i) + " error");
        return;
    }
    auto* src = _Get(_Sound, i);
    if (!src) {
        zrObjectManager::Error_Log("Play sound index=" + std::to_string(i) + " null");
        return;
    }
    src->play();
}

void zrSoundManager::Play_Music(int32_t index, bool bStop) {
    if (!_Profile().Get_Music() || _iMainMode == 1 || !_bMusicBound) return;
    int32_t i = index - 1;
    if (i < 0 || i > _iMaxMusic - 1) {
        zrObjectManager::Error_Log("Play music index=" + std::to_string(i) + " error");
        return;
    }
    auto* src = _Get(_Music, i);
    if (!src) {
        zrObjectManager::Error_Log("Play music index=" + std::to_string(i) + " null");
        return;
    }
    // Music already current is left running instead of starting over.
    if (i == _iMusic) return;
    // Has to come before _iMusic is set, since Stop_Music resets it to -1. Without bStop the
    // earlier music plays on beneath the new one.
    if (bStop) Stop_Music();
    src->play();
    _iMusic = i;
}

void zrSoundManager::Stop_Sound() {
    for (auto& h : _Sound)
        if (auto* s = h.get()) s->stop();
}

void zrSoundManager::Stop_Music() {
    for (auto& h : _Music)
        if (auto* s = h.get()) s->stop();
    _iMusic = -1;
}

void zrSoundManager::Set_SoundVolume(float fValue, bool bSave) {
    _fSound = Clamp01(fValue);
    for (auto& h : _Sound)
        if (auto* s = h.get()) s->setVolume(_fSound);
    if (bSave) {
        _Profile().Set_SoundVolume(_fSound);
        if (_pProfile) _pProfile->Save();
    }
}

void zrSoundManager::Set_MusicVolume(float fValue, bool bSave) {
    _fMusic = Clamp01(fValue);
    // Music plays at 0.4 of the set value, so 0.5 reaches the source as 0.2; _fMusic and the
    // profile keep the unscaled 0.5.
    for (auto& h : _Music)
        if (auto* s = h.get()) s->setVolume(_fMusic * 0.4f);
    if (bSave) {
        _Profile().Set_MusicVolume(_fMusic);
        if (_pProfile) _pProfile->Save();
    }
}

// Queues a fade for one sound, with fStep as the change per Fixed_Update. Neither _fSound nor the
// profile is touched, and numbers outside the range are ignored silently.
void zrSoundManager::Set_SoundVolume(int32_t index, float fStart, float fEnd, float fStep) {
    if (!_bSoundBound || index < 1 || index > _iMaxSound) return;
    zrSoundTask t;
    t.index = index;
    t.fEnd = fEnd;
    t.fStep = fStep;
    t.fStart = fStart;
    t.fCurrent = fStart;
    _TaskList.push_back(t);
}

void zrSoundManager::Fixed_Update() {
    for (auto& t : _TaskList) {
        if (t.bEnd) continue;
        bool end;
        if (t.fEnd > t.fStart) {
            // A step that would overshoot ends the fade on fEnd exactly: from 0 to 1 by 0.3 the
            // volumes are 0.3, 0.6, 0.9 and 1. The other branch mirrors this downwards, so fStep
            // is positive both ways.
            end = t.fCurrent + t.fStep > t.fEnd;
            if (!end) t.fCurrent += t.fStep;
        } else {
            end = t.fCurrent - t.fStep < t.fEnd;
            if (!end) t.fCurrent -= t.fStep;
        }
        if (end) {
            t.bEnd = true;
            t.fCurrent = t.fEnd;
        }
        // Set after the end test so the final value reaches the source too. With several running
        // fades on one sound, the last in the list decides.
        if (auto* s = _Get(_Sound, t.index - 1)) s->setVolume(t.fCurrent);
    }
}
