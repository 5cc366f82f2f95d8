// What the account managers and screens need from the rest of the client: the
// shared part (engine, HTTP client, profile, texts, waits, debug log), the
// game-server send, the boxes, the forms and the login. One per run: the
// object manager fills it in, tests fill one against a local server.
// An unset action does nothing; an unset question answers "no".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/zrClientEnv.h"
#include "core/zrIManager.h"

namespace plat {
class UiTexture;
}  // namespace plat
class zrFBManager;
class zrEmailManager;

// The character values the account form shows.
struct zrAccountChar {
    std::string stName;
    int32_t iLevel = 0;
    int64_t iPoints = 0;  // paid + free points
    int64_t iCash = 0;    // paid + free cash
    int32_t iUserID = 0;
};

struct zrAccountEnv : zrClientEnv {
    zrFBManager* fb = nullptr;
    zrEmailManager* email = nullptr;

    // Game-server message (head fields, optional text); the socket manager's Send.
    std::function<void(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* str)> Send;
    // Plain message box (style 0) and advisor box with a numbered text.
    std::function<void(int32_t iMsg)> ShowMessage;
    std::function<void(int32_t iMsg)> ShowMessageEx;
    // Interface forms: open or close by id, the close list, refresh broadcast.
    std::function<void(int32_t iFormID, bool bForward)> Display;
    std::function<void(int32_t iFormID)> AddCloseList;
    std::function<void(int32_t iTypeID, int32_t dwDa1)> Action;
    // Shows or hides, at once, the widget stWidget (full name) of interface form
    // iFormID, or the form's panel itself for ""; nothing when either is missing.
    std::function<void(int32_t iFormID, const std::string& stWidget, bool bActive)> FormActive;
    // Start-screen forms: refresh the start form, close a start form by id.
    std::function<void()> RefreshStartForm;
    std::function<void(int32_t iFormID)> CloseStartForm;
    // The login that carries the device key (login type 1).
    std::function<void()> DeviceLogin;
    // Offers the social friends who are not game friends yet to the server.
    std::function<void()> RefreshFBFriendList;
    // Whether interface form iFormID shows Tex (a picture request of its rows).
    std::function<bool(int32_t iFormID, plat::UiTexture* Tex)> CheckTexture;
    // Object manager mode (2 = interface); unset: the running object manager's.
    std::function<int32_t()> Mode;
    std::function<bool()> Tutorial;
    std::function<void(int32_t iSound)> PlaySound;
    // The account form's values; the server settings' social-inheritance switch.
    std::function<zrAccountChar()> CharData;
    std::function<bool()> InheritFB;
    // Adopts the account that the inheritance check by device found.
    std::function<void()> AdoptInherit;
    // Opens the share sheet with the built-in share picture; false when it is not loaded.
    std::function<bool()> Share;

    // The environment in force. Until filled, its actions reach the running
    // object manager's managers (connection, login, boxes, forms, sound,
    // start screen); engine, HTTP client and profile must be set.
    static zrAccountEnv& Get();
    // What Get answers before any filling.
    static zrAccountEnv Defaults();
    // fb and email when set, else the running object manager's.
    zrFBManager* FB() const;
    zrEmailManager* Email() const;

    void Message(int32_t iMsg) const {
        if (ShowMessage) ShowMessage(iMsg);
    }
    void MessageEx(int32_t iMsg) const {
        if (ShowMessageEx) ShowMessageEx(iMsg);
    }
    void Open(int32_t iFormID, bool bForward) const {
        if (Display) Display(iFormID, bForward);
    }
    void Form_Active(int32_t iFormID, const std::string& stWidget, bool bActive) const {
        if (FormActive) FormActive(iFormID, stWidget, bActive);
    }
    void Sound(int32_t iSound) const {
        if (PlaySound) PlaySound(iSound);
    }
    bool In_Tutorial() const { return Tutorial && Tutorial(); }
    // Close form iFrom, open form iTo and enter iTo in the close list.
    void Switch(int32_t iFrom, int32_t iTo) const {
        Open(iFrom, false);
        Open(iTo, true);
        if (AddCloseList) AddCloseList(iTo);
    }
    int32_t Get_Mode() const;
};
