// The start road against the local game server: inheritance by device, the
// server list, checks, terms, patch list, downloads, integrity checks, node
// list and the login hand-over on a fresh documents folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "core/common/ybCrc.h"
#include "platform/io/Json.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiTween.h"
#include "tests/startup/StartFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/HttpStub.h"

namespace zr::test {
namespace {

// Generates a content folder, serves it over a loopback web server and keeps the generated patch
// list as the expected result. Tests override single routes to make a step fail.
class StartRoad : public StartFixture {
protected:
    // The order matters: the content must exist before its list can be read, and the web server
    // must be started before its port can go into the deploy settings. The list is read from disk,
    // so it adds nothing to the request log.
    void SetUp() override {
        StartFixture::SetUp();
        Content = Root / "content";
        zrcontent::Options o;
        o.port = 9100;
        o.nodePort = 9101;
        std::string err;
        ASSERT_TRUE(zrcontent::Write_Content(Content, plat::test::repoRoot() + "/assets/textures", o, &err))
            << err;
        Web.setContentFolder(Content);
        ASSERT_TRUE(Web.start());
        zrDeploy::Use(Deploy_On(8081, Web.port()));
        auto list = plat::parseJson(Read(Content / "patch" / "zrPatch.php"));
        ASSERT_TRUE(list);
        Listed = (*list)["Patch"];
    }
    // The fixture whose client uses the server goes down first, the server last.
    void TearDown() override {
        StartFixture::TearDown();
        Web.stop();
    }
    // Binary mode keeps the bytes exact, which the size and checksum comparisons need. A file that
    // cannot be opened gives an empty string.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> v;
        for (auto& r : Web.requests()) v.push_back(r.path);
        return v;
    }
    // Launch and the two launch requests done.
    void Launched(size_t iRequests = 2) {
        // Waits until no request is active, so a test that clears the log or changes a route next
        // is not disturbed by a late launch request. A failed ASSERT in a helper like this leaves
        // only the helper; the calling test runs on unless it checks for it.
        Launch();
        ASSERT_TRUE(
            Until([&] { return Web.requestCount() >= iRequests && !bWaiting && Http->active() == 0; }));
    }
    // Ticks the terms box and accepts.
    void Accept_Terms() {
        // Returns after the click on the accept button and does not wait for what follows, so
        // callers wait for the next form themselves.
        ASSERT_TRUE(Until([&] { return Driver().Shown("BU_20600"); }));
        auto r = Driver().Click("BU_20601");
        ASSERT_TRUE(r) << r.why;
        Driver().Wait(300);
        r = Driver().Click("BU_20600");
        ASSERT_TRUE(r) << r.why;
    }

    // A fresh start through the whole road.
    void Install() {
        Launched();
        ASSERT_TRUE(Driver().Click("BU_00001"));
        Accept_Terms();
        ASSERT_TRUE(Until([&] { return Driver().Shown("BU_00105"); }));
        ASSERT_TRUE(Driver().Click("BU_00105"));
        // An entry in LoginDelays marks the hand-over to the login, the end of the road; the
        // second condition makes sure that no request is still running.
        ASSERT_TRUE(Until([&] { return !LoginDelays.empty() && Http->active() == 0; }));
        ASSERT_TRUE(Boxes.empty());
    }
    // Every file below the documents folder with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        // Comparing two of these maps finds added, missing and changed files. Folders are not
        // recorded, so an empty one left behind would not show.
        std::map<std::string, std::string> m;
        for (auto& e : std::filesystem::recursive_directory_iterator(Docs()))
            if (e.is_regular_file())
                m[std::filesystem::relative(e.path(), Docs()).generic_string()] = Read(e.path());
        return m;
    }
    // The names zrPatch.txt lists.
    std::vector<std::string> Local_Names() const {
        // A list that does not parse or is not an object gives no names, so a comparison with
        // expected names fails instead of throwing.
        std::vector<std::string> v;
        auto local = plat::parseJson(Read(Docs() / "zrPatch.txt"));
        if (local && local->is_object())
            for (auto& e : (*local)["Patch"]) v.push_back(e["name"].get<std::string>());
        return v;
    }
    // The start value must be the one the client's check uses, or the newly listed files would be
    // refused. The result is signed like the listed and logged checksums: 0xfffffffe becomes -2.
    static int32_t Crc(const std::string& s) {
        return int32_t(ybCrc::Cal_CRC(0x7fffffff, std::vector<uint8_t>(s.begin(), s.end())));
    }

