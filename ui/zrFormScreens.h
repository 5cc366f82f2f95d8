// Small shared steps of the settings, help, FAQ and notice forms: the
// running managers they talk to, found through the current object manager.
// Each step does nothing when the manager is missing.
#pragma once

#include <cstdint>
#include <string>

class zrObjectManager;
class zrIFormBase;
class zrProfile;

namespace zrScreens {

zrObjectManager* OM();
int32_t Mode();
void Play_Sound(int32_t iSound);
void Play_Music(int32_t iMusic);
void Stop_Music();
// Sets and (bSave) stores the volume; clamps to 0..1.
void Set_SoundVolume(zrProfile* prof, float fValue);
void Set_MusicVolume(zrProfile* prof, float fValue);
void Send(uint16_t usType, int32_t dwDa1, uint16_t usData);
bool Tutorial_Runs();
// Text of a numbered message ("" when the texts are not there).
std::string Message(int32_t iNo);
// The running profile, or null.
zrProfile* Profile();
// Closes form and opens the personal menu as the page to go back to.
void Back_To_Menu(zrIFormBase* form);

}  // namespace zrScreens
