// The race-horse and breeding-horse lists: list parts and their refresh codes,
// what a corrupt part leaves, added horses, sorting, selection and neighbours,
// race candidates, the result queue and the breeding age reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breeding/zrMatManager.h"
#include "core/CommonMessages.h"
#include "core/zrProfile.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Horse;

// The explicit array type keeps a single horse a list of one element, so the text always has the
// shape of a list part.
std::string Part(const char* key, std::initializer_list<plat::Json> horses) {
    return plat::dumpJson(plat::Json{{key, plat::Json::array_t(horses)}});
}

// Takes the list of either manager and keeps its order, so one comparison checks both content and
// sorting.
template <class L>
std::vector<int> Ids(const L& list) {
    std::vector<int> out;
    for (const auto& h : list) out.push_back(h->Get_ID());
    return out;
}

// Both managers come from the object manager, and each test starts with sort mode 0 and no
// recorded events.
class ListsTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        R = OM->Get_RHorseManager();
        B = OM->Get_BHorseManager();
        ASSERT_TRUE(R && B);
        // The sort mode goes into the profile first, because ReLoad takes it from there.
        OM->Get_Profile()->Set_Sort(0);
        R->ReLoad();  // sorts by age from the next list part
        Take();
    }
    // The game's own clock, which H().advance moves, so work times built from it stay in step with
    // the managers.
    int64_t Now() { return zrObjectManager::Get_Second(); }
    zrRHorseManager* R = nullptr;
    zrBHorseManager* B = nullptr;
};

// The second argument of Recv marks the part: 0 first, 1 middle, 2 last and 3 a whole list in one
// message. The refresh code waits for the end of the list, so the first two parts here record
// nothing.
TEST_F(ListsTest, RaceListPartsSortAndRefreshOnce) {
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 0, Part("rhorse", {Horse(1, 50), Horse(2, 30), Horse(3, 40)})));
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 1, Part("rhorse", {Horse(4, 20), Horse(5, 60)})));
    EXPECT_EQ(Take(), V{});
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 2, Part("rhorse", {Horse(6, 45)})));
    EXPECT_EQ(Take(), V{"rf 3/0"});
    // The ages 20, 30, 40, 45, 50 and 60 in rising order, though the horses came in three parts.
    EXPECT_EQ(Ids(R->Get_HorseList()), (std::vector<int>{4, 2, 3, 6, 1, 5}));

    // A middle part with a listed id updates it in place.
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 1, Part("rhorse", {Horse(3, 70)})));
    EXPECT_EQ(R->Get_NumHorse(), 6);
    EXPECT_EQ(R->Get_HorseByID(3)->Get_HorseData()->iAge, 70);
    // At 70 months horse 3 is now older than horse 5 with 60, so it moves from third place to the
    // end.
    EXPECT_EQ(Ids(R->Get_HorseList()).back(), 3);

    // Another sort mode sorts at once.
    EXPECT_EQ(Ids(R->Get_HorseList(2)).size(), 6u);
    // The mode given to Get_HorseList stays set after the call.
    EXPECT_EQ(R->Get_Mode(), 2);

    // The cases run on one list and build on each other, so their order matters: 6 horses stay
    // through the first three, id 7 makes 7, and the empty whole list leaves 0. A middle part
    // without horses ends the list and refreshes; one with horses stays silent.
    struct Case {
        const char* name;
        int32_t flag;
        std::string text;
        V events;
        size_t count;
    } cases[] = {
        {"does not parse", 0, R"({"rhorse":[{"id":9})", {}, 6},
        {"middle part, empty array", 1, R"({"rhorse":[]})", {"rf 3/0"}, 6},
        {"middle part, no array", 1, R"({"other":1})", {"rf 3/0"}, 6},
        {"non-object elements skipped", 1, R"({"rhorse":[1,"x",null,{"id":7}]})", {}, 7},
        {"whole list, empty array", 3, R"({"rhorse":[]})", {"rf 3/0"}, 0},
    };
    for (const auto& c : cases) {
        // Clears events left by the steps before, so each case sees its own.
        Take();
        ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, c.flag, c.text)) << c.name;
        EXPECT_EQ(Take(), c.events) << c.name;
        EXPECT_EQ(R->Get_HorseList().size(), c.count) << c.name;
    }
    EXPECT_TRUE(Logged_Error("Recv_RaceHorse error json={\"rhorse\":[{\"id\":9}"));
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 0, nullptr));  // no payload: nothing
    EXPECT_EQ(Take(), V{});
}