    zrtools::HttpStub Web;
    std::filesystem::path Content;
    // The entries with name, size and crc in list order, which is also the download order. A test
    // that needs another list changes a copy.
    plat::Json Listed;
};

TEST_F(StartRoad, FreshStartRunsTheWholeRoadInOrder) {
    Launched();
    ASSERT_TRUE(Driver().Click("BU_00001"));
    Accept_Terms();
    EXPECT_TRUE(Profile.Get_License());
    // The prompt names the files and waits for the press.
    ASSERT_TRUE(Until([&] { return Driver().Shown("BU_00105"); }));
    // The count follows the generated list, but the size is fixed text: content that changes the
    // rounded total needs a new value here.
    EXPECT_EQ(Driver().Text("LA_00106").value_or(""), std::to_string(Listed.size()) + " files (0.11 MB)");
    ASSERT_TRUE(Driver().Click("BU_00105"));
    ASSERT_TRUE(Until([&] { return !LoginDelays.empty() && Http->active() == 0; }));

    EXPECT_EQ(LoginDelays, std::vector<double>{0.5});
    EXPECT_EQ(Waits.back(), 111);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Boxes.empty()) << Boxes.front().iMsg;
    EXPECT_EQ(iLoadMessage, 1);

    // Request log: the two launch requests (any order), then the road.
    auto log = Web.requests();
    // Two launch requests, the server list and the patch list, one request per file, then the node
    // list. With 5 files that makes 10: the files are at 4 to 8 and the node list at 9.
    ASSERT_EQ(log.size(), 2 + 2 + Listed.size() + 1);
    std::vector<std::string> first = {log[0].path, log[1].path};
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"/inherit/sn", "/trial/patch/zrServer.php"}));
    const auto& inherit = log[0].path == "/inherit/sn" ? log[0] : log[1];
    EXPECT_EQ(inherit.query, "id=dev-0001&ver=7.0.9");
    EXPECT_EQ(log[2].path, "/trial/patch/zrServer.php");
    EXPECT_EQ(log[3].path, "/patch/zrPatch.php");
    for (size_t i = 0; i < Listed.size(); ++i) {
        const auto& e = Listed[i];
        EXPECT_EQ(log[4 + i].path, "/patch/" + e["name"].get<std::string>());
        // The query repeats the listed size and checksum, so size 120 with crc -5 is asked for as
        // p=120_-5.
        EXPECT_EQ(log[4 + i].query,
                  "p=" + std::to_string(e["size"].get<int>()) + "_" + std::to_string(e["crc"].get<int>()));
    }
    EXPECT_EQ(log.back().path, "/nodelist");
    EXPECT_EQ(log.back().query, "s_id=1");

    // Addresses from the server list and the node list.
    EXPECT_EQ(Start.Get_HostIP(), "127.0.0.1");
    // These are the two ports given to the content generator in SetUp; the single node port is
    // expected in both node values.
    EXPECT_EQ(Start.Get_PortNo(), 9100);
    EXPECT_EQ(Start.Get_NodePort1(), 9101);
    EXPECT_EQ(Start.Get_NodePort2(), 9101);
    EXPECT_EQ(Profile.Get_SerID(), 1);

    // Documents: tables, unpacked textures, no archive, the local list of all.
    EXPECT_TRUE(std::filesystem::exists(Docs() / "zrLanguage.bytes"));
    EXPECT_TRUE(std::filesystem::exists(Docs() / "Texture/Horse/Hair/hair_1001.png"));
    // The archive is removed once unpacked but stays in the local list, and that entry keeps a
    // later start from fetching it again.
    EXPECT_FALSE(std::filesystem::exists(Docs() / "Texture.zip"));
    auto local = plat::parseJson(Read(Docs() / "zrPatch.txt"));
    ASSERT_TRUE(local);
    EXPECT_EQ((*local)["Patch"], Listed);  // what was received is what was listed
    EXPECT_EQ(Patch.Get_PatchList().size(), Listed.size());
}

