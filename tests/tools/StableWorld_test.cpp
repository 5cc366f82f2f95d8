// The local game server's stable world: what a world file may hold, how a list
// splits into parts with their flags, and work times written against its clock.
#include "tools/server/StableWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/CreationPart.h"
#include "tools/server/JockeyPart.h"
#include "tools/server/WarehousePart.h"

namespace {

// The flag tells the receiver where a part belongs: 0 opens a list, 1 continues it, 2 ends it and
// 3 is a whole list in one part. Three horses by two give parts of 2 and 1 with flags 0 and 2. An
// empty list still sends one part, flagged 3, and a part size of 0 counts as 1.
TEST(StableWorld, PartsAndFlagsBySize) {
    struct Case {
        int horses, partSize;
        std::vector<int32_t> flags;
        std::vector<size_t> sizes;
    } cases[] = {
        {0, 2, {3}, {0}},
        {1, 2, {3}, {1}},
        {2, 2, {3}, {2}},
        {3, 2, {0, 2}, {2, 1}},
        {6, 2, {0, 1, 2}, {2, 2, 2}},
        {3, 0, {0, 1, 2}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        plat::Json list = plat::Json::array();
        for (int i = 0; i < c.horses; ++i) list.push_back({{"id", i + 1}});
        zrtools::StableWorld w;
        ASSERT_TRUE(w.load(plat::Json{{"part_size", c.partSize}, {"bhorse", list}}.dump()));
        std::vector<int32_t> flags;
        std::vector<size_t> sizes;
        for (const auto& m : w.breedParts()) {
            EXPECT_EQ(m.type, 559);
            // The flag travels in da1, outside the JSON payload.
            flags.push_back(m.da1);
            auto j = plat::parseJson(m.payload);
            ASSERT_TRUE(j && (*j)["bhorse"].is_array()) << m.payload;
            sizes.push_back((*j)["bhorse"].size());
        }
        EXPECT_EQ(flags, c.flags) << c.horses << " by " << c.partSize;
        EXPECT_EQ(sizes, c.sizes) << c.horses << " by " << c.partSize;
    }
}

TEST(StableWorld, TimesAgainstItsClockAndBadWorldsRefused) {
    zrtools::StableWorld w;
    ASSERT_TRUE(w.load(R"({"rhorse":[{"id":1,"work_time":-600,"fatigue":30,"sp_time":0,"age":40}]})"));
    // The clock is set after the load and still counts, so the file's offsets are turned into
    // times when the parts are written, not when the world is read.
    w.setClock([] { return int64_t(1'800'000'000); });
    auto parts = w.raceParts();
    ASSERT_EQ(parts.size(), 1u);
    // The horse is copied out because the parsed document is a temporary that ends with this
    // statement.
    auto h = (*plat::parseJson(parts[0].payload))["rhorse"][0];
    // The three time fields are offsets from the clock: -600 is ten minutes ago, 30 is half a
    // minute ahead and 0 is now. The age is no time and passes through unchanged.
    EXPECT_EQ(h["work_time"], 1'800'000'000 - 600);
    EXPECT_EQ(h["fatigue"], 1'800'000'030);
    EXPECT_EQ(h["sp_time"], 1'800'000'000);
    EXPECT_EQ(h["age"], 40);

    // These cover a root that is not an object, cut-off text, lists or objects of the wrong kind,
    // list entries that are not objects, and an empty jockey list.
    for (const char* bad : {"[1]", "{", R"({"rhorse":{}})", R"({"bhorse":[1]})", R"({"char":[]})",
                            R"({"item":[2]})", R"({"jockey":[]})", R"({"jockey_refuse":3})"}) {
        std::string why;
        EXPECT_FALSE(w.load(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(w.raceParts().size(), 1u);  // unchanged by a refused world
    EXPECT_FALSE(w.push(6));              // no server attached

    // A world refused earlier does not stop a later good one from loading.
    ASSERT_TRUE(w.load(zrtools::StableWorld::defaultWorld()));
    EXPECT_EQ(plat::parseJson(w.charText())->value("level", 0), 12);
    EXPECT_FALSE((*plat::parseJson(w.itemText()))["item"].empty());
}

TEST(StableWorld, JockeyOffersOfFiveAndTheScriptedRefusal) {
    zrtools::StableWorld w;
    // Six jockeys for offers of five, so two offers can differ; request number 9 is the one
    // scripted to be refused.
    ASSERT_TRUE(w.load(R"({"jockey":[1,2,3,4,5,6],"jockey_refuse":{"r_no":9,"code":417}})"));
    auto a = w.jockey().offer(7, "12");
    EXPECT_EQ(a.type, 521);
    EXPECT_EQ(a.da1, 0);
    auto j = *plat::parseJson(a.payload);
    // The horse id goes in as text and comes back as a number.
    EXPECT_EQ(j["h_id"], 12);
    EXPECT_EQ(j["r_no"], 7);
    EXPECT_EQ(j["jockey"], plat::Json::parse("[2,3,4,5,6]"));
    EXPECT_EQ(j["seq"], 1);
    EXPECT_NE((*plat::parseJson(w.jockey().offer(7, "13").payload))["jockey"], j["jockey"]);
    auto refused = w.jockey().offer(9, "12");
    // A refusal puts its code in da1, where an accepted offer has 0.
    EXPECT_EQ(refused.da1, 417);
    // The refused request counted too.
    EXPECT_EQ((*plat::parseJson(w.jockey().offer(7, "12").payload))["seq"], 4);
}

}  // namespace

namespace {

TEST(StableWorld, FreshWorldAndBadCreationKeys) {
    zrtools::StableWorld w;
    ASSERT_TRUE(w.load(zrtools::StableWorld::freshWorld()));
    EXPECT_EQ(w.creation().createState(), 0);
    // The world with create_state 3 also has a bad char. If keys were applied before the whole
    // file was checked, the state would end up as 3 and the last line of this test would catch it.
    for (const char* bad :
         {R"({"c_horse":{}})", R"({"c_horse":[1]})", R"({"choose_horse":[[]]})", R"({"taken_names":"Rider"})",
          R"({"create_state":3,"char":[]})", R"({"choose_login":1})"}) {
        std::string why;
        EXPECT_FALSE(w.load(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(w.creation().createState(), 0);  // a refused world changes nothing
}

TEST(StableWorld, WarehousePagesAndBadOnesRefused) {
    zrtools::StableWorld w;
    // The first argument of warePage picks the list, 0 for rware and 1 for mware; the second is
    // the page, counted from 0.
    ASSERT_TRUE(w.load(R"({"rware":[[],[{"id":7}]],"mware":[[{"id":8},{"id":9}]]})"));
    EXPECT_EQ(w.warehouse().warePage(0, 1).size(), 1u);
    EXPECT_EQ(w.warehouse().warePage(1, 0).size(), 2u);
    // A list has six pages, 0 to 5. One the file leaves out is empty, while a page or list number
    // out of range gives null, so callers can tell the two apart.
    EXPECT_TRUE(w.warehouse().warePage(0, 5).empty());
    EXPECT_TRUE(w.warehouse().warePage(0, 6).is_null());
    EXPECT_TRUE(w.warehouse().warePage(2, 0).is_null());
    // The third world is refused for its seventh page, although all its pages are empty. The last
    // puts an item where a page should be.
    for (const char* bad : {R"({"rware":{}})", R"({"rware":[[1]]})", R"({"mware":[[],[],[],[],[],[],[]]})",
                            R"({"mware":[{"id":1}]})"}) {
        std::string why;
        EXPECT_FALSE(w.load(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(w.warehouse().warePage(1, 0).size(), 2u);  // a refused world changes nothing
}

// The text is owned, but the name is only a pointer and has to outlive the entry.
struct SeedWorld {
    const char* name;
    std::string text;
};

// The default and tutorial worlds, then every named one.
std::vector<SeedWorld> SeedWorlds() {
    std::vector<SeedWorld> list = {{"default", zrtools::StableWorld::defaultWorld()},
                                   {"tutorial", zrtools::StableWorld::freshWorld(1)}};
    // A world added to the named seeds is covered by the horse tests below without a change here.
    for (const auto& seed : zrtools::StableWorld::seeds()) list.push_back({seed.name, seed.make()});
    return list;
}

// Calls f(where, horse) for every horse a seed world holds or offers; a world without any
// fails.
template <class F>
void Each_SeedHorse(F&& f) {
    for (const auto& w : SeedWorlds()) {
        const plat::Json j = plat::Json::parse(w.text);
        // Counted per world, since a world whose lists were renamed or emptied would otherwise
        // pass without one horse being looked at.
        size_t seen = 0;
        for (const char* list : {"rhorse", "bhorse", "c_horse"}) {
            // A world need not have all three lists. The key is tested first because the document
            // is const and can't be indexed by a key it lacks.
            if (!j.contains(list)) continue;
            for (const auto& h : j[list]) {
                f(std::string(w.name) + " " + list + " " + std::to_string(h.value("id", 0)), h);
                ++seen;
            }
        }
        EXPECT_GT(seen, 0u) << w.name;
    }
}

// Every horse a seed world holds or offers carries the weights the client reads
// in 16 bits, its standard at 800 lb or more (below that the client logs an error).
TEST(StableWorld, SeedHorsesCarryWeightsTheClientReads) {
    Each_SeedHorse([](const std::string& where, const plat::Json& h) {
        // A missing weight reads as 0 and so fails the lower bound. Reading in 64 bits keeps a
        // value above 32767, the largest a signed 16-bit number holds, from wrapping into range
        // before it is compared.
        const int64_t st = h.value("st_weight", int64_t(0)), we = h.value("weight", int64_t(0));
        EXPECT_GE(st, 800) << where;
        EXPECT_LE(st, 32767) << where;
        EXPECT_GE(we, 800) << where;
        EXPECT_LE(we, 32767) << where;
    });
}

// Their grades are ones the pages can name, 1 (B-) to 7 (S); any other shows as "?".
TEST(StableWorld, SeedHorsesCarryGradesThePagesName) {
    Each_SeedHorse([](const std::string& where, const plat::Json& h) {
        for (const char* k : {"speed", "energy", "power", "temper", "grass", "mud", "genetic"}) {
            // A missing grade reads as 0, below the lowest allowed, so leaving one out fails just
            // like a wrong value.
            const int64_t g = h.value(k, int64_t(0));
            EXPECT_GE(g, 1) << where << " " << k;
            EXPECT_LE(g, 7) << where << " " << k;
        }
    });
}

}  // namespace
