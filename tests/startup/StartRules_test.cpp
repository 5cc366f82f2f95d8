// Rules of the start road that need no server: version arithmetic, server
// lists of odd shapes, maintenance and version outcomes, patch-list names and
// CRCs, content checks, the hidden switch, and the emoji name check.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CommonConst.h"
#include "core/zrFileManager.h"
#include "platform/io/BZip2.h"
#include "platform/io/Json.h"
#include "platform/ui/UiInput.h"
#include "tests/startup/StartFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrEmojiManager.h"

namespace zr::test {
namespace {

// ---------------------------------------------------------------- versions

TEST(StartVersion, StoreVersionAgainstOwn) {
    // Against own version 7.0.9 the first two parts must match as written, so 7.00.9 and even the
    // older 6.9.9 fail. The third is compared as a number and may not be higher: 09 passes, 10
    // does not, and a missing one (7.0) passes. A set skip flag passes whatever the store says.
    struct Case {
        const char* store;
        int skip;
        bool pass;
    } cases[] = {
        {"7.0.9", 0, true},  {"7.0.5", 0, true},   {"7.0.09", 0, true},      {"7.0.10", 0, false},
        {"7.1.0", 0, false}, {"7.00.9", 0, false}, {"6.9.9", 0, false},      {"8.0.0", 0, false},
        {"9.9.9", 1, true},  {"", 0, false},       {"7", 0, false},          {"7.0", 0, true},
        {"v7.0.9", 0, true}, {"7-0-9", 0, true},   {"7..0..9beta", 0, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(zrStartManager::Check_Version(c.store, "7.0.9", c.skip), c.pass)
            << c.store << " skip " << c.skip;
}

TEST(StartVersion, ValuesAndMaintenanceSkip) {
    // The value is first part * 10000 + second * 100 + third, so 7.0.9 gives 70009. Letters
    // separate parts as dots do, missing parts count as 0 and a fourth is ignored. The eleven
    // nines come out as 999999999, and the product of that with 10000 needs 64 bits.
    struct Case {
        const char* ver;
        int64_t value;
    } values[] = {
        {"7.0.9", 70009}, {"7.1", 70100},   {"7", 70000},       {"", 0},
        {"abc", 0},       {"7a0b9", 70009}, {"7.0.9.4", 70009}, {"99999999999.0.0", 999999999LL * 10000}};
    for (auto& c : values) EXPECT_EQ(zrStartManager::Version_Value(c.ver), c.value) << c.ver;

    // The arguments are the store, test and own versions. Store 7.0.8 with test and own at 7.0.9
    // skips maintenance. It does not once the store has reached 7.0.9, nor when the test version
    // is 7.0.10, nor when both server versions are empty.
    EXPECT_TRUE(zrStartManager::Skip_Maintain("7.0.8", "7.0.9", "7.0.9"));
    EXPECT_FALSE(zrStartManager::Skip_Maintain("7.0.9", "7.0.9", "7.0.9"));
    EXPECT_FALSE(zrStartManager::Skip_Maintain("7.0.8", "7.0.10", "7.0.9"));
    EXPECT_FALSE(zrStartManager::Skip_Maintain("", "", "7.0.9"));
}

// ---------------------------------------------------------------- server lists

class StartRules : public StartFixture {
protected:
    // Works on the fixture's own manager, so successive calls show that a new list takes over from
    // the one before.
    void Apply(const std::string& text) { Start._Load_Data(&text); }
};

TEST_F(StartRules, ServerListsOfOddShapesFallBackToDefaults) {
    struct Case {
        const char* name;
        const char* text;
        bool bEnd;
        const char* host;
        int port;
    } cases[] = {
        {"not json", "<html>oops", false, "127.0.0.1", 8080},
        {"array", "[1,2]", false, "127.0.0.1", 8080},
        {"list not array", R"({"ser_list":"x","port":"oops"})", false, "127.0.0.1", 8080},
        {"empty list", R"({"ser_list":[]})", false, "127.0.0.1", 8080},
        {"entry not object", R"({"ser_list":[5]})", true, "", 0},
        {"wrong types", R"({"ser_list":[{"ip":7,"port":"x"}],"maintain":[1],"test_ver":3})", true, "", 0},
        {"port as text", R"({"ser_list":[{"ip":"h","port":"9001"}]})", true, "h", 9001},
        {"good", R"({"ser_list":[{"ip":"a","port":1},{"ip":"b","port":2}]})", true, "a", 1},
    };
    for (auto& c : cases) {
        // A new manager for each case, so that defaults seen here cannot be values left by an
        // earlier list.
        zrStartManager fresh;
        fresh.Set_Env(&Env);
        const std::string text = c.text;
        fresh._Load_Data(&text);
        EXPECT_EQ(fresh.Get_End(), c.bEnd) << c.name;
        EXPECT_EQ(fresh.Get_HostIP(), c.host) << c.name;
        EXPECT_EQ(fresh.Get_PortNo(), c.port) << c.name;
        // The wrong-types case sends maintain as an array, which must read as no maintenance.
        EXPECT_FALSE(fresh.Get_Maintain()) << c.name;
    }
}

TEST_F(StartRules, SavedServerIdIsClampedToTheList) {
    const std::string list = R"({"ser_list":[{"ip":"a","port":1},{"ip":"b","port":2},{"ip":"c","port":3}]})";
    // Saved ids count from 1, so 2 picks b. Ids 0 and -4 are raised to 1, and 9 is lowered to 3,
    // the length of the list. The third value is the id expected in the profile afterwards, since
    // the clamped id is written back.
    for (auto [saved, host, after] : std::vector<std::tuple<int, const char*, int>>{
             {0, "a", 1}, {-4, "a", 1}, {2, "b", 2}, {9, "c", 3}}) {
        Profile.Set_SerID(saved);
        Apply(list);
        EXPECT_EQ(Start.Get_HostIP(), host) << saved;
        EXPECT_EQ(Profile.Get_SerID(), after) << saved;
    }
    // The settings keep the whole list, not just the chosen server. Four loads still leave three
    // entries, so each load replaces the list.
    EXPECT_EQ(Setting.jSerList.size(), 3u);
}

TEST_F(StartRules, MaintenanceAndVersionOutcomes) {
    // Lives outside the loop because the last box is closed after it, and that callback still
    // needs its manager.
    std::vector<std::unique_ptr<zrStartManager>> Kept;
    // A matching code in the maintenance file lifts the version check as well as the maintenance:
    // store version 7.1.0 would otherwise give box 6. The file counts by its first line, so notes
    // below it do no harm and a code on the second line is not seen.
    struct Case {
        const char* name;
        const char* extra;  // keys added to a usable list
        const char* mfile;  // zrMaintain.txt, or null
        int box;            // 0: the road goes on to the terms
    } cases[] = {
        {"open", R"("and_ver":"7.0.9")", nullptr, 0},
        {"maintenance", R"("and_ver":"7.0.9","maintain":1)", nullptr, 12},
        {"maintenance text", R"("and_ver":"7.0.9","maintain":1,"main_msg":"Back at noon")", nullptr, -1},
        {"maintenance file", R"("and_ver":"7.1.0","maintain":1)", R"({"maintain":"70619548"})", 0},
        {"wrong file", R"("and_ver":"7.0.9","maintain":1)", R"({"maintain":"1234"})", 12},
        {"bad file", R"("and_ver":"7.0.9","maintain":1)", "{not json", 12},
        {"file read by its first line", R"("and_ver":"7.1.0","maintain":1)",
         "{\"maintain\":\"70619548\"}\r\nnotes after the code\n", 0},
        {"code on the second line", R"("and_ver":"7.0.9","maintain":1)", "{}\n{\"maintain\":\"70619548\"}",
         12},
        {"test build", R"("and_ver":"7.0.8","test_ver":"7.0.9","maintain":1)", nullptr, 0},
        {"old client", R"("and_ver":"7.0.10")", nullptr, 6},
        {"old client skipped", R"("and_ver":"8.0.0","and_skip":1)", nullptr, 0},
        {"no store version", "", nullptr, 6},
    };
    for (auto& c : cases) {
        Boxes.clear();
        // The cases share one documents folder, so a file left by the previous case would lift the
        // maintenance of this one.
        Files->Delete_File(Common::ZR_MAINTAIN);
        if (c.mfile) Files->Write_File(std::string(c.mfile), Common::ZR_MAINTAIN);
        Kept.push_back(std::make_unique<zrStartManager>());  // box callbacks point at it
        zrStartManager& fresh = *Kept.back();
        fresh.Set_Env(&Env);
        // The comma is added only when there are extra keys; with none it would leave a trailing
        // comma and the text would not parse.
        std::string text =
            std::string(R"({"ser_list":[{"ip":"a","port":1}])") + (*c.extra ? "," : "") + c.extra + "}";
        fresh._Load_Data(&text);
        fresh._Start();
        if (c.box == 0) {
            EXPECT_TRUE(Boxes.empty()) << c.name;
        } else {
            ASSERT_EQ(Boxes.size(), 1u) << c.name;
            // A box with ready text is recorded under number 0. The table writes it as -1 because
            // 0 there already means no box.
            EXPECT_EQ(Boxes[0].iMsg, c.box < 0 ? 0 : c.box) << c.name;
        }
    }
    // The version box opens the store page and ends the app.
    Close_Box();
    EXPECT_EQ(Urls.back(), zrDeploy::Get()->stStoreAndroid1);
    // One exit in all: showing the earlier boxes did not end the app, closing the last one did.
    EXPECT_EQ(iExits, 1);
}

TEST_F(StartRules, NoUsableListShowsThirteen) {
    // No list was loaded, so the start stops at its box before any maintenance or version check.
    Start._Start();
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{13});
}

// ---------------------------------------------------------------- patch lists

TEST(PatchNames, OnlyNamesBelowTheDocumentsFolder) {
    // A name is refused when one of its parts is empty, a single dot or a double dot, or when it
    // starts at a root or a drive. Dots inside a longer part are fine, which is why ..x/y..
    // passes.
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {{"zrItemInfo.bytes", true},
                 {"Texture/Item/belt.png", true},
                 {"../x", false},
                 {"a/../../x", false},
                 {"/etc/passwd", false},
                 {"C:/x", false},
                 {"a//b", false},
                 {"./a", false},
                 {"", false},
                 {"..x/y..", true}};
    for (auto& c : cases) EXPECT_EQ(zrPatchManager::Safe_Name(c.name), c.ok) << c.name;
}

TEST_F(StartRules, ServerPatchListSlots) {
    // In this raw string a double backslash is one backslash after JSON decoding. The reader drops
    // backslashes: the second name keeps its slashes and becomes Texture/Item/belt.png, while the
    // third loses its separators and becomes TextureItembelt.png.
    Patch._Load_SPatchData(R"({"Patch":[
        {"name":"../x","size":1,"crc":1},
        {"name":"Texture\\/Item\\/belt.png","size":2,"crc":2},
        {"name":"Texture\\Item\\belt.png","size":3,"crc":3},
        {"name":"AssetBundles/Android/eq","size":4,"crc":4},
        {"name":"AssetBundles/iOS/eq","size":5,"crc":5},
        {"name":"AssetBundles/eq","size":6,"crc":6},
        {"name":"big.bytes","size":7,"crc":3000000000}]})");
    const auto& s = Patch.Get_SFileList();
    ASSERT_TRUE(s);
    // Refused entries keep their place as empty slots, so indexes still follow the server's order
    // and code walking the list must test each slot.
    ASSERT_EQ(s->size(), 7u);
    EXPECT_FALSE((*s)[0]);
    EXPECT_TRUE(Logged_Error("Patch file name refused: ../x"));
    EXPECT_EQ((*s)[1]->stFileName, "Texture/Item/belt.png");
    EXPECT_EQ((*s)[2]->stFileName, "TextureItembelt.png");
    EXPECT_TRUE((*s)[3]);
    // The fixture's file manager is set to Android, so the iOS bundle is left out; a bundle path
    // naming no platform stays.
    EXPECT_FALSE((*s)[4]);
    EXPECT_TRUE((*s)[5]);
    // 3000000000 does not fit a signed 32-bit field and wraps to 3000000000 - 4294967296 =
    // -1294967296, the number the local list below carries.
    EXPECT_EQ((*s)[6]->iCrc, static_cast<int32_t>(3000000000u));

