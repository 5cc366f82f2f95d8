/*
 * Checks how a profile is created, saved and read back, and what is rescued when its file is
 * damaged. Load runs against a file in a temporary folder: without a usable device key it makes a
 * new one, saves defaults and sends one report, which the fixture catches instead of sending. A
 * readable file only fills the fields, with defaults for absent ones. Damaged files are moved
 * aside and kept. Several tests load a second profile from the same folder to prove what really
 * reached the disk.
 */
#include "core/zrProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "tests/core/FileManagerSizeLimit.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zrprof_" + std::to_string(::getpid()));
        fs::create_directories(root / "files");
        fm = std::make_unique<zrFileManager>(zrFileManager::Platform::ANDROID, (root / "files").string());
        // The quotes in the model and the blank and ampersand in the id are there to test the
        // clean-up of the model and the escaping in the report address.
        device.model = "Pixel \"9\" Pro";
        device.uniqueId = "uid 1&2";
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") errors.push_back(s);
        };
    }
    void TearDown() override {
        zrObjectManager::Tap = {};
        fs::remove_all(root);
    }
    // A profile on the test folder; its reports land in `reports`.
    std::unique_ptr<zrProfile> Make() {
        auto p = std::make_unique<zrProfile>();
        // The file manager, device and report sender are set before any Load, which uses all three
        // on a first run.
        p->Set_FileManager(fm.get());
        p->Set_Device(device);
        p->Set_ReportSender([this](const std::string& url) { reports.push_back(url); });
        return p;
    }
    // The Android folder rule drops the last part of the given path, so the profile lies beside
    // the files folder.
    fs::path File() const { return root / "zrProfile.txt"; }
    void Put(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }

    fs::path root;
    std::unique_ptr<zrFileManager> fm;
    plat::DeviceProfile device;
    std::vector<std::string> reports, errors;
};

