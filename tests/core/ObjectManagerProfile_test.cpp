// The object manager's profile: loaded at start, shared with the managers
// that read it, and the source of the report values.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "startup/zrLoginManager.h"
#include "ui/zrSoundManager.h"
#include "ui/zrTextureEnv.h"

namespace {

std::string Value(const std::string& url, const std::string& key) {
    size_t p = url.find("&" + key + "=");
    if (p == std::string::npos) p = url.find("?" + key + "=");
    if (p == std::string::npos) return "<none>";
    // Skips the separator, the key and the equals sign. In e?type=2&s_id=7 the match for s_id is
    // at 8, and 8 + 4 + 2 = 14 is the position of the 7.
    p += key.size() + 2;
    // For the last value no & follows, and npos - p is then larger than what is left, so substr
    // stops at the end of the text.
    return url.substr(p, url.find('&', p) - p);
}

}  // namespace

// Error reports carry user_id 0 in each row, while information reports fall back to the stored uid
// if it is a usable number: 12ab, the empty text and the eleven-digit 99999999999 all give 0. The
// last row stores no SoundVolume and so checks the default of 0.4.
TEST(ObjectManagerProfile, StartLoadsTheProfileAndReportsCarryItsValues) {
    struct Case {
        const char* text;       // zrProfile.txt as stored
        const char* uid;        // stored uid
        const char* sid;        // s_id of both reports
        const char* info_user;  // user_id of the information report (no character yet)
        float sound;
    } cases[] = {
        {R"({"DeviceKey":"key-a","SerID":7,"UID":"1234567","SoundVolume":0.7})", "1234567", "7", "1234567",
         0.7f},
        {R"({"DeviceKey":"key-b","SerID":12,"UID":"12ab","SoundVolume":0.1})", "12ab", "12", "0", 0.1f},
        {R"({"DeviceKey":"key-c","SerID":3,"UID":"","SoundVolume":0.4})", "", "3", "0", 0.4f},
        {R"({"DeviceKey":"key-d","SerID":2,"UID":"99999999999"})", "99999999999", "2", "0", 0.4f},
    };
    zrObjectManager::Set_ThreadName("Main");
    std::vector<std::string> seen;
    zrObjectManager::Tap.Report = [&](const std::string& u) { seen.push_back(u); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        zrObjectManager om;
        om.Set_LogPath(::testing::TempDir() + "zrLog_profile.txt");
        ASSERT_NE(om.Get_Profile(), nullptr);
        {
            // The path comes from the manager's own file manager, so the manager must exist first,
            // and the file must be written before Create loads it. The block closes the stream,
            // which flushes the text to disk. Truncating also removes what the previous row saved.
            std::ofstream f(om.Get_FileManager()->Get_DocumentPath("zrProfile.txt"), std::ios::trunc);
            f << c.text << "\n";
        }
        om.Create();
        zrProfile* p = om.Get_Profile();
        EXPECT_EQ(p->Get_UID(), c.uid);
        EXPECT_EQ(zrTextureEnv::UID(), c.uid);

        // One record: the login manager holds it, the sound manager reads and saves into it.
        EXPECT_EQ(om.Get_LoginManager()->Get_Profile(), p);
        EXPECT_EQ(zrLoginManager::Profile(), p);
        EXPECT_FLOAT_EQ(om.Get_SoundManager()->Get_SoundValue(), c.sound);
        // 0.25 appears in no row, so finding it in the profile proves that the sound manager wrote
        // into this very record.
        om.Get_SoundManager()->Set_SoundVolume(0.25f, true);
        EXPECT_FLOAT_EQ(p->Get_SoundVolume(), 0.25f);

        // Drops reports made during the start, so the two calls below are entries 0 and 1.
        seen.clear();
        zrObjectManager::Error_Log("profile error line");
        zrObjectManager::Url_Log("profile info line");
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(Value(seen[0], "type"), "2");
        EXPECT_EQ(Value(seen[0], "s_id"), c.sid);
        EXPECT_EQ(Value(seen[0], "user_id"), "0");  // the stored uid stands in for information only
        EXPECT_EQ(Value(seen[1], "type"), "1");
        EXPECT_EQ(Value(seen[1], "s_id"), c.sid);
        EXPECT_EQ(Value(seen[1], "user_id"), c.info_user);

        // A server chosen later shows in the next report.
        p->Set_SerID(41);
        seen.clear();
        zrObjectManager::Error_Log("after the choice");
        ASSERT_EQ(seen.size(), 1u);
        // No row stores 41, so the value can only come from the call above: s_id is read when the
        // report is made, not kept from the start.
        EXPECT_EQ(Value(seen[0], "s_id"), "41");
    }
    zrObjectManager::Tap = {};
}

TEST(ObjectManagerProfile, FirstStartSendsTheDeviceKeyReportThroughTheReportPath) {
    zrObjectManager::Set_ThreadName("Main");
    std::vector<std::string> seen;
    // Installed before the manager is made, so a report sent during Create is caught.
    zrObjectManager::Tap.Report = [&](const std::string& u) { seen.push_back(u); };
    {
        zrObjectManager om;
        om.Set_LogPath(::testing::TempDir() + "zrLog_profile_first.txt");
        const std::string path = om.Get_FileManager()->Get_DocumentPath("zrProfile.txt");
        // A profile left by an earlier run or test would make this an ordinary start, so the file
        // is removed before Create looks for it.
        std::remove(path.c_str());
        om.Create();
        const std::string key = om.Get_Profile()->Get_DeviceKey();
        EXPECT_EQ(key.size(), 32u);
        // Other reports may arrive during the start, so just those carrying the new key are
        // counted, and there must be exactly one.
        int device = 0;
        for (const auto& u : seen)
            if (u.find("unique?device=" + key) != std::string::npos) ++device;
        EXPECT_EQ(device, 1);
        // Read back while the manager is still alive, so the key must have been stored by the
        // start itself and not by the shutdown.
        std::ifstream f(path);
        std::string stored((std::istreambuf_iterator<char>(f)), {});
        EXPECT_NE(stored.find(key), std::string::npos);
    }
    zrObjectManager::Tap = {};
}
