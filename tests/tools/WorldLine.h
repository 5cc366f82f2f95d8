// A stable world served by a loopback GameServer, with one client socket on it:
// what the world's wire tests open, ask through and check the totals of.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "platform/io/Socket.h"
#include "tests/support/WireRead.h"
#include "tools/server/GameServer.h"
#include "tools/server/StableWorld.h"

namespace zr::test {

// Declared in the order they are made; the socket and the server go before the world.
struct WorldLine {
    zrtools::StableWorld world;
    zrtools::GameServer server;
    plat::TcpSocket tcp;

    WorldLine() = default;
    WorldLine(const WorldLine&) = delete;
    WorldLine& operator=(const WorldLine&) = delete;
    ~WorldLine() { close(); }

    // Loads the world (a clock set before stays), starts the server, attaches the
    // world and connects; a fatal failure when a step fails.
    void open(const std::string& worldText = zrtools::StableWorld::defaultWorld()) {
        ASSERT_TRUE(world.load(worldText));
        ASSERT_TRUE(server.start());
        world.attach(server);
        ASSERT_TRUE(tcp.connect("127.0.0.1", server.port(), 2000));
    }
    void close() {
        tcp.close();
        server.stop();
    }

    // Sends m; the messages of the answer up to the first of type until. A fatal
    // failure (for ASSERT_NO_FATAL_FAILURE) when it cannot be sent or none comes.
    std::vector<zrtools::Message> ask(const zrtools::Message& m, uint16_t until) {
        std::vector<zrtools::Message> got;
        const std::string wire = zrtools::encode(m);
        const bool sent = tcp.writeAll(wire.data(), wire.size());
        const bool came = sent && ReadWireUntil(tcp, until, got, 5);
        if (!came) [&] { FAIL() << "no " << until << " after " << m.type << (sent ? "" : " (not sent)"); }();
        return got;
    }
    // The last message of the answer; an empty one when none came.
    zrtools::Message reply(const zrtools::Message& m, uint16_t until) {
        const auto got = ask(m, until);
        return got.empty() ? zrtools::Message{} : got.back();
    }
};

// A totals object's cash (decimal text, as the world sends it) and points, the free ones
// included.
inline int64_t Cash(const plat::Json& t) {
    return std::stoll(t.value("cash", std::string("0"))) + t.value("free_cash", int64_t(0));
}
inline int64_t Points(const plat::Json& t) {
    return t.value("point", int64_t(0)) + t.value("free_point", int64_t(0));
}

// The payload is an object with every total the player has ("cash" as decimal
// text, "free_cash", "point", "free_point", "stone", "wpoint"), each equal to the
// record's (a record may store its cash as a number).
inline void ExpectEveryTotal(const std::string& payload, const plat::Json& record) {
    const auto totals = plat::parseJson(payload);
    ASSERT_TRUE(totals && totals->is_object()) << payload;
    for (const char* k : {"cash", "free_cash", "point", "free_point", "stone", "wpoint"}) {
        if (!totals->contains(k)) {
            ADD_FAILURE() << "no " << k << " in " << payload;
            continue;
        }
        plat::Json want = record.value(k, plat::Json());
        if (std::string(k) == "cash") {
            const plat::Json& cash = (*totals)[k];
            const bool digits = cash.is_string() && !cash.get<std::string>().empty() &&
                                cash.get<std::string>().find_first_not_of("0123456789") == std::string::npos;
            EXPECT_TRUE(digits) << "cash " << cash.dump();
            if (want.is_number()) want = std::to_string(want.get<int64_t>());
        }
        EXPECT_EQ((*totals)[k], want) << k;
    }
}

}  // namespace zr::test
