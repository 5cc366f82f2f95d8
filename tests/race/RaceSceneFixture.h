// Fixture of the race scene tests: the first scene booted with its object
// manager, whose socket manager is connected to the local game server on
// loopback; Sent() answers the race-related messages the server received.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "race/zrRaceManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/ErrorLines.h"
#include "tools/server/GameServer.h"

namespace zr::test {

// One message the server received: type, da1 and text.
struct RaceMsg {
    uint16_t type;
    int32_t da1;
    std::string text;
    bool operator==(const RaceMsg&) const = default;
};

class RaceSceneTest : public MainBootFixture {
protected:
    using Msg = RaceMsg;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        ASSERT_TRUE(srv.start());
        sock = om->Get_SocketManager();
        sock->Set_Host("127.0.0.1", srv.port());
        ASSERT_TRUE(sock->Connect());
        race = om->Get_RaceManager();
    }
    void TearDown() override {
        sock->Abort();
        srv.stop();
        MainBootFixture::TearDown();
    }
    // A race of 12 runners numbered iRaceNo; bServer: the server simulates it.
    static std::shared_ptr<zrRaceData> Make_Race(int32_t iRaceNo, bool bServer, int16_t iType = 0) {
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = iRaceNo;
        r->RaceInfo->bClServer = !bServer;
        r->RaceInfo->iType = iType;
        r->RaceInfo->iSignMax = 12;
        r->RaceInfo->iMapNo = 1;
        return r;
    }
    // Flushes what the game queued, then the race messages the server holds
    // once the last one sent (ZRC_CHAR_ITEM unless told) has arrived.
    std::vector<Msg> Sent(uint16_t last = 7) {
        sock->Thread_Flush(false);
        EXPECT_TRUE(srv.waitForType(last).has_value()) << "no " << last;
        std::vector<Msg> out;
        for (auto& r : srv.received())
            if (kRace.count(r.message.type))
                out.push_back({r.message.type, r.message.da1, r.message.payload});
        srv.clearLog();
        return out;
    }

    static inline const std::set<uint16_t> kRace{7, 10, 524, 641, 655, 661, 886, 908};
    ErrorLines errors;
    zrtools::GameServer srv;
    zrSocketManager* sock = nullptr;
    zrRaceManager* race = nullptr;
};

}  // namespace zr::test
