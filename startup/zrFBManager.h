// The social-network account: the only door to the social service.
#pragma once

#include <string>

#include "core/zrIManager.h"

class zrFBManager : public zrIManager {
public:
    // Asks for a player's social picture (fetched once, cached).
    void Add_IconList(const std::string& stFBID) { (void)stFBID; }
    // The player's social id, "" when not logged in.
    const std::string& Get_FBID() const { return _stFBID; }
    void FB_Login() {}
    void App_Request() {}
    void FB_Post() {}

private:
    std::string _stFBID;
};
