// The small shared steps of forms: send, mode, sound, message box, profile.
// A form reaches another manager through the one door (core/zrReach.h); the
// steps here are what many forms do with it, written once. Each step does
// nothing (or answers empty) when there is no object manager or the manager
// is missing.
#pragma once

#include <cstdint>
#include <string>

#include "core/zrIManager.h"
#include "platform/engine/Object.h"

class zrGUIManager;
class zrIFormBase;
class zrMessageManager;
class zrProfile;
namespace plat {
class UiLabel;
}

namespace zrFormSteps {

// Sends a message to the game server (nothing while no socket manager runs).
void Send(uint16_t usType, int32_t dwDa1 = 0, uint16_t usData = 0);
// The object manager's mode (2: main map, 3: race), 0 without one.
int32_t Mode();
// The object manager's tick count (ms), 0 without one.
int64_t Tick_Count();
// Debug logging is on (false without an object manager).
bool Debug_On();
void Play_Sound(int32_t iSound);
void Play_Music(int32_t iMusic);
void Stop_Music();
// Sets and (bSave) stores the volume; clamps to 0..1.
void Set_SoundVolume(zrProfile* prof, float fValue);
void Set_MusicVolume(zrProfile* prof, float fValue);
bool Tutorial_Runs();
// Text of a numbered message ("" when the texts are not there).
std::string Message(int32_t iNo);
// Opens the two-button message box of style iStyle with message iNo; cb runs on its OK.
void Show_MessageEx(int32_t iStyle, int32_t iNo, zrDelegate cb = nullptr);
// Sends refresh code iCode (with iValue and the text when given) to every form
// of the interface.
void Broadcast(int32_t iCode, int32_t iValue = 0, const std::string* str = nullptr);
// Opens the wait box with message iNo (103: the usual wait) / closes it.
void Show_Wait(int32_t iNo = 103);
void Close_Wait();
// A pop-up's close button: takes the click with its sound, plays the back
// sound, then the form plays backward.
bool Close_Button(zrIFormBase* form, bool& bSound);
// The server's second, the device clock's while there is no server manager.
int64_t Server_Or_Device_Second();
// Loads the lucky-draw forms' panels (those not bound yet).
void Load_LuckyDraw();
// The running profile, or null.
zrProfile* Profile();
// Closes form and opens the personal menu (or menu iMenuID) as the page to go
// back to.
void Back_To_Menu(zrIFormBase* form);
void Back_To_Menu(zrIFormBase* form, int32_t iMenuID);
// Writes a label kept by handle (nothing once it is gone); its text ("" once gone).
void Set_Text(const plat::Handle<plat::UiLabel>& l, const std::string& s);
std::string Text_Of(const plat::Handle<plat::UiLabel>& l);

}  // namespace zrFormSteps