    // A local entry with the signed form of that CRC counts as in place; one
    // with the same name and size but another CRC is fetched again.
    Files->Write_File(std::string(R"({"Patch":[{"crc":-1294967296,"size":7,"name":"big.bytes"},)"
                                  R"({"crc":9,"size":2,"name":"Texture/Item/belt.png"}]})"),
                      Common::ZR_PATCH_FILE);
    // The local list has to be loaded before the build, which compares the server's entries with
    // it.
    ASSERT_TRUE(Patch.Load_CPatchList());
    Patch._Build_PatchList();
    std::vector<std::string> names;
    for (auto& f : Patch.Get_PatchList()) names.push_back(f.stFileName);
    // Of seven slots the two empty ones and big.bytes drop out, and the other four stay in server
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"Texture/Item/belt.png", "TextureItembelt.png",
                                               "AssetBundles/Android/eq", "AssetBundles/eq"}));
}

TEST_F(StartRules, EmptyServerListEndsAtTheCheckWithNine) {
    Patch._Load_SPatchData(R"({"Patch":[]})");
    // An empty array leaves no list at all, not a list of length zero, and the check treats that
    // as a failure.
    EXPECT_FALSE(Patch.Get_SFileList());
    Patch._CB_CheckFile();
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{9});
    Close_Box();
    EXPECT_EQ(iExits, 1);
}