TEST_F(StartRoad, SecondStartDownloadsNothing) {
    Launched();
    ASSERT_TRUE(Driver().Click("BU_00001"));
    Accept_Terms();
    ASSERT_TRUE(Until([&] { return Driver().Shown("BU_00105"); }));
    ASSERT_TRUE(Driver().Click("BU_00105"));
    ASSERT_TRUE(Until([&] { return !LoginDelays.empty() && Http->active() == 0; }));

    // A second patch manager on the same documents folder finds everything
    // in place, the unpacked archive included.
    zrPatchManager again;
    again.Set_Env(&Env);
    EXPECT_TRUE(again.Load_CPatchList());
    Web.clearLog();
    again.Load_SPatchList();
    ASSERT_TRUE(Until([&] { return again.Get_SList(); }));
    EXPECT_TRUE(again.Get_PatchList().empty());
    // The log was cleared just before, so this single path shows that the comparison needs the
    // list alone and no file.
    EXPECT_EQ(Paths(), std::vector<std::string>{"/patch/zrPatch.php"});
}

TEST_F(StartRoad, FailedDownloadRetriesFromTheFirstFile) {
    // The third file is chosen so that two have already arrived when the failure comes; a retry
    // that resumed at the failed file would ask for this one first.
    const std::string third = Listed[2]["name"].get<std::string>();
    // The first request for this path gets status 500 and the next one the real bytes, so the
    // retry can succeed.
    Web.routeSequence("/patch/" + third, {{.status = 500}, {.body = Read(Content / "patch" / third)}});
    Launched();
    ASSERT_TRUE(Driver().Click("BU_00001"));
    Accept_Terms();
    ASSERT_TRUE(Until([&] { return Driver().Shown("BU_00105"); }));
    ASSERT_TRUE(Driver().Click("BU_00105"));
    ASSERT_TRUE(Until([&] { return !Boxes.empty(); }));
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{10});
    EXPECT_TRUE(Patch.Get_Error());
    EXPECT_TRUE(Logged_Error(Web.url("/patch/" + third)));

    Web.clearLog();
    Close_Box();
    ASSERT_TRUE(Until([&] { return !LoginDelays.empty() && Http->active() == 0; }));
    auto paths = Paths();
    // Stops the test before the indexing below if fewer requests were logged.
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0], "/patch/" + Listed[0]["name"].get<std::string>());
    EXPECT_EQ(paths[1], "/patch/" + Listed[1]["name"].get<std::string>());
    EXPECT_EQ(paths[2], "/patch/" + third);
    EXPECT_EQ(paths.size(), Listed.size() + 1);  // every file again, then the node list
}

// A new version lists two changed tables and the second arrives damaged:
// nothing goes into place, the local list stays, box 24 ends the run.
TEST_F(StartRoad, BadTableOnAnInstalledClientChangesNothing) {
    // The wrapper is needed because a fatal failure inside Install() would otherwise not stop this
    // test, and the snapshot would be of a half-installed client.
    ASSERT_NO_FATAL_FAILURE(Install());
    const auto before = Snapshot();
    ASSERT_TRUE(before.count("zrPatch.txt"));
    plat::Json list = Listed;
    const std::string a = Listed[0]["name"].get<std::string>(), b = Listed[1]["name"].get<std::string>();
    // Makes sure the file to be damaged is a table and not the archive.
    ASSERT_EQ(b.substr(b.size() - 6), ".bytes");
    const std::string newA = Read(Content / "patch" / a) + "v2", newB = Read(Content / "patch" / b) + "v2";
    std::string badB = newB;
    // Flips bits in one byte and keeps the length, so the size still matches the list and only the
    // checksum can reveal the damage. The appended "v2" means the string is not empty.
    badB[badB.size() / 2] ^= 0x5a;
    list[0]["size"] = newA.size(), list[0]["crc"] = Crc(newA);
    list[1]["size"] = newB.size(), list[1]["crc"] = Crc(newB);
    // The other entries keep their size and crc, so exactly two files differ from the installed
    // list.
    Web.route("/patch/zrPatch.php", {.body = plat::dumpJson(plat::Json{{"Patch", list}})});
    Web.route("/patch/" + a, {.body = newA});
    Web.route("/patch/" + b, {.body = badB});

    zrPatchManager again;
    again.Set_Env(&Env);
    ASSERT_TRUE(again.Load_CPatchList());
    again.Load_SPatchList();
    ASSERT_TRUE(Until([&] { return again.Get_SList(); }));
    ASSERT_EQ(again.Get_PatchList().size(), 2u);
    again.Start_Patch();
    ASSERT_TRUE(Until([&] { return !Boxes.empty(); }));
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{24});
    // The log gives the listed checksum first, then that of the bytes received.
    EXPECT_TRUE(Logged_Error(b + " crc=" + std::to_string(Crc(newB)) + ", " + std::to_string(Crc(badB))));
    // The first table arrived undamaged, yet it must not be installed either: the two changes go
    // in together or not at all.
    EXPECT_EQ(Snapshot(), before);  // byte for byte, no staged file left
}