TEST_F(ListsTest, AddedHorsesAreAppendedEvenWhenListed) {
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3, Part("rhorse", {Horse(1, 50)})));
    Take();
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE_ADD, 0, Part("add_rhorse", {Horse(1, 20), Horse(2, 10)})));
    // Only the first element of the array is taken, so horse 2 is not added. The id is not looked
    // up either, which leaves horse 1 in the list twice.
    EXPECT_EQ(Ids(R->Get_HorseList()), (std::vector<int>{1, 1}));
    // Sorting by age puts the added entry of 20 months before the old one of 50.
    EXPECT_EQ(R->Get_Horse(0)->Get_HorseData()->iAge, 20);
    EXPECT_EQ(Take(), V{"rf 3/0"});
    // An empty array, a missing key and text that does not parse all leave the list and the screen
    // alone.
    for (const char* t : {R"({"add_rhorse":[]})", R"({})", R"([)"})
        ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE_ADD, 0, t));
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE_ADD, 0, nullptr));
    EXPECT_EQ(Take(), V{});
    EXPECT_EQ(R->Get_NumHorse(), 2);

    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE, 3, Part("bhorse", {Horse(8)})));
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE_ADD, 0, Part("add_bhorse", {Horse(8)})));
    EXPECT_EQ(Ids(B->Get_HorseList()), (std::vector<int>{8, 8}));
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE_ADD, 0, nullptr));
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE_ADD, 0, R"({"add_bhorse":[]})"));
    EXPECT_TRUE(Logged_Error("Recv_AddHorse StrJson = null"));
    EXPECT_TRUE(Logged_Error("Recv_AddHorse add_bhorse = null"));
    // One refresh comes from the whole list and one from the added horse; the two failed messages
    // add none.
    EXPECT_EQ(Take(), (V{"rf 4/0", "rf 4/0"}));
}

TEST_F(ListsTest, SelectionNeighboursAndLookups) {
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3, Part("rhorse", {Horse(1, 30), Horse(2, 31), Horse(3, 32)})));
    // With nothing selected there is no current horse and no step to take.
    EXPECT_EQ(R->Get_Horse(), nullptr);
    EXPECT_FALSE(R->Before_SelectID());
    R->Set_SelID(1);
    EXPECT_FALSE(R->Before_SelectID());
    EXPECT_EQ(R->Get_BeforeHorse(), nullptr);
    // Looking at a neighbour does not move the selection: two steps are still needed to get from 1
    // to 3.
    EXPECT_EQ(R->Get_AfterHorse()->Get_ID(), 2);
    EXPECT_TRUE(R->After_SelectID());
    EXPECT_TRUE(R->After_SelectID());
    // A step past the end is refused and the selection stays on the last horse.
    EXPECT_FALSE(R->After_SelectID());
    EXPECT_EQ(R->Get_SelID(), 3);
    EXPECT_EQ(R->Get_Horse()->Get_ID(), 3);
    EXPECT_EQ(R->Get_HorseIndex(2), 1);
    EXPECT_EQ(R->Get_HorseIndex(9), -1);
    EXPECT_EQ(R->Get_Horse(3), nullptr);
    EXPECT_EQ(R->Get_Horse(-1), nullptr);
    // Deleting the selected horse leaves no current horse, and deleting an unknown id is harmless.
    // Neither sends a refresh; the one event at the end comes from the list part.
    R->Del_Horse(3);
    R->Del_Horse(9);
    EXPECT_EQ(R->Get_Horse(), nullptr);
    EXPECT_FALSE(R->Before_SelectID());
    EXPECT_EQ(Take(), V{"rf 3/0"});
}