TEST_F(StartRules, DamagedLanguageTableKeepsTheLoadedTexts) {
    Patch.Create();
    const zrcontent::Bytes good = zrcontent::Make_Table(zrcontent::Language_Rows());
    zrcontent::Bytes bad = good;
    // Flipping bits of the last byte keeps the size right, so the CRC alone gives the damage away.
    bad.back() ^= 0x5A;
    Files->Write_File(bad, 0, "zrLanguage.bytes");
    // The CRC is written in its signed form, the form in which the patch entries hold it.
    const std::string list = R"({"Patch":[{"name":"zrLanguage.bytes","size":)" + std::to_string(good.size()) +
                             R"(,"crc":)" + std::to_string(static_cast<int32_t>(zrcontent::Crc(good))) +
                             "}]}";
    Patch._Load_SPatchData(list);
    Patch._CB_CheckFile();
    EXPECT_EQ(iLoadMessage, 0);
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{24});
    EXPECT_TRUE(Logged_Error("zrLanguage.bytes crc="));
    EXPECT_EQ(Files->Read_File(Common::ZR_PATCH_FILE).value_or(""), "");  // emptied: all again next start

    // The good table passes its check and is loaded; the textures are missing.
    Boxes.clear();
    Files->Write_File(good, 0, "zrLanguage.bytes");
    // The server list from the first check is still held and is used again. The texts load before
    // the textures are looked for, so the message load is counted even though the check ends in
    // box 10.
    Patch._CB_CheckFile();
    EXPECT_EQ(iLoadMessage, 1);
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{10});
}