// A file that cannot be written (a folder in its place) is not recorded: the
// run ends in box 10, the next start lists it again and the retry fetches it.
TEST_F(StartRoad, FileThatCannotBeWrittenIsFetchedAgain) {
    const std::string first = Listed[0]["name"].get<std::string>(),
                      second = Listed[1]["name"].get<std::string>();
    // A folder with the file's own name makes the write fail while the download itself succeeds.
    std::filesystem::create_directories(Docs() / second);
    Launched();
    ASSERT_TRUE(Driver().Click("BU_00001"));
    Accept_Terms();
    ASSERT_TRUE(Until([&] { return Driver().Shown("BU_00105"); }));
    ASSERT_TRUE(Driver().Click("BU_00105"));
    ASSERT_TRUE(Until([&] { return !Boxes.empty(); }));
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{10});
    EXPECT_TRUE(Logged_Error("Save file error " + second));
    // The run stops at the second file: the first is recorded and nothing after it, which leaves
    // Listed.size() - 1 entries for the next start.
    EXPECT_EQ(Local_Names(), std::vector<std::string>{first});
    for (auto& [name, bytes] : Snapshot()) EXPECT_EQ(name.find(".part"), std::string::npos) << name;

    // The next start downloads it (and what followed it), not what was kept.
    std::filesystem::remove_all(Docs() / second);
    {
        // This manager only shows what a new start would list; it never starts a download, so the
        // retry below still has all of that to fetch.
        zrPatchManager next;
        next.Set_Env(&Env);
        ASSERT_TRUE(next.Load_CPatchList());
        next.Load_SPatchList();
        ASSERT_TRUE(Until([&] { return next.Get_SList(); }));
        ASSERT_EQ(next.Get_PatchList().size(), Listed.size() - 1);
        EXPECT_EQ(next.Get_PatchList().front().stFileName, second);
    }
    // The box's retry fetches it.
    Close_Box();
    ASSERT_TRUE(Until([&] { return !LoginDelays.empty() && Http->active() == 0; }));
    auto local = plat::parseJson(Read(Docs() / "zrPatch.txt"));
    ASSERT_TRUE(local);
    EXPECT_EQ((*local)["Patch"], Listed);
}

TEST_F(StartRoad, ServerListFallsBackOnceThenReportsAndRestarts) {
    // The launch runs before the failing routes are set, so its own server list request gets the
    // normal answer.
    Launched();
    Web.route("/trial/patch/zrServer.php", {.status = 500});
    Web.route("/list/zrServer.php", {.status = 503});
    Web.clearLog();
    ASSERT_TRUE(Driver().Click("BU_00001"));
    ASSERT_TRUE(Until([&] { return !Boxes.empty(); }));
    // Each address is asked exactly once, the fallback second; only after both have failed does
    // the box come up.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/trial/patch/zrServer.php", "/list/zrServer.php"}));
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{11});
    EXPECT_TRUE(Logged_Error("Load_ServerList2 " + Web.url("/list/zrServer.php")));
    EXPECT_FALSE(bWaiting);

    // The fallback alone answers: used once, and the road goes on.
    Web.removeRoute("/list/zrServer.php");
    Web.clearLog();
    Close_Box();
    ASSERT_TRUE(Until([&] { return Driver().Shown("BU_20600"); }));
    // Closing the box starts from the first address again and does not remember that the fallback
    // was needed.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/trial/patch/zrServer.php", "/list/zrServer.php"}));
    EXPECT_TRUE(Start.Get_End());
}

