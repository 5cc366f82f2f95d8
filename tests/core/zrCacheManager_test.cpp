/*
 * Checks how a cache manager sizes itself from graphics memory, finds horse textures by the look
 * of the horse, and drops them on release. Create comes first in each test, because the limits it
 * sets steer both adding and releasing. The tests then fill the cache with tiny textures and
 * assert on lookups, on the entry count and on how often the engine was asked to unload. The
 * fixture supplies that unload counter and a clock set by hand, which gives the entries a known
 * order of use.
 */
#include "core/zrCacheManager.h"

#include <gtest/gtest.h>

#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "tests/support/Harness.h"

namespace {

// An engine whose device has 112 MB of graphics memory, on a virtual clock,
// and the object manager that releases unload through.
struct CacheTest : ::testing::Test {
    // Static, since the harness initializer calls it while the fixture is still being built.
    static plat::test::Harness::Options device() {
        plat::test::Harness::Options o;
        o.device.graphicsMemoryMB = 112;
        return o;
    }
    plat::test::Harness harness{device()};
    zrObjectManager om;
    // Has to stay below harness: members are initialized in declaration order and this one reads
    // the engine's counter. Subtracting it hides unloads that happened before the test body.
    int unloadBase = harness.engine().resources().unloadCalls();
    // Sets the device clock to epoch second s.
    void at(int64_t s) { harness.clock().setEpochMicros(s * 1000000); }
    int unloads() { return harness.engine().resources().unloadCalls() - unloadBase; }
    void resetUnloads() { unloadBase = harness.engine().resources().unloadCalls(); }
    static plat::TexturePtr tex() { return std::make_shared<plat::Texture>(2, 2); }
    // Horses built here differ only in iSkin, which is enough to give them separate cache entries.
    static zrHorseData horse(int16_t skin) {
        zrHorseData h;
        h.iSex = 1, h.iSkin = skin, h.iHair = 2, h.iTail = 3, h.iHead = 4, h.iLeg = 5;
        return h;
    }
};

TEST_F(CacheTest, SizesAtTheMemoryEdges) {
    struct Case {
        int mb;
        bool skip;
        int minTex, maxTex;
    };
    // Rows sit on both sides of a step: 63 still skips and 64 caches, 227 gives 10 and 15 while
    // 228 gives 14 and 20, and 320 gives 17 and 24 while 321 gives 21 and 28.
    const Case cases[] = {{0, true, 0, 0},      {63, true, 0, 0},     {64, false, 3, 5},
                          {95, false, 3, 5},    {96, false, 4, 7},    {112, false, 5, 8},
                          {128, false, 7, 10},  {160, false, 8, 12},  {192, false, 10, 15},
                          {227, false, 10, 15}, {228, false, 14, 20}, {256, false, 17, 24},
                          {320, false, 17, 24}, {321, false, 21, 28}, {4096, false, 21, 28}};
    for (const Case& c : cases) {
        zrCacheManager m;
        m.Create(c.mb);
        EXPECT_EQ(m.Get_Skip(), c.skip) << c.mb;
        EXPECT_EQ(m.Get_MinTex(), c.minTex) << c.mb;
        EXPECT_EQ(m.Get_MaxTex(), c.maxTex) << c.mb;
    }
    // Without a given size, the engine's device profile decides.
    zrCacheManager fromDevice;
    fromDevice.Create();
    // The fixture's 112 MB matches the table row with 5 and 8, so an 8 here shows that the device
    // profile was read.
    EXPECT_EQ(fromDevice.Get_MaxTex(), 8);
}

TEST_F(CacheTest, SmallDeviceCachesNothingAndReleasesNothing) {
    zrCacheManager m;
    m.Create(63);
    const zrHorseData h = horse(1);
    m.Add_Texture(&h, &h.ItemEQ, tex());
    // With Skip set the coat is not stored at all, whereas the shirt icon added below is.
    EXPECT_EQ(m.Get_Count(), 0u);
    EXPECT_EQ(m.Get_Cache(&h, &h.ItemEQ), nullptr);
    m.Add_ShirtCache(3, tex());
    m.Realse_Texture(true);
    EXPECT_TRUE(m.Get_ShirtCache(3));  // not even shirt icons go
    EXPECT_EQ(unloads(), 0);
}

TEST_F(CacheTest, KeyComparesLookCoatItemsBeltNumberAndScale) {
    zrCacheManager m;
    m.Create(128);
    zrHorseData h = horse(1);
    h.ItemEQ.iMask = 1001, h.ItemEQ.iWhip = 6001;
    auto t = tex();
    // Stored with belt, number 3 and no downscaling. Each row below changes at most one thing from
    // this.
    m.Add_Texture(&h, &h.ItemEQ, t, true, 3, false);

    struct Case {
        const char* what;
        void (*change)(zrHorseData&, bool&, int&, bool&);
        bool hit;
    };
    // The whip row still hits, so iWhip is no part of the key; the rows expected to miss each
    // change a part that is.
    const Case cases[] = {
        {"same", [](zrHorseData&, bool&, int&, bool&) {}, true},
        {"other whip", [](zrHorseData& d, bool&, int&, bool&) { d.ItemEQ.iWhip = 6002; }, true},
        {"other skin", [](zrHorseData& d, bool&, int&, bool&) { d.iSkin = 2; }, false},
        {"other leg", [](zrHorseData& d, bool&, int&, bool&) { d.iLeg = 0; }, false},
        {"other sock", [](zrHorseData& d, bool&, int&, bool&) { d.ItemEQ.iSock = 2001; }, false},
        {"other cloth", [](zrHorseData& d, bool&, int&, bool&) { d.ItemEQ.iCloth = 7001; }, false},
        {"no belt", [](zrHorseData&, bool& b, int&, bool&) { b = false; }, false},
        {"other race number", [](zrHorseData&, bool&, int& n, bool&) { n = 4; }, false},
        {"downscaled", [](zrHorseData&, bool&, int&, bool& s) { s = true; }, false},
    };
    for (const Case& c : cases) {
        // The copy lives at another address, so a hit means that contents are compared and not
        // pointers.
        zrHorseData q = h;
        bool belt = true, scaled = false;
        int number = 3;
        c.change(q, belt, number, scaled);
        zrCache* e = m.Get_Cache(&q, &q.ItemEQ, belt, number, scaled);
        EXPECT_EQ(e != nullptr, c.hit) << c.what;
        if (e) {
            EXPECT_EQ(e->Texture, t) << c.what;
        }
    }
    EXPECT_EQ(m.Get_Cache(nullptr, &h.ItemEQ, true, 3), nullptr);
    // An add without equipment or without a texture is ignored, which leaves the single entry from
    // above.
    m.Add_Texture(&h, nullptr, tex());
    m.Add_Texture(&h, &h.ItemEQ, nullptr);
    EXPECT_EQ(m.Get_Count(), 1u);
}

TEST_F(CacheTest, PartialReleaseKeepsTheMostRecentlyUsed) {
    struct Case {
        int coats;
        size_t kept;
    };
    // Create(128) gives limits 7 and 10. Nine coats are below 10 and all stay; ten and thirteen
    // are both cut down to 7.
    for (const Case c : {Case{9, 9}, Case{10, 7}, Case{13, 7}}) {
        zrCacheManager m;
        m.Create(128);  // keeps 7 from 10 on
        std::vector<zrHorseData> horses;
        for (int i = 0; i < c.coats; ++i) {
            horses.push_back(horse(int16_t(100 + i)));
            at(1000 + i);
            m.Add_Texture(&horses.back(), &horses.back().ItemEQ, tex());
        }
        // Touch the two oldest so they are the most recent.
        at(5000);
        // A lookup counts as a use and renews the entry's time. With 10 coats the seven kept are
        // therefore 0, 1 and 5 to 9, while 2 to 4 go.
        ASSERT_TRUE(m.Get_Cache(&horses[0], &horses[0].ItemEQ));
        ASSERT_TRUE(m.Get_Cache(&horses[1], &horses[1].ItemEQ));
        resetUnloads();
        m.Realse_Texture(false);
        EXPECT_EQ(m.Get_Count(), c.kept) << c.coats;
        // The unload is requested once per release that dropped something, not once per texture.
        EXPECT_EQ(unloads(), c.kept < size_t(c.coats) ? 1 : 0);
        EXPECT_TRUE(m.Get_Cache(&horses[0], &horses[0].ItemEQ));
        EXPECT_TRUE(m.Get_Cache(&horses[1], &horses[1].ItemEQ));
        // The newest added ones survive, the oldest untouched ones go.
        EXPECT_TRUE(m.Get_Cache(&horses[c.coats - 1], &horses[c.coats - 1].ItemEQ));
        EXPECT_EQ(m.Get_Cache(&horses[2], &horses[2].ItemEQ) != nullptr, c.kept == size_t(c.coats));
    }
}

TEST_F(CacheTest, FullReleaseKeepsFacePictures) {
    zrCacheManager m;
    m.Create(256);
    const zrHorseData h = horse(1);
    m.Add_Texture(&h, &h.ItemEQ, tex());
    auto face = tex();
    m.Add_FBCache("fb1", face);
    m.Add_FBCache("fb1", tex());  // once per id
    m.Add_FBCache("", tex());
    m.Add_ShirtCache(7, tex());
    m.Add_ShirtCache(-1, tex());
    m.Realse_Texture(true);
    EXPECT_EQ(m.Get_Count(), 0u);
    EXPECT_EQ(m.Get_ShirtCache(7), nullptr);
    // The first picture stored under an id wins over the later one, and even a full release spares
    // it.
    EXPECT_EQ(m.Get_FBCache("fb1"), face);
    EXPECT_EQ(m.Get_FBCache(""), nullptr);
    EXPECT_EQ(m.Get_ShirtCache(-1), nullptr);
    EXPECT_EQ(unloads(), 1);
}

}  // namespace
