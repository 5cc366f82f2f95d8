// Points a running object manager's game-server connection at an address,
// gives the login manager its profile (null: the object manager's own), and makes the exit wait (bounded)
// for the queued logout to leave before the app quits. Fills in the socket,
// server and login managers and the link operations where the object
// manager has none of its own.
#pragma once

#include <cstdint>
#include <string>

class zrObjectManager;
class zrProfile;
class zrSocketManager;
class zrLoginManager;
class zrServerManager;

class zrLoginSetup {
public:
    // Longest wait of the exit for the logout to leave.
    static constexpr int EXIT_FLUSH_MS = 500;

    struct Parts {
        zrSocketManager* Socket = nullptr;
        zrServerManager* Server = nullptr;
        zrLoginManager* Login = nullptr;
    };
    // Main thread, before the first frame runs the managers.
    static Parts Install(zrObjectManager& om, zrProfile* profile, const std::string& stHost, int32_t iPort);
    // Waits up to EXIT_FLUSH_MS for the write thread to send what is queued
    // (returns at once when there is no connection).
    static void Flush(zrSocketManager& socket);
};