TEST_F(ProfileTest, FirstRunWritesDefaultsInKeyOrderAndReportsOnce) {
    auto p = Make();
    p->Load();
    const std::string& key = p->Get_DeviceKey();
    // The key is made at run time, so only its form can be checked: 32 lowercase hex digits.
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{32}"))) << key;
    EXPECT_EQ(
        Slurp(File()),
        "{\"Bind\":0,\"SerID\":1,\"BetCash\":100,\"LodLevel\":0,\"GiftSort\":0,\"DeviceKey\":\"" + key +
            "\",\"UID\":\"\",\"FB\":\"\",\"Email\":\"\",\"FPS\":false,\"TeSer\":false,\"License\":false,"
            "\"Sound\":true,\"Music\":true,\"SkipChat\":false,\"Acceleration\":true,\"SoundVolume\":0.4,"
            "\"MusicVolume\":0.2}\n");
    ASSERT_EQ(reports.size(), 1u);
    // The blank and the ampersand must be percent-encoded, or the id would break up the query.
    EXPECT_EQ(reports[0],
              zrDeploy::Get()->ZRE_LOG_URL + "unique?device=" + key + "&unique=uid%201%262&ver=7.0.9");
    EXPECT_EQ(p->Get_DeviceModel(), "Pixel 9 Pro");

    // The next run keeps the key and reports nothing.
    auto again = Make();
    again->Load();
    EXPECT_EQ(again->Get_DeviceKey(), key);
    EXPECT_EQ(again->Get_BetCash(), 100);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ProfileTest, KeyOnlyFileLoadsMissingDefaults) {
    Put("{\"DeviceKey\":\"0123456789abcdef0123456789abcdef\"}\n");
    auto p = Make();
    p->Load();
    EXPECT_EQ(p->Get_DeviceKey(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(p->Get_SerID(), 1);
    // A missing BetCash loads as 1, although a first run starts with 100. The two sets of defaults
    // differ here.
    EXPECT_EQ(p->Get_BetCash(), 1);
    EXPECT_EQ(p->Get_Bind(), 0);
    EXPECT_TRUE(p->Get_Sound());
    EXPECT_TRUE(p->Get_Music());
    EXPECT_TRUE(p->Get_Acceleration());
    EXPECT_FALSE(p->Get_License());
    EXPECT_FLOAT_EQ(p->Get_SoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(p->Get_MusicVolume(), 0.2f);
    EXPECT_EQ(p->Get_UID(), "");
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Slurp(File()),
              "{\"DeviceKey\":\"0123456789abcdef0123456789abcdef\"}\n");  // loading writes nothing
}

TEST_F(ProfileTest, SavedFieldsRoundTrip) {
    auto p = Make();
    p->Load();
    // Each value set from here to the volumes differs from its default, so a field lost in saving
    // or loading would show up.
    p->Set_Bind(2);
    p->Set_SerID(7);
    p->Set_BetCash(500);
    p->Set_LodLevel(40);
    p->Set_GiftSort(3);
    p->Set_UID("1234541");
    p->Set_FB("fb\"id\\x");
    p->Set_Email("ann+1@example.com");
    p->Set_FPS(true);
    p->Set_TestServer(true);
    p->Set_License(true);
    p->Set_Sound(false);
    p->Set_Music(false);
    p->Set_SkipChat(true);
    p->Set_Acceleration(false);
    p->Set_SoundVolume(0.75f);
    p->Set_MusicVolume(0.0f);
    p->Set_Sort(9);            // not stored
    p->Set_TrialServer(true);  // not stored
    ASSERT_TRUE(p->Save());

    auto q = Make();
    q->Load();
    // Comparing the texts covers all stored fields at once; the quote and backslash in FB also
    // exercise the escaping.
    EXPECT_EQ(q->To_Text(), p->To_Text());
    EXPECT_EQ(q->Get_FB(), "fb\"id\\x");
    EXPECT_EQ(q->Get_Sort(), 0);
    EXPECT_FALSE(q->Get_TrialServer());
    EXPECT_TRUE(q->Get_Import());
}

TEST_F(ProfileTest, UnreadableFileIsMovedAsideBeforeFirstRun) {
    // Cut inside the device key, so no whole key can be recovered and the load goes on as a first
    // run with a report.
    const std::string broken = "{\"UID\":\"998877\",\"DeviceKey\":\"abc";
    Put(broken + "\n");
    auto p = Make();
    p->Load();
    EXPECT_EQ(Slurp(root / "zrProfile.txt.bad"), broken + "\n");
    EXPECT_EQ(p->Get_SerID(), 1);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
    // A second bad file does not overwrite the first one kept.
    Put("not json");
    Make()->Load();
    EXPECT_EQ(Slurp(root / "zrProfile.txt.bad"), broken + "\n");
    // A number is added to the name when the first one is taken, so earlier damaged files stay
    // available.
    EXPECT_EQ(Slurp(root / "zrProfile.txt.bad1"), "not json");
    // An empty file is an ordinary first run: nothing to keep.
    fs::remove(root / "zrProfile.txt.bad1");
    Put("");
    Make()->Load();
    EXPECT_FALSE(fs::exists(root / "zrProfile.txt.bad1"));
}

// A damaged file whose device key is whole keeps the key and the user id;
// the rest starts as on a first run, the damaged file is kept, nothing reported.
TEST_F(ProfileTest, DamagedFileKeepsAWholeDeviceKeyAndUserId) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    // This profile is never loaded; it only serves to produce a well-formed text to damage.
    auto good = Make();
    good->Set_DeviceKey(key);
    good->Set_UID("4242");
    good->Set_SerID(3);
    good->Set_BetCash(50);
    good->Set_Sound(false);
    const std::string text = good->To_Text();
    // Keeps the text up to and including the first match of its argument.
    auto cut = [&](const std::string& after) { return text.substr(0, text.find(after) + after.size()); };
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The bKey column tells whether the device key survives. The user id is kept only together
    // with the key: in the last row it is intact in the file but still dropped.
    struct Case {
        const char* name;
        std::string damaged;
        bool bKey;
        std::string uid;
    } cases[] = {
        {"cut after the user id", cut("\"UID\":\"4242\""), true, "4242"},
        {"cut in half", text.substr(0, text.size() / 2), true, "4242"},
        {"one bad number", with("\"SerID\":3", "\"SerID\":3x"), true, "4242"},
        {"cut inside the user id", cut("\"UID\":\"42"), true, ""},
        {"user id not digits", with("\"UID\":\"4242\"", "\"UID\":\"42\u00e9\",") + "}", true, ""},
        {"cut inside the key", cut("\"DeviceKey\":\"0123"), false, ""},
        {"key not a made key", with(key, "0123456789abcdef0123456789abcdeZ") + "x", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.damaged);
        reports.clear();
        auto p = Make();
        p->Load();
        EXPECT_EQ(Slurp(root / "zrProfile.txt.bad"), c.damaged);
        // Frees the name, otherwise the next case's file would be stored under a numbered one.
        fs::remove(root / "zrProfile.txt.bad");
        EXPECT_EQ(p->Get_DeviceKey() == key, c.bKey);
        // A report goes out only when a new key had to be made.
        EXPECT_EQ(reports.size(), c.bKey ? 0u : 1u);
        EXPECT_EQ(p->Get_UID(), c.uid);
        // The text held 3, 50 and sound off. These come back as first-run values even where they
        // were readable, since only the key and the user id are rescued.
        EXPECT_EQ(p->Get_SerID(), 1);
        EXPECT_EQ(p->Get_BetCash(), 100);
        EXPECT_TRUE(p->Get_Sound());
        // What was kept is saved and reads back whole.
        auto again = Make();
        again->Load();
        EXPECT_EQ(again->Get_DeviceKey(), p->Get_DeviceKey());
        EXPECT_EQ(again->Get_UID(), c.uid);
    }
    // Cuts of the good text at the edges: the key survives exactly when its
    // closing quote was written, the user id likewise.
    const size_t keyEnd = text.find(key) + key.size(), uidEnd = text.find("4242\"") + 4;
    // The length of 1 leaves just the opening brace, and the last one lacks only the final
    // character, so both values survive there.
    for (size_t n : {size_t(1), keyEnd - 1, keyEnd, keyEnd + 1, uidEnd, uidEnd + 1, text.size() - 1}) {
        Put(text.substr(0, n));
        auto p = Make();
        p->Load();
        fs::remove(root / "zrProfile.txt.bad");
        ASSERT_EQ(p->Get_DeviceKey() == key, n > keyEnd) << n;
        ASSERT_EQ(p->Get_UID(), n > keyEnd && n > uidEnd ? "4242" : "") << n;
    }
}

TEST_F(ProfileTest, InterruptedSaveLeavesOldProfile) {
    auto p = Make();
    p->Load();
    p->Set_UID("5550001");
    ASSERT_TRUE(p->Save());
    const std::string before = Slurp(File());

    p->Set_UID("999");
    p->Set_Email(std::string(200, 'e'));
    {
        // The new text is longer than the old one because of the e-mail, so half of the old size
        // is too little for it.
        zrtest::FileSizeLimit limit(before.size() / 2);  // storage full half-way through the save
        EXPECT_FALSE(p->Save());
    }
    // The old file must be byte for byte the same, not merely readable.
    EXPECT_EQ(Slurp(File()), before);
    // A temporary file left behind by a crash does not disturb the next load.
    std::ofstream(root / "zrProfile.txt.tmp123_0") << "{\"DeviceKey\":\"half";
    auto q = Make();
    q->Load();
    EXPECT_EQ(q->Get_UID(), "5550001");
    EXPECT_EQ(q->Get_DeviceKey(), p->Get_DeviceKey());
    // Still the one report from the first load: the second profile found its key and sent none.
    EXPECT_EQ(reports.size(), 1u);
}

TEST(ProfileMd5, LowercaseHexWithLeadingZeros) {
    EXPECT_EQ(zrProfile::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The digest starts with a zero, which is lost if bytes are printed without padding to two
    // digits.
    EXPECT_EQ(zrProfile::Md5("a"), "0cc175b9c0f1b6a831c399e269772661");
    // The accented letter is given as its two UTF-8 bytes, and the digest is taken over those.
    EXPECT_EQ(zrProfile::Md5("caf\xC3\xA9"), "07117fe4a1ebd544965dc19573183da2");
    EXPECT_EQ(zrProfile::Get_Platform(), 3);
    EXPECT_EQ(zrProfile::Get_Region(), 1);
}

}  // namespace
