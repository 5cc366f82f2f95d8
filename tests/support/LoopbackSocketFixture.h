// Fixture of the connection tests: the local game server on loopback and a
// socket manager pointed at it, wired to a login manager, settings and a
// recording message target, with every log line kept. Header only: it needs
// the game and server libraries, which not every test program links.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "startup/zrLoginManager.h"
#include "tests/support/Eventually.h"
#include "tests/support/TransportTestKit.h"
#include "tools/server/GameServer.h"

namespace zr::test {

class LoopbackSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(srv.start());
        s.Set_Host("127.0.0.1", srv.port());
        s.Set_Target(&rec);
        s.Set_Login(&login);
        s.Set_Setting(&setting);
    }
    void TearDown() override {
        s.Abort();
        srv.stop();
    }
    // One read-thread step; the TCP read by default.
    virtual void Read_Step() { s.Thread_Receive(); }
    // Read steps and frames until the recorder holds n messages (at most 5 s);
    // the messages recorded by then.
    std::vector<transport_test::Seen> receive(size_t n) {
        plat::test::Eventually([&] {
            Read_Step();
            s.Receive();
            return rec.size() >= n;
        });
        return rec.take();
    }

    transport_test::LogCapture log;
    zrtools::GameServer srv;
    zrSocketManager s;
    zrLoginManager login;
    zrSetting setting;
    transport_test::Recorder rec;
};

}  // namespace zr::test
