// The deployment configuration: defaults, a user-named file, refused files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"

namespace {

namespace fs = std::filesystem;

// These tests put deployment configurations in force through zrDeploy's static calls and check the
// snapshot that Get hands out. A test writes JSON into its own temporary directory with Write,
// passes the path to Load, then compares the settings and the error text. The configuration is
// shared by the whole process, so SetUp starts from the defaults and TearDown loads them again.
// Error lines reach errors_ through the object manager's tap, which lets a test count what was
// logged.
class DeployTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps the files of two tests apart within one run, since both
        // use the same seed.
        dir_ = fs::temp_directory_path() /
               ("zr_deploy_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // The tap is static but the lambda captures this fixture, so it must be cleared before the
        // fixture goes away.
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") errors_.push_back(s);
        };
        ASSERT_TRUE(zrDeploy::Load_Default());
        // Only errors caused by the test body should count, so lines logged while loading the
        // defaults are dropped.
        errors_.clear();
    }
    void TearDown() override {
        // Clearing the tap first means the reload below no longer writes into errors_.
        zrObjectManager::Tap = {};
        zrDeploy::Load_Default();
        fs::remove_all(dir_);
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned and Load can read it.
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    fs::path dir_;
    std::vector<std::string> errors_;
};

TEST_F(DeployTest, DefaultsPointAtLoopbackAndAreWellFormed) {
    auto d = zrDeploy::Get();
    for (const std::string* host :
         {&d->ZR_DEBUG_HOST, &d->ZR_NODE_HOST1, &d->ZR_NODE_HOST2, &d->ZR_TRAIL_HOST})
        EXPECT_EQ(*host, "127.0.0.1");
    const std::string* urls[] = {
        &d->ZR_LOG_URL,       &d->ZR_NODE_URL,         &d->ZR_INHERIT_URL,       &d->ZR_IP_DL_URL,
        &d->ZR_IP_LIST_URL,   &d->ZRE_LOG_URL,         &d->ZRE_NODE_URL,         &d->ZRE_INHERIT_URL,
        &d->ZRE_IP_DL_URL,    &d->ZRE_IP_LIST_URL,     &d->ZRE_TRAIL_DL_URL,     &d->ZR_TEST_LOG_URL,
        &d->ZR_TEST_NODE_URL, &d->ZR_TEST_INHERIT_URL, &d->ZR_TEST_DL_URL,       &d->ZR_TEST_LIST_URL,
        &d->ZR_TRAIL_LOG_URL, &d->ZR_TRAIL_NODE_URL,   &d->ZR_TRAIL_INHERIT_URL, &d->ZR_TRAIL_DL_URL};
    for (const std::string* u : urls) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The prefix ends in a colon, so an address without a port fails.
        EXPECT_EQ(u->rfind("http://127.0.0.1:", 0), 0u) << *u;
        EXPECT_EQ(u->back(), '/') << *u;
    }
    // The four sets are told apart by their addresses.
    EXPECT_NE(d->ZRE_LOG_URL, d->ZR_TEST_LOG_URL);
    EXPECT_NE(d->ZRE_LOG_URL, d->ZR_TRAIL_LOG_URL);
    EXPECT_NE(d->ZRE_LOG_URL, d->ZR_LOG_URL);
    EXPECT_NE(d->ZRE_TRAIL_DL_URL, d->ZR_TRAIL_DL_URL);
    EXPECT_EQ(d->ZR_DEBUG_PORT, 8080);
    EXPECT_EQ(d->ZR_NODE_PORT1, 8083);
    EXPECT_EQ(d->ZR_NODE_PORT2, 8083);
    EXPECT_EQ(d->stAccessCode, "70619548");
    EXPECT_EQ(d->ZR_CRASH_LOG, "5b1d7c0e-2f93-4a68-b0c1-97e3d2a4f815");
    // The required lengths differ by one: the sec_len case below offers a 13-character
    // ZR_SECURITY2 and expects it to be refused.
    EXPECT_EQ(d->ZR_SECURITY1.size(), 13u);
    EXPECT_EQ(d->ZR_SECURITY2.size(), 14u);
    EXPECT_NE(d->stSignSepFB, d->stSignSepEmail);
    EXPECT_TRUE(errors_.empty());
}

