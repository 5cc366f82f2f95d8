// Report values are percent-encoded as query values.
#include <gtest/gtest.h>

#include "core/zrObjectManager.h"

// Encoding works on bytes, not characters: the two bytes C3 A9 of one letter become %C3%A9, with
// upper-case hex digits. The percent sign itself turns into %25 and the plus into %2B, so decoding
// gives back the original text.
TEST(ObjectManagerReport, QueryValuesArePercentEncoded) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},  // unreserved stays
        {"a b", "a%20b"},
        {"x&y=z", "x%26y%3Dz"},
        {"#1+2", "%231%2B2"},
        {"caf\xC3\xA9", "caf%C3%A9"},  // UTF-8 bytes
        {"50%/?", "50%25%2F%3F"},
        {"line\r\n", "line%0D%0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(zrObjectManager::Encode_Query(c.in), c.out) << c.in;
}

TEST(ObjectManagerReport, ReportsNeedALiveObjectManager) {
    // Without an object manager logging reaches the console and the hook only.
    std::vector<std::string> seen;
    zrObjectManager::Tap.Report = [&](const std::string& u) { seen.push_back(u); };
    zrObjectManager::Set_ThreadName("Main");
    zrObjectManager::Error_Log("no manager yet");
    EXPECT_TRUE(seen.empty());
    {
        // The inner scope destroys the manager before the last log call. The count staying at 1
        // afterwards shows that reporting ends with the manager's life.
        zrObjectManager om;
        om.Set_LogPath(::testing::TempDir() + "zrLog_report.txt");
        zrObjectManager::Error_Log("with manager");
        EXPECT_EQ(seen.size(), 1u);
    }
    zrObjectManager::Error_Log("gone again");
    EXPECT_EQ(seen.size(), 1u);
    // Drops the hook before seen, which it refers to, goes out of scope.
    zrObjectManager::Tap = {};
}