TEST_F(StartRoad, InheritanceFoundIsAdoptedByInherit) {
    Web.route("/inherit/sn", {.body = R"({"code":1,"uid":4321,"sid":2,"DeviceKey":"k-77"})"});
    Launched();
    // The launch only keeps the reply's values as found; Inherit(), called here directly instead
    // of through the prompt, is what the profile checks below depend on.
    EXPECT_EQ(Start.Get_UIDFound(), 4321);
    EXPECT_EQ(Start.Get_SerIDFound(), 2);
    Start.Inherit();
    EXPECT_EQ(Profile.Get_UID(), "4321");
    EXPECT_EQ(Profile.Get_SerID(), 2);
    EXPECT_EQ(Profile.Get_DeviceKey(), "k-77");
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{118});
    EXPECT_TRUE(Driver().Active("LA_00002"));
}

TEST_F(StartRoad, InheritanceErrorOffersARetry) {
    // The second answer, "0", means no account was found, so the retry ends without a prompt or a
    // new box.
    Web.routeSequence("/inherit/sn", {{.status = 500}, {.body = "0"}});
    Launch();
    ASSERT_TRUE(Until([&] { return !Boxes.empty(); }));
    EXPECT_EQ(Box_Numbers(), std::vector<int32_t>{16});
    EXPECT_TRUE(Logged_Error(Web.url("/inherit/sn")));
    Close_Box();
    // The two launch requests plus the retry of the inheritance request make three.
    ASSERT_TRUE(Until([&] { return Web.requestCount() >= 3 && Http->active() == 0; }));
    EXPECT_EQ(Boxes.size(), 1u);
}

// Which prefixes each address set sends the road's requests to.
struct SetCase {
    // The name becomes the test's suffix. list and node are whole paths, while patch is a prefix
    // with its closing slash, to which file names are appended.
    const char* name;
    bool bTest;
    bool bTrialReply;  // the server list marks this version as trial
    const char* list;
    const char* patch;
    const char* node;
};

class AddressSets : public StartRoad, public ::testing::WithParamInterface<SetCase> {};

TEST_P(AddressSets, RoadUsesTheSetsPrefixes) {
    const SetCase& c = GetParam();
    Profile.Set_TestServer(c.bTest);
    Profile.Set_UID("1");  // no inheritance request
    // With the terms already accepted the road goes straight to the download prompt, so the test
    // waits for BU_00105 next.
    Profile.Set_License(true);
    if (c.bTrialReply) {
        auto j = zrcontent::Server_List({});
        // The trial set is chosen when the check is on and the listed version equals the client's
        // own, 7.0.9, the same one the inheritance query sends.
        j["trialan_check"] = "1";
        j["trialan_ver"] = "7.0.9";
        Web.route("/trial/patch/zrServer.php", {.body = j.dump()});
        // The trial prefix needs its own copy of every patch file. skip_existing keeps what is
        // already in that folder; without it the copy would fail on a file that exists.
        std::filesystem::copy(
            Content / "patch", Content / "trial" / "patch",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::filesystem::copy(Content / "nodelist", Content / "trial" / "nodelist");
    }
    // One request instead of two, because the user id set above suppresses the inheritance
    // request.
    Launched(1);
    Web.clearLog();
    Start.Start();
    ASSERT_TRUE(Until([&] { return Driver().Shown("BU_00105"); }));
    ASSERT_TRUE(Driver().Click("BU_00105"));
    ASSERT_TRUE(Until([&] { return !LoginDelays.empty() && Http->active() == 0; }));
    auto paths = Paths();
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0], c.list);
    EXPECT_EQ(paths[1], std::string(c.patch) + "zrPatch.php");
    // rfind with position 0 matches only at the start, so this tests that the first file's path
    // begins with the prefix.
    EXPECT_EQ(paths[2].rfind(c.patch, 0), 0u) << paths[2];
    EXPECT_EQ(paths.back(), c.node);
    EXPECT_EQ(Profile.Get_TrialServer(), c.bTrialReply);
}

// The region and trial rows ask the same address for the server list; only the reply moves the
// later requests under /trial. The test row differs from the first request on.
INSTANTIATE_TEST_SUITE_P(Sets, AddressSets,
                         ::testing::Values(SetCase{"region", false, false, "/trial/patch/zrServer.php",
                                                   "/patch/", "/nodelist"},
                                           SetCase{"test", true, false, "/test/list/zrServer.php",
                                                   "/test/patch/", "/test/nodelist"},
                                           SetCase{"trial", false, true, "/trial/patch/zrServer.php",
                                                   "/trial/patch/", "/trial/nodelist"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zr::test