// The file also holds "_comment", which is no setting yet does not make Load fail, unlike the
// misspelled key in the malformed cases.
TEST_F(DeployTest, UserFileReplacesWhatItNamesAndKeepsTheRest) {
    // Held across the Load below, both to compare the untouched keys and to show that an old
    // snapshot keeps its values.
    auto before = zrDeploy::Get();
    std::string path =
        Write("site.json",
              R"({"_comment": "staging", "ZR_DEBUG_HOST": "game.example.net", "ZR_DEBUG_PORT": 9100,
                                 "ZRE_LOG_URL": "https://log.example.net/zr/", "stAccessCode": "12345678"})");
    std::string err;
    ASSERT_TRUE(zrDeploy::Load(path, &err)) << err;
    auto d = zrDeploy::Get();
    EXPECT_EQ(d->ZR_DEBUG_HOST, "game.example.net");
    EXPECT_EQ(d->ZR_DEBUG_PORT, 9100);
    EXPECT_EQ(d->ZRE_LOG_URL, "https://log.example.net/zr/");
    EXPECT_EQ(d->stAccessCode, "12345678");
    EXPECT_EQ(d->ZR_NODE_HOST1, before->ZR_NODE_HOST1);
    EXPECT_EQ(d->ZR_TEST_LOG_URL, before->ZR_TEST_LOG_URL);
    // A snapshot taken earlier is not changed under its holder.
    EXPECT_EQ(before->ZR_DEBUG_HOST, "127.0.0.1");

    // A configuration made in code takes over, and a file again starts from the defaults.
    zrDeploy local = *zrDeploy::Get();
    // The edit touches only the local copy; Get does not show 40123 until Use is called.
    local.ZR_DEBUG_PORT = 40123;
    zrDeploy::Use(local);
    EXPECT_EQ(zrDeploy::Get()->ZR_DEBUG_PORT, 40123);
    // The copy was made from the loaded file's configuration, so that file's host comes along with
    // the new port.
    EXPECT_EQ(zrDeploy::Get()->ZR_DEBUG_HOST, "game.example.net");

    // A second file starts again from the defaults, not from the first file.
    ASSERT_TRUE(zrDeploy::Load(Write("other.json", R"({"ZR_NODE_PORT1": 9200})"), &err)) << err;
    // Neither the host from site.json nor the port set through Use carries over into this load.
    EXPECT_EQ(zrDeploy::Get()->ZR_DEBUG_HOST, "127.0.0.1");
    EXPECT_EQ(zrDeploy::Get()->ZR_NODE_PORT1, 9200);
    EXPECT_TRUE(errors_.empty());
}