TEST_F(ListsTest, CandidatesInThreeGroupsAndWarehouseEdge) {
    const int now = static_cast<int>(Now());
    // A free and trained, B busy, C free and untrained, D free from this second on.
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3,
                     Part("rhorse", {Horse(1, 40, 90, 1000, 0, 1), Horse(2, 40, 90, 1000, now, 1),
                                     Horse(3, 40, 90, 1000, 0, 0), Horse(4, 40, 90, 1000, now - 300, 1)})));
    // Free and trained horses come first, then free untrained ones, then busy ones. Horse 4 has
    // worked for exactly 300 seconds and already counts as free here.
    EXPECT_EQ(Ids(R->Select_Horse(true, 0)), (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(Ids(R->Select_Horse(false, 0)), (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(Ids(R->Select_Horse(false, 3)), std::vector<int>{});
    EXPECT_EQ(Ids(R->Select_Horse(5)), (std::vector<int>{1, 4, 3, 2}));  // all score 90
    EXPECT_EQ(Ids(R->Select_Horse(1000)), std::vector<int>{});           // none is 2 years
    EXPECT_EQ(Ids(R->Select_WareHorse()), (std::vector<int>{1, 3}));     // 4 joins one second later
    H().advance(1000);
    // The warehouse needs more than 300 seconds, so horse 4 is left out at 300 and let in at 301.
    // Horse 3 shows that training is not asked for.
    EXPECT_EQ(Ids(R->Select_WareHorse()), (std::vector<int>{1, 3, 4}));
}

TEST_F(ListsTest, ResultQueueOneRequestPerFrameAfterTwelveSeconds) {
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3, Part("rhorse", {Horse(1), Horse(2)})));
    Take();
    ASSERT_TRUE(Recv(C::ZRS_RACE_HRESULT_ID, 1, nullptr));
    ASSERT_TRUE(Recv(C::ZRS_RACE_HRESULT_ID, 2, nullptr));
    // A second notice for a queued horse adds no entry.
    ASSERT_TRUE(Recv(C::ZRS_RACE_HRESULT_ID, 1, nullptr));
    EXPECT_EQ(R->Get_HResult().size(), 2u);
    // The queue reads the clock's second at each update: frames at the engine's cap.
    auto step = [&](int64_t ms) {
        H().advance(ms, H().maxFrameMicros());
        R->Update();
        return Take();
    };
    EXPECT_EQ(step(12000), V{});  // 12 s is not more than 12
    // At 13 seconds both horses are due, but an update sends one request, so horse 2 waits for the
    // next frame. Each request restarts that horse's wait, which is why the third frame is silent.
    EXPECT_EQ(step(1000), V{"send 917/1/0"});
    EXPECT_EQ(step(0), V{"send 917/2/0"});
    EXPECT_EQ(step(0), V{});
    OM->Set_Mode(3);
    EXPECT_EQ(step(13000), V{});  // waits for the interface
    OM->Set_Mode(2);
    // The wait ran out during mode 3, so the request leaves on the first update after the mode
    // changes back.
    EXPECT_EQ(step(0), V{"send 917/1/0"});
    ASSERT_TRUE(Recv(C::ZRS_RACE_HRESULT_CLEAR, 1, nullptr));
    EXPECT_EQ(R->Get_HResult().size(), 1u);

    // The result of horse 2 raises its level: 21, the level check 10, then 49.
    plat::Json up = Horse(2);
    // The list record has no level, so 3 counts as a rise.
    up["level"] = 3;
    ASSERT_TRUE(Recv(C::ZRS_RACE_HRESULT_DATA, 2, plat::dumpJson(up)));
    EXPECT_EQ(Take(), (V{"rf 21/0", "send 10/0/0", "rf 49/2"}));
    // The result itself takes horse 2 out of the queue; no separate clear message is needed.
    EXPECT_TRUE(R->Get_HResult().empty());
    ASSERT_TRUE(Recv(C::ZRS_RACE_HRESULT_DATA, 2, plat::dumpJson(up)));
    EXPECT_EQ(Take(), (V{"rf 21/0", "send 10/0/0"}));  // same level: no 49

    up["level"] = 4;
    OM->Set_Mode(3);  // in a race only the record changes
    ASSERT_TRUE(Recv(C::ZRS_RACE_HRESULT_DATA, 2, plat::dumpJson(up)));
    EXPECT_EQ(Take(), V{});
    EXPECT_EQ(R->Get_HorseByID(2)->Get_HorseData()->iLevel, 4);

    // Horse 9 is not listed: the result is dropped and the log gives the id and the size of the
    // list.
    ASSERT_TRUE(Recv(C::ZRS_RACE_HRESULT_DATA, 9, plat::dumpJson(up)));
    EXPECT_TRUE(Logged_Error("Recv horse result error id=9 Count=2"));
    ASSERT_TRUE(Recv(C::ZRS_HORSE_TRAIN, 1, R"({"train":1,"tr_mud":12.5,"weight":455})"));
    EXPECT_EQ(R->Get_HorseByID(1)->Get_HorseData()->fTrMud, 12.5f);
    EXPECT_EQ(R->Get_HorseByID(1)->Get_HorseData()->iWeight, 455);
    ASSERT_TRUE(Recv(C::ZRS_HORSE_TRAIN, 9, R"({"train":1})"));
    EXPECT_TRUE(Logged_Error("Recv train id=9 error"));
    EXPECT_EQ(Take(), V{});
}

TEST_F(ListsTest, BreedingOrderKeptAndCorruptPartChangesNothing) {
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE, 0, Part("bhorse", {Horse(3, 90), Horse(1, 20)})));
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE, 2, Part("bhorse", {Horse(2, 50)})));
    // Breeding horses keep the order of arrival; the ages 90, 20 and 50 would otherwise be
    // rearranged.
    EXPECT_EQ(Ids(B->Get_HorseList()), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Take(), V{"rf 4/0"});
    // A first part normally starts the list anew, but text that can't be parsed must not empty it.
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE, 0, R"({"bhorse":)"));
    EXPECT_EQ(Ids(B->Get_HorseList()), (std::vector<int>{3, 1, 2}));
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE, 3, R"({"bhorse":[]})"));
    EXPECT_EQ(B->Get_NumHorse(), 0);
    EXPECT_EQ(Take(), V{"rf 4/0"});
}

