// Consistency of the id families and the path helpers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/CommonConst.h"
#include "core/CommonEntry.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"

namespace {

bool StartsWith(const std::string& s, const char* p) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // string is not scanned.
    return s.rfind(p, 0) == 0;
}

// Message ids share one number space across ZRC_, ZRS_ and ZRI_.
TEST(CommonMessages, EveryNumberBelongsToOneConstant) {
    // Two containers catch two kinds of mistake: one number given to two names, and one name
    // listed twice.
    std::map<int, std::string> seen;
    std::set<std::string> names;
    for (const zrConstEntry& e : Common::Messages()) {
        std::string name = e.stName;
        EXPECT_TRUE(StartsWith(name, "ZRC_") || StartsWith(name, "ZRS_") || StartsWith(name, "ZRI_")) << name;
        EXPECT_TRUE((e.iValue >= 1 && e.iValue <= 1051) || (e.iValue >= 8001 && e.iValue <= 8005))
            << name << " = " << e.iValue;
        // emplace leaves the existing entry in place when the number is taken, so on failure
        // it->second is the first owner and name the second.
        auto [it, fresh] = seen.emplace(e.iValue, name);
        EXPECT_TRUE(fresh) << e.iValue << " is both " << it->second << " and " << name;
        EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
    }
    // The 200s are kept empty.
    for (const auto& [v, name] : seen) EXPECT_FALSE(v >= 200 && v < 300) << name;
}

// A request that has a reply has it under the same name with ZRS_ and the next number.
TEST(CommonMessages, RepliesFollowTheirRequests) {
    std::map<std::string, int> byName;
    for (const zrConstEntry& e : Common::Messages()) byName[e.stName] = e.iValue;
    // Counted because a name lookup that matched nothing would let the loop end without a single
    // comparison.
    int pairs = 0;
    for (const auto& [name, v] : byName) {
        if (!StartsWith(name, "ZRC_")) continue;
        // Dropping the four characters of "ZRC_" leaves the shared part of the name:
        // ZRC_CHAR_LOGIN, 1, leads to ZRS_CHAR_LOGIN, which must be 2. A request without such a
        // partner is skipped.
        auto reply = byName.find("ZRS_" + name.substr(4));
        if (reply == byName.end()) continue;
        ++pairs;
        EXPECT_EQ(reply->second, v + 1) << name;
    }
    EXPECT_GT(pairs, 150);  // the pairing rule is the norm, not a coincidence of a few ids
}

TEST(CommonMessages, StatedIdsAndLookups) {
    struct Case {
        int iValue;
        const char* stName;
    };
    const Case cases[] = {
        {1, "ZRC_CHAR_LOGIN"},    {2, "ZRS_CHAR_LOGIN"},       {3, "ZRC_CHAR_RELOGIN"},
        {50, "ZRS_SETTING"},      {59, "ZRS_ADS_DATA"},        {351, "ZRS_SERVER_TIME"},
        {352, "ZRC_CHAR_LOGOUT"}, {1051, "ZRC_NODE_LOGIN"},    {8001, "ZRC_MAIN_BZIP2"},
        {8002, "ZRS_MAIN_BZIP2"}, {8003, "ZRC_LIFT_MARK"},     {8004, "ZRS_LIFT_MARK"},
        {8005, "ZRC_MAIN_MODE"},  {1012, "ZRS_BOID_POSITION"}, {1003, "ZRI_BOID_HIT"},
    };
    for (const Case& c : cases) {
        const char* got = Common::Get_MsgName(c.iValue);
        // Stops the test on a null name, since the text comparison is meant for a name that was
        // found.
        ASSERT_NE(got, nullptr) << c.iValue;
        EXPECT_STREQ(got, c.stName);
    }
    // Checked by the compiler, so these constants must stay usable in constant expressions, and a
    // changed value stops the build.
    static_assert(Common::ZRC_CHAR_RELOGIN == 3 && Common::ZRS_SETTING == 50 &&
                  Common::ZRC_MAIN_MODE == 8005);
    // Numbers just outside the ranges, such as 1052, 8000 and 8006, and gaps inside them, such as
    // 19 and the 200s. The lookup must return null and not the nearest name.
    for (int unused : {0, 19, 200, 250, 299, 1052, 8000, 8006, -1})
        EXPECT_EQ(Common::Get_MsgName(unused), nullptr);
}