// Each bad file is refused whole: the error names the file and the key, never
// the value, and the configuration in force stays as it was.
TEST_F(DeployTest, MalformedFilesAreRefusedAndKeepTheConfiguration) {
    struct Case {
        const char* stName;
        const char* stText;
        const char* stMention;  // what the error must name
        const char* stSecret;   // a value that must not leak into the error
    };
    // Most cases miss a rule by little: 70000 is above the 16-bit limit of 65535, "9876543" has
    // seven digits instead of eight, "9876543x" has the right length but a letter, and the last
    // group of the GUID has 11 digits instead of 12.
    const Case cases[] = {
        {"trunc", R"({"ZR_SECURITY1": "s3cr3t-value1)", "not valid JSON", "s3cr3t"},
        {"array", R"(["ZR_DEBUG_HOST"])", "JSON object", nullptr},
        {"unknown", R"({"ZR_DEBUG_HOST": "10.0.0.9", "ZR_DEBUG_HOTS": "10.0.0.9"})", "ZR_DEBUG_HOTS",
         "10.0.0.9"},
        {"type", R"({"ZR_DEBUG_PORT": "8080"})", "ZR_DEBUG_PORT", nullptr},
        {"port0", R"({"ZR_NODE_PORT2": 0})", "ZR_NODE_PORT2", nullptr},
        {"port_big", R"({"ZR_DEBUG_PORT": 70000})", "ZR_DEBUG_PORT", "70000"},
        {"slash", R"({"ZR_TEST_LOG_URL": "http://10.9.8.7/log"})", "ZR_TEST_LOG_URL", "10.9.8.7"},
        {"scheme", R"({"ZRE_NODE_URL": "ftp://10.9.8.7/"})", "ZRE_NODE_URL", "10.9.8.7"},
        {"host", R"({"ZR_TRAIL_HOST": "http://10.9.8.7/"})", "ZR_TRAIL_HOST", "10.9.8.7"},
        {"code", R"({"stAccessCode": "9876543"})", "stAccessCode", "9876543"},
        {"code_alpha", R"({"stAccessCode": "9876543x"})", "stAccessCode", "9876543x"},
        {"sec_len", R"({"ZR_SECURITY2": "tooshort-key1"})", "ZR_SECURITY2", "tooshort-key1"},
        {"sep_len", R"({"stSignSep3": "##"})", "stSignSep3", nullptr},
        {"guid", R"({"ZR_CRASH_LOG": "5b1d7c0e-2f93-4a68-b0c1-97e3d2a4f81"})", "ZR_CRASH_LOG", "97e3d2a4f81"},
        // A good key before a bad one is not applied either.
        {"partial", R"({"ZR_DEBUG_HOST": "10.0.0.9", "ZR_NODE_PORT1": -5})", "ZR_NODE_PORT1", "10.0.0.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stName);
        auto before = zrDeploy::Get();
        errors_.clear();
        std::string path = Write(std::string(c.stName) + ".json", c.stText);
        std::string err;
        EXPECT_FALSE(zrDeploy::Load(path, &err));
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_NE(err.find(c.stMention), std::string::npos) << err;
        // A null stSecret skips the leak check for cases that list no value to look for.
        if (c.stSecret) {
            EXPECT_EQ(err.find(c.stSecret), std::string::npos) << err;
        }
        ASSERT_EQ(errors_.size(), 1u);  // logged once, as given back
        EXPECT_EQ(errors_[0], err);
        EXPECT_EQ(zrDeploy::Get(), before);  // the same snapshot stays in force
        EXPECT_EQ(zrDeploy::Get()->ZR_DEBUG_HOST, "127.0.0.1");
    }
}

// The directory exists and only the file is absent, so the failure comes from reading and not from
// parsing.
TEST_F(DeployTest, MissingFileIsRefused) {
    auto before = zrDeploy::Get();
    std::string err;
    EXPECT_FALSE(zrDeploy::Load((dir_ / "absent.json").string(), &err));
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    EXPECT_EQ(zrDeploy::Get(), before);
}

// The defaults file must be complete; a file the user names need not be.
TEST_F(DeployTest, CompletenessIsRequiredOfTheDefaultsOnly) {
    // Parse writes into the object it is given, so a copy keeps the configuration in force out of
    // this test.
    zrDeploy d = *zrDeploy::Get();
    std::string err;
    // The third argument demands every key. The same text and target pass below once it is false.
    EXPECT_FALSE(zrDeploy::Parse(R"({"ZR_DEBUG_PORT": 9000})", d, true, err));
    EXPECT_NE(err.find("is missing"), std::string::npos) << err;
    EXPECT_EQ(d.ZR_DEBUG_PORT, 8080);  // untouched on failure
    EXPECT_TRUE(zrDeploy::Parse(R"({"ZR_DEBUG_PORT": 9000})", d, false, err)) << err;
    EXPECT_EQ(d.ZR_DEBUG_PORT, 9000);
}

// Platform 2 selects the iOS page, while 3 and 1 both select Android. Region 1 selects the page
// ending in 1; 0 and the unlisted 7 select the one ending in 0.
TEST_F(DeployTest, StorePageByPlatformAndRegion) {
    auto d = zrDeploy::Get();
    struct Case {
        int iPlatform, iRegion;
        const std::string* pExpected;
    };
    const Case cases[] = {
        {2, 1, &d->stStoreIos1},     {2, 0, &d->stStoreIos0},     {3, 1, &d->stStoreAndroid1},
        {3, 0, &d->stStoreAndroid0}, {1, 1, &d->stStoreAndroid1}, {3, 7, &d->stStoreAndroid0},
    };
    // Comparing addresses proves which field was chosen even if two pages held equal text. It
    // relies on Get_StorePage returning a reference to the member.
    for (const Case& c : cases) EXPECT_EQ(&d->Get_StorePage(c.iPlatform, c.iRegion), c.pExpected);
    EXPECT_NE(d->stStoreIos1, d->stStoreAndroid1);
}

}  // namespace
