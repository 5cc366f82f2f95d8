// The race clock, the binary position packets and their acceptance rules, and
// the readers of the JSON race messages.
#include "race/zrRacePos.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "race/zrRaceClock.h"
#include "race/zrRaceMsg.h"
#include "tests/support/ErrorLines.h"

namespace {

TEST(RaceClock, SinglePrecisionTruncated) {
    struct Case {
        int64_t ms;
        int32_t time;
    };
    // 45 ms read 62 in double precision; single precision is the one answer.
    for (auto c : {Case{0, 0}, Case{1, 1}, Case{45, 63}, Case{1000, 1400}, Case{10000, 14000}, Case{-5, 0},
                   Case{600000, 840000}})
        EXPECT_EQ(zrRaceClock::Time(1000 + c.ms, 1000), c.time) << c.ms;
}

// A payload of n runners; runner k at (x0 + k, y0), velocity (1, 0).
std::vector<uint8_t> Payload(int32_t n, int32_t fps = 12, float dist = 100, float x0 = 0, float y0 = 0) {
    std::vector<uint8_t> d(zrBoidPos::Length(n));
    auto put = [&](size_t at, auto v) { std::memcpy(d.data() + at, &v, 4); };
    put(0, fps);
    put(4, int32_t(77));
    put(8, dist);
    for (int32_t k = 0; k < n; ++k) {
        put(12 + 16 * size_t(k), 1.0f);
        put(16 + 16 * size_t(k), 0.0f);
        put(20 + 16 * size_t(k), x0 + float(k));
        put(24 + 16 * size_t(k), y0);
    }
    return d;
}

TEST(RacePos, ReadsEntriesLittleEndian) {
    const uint8_t bytes[16] = {0, 0, 0x80, 0x3f, 0, 0, 0, 0xc0, 0, 0, 0x20, 0x41, 0, 0, 0x48, 0xc2};
    zrRacePos p;
    p.Set_Data(bytes, 0);
    EXPECT_EQ(p.r, (std::array<float, 2>{1, -2}));
    EXPECT_EQ(p.p, (std::array<float, 2>{10, -50}));
}

// One row: the filter's state before, the packet, what it answers and the count after.
struct Row {
    const char* what;
    bool bNode;
    int32_t before;  // last accepted count (-1: new race)
    int32_t race;
    uint16_t count;
    std::vector<uint8_t> data;
    zrBoidPosFilter::Result result;
    int32_t after;
    const char* line;  // expected error line part, or null for none
};

TEST(RacePos, PacketTable) {
    using R = zrBoidPosFilter::Result;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<uint8_t> nonFiniteRunner = Payload(12);
    std::memcpy(nonFiniteRunner.data() + 20 + 16 * 5, &nan, 4);
    const Row rows[] = {
        {"first packet", true, -1, 7, 0, Payload(12), R::Glide, 0, nullptr},
        {"wrong race", false, 3, 8, 4, Payload(12), R::Ignored, 3, "Recv_BoidPos RaceNo=8, 7"},
        {"duplicate with relay", true, 4, 7, 4, Payload(12), R::Ignored, 4, nullptr},
        {"older with relay", true, 4, 7, 3, Payload(12), R::Ignored, 4, nullptr},
        {"duplicate without relay", false, 4, 7, 4, Payload(12), R::Glide, 4, nullptr},
        {"lower count without relay", false, 4, 7, 3, Payload(12), R::Ignored, 4,
         "RaceNo=7 pos count error (4, 3)"},
        {"next count", true, 4, 7, 5, Payload(12), R::Glide, 5, nullptr},
        {"203 bytes", true, 4, 7, 5, std::vector<uint8_t>(203), R::Ignored, 4,
         "RaceNo=7 pos length=203 error"},
        {"205 bytes", true, 4, 7, 5, std::vector<uint8_t>(205), R::Ignored, 4,
         "RaceNo=7 pos length=205 error"},
        {"12 behind", true, 4, 7, 5, Payload(12, 12, 88), R::Glide, 5, nullptr},
        {"20 behind", true, 4, 7, 5, Payload(12, 12, 80), R::Behind, 5, nullptr},
        {"frames 0", true, 4, 7, 5, Payload(12, 0), R::Ignored, 4, "RaceNo=7 pos frames=0 error"},
        {"frames -1", true, 4, 7, 5, Payload(12, -1), R::Ignored, 4, "RaceNo=7 pos frames=-1 error"},
        {"distance not finite", true, 4, 7, 5, Payload(12, 12, inf), R::Ignored, 4,
         "pos distance not finite"},
        {"runner not finite", true, 4, 7, 5, nonFiniteRunner, R::Ignored, 4, "pos runner 5 not finite"},
        {"x squared 650", true, 4, 7, 5, Payload(12, 12, 100, -std::sqrt(649.99f)), R::Glide, 5, nullptr},
        {"x squared 650.1", true, 4, 7, 5, Payload(12, 12, 100, -std::sqrt(650.1f)), R::Snap, 5, nullptr},
        {"y squared 650.1", true, 4, 7, 5, Payload(12, 12, 100, 0, std::sqrt(650.1f)), R::Snap, 5, nullptr},
    };
    for (const Row& row : rows) {
        zr::test::ErrorLines errors;
        zrBoidPosFilter f;
        // Reach the row's count with a good packet first.
        zrBoidPosFilter::Local local{7, 12, row.bNode, 100, 0, 0};
        zrBoidPos out;
        if (row.before >= 0) {
            ASSERT_EQ(f.Accept(local, 7, uint16_t(row.before), Payload(12).data(), 204, out), R::Glide);
        }
        errors.lines.clear();
        EXPECT_EQ(f.Accept(local, row.race, row.count, row.data.data(), uint16_t(row.data.size()), out),
                  row.result)
            << row.what;
        EXPECT_EQ(f.Get_Count(), row.after) << row.what;
        if (row.line)
            EXPECT_TRUE(errors.has(row.line))
                << row.what << ": " << (errors.lines.empty() ? "" : errors.lines[0]);
        else
            EXPECT_TRUE(errors.lines.empty()) << row.what << ": " << errors.lines[0];
    }
}

TEST(RacePos, MalformedCopyFirstDoesNotDropTheGoodOne) {
    zr::test::ErrorLines errors;
    zrBoidPosFilter f;
    zrBoidPosFilter::Local local{7, 12, true, 0, 0, 0};
    zrBoidPos out;
    const auto bad = Payload(12, 0);
    const auto good = Payload(12, 6, 50, 2, 3);
    EXPECT_EQ(f.Accept(local, 7, 9, bad.data(), 204, out), zrBoidPosFilter::Result::Ignored);
    EXPECT_EQ(f.Accept(local, 7, 9, good.data(), 204, out), zrBoidPosFilter::Result::Glide);
    EXPECT_EQ(out.iFPS, 6);
    EXPECT_EQ(out.iNum, 12);
    EXPECT_FLOAT_EQ(out.fDist, 50);
    EXPECT_EQ(out.Pos[11].p, (std::array<float, 2>{13, 3}));
    EXPECT_EQ(f.Accept(local, 7, 9, good.data(), 204, out), zrBoidPosFilter::Result::Ignored);
    f.Reset();
    EXPECT_EQ(f.Get_Count(), -1);
}

TEST(RacePos, LengthFollowsTheRunnerCount) {
    zr::test::ErrorLines errors;
    for (int32_t n : {1, 8, 12}) {
        zrBoidPosFilter f;
        zrBoidPos out;
        const auto d = Payload(12);
        const uint16_t want = uint16_t(zrBoidPos::Length(n));
        EXPECT_EQ(f.Accept({7, n, true, 0, 0, 0}, 7, 1, d.data(), want, out), zrBoidPosFilter::Result::Glide)
            << n;
        EXPECT_EQ(f.Accept({7, n, true, 0, 0, 0}, 7, 2, d.data(), uint16_t(want + 16), out),
                  zrBoidPosFilter::Result::Ignored)
            << n;
    }
}

TEST(RaceMsg, ReadersRefuseWhatCannotBeRead) {
    zr::test::ErrorLines errors;
    const std::string bad = "{\"power\":", list = "[1,2]";
    EXPECT_FALSE(zrRaceMsg::Read_BoidData(&bad));
    EXPECT_FALSE(zrRaceMsg::Read_BoidData(&list));
    EXPECT_FALSE(zrRaceMsg::Read_BoidData(nullptr));
    const std::string huge = R"({"power":1e300})";
    EXPECT_FALSE(zrRaceMsg::Read_BoidData(&huge));
    const std::string ab = R"({"power":1.5,"temper":2,"cur_s":0.3,"min_s":0.2,"max_s":0.4})";
    auto a = zrRaceMsg::Read_BoidData(&ab);
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->fPower, 1.5f);
    EXPECT_FLOAT_EQ(a->fTemper, 2);
    EXPECT_FLOAT_EQ(a->fMaxSpeed, 0.4f);
    EXPECT_FLOAT_EQ(a->fMaxEnergy, 0);  // missing key

    const std::string hit = R"({"hit":[0,1,0,1]})", none = "{}", notArray = R"({"hit":3})";
    EXPECT_EQ(zrRaceMsg::Read_Flags(&hit, "hit"), (std::vector<int64_t>{0, 1, 0, 1}));
    EXPECT_EQ(zrRaceMsg::Read_Flags(&none, "hit"), std::vector<int64_t>{});
    EXPECT_FALSE(zrRaceMsg::Read_Flags(&notArray, "hit"));
    EXPECT_FALSE(zrRaceMsg::Read_Flags(&bad, "push"));

    const std::string speed = R"({"s":[0.25,0.5],"e":[10]})", inf = R"({"s":[0.25,1e99]})";
    auto sp = zrRaceMsg::Read_Speed(&speed);
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->s, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(sp->e, (std::vector<float>{10}));
    EXPECT_FALSE(zrRaceMsg::Read_Speed(&inf));
    EXPECT_TRUE(errors.has("Recv_Speed s not finite"));
}

}  // namespace