TEST_F(StartRules, MemoryWarningsAndTheHandOver) {
    Patch.Create();
    // One entry is enough to have a list; with none the check would end in box 9. The file x.txt
    // itself is not written, and the check does not ask for it.
    Patch._Load_SPatchData(R"({"Patch":[{"name":"x.txt","size":1,"crc":1}]})");
    for (auto* t : {"Texture/Jockey/jockey_m.png", "Texture/Jockey/jockey_f.png", "Texture/Item/belt.png",
                    "Texture/Horse/Skin/skin_1001.png", "Texture/Horse/Hair/hair_1001.png",
                    "Texture/Horse/Head/head_0001.png", "Texture/Horse/Leg/leg_0001.png",
                    "Texture/Horse/Tail/tail_0001.png"})
        Files->Write_File(std::vector<uint8_t>{1}, 0, t);
    // Graphics memory stays at 50, so system memory decides: 600 gives box 18, 800 still gives box
    // 17, and 801 gives none. Login follows after 0.3 when a warning was closed and after 0.5 when
    // there was none.
    struct Case {
        int sys, gfx;
        int box;
        double delay;
    } cases[] = {{600, 50, 18, 0.3}, {800, 50, 17, 0.3}, {801, 50, 0, 0.5}};
    for (auto& c : cases) {
        Boxes.clear();
        LoginDelays.clear();
        Env.SystemMemoryMB = [&] { return c.sys; };
        Env.GraphicsMemoryMB = [&] { return c.gfx; };
        Patch._CB_CheckFile();
        if (c.box) {
            EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{c.box}) << c.sys;
            // The login hand-over waits for the warning to be closed.
            EXPECT_TRUE(LoginDelays.empty());
            Close_Box();
        }
        EXPECT_EQ(LoginDelays, std::vector<double>{c.delay}) << c.sys;
        EXPECT_EQ(Waits.back(), 111);
    }
    // With a choice of servers touch-to-start comes instead.
    LoginDelays.clear();
    // Two entries make a choice of servers. The touch button appears, the progress group is hidden
    // and no login is handed over.
    Setting.jSerList = plat::Json::array({{{"ip", "a"}}, {{"ip", "b"}}});
    Patch._CB_CheckFile();
    EXPECT_TRUE(LoginDelays.empty());
    EXPECT_TRUE(Driver().Find("BU_00101")->activeSelf());
    EXPECT_FALSE(Driver().Find("GR_00100")->activeSelf());
}

