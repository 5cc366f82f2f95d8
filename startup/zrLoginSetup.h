// Puts the game-server connection together on a running object manager: the
// socket, server and login managers at their list places (where only
// placeholders stand), their mutual wiring, the entry component's link
// operations, and an exit that gets the logout out before the app quits.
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
    // Queues the logout and waits up to EXIT_FLUSH_MS for the write thread to
    // send it (at once when there is no connection).
    static void Flush_Logout(zrSocketManager& socket);
};