TEST(CommonForms, IdsAreDistinctMultiplesOfHundred) {
    std::map<int, std::string> seen;
    for (const zrConstEntry& e : Common::Forms()) {
        EXPECT_TRUE(StartsWith(e.stName, "ZR_FORM_")) << e.stName;
        // Form ids go in steps of a hundred, which leaves the last two digits free for numbers
        // within a form.
        EXPECT_EQ(e.iValue % 100, 0) << e.stName;
        EXPECT_GE(e.iValue, 0) << e.stName;
        EXPECT_LE(e.iValue, 99999) << e.stName;  // the panel name "IT_" holds five digits
        auto [it, fresh] = seen.emplace(e.iValue, e.stName);
        EXPECT_TRUE(fresh) << e.iValue << " is both " << it->second << " and " << e.stName;
    }
    // Forms owned by other managers than the GUI manager also have ids here.
    for (int id :
         {0, 100, 400, 500, 600, 700, 800, 900, 1000, 20000, 20400, 20500, 20600, 20900, 21100, 21300})
        EXPECT_NE(Common::Get_FormName(id), nullptr) << id;
    EXPECT_STREQ(Common::Get_FormName(20200), "ZR_FORM_WAIT");
    // 150 lies between two hundreds: the lookup needs the exact id and does not round down to form
    // 100.
    EXPECT_EQ(Common::Get_FormName(150), nullptr);
}

// Refresh codes: 1-19, 21-87 and 101-104; 20 and 88 to 100 belong to no code.
TEST(CommonRefresh, CodesCoverTheirRangesOnce) {
    // Duplicates are caught at the insert, because the set would silently merge them and the
    // comparison at the end would still pass.
    std::set<int> values;
    for (const zrConstEntry& e : Common::Refresh_Codes()) {
        EXPECT_TRUE(StartsWith(e.stName, "ZRA_RF_")) << e.stName;
        EXPECT_TRUE(values.insert(e.iValue).second) << e.iValue << " used twice";
    }
    std::set<int> expected;
    for (int v = 1; v <= 87; ++v)
        if (v != 20) expected.insert(v);
    for (int v = 101; v <= 104; ++v) expected.insert(v);
    // Comparing whole sets fails for a missing code as well as for one added outside the ranges. A
    // new code therefore needs the expected ranges changed too.
    EXPECT_EQ(values, expected);
}

class CommonPath : public ::testing::Test {
protected:
    // The path is state shared by the whole process, so it is emptied after each test and does not
    // leak into the next.
    void TearDown() override { Common::Set_PersistentDataPath(""); }
};

TEST_F(CommonPath, DocumentFileLiesBesideThePersistentFolder) {
    struct Case {
        const char* stPersistent;
        const char* stFile;
        const char* stExpected;
    };
    // The last folder of the persistent path is replaced by the file: "/data/data/app/files" loses
    // "files" and gains "zrProfile.txt". For "/files" nothing is left before the slash, so the
    // result is "/a.bytes". A file argument with folders of its own is appended whole.
    const Case cases[] = {
        {"/data/data/app/files", "zrProfile.txt", "/data/data/app/zrProfile.txt"},
        {"/data/data/app/files/", "zrLog.txt", "/data/data/app/zrLog.txt"},  // trailing slash ignored
        {"/files", "a.bytes", "/a.bytes"},
        {"/data/app/files", "AssetBundles/Android/eq", "/data/app/AssetBundles/Android/eq"},
    };
    for (const Case& c : cases) {
        // Get_DocumentPath works from the path stored last, so it has to be set before each
        // lookup.
        Common::Set_PersistentDataPath(c.stPersistent);
        EXPECT_EQ(Common::Get_DocumentPath(c.stFile), c.stExpected) << c.stPersistent;
    }
}

}  // namespace