// ---------------------------------------------------------------- hidden switch

TEST_F(StartRules, SixTapsAndTheCodeSwitchTheTestServer) {
    Profile.Set_UID("1");
    Launch();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Driver().Click("BU_00003"));
    EXPECT_FALSE(Driver().Active("IT_21300"));
    H().advance(5000);  // past the window: this tap starts a new series
    // Had the count carried over, the first of these taps would have been the sixth and opened the
    // form.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Driver().Click("BU_00003"));
    EXPECT_FALSE(Driver().Active("IT_21300"));
    ASSERT_TRUE(Driver().Click("BU_00003"));
    Driver().Wait(300);
    ASSERT_TRUE(Driver().Shown("ED_21301"));

    ASSERT_TRUE(Driver().Type("ED_21301", "12345678"));
    ASSERT_TRUE(Driver().Click("BU_21300"));
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{27});
    // A wrong code shows its box and leaves the switch as it was.
    EXPECT_FALSE(Profile.Get_TestServer());

    // The same code turns the switch on the first time and off the second, with the form still
    // open in between.
    for (bool on : {true, false}) {
        ASSERT_TRUE(Driver().Type("ED_21301", "70619548"));
        ASSERT_TRUE(Driver().Click("BU_21300"));
        // A second profile loaded from the same folder shows that the switch was saved, not just
        // changed in memory.
        zrProfile saved;
        saved.Set_FileManager(Files.get());
        saved.Load();
        EXPECT_EQ(saved.Get_TestServer(), on);
        EXPECT_EQ(Driver().Active("LA_00003"), on);
    }
}