// Horse 1 has sex 0 and horse 2 sex 1. Both refresh with code 54, while only sex 0 also passes the
// reply text on with code 55. In mode 3, or for an unlisted id, nothing is sent.
TEST_F(ListsTest, AgeReplyBySexAndMode) {
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE, 3,
                     Part("bhorse", {Horse(1, 60, 50, 1000, 0, 1, 0), Horse(2, 60, 50, 1000, 0, 1, 1)})));
    Take();
    const std::string reply = R"({"age":61,"num_mat":3})";
    struct Case {
        int32_t id, mode;
        V events;
    } cases[] = {
        {2, 2, {"rf 54/2"}},
        {1, 2, {"rf 54/1", "rf 55/1 " + reply}},
        {1, 3, {}},
        {9, 2, {}},
    };
    for (const auto& c : cases) {
        OM->Set_Mode(c.mode);
        ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE_AGE, c.id, reply));
        EXPECT_EQ(Take(), c.events) << c.id << " in mode " << c.mode;
    }
    EXPECT_EQ(B->Get_HorseByID(1)->Get_HorseData()->iAge, 61);
    EXPECT_EQ(B->Get_HorseByID(2)->Get_HorseData()->NumMat, 3);
    ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE_AGE, 1, R"({})"));
    EXPECT_EQ(B->Get_HorseByID(1)->Get_HorseData()->iAge, 0);  // absent keys store 0
    // The same object as in the breeding list, so values stored by the age reply are seen through
    // both managers.
    EXPECT_EQ(OM->Get_MatManager()->Get_Horse(2), B->Get_HorseByID(2));
    EXPECT_EQ(OM->Get_MatManager()->Get_Horse(9), nullptr);
}

}  // namespace