// ---------------------------------------------------------------- emoji

class EmojiList : public StartFixture {
protected:
    // Writes n rows with consecutive codes from 2600 upward, so no two are equal and the loaded
    // list has n entries. The extra rows go in as given, to try bad or special codes.
    void Load(size_t n, const std::vector<std::string>& extra = {}) {
        zrcontent::Json rows = zrcontent::Json::array();
        for (size_t i = 0; i < n; ++i) {
            char b[8];
            std::snprintf(b, sizeof b, "%04X", unsigned(0x2600 + i));
            rows.push_back({{"utf16", b}});
        }
        for (auto& e : extra) rows.push_back({{"utf16", e}});
        Files->Write_File(zrcontent::Make_Table(rows), 0, "zrEmoji.bytes");
        Emoji.Set_FileManager(Files.get());
        Emoji.Load_Emoji();
    }
    zrEmojiManager Emoji;
};

TEST_F(EmojiList, NamesAreRefusedUntilTheListIsLongEnough) {
    const size_t n = zrEmojiManager::MIN_ENTRIES;
    // One short of the minimum plus two bad rows: if either bad row counted, the list would be
    // long enough and the plain name accepted.
    Load(n - 1, {"0", "zz"});
    EXPECT_EQ(Emoji.Get_List().size(), n - 1);  // "0" and "zz" add nothing
    EXPECT_TRUE(Logged_Error("hex convert zz error"));
    EXPECT_FALSE(Emoji.Check_Emoji(std::string("Plain")));
    Load(n);
    EXPECT_TRUE(Emoji.Check_Emoji(std::string("Plain")));
    EXPECT_TRUE(Emoji.Check_Emoji(std::string()));
    // An empty name is accepted but a null one is refused, even with a full list.
    EXPECT_FALSE(Emoji.Check_Emoji(nullptr));
}

TEST_F(EmojiList, MissingOrDamagedTableKeepsTheList) {
    const size_t n = zrEmojiManager::MIN_ENTRIES;
    Load(n);
    Files->Write_File(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, "zrEmoji.bytes");
    Emoji.Load_Emoji();
    // A failed load must not empty the list, since a list below the minimum refuses plain names
    // too.
    EXPECT_EQ(Emoji.Get_List().size(), n);
    Files->Delete_File("zrEmoji.bytes");
    Emoji.Load_Emoji();
    EXPECT_EQ(Emoji.Get_List().size(), n);
    EXPECT_TRUE(Logged_Error("Load zrEmoji.bytes error"));
}

TEST_F(EmojiList, SharedNameCheck) {
    // D83D is the first UTF-16 half of U+1F600, the face in the cases below, so this one row
    // catches it. The sun is U+2600, the first generated row.
    Load(zrEmojiManager::MIN_ENTRIES, {"D83D"});
    // Code 0 accepts the name. The bytes E3 80 80 are the ideographic space, which counts as a
    // space at either end. The last two rows fix the order when a name breaks two rules: a brace
    // (135) wins over a quote (333), and a quote over a trailing space (134).
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"Swift Wind", 0},
        {"a{b", 135},
        {"a}b", 135},
        {"a\\b", 135},
        {"say \"hi\"", 333},
        {"two\nlines", 162},
        {"two\rlines", 162},
        {"trail ", 134},
        {"trail\xE3\x80\x80", 134},
        {" lead", 276},
        {"\xE3\x80\x80lead", 276},
        {"face \xF0\x9F\x98\x80!", 281},
        {"sun \xE2\x98\x80", 281},
        {"{\"", 135},
        {"\" ", 333},
    };
    for (auto& c : cases) EXPECT_EQ(Emoji.Check_Name(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace zr::test
