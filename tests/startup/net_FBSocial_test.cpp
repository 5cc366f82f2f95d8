// The social account manager against the local game server, the HTTP stub and
// the social recorder: login order, binding replies, friend upload paging,
// inheritance by social id and the profile-picture service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/Md5.h"
#include "platform/media/Png.h"
#include "platform/media/Texture.h"
#include "platform/ui/UiTexture.h"
#include "tests/startup/AccountNetFixture.h"

using zr::test::AccountNetTest;
using zrtools::Message;
using zrtools::Reply;

namespace {

class NetFBSocial : public AccountNetTest {};

// A PNG of w x h opaque pixels.
std::string Png(int w, int h) {
    plat::Image img;
    img.width = w, img.height = h;
    img.rgba.assign(static_cast<size_t>(w * h * 4), 200);
    auto bytes = plat::EncodePng(img);
    return std::string(bytes.begin(), bytes.end());
}

// Ids count up from 1000 and names from 0, so n = 2 gives 1000/F0 and 1001/F1. The data value
// starts as an explicit array, so n = 0 yields an empty list and not a JSON null.
std::string FriendsReply(int n, const std::string& name = "F") {
    nlohmann::json data = nlohmann::json::array();
    for (int k = 0; k < n; ++k)
        data.push_back({{"id", std::to_string(1000 + k)}, {"name", name + std::to_string(k)}});
    return nlohmann::json{{"friends", {{"data", data}}}}.dump();
}

TEST_F(NetFBSocial, LoginSendsTheDeviceLoginBeforeTheNameWhateverTheSocialAnswer) {
    struct Case {
        const char* what;
        plat::SocialResult login;
        plat::SocialResult name;
        bool bName;     // a 56 follows the login
        bool bFriends;  // the friend query starts
    } cases[] = {
        {"accepted", {}, {"", false, R"({"name":"Ann \"A\"","id":"10001"})"}, true, true},
        {"cancelled login", {"", true, ""}, {}, false, false},
        {"name with an error", {}, {"boom", false, ""}, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The queue is attached again after the reset, before any result is queued, so that the
        // answers of this row are delivered on the fixture's executor.
        plat::Services::reset();
        plat::Services::get().queue.attach(E());
        srv.clearLog();
        fb.Logout();
        // The login answer is queued only when the row asks for a failure. The other two rows
        // leave the recorder to its own default answer, which the expectations treat as an
        // accepted login.
        if (!c.login.error.empty() || c.login.cancelled) Sdk().queueResult("login", c.login);
        // Queued ahead of Init, because Init sets off the login and the name query follows from
        // that without a further call from the test.
        Sdk().queueResult("graph GET me?fields=name", c.name);
        fb.Init();
        ASSERT_TRUE(Run([&] { return srv.countOfType(1) == 1; }));
        // Let the name and friend answers arrive.
        ASSERT_TRUE(Run([&] { return plat::Services::get().queue.pending() == 0; }));
        Frame(3);
        // Whatever went, the name included, has reached the server by the marker.
        ASSERT_NO_FATAL_FAILURE(Sent_Marker());
        auto types = Types();
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types.front(), 1);
        EXPECT_EQ(srv.countOfType(56), c.bName ? 1u : 0u);
        if (c.bName) {
            // The name reply is forwarded as its raw text, while the manager keeps the decoded
            // name: the escaped quotes in the payload become plain ones in Get_FBName.
            EXPECT_EQ(srv.waitForType(56)->payload, c.name.rawText);
            EXPECT_EQ(fb.Get_FBName(), "Ann \"A\"");
        }
        // Two graph calls mean the name and the friend query both went out. An error on the name
        // stops message 56 but not the friend query, so that row expects two calls as well.
        EXPECT_EQ(SdkCalls("graphGet") == 2, c.bFriends);
    }
}

TEST_F(NetFBSocial, BindingRepliesSetOrUndoTheBinding) {
    struct Case {
        int32_t code;
        int32_t iBind;
        const char* stFB;
        std::vector<std::string> events;
        bool bLoggedIn;
    } cases[] = {
        {0, 1, "10001", {"close wait", "open 5200", "close 5300", "advisor 124"}, true},
        {7, 0, "", {"close wait", "msg 7"}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The accepted row leaves the profile bound, and a bound profile makes Bind_FB do nothing,
        // so the binding is taken back before the next call.
        profile.Set_Bind(0);
        Events.clear();
        srv.clearLog();
        // The server answers message 52 with 53, whose da1 is the result code: 0 accepts the
        // binding, while 7 is shown as message 7, logs the social account out and leaves no social
        // id in the profile.
        srv.onMessage(52, Reply::of({{.type = 53, .da1 = c.code}}));
        fb.Bind_FB();
        ASSERT_TRUE(Run([&] { return srv.countOfType(52) == 1; }));
        auto got = srv.waitForType(52);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->payload, "10001");
        // Waiting for the last expected event means the events before it have been recorded by the
        // time the list is compared.
        ASSERT_TRUE(Run([&] { return Has(c.events.back()); }));
        // The friend query runs beside the binding, so its refresh can fall anywhere among the
        // events and is filtered out. Only the end of what remains is compared: for code 7 that is
        // the last two entries, "close wait" and "msg 7". The size check above the comparison
        // keeps the iterator subtraction inside the vector.
        std::vector<std::string> tail;
        for (auto& e : Events)
            if (e != "friend refresh") tail.push_back(e);
        // The check of the social login closes the wait box first.
        ASSERT_GE(tail.size(), c.events.size());
        EXPECT_EQ(std::vector<std::string>(tail.end() - c.events.size(), tail.end()), c.events);
        EXPECT_EQ(profile.Get_Bind(), c.iBind);
        EXPECT_EQ(profile.Get_FB(), c.stFB);
        EXPECT_EQ(Sdk().isLoggedIn(), c.bLoggedIn);
        EXPECT_EQ(fb.Get_FBID(), c.bLoggedIn ? "10001" : "");
    }
    // Already bound: nothing at all.
    profile.Set_Bind(1);
    srv.clearLog();
    // The recorder still holds the calls of both rows, so the check compares against this count
    // and not against zero.
    const size_t calls = Sdk().calls().size();
    fb.Bind_FB();
    Frame(3);
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Sdk().calls().size(), calls);
    EXPECT_EQ(Types(), std::vector<uint16_t>{Common::ZRC_LIFT_MARK});
}

TEST_F(NetFBSocial, FriendUploadPagesAtAHundredAndEscapesNames) {
    Sdk().logInWithReadPermissions({"public_profile"}, {});
    // Delivers the login's queued answer now, so that it doesn't mix with the friend query below.
    plat::Services::get().queue.pump();
    // Names with quotes, backslashes and a control character stay intact as JSON strings.
    Sdk().queueResult(
        "graph GET me?fields=friends.fields(name,id)",
        {"", false, R"({"friends":{"data":[{"id":"11","name":"A\"n\\n"},{"id":"12","name":"B\to"}]}})"});
    fb.List_Friends();
    ASSERT_TRUE(Run([&] { return Has("friend refresh"); }));
    auto got = srv.waitForType(442);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->da1, 2);
    // The payload is one flat object in which the id and name keys repeat for each friend. Parsing
    // it into an object with unique keys would lose friends, so it has to be compared as text. da1
    // carries the number of friends in the page.
    EXPECT_EQ(got->payload, R"({"id":"11","name":"A\"n\\n","id":"12","name":"B\to"})");
    ASSERT_EQ(fb.Get_FBFriendList()->size(), 2u);
    EXPECT_EQ(fb.Get_Friend(0)->Name, "A\"n\\n");
    // With two friends the valid indexes are 0 and 1. One past the end and a negative index both
    // give nullptr.
    EXPECT_EQ(fb.Get_Friend(2), nullptr);
    EXPECT_EQ(fb.Get_Friend(-1), nullptr);

    // Uploaded once per run: a second, longer list sends nothing, yet refreshes.
    Events.clear();
    // Events was emptied as well, since the refresh of the first list would otherwise satisfy the
    // wait below at once.
    srv.clearLog();
    Sdk().queueResult("graph GET me?fields=friends.fields(name,id)", {"", false, FriendsReply(5)});
    fb.List_Friends();
    ASSERT_TRUE(Run([&] { return Has("friend refresh"); }));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(srv.countOfType(442), 0u);
    // The new reply replaces the list: five entries, not the two old ones plus five.
    EXPECT_EQ(fb.Get_FBFriendList()->size(), 5u);
}

TEST_F(NetFBSocial, FriendPagesOverLoopback) {
    // Each page holds up to 100 friends and its da1 tells how many. 250 gives 100, 100 and 50;
    // exactly 100 gives a single page with no empty one after it; 0 sends nothing.
    struct Case {
        int n;
        std::vector<int32_t> pages;
    } cases[] = {{100, {100}}, {101, {100, 1}}, {250, {100, 100, 50}}, {0, {}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.n);
        // A new manager for each row, because one manager uploads its friends once and would stay
        // silent from the second row on.
        zrFBManager m;
        m.Set_Env(&env);
        srv.clearLog();
        Events.clear();
        Sdk().logInWithReadPermissions({"public_profile"}, {});
        plat::Services::get().queue.pump();
        Sdk().queueResult("graph GET me?fields=friends.fields(name,id)", {"", false, FriendsReply(c.n)});
        m.List_Friends();
        ASSERT_TRUE(Run([&] { return Has("friend refresh"); }));
        // The refresh can be recorded before the server has read the pages, so the test waits for
        // the expected number of messages before reading the log.
        if (!c.pages.empty()) {
            ASSERT_TRUE(srv.waitUntil([&](auto& log) { return log.size() >= c.pages.size(); }));
        }
        std::vector<int32_t> da1;
        size_t names = 0;
        for (auto& r : srv.received()) {
            ASSERT_EQ(r.message.type, 442);
            da1.push_back(r.message.da1);
            // Counts friends by searching for the name key, as the repeated keys rule out parsing.
            // Stepping on by one after a hit keeps the search from finding the same key again.
            for (size_t at = 0; (at = r.message.payload.find("\"name\":", at)) != std::string::npos; ++at)
                ++names;
        }
        EXPECT_EQ(da1, c.pages);
        EXPECT_EQ(names, static_cast<size_t>(c.n));
    }
    // A reply without friends keeps the list and still offers the refresh.
    zrFBManager m;
    m.Set_Env(&env);
    Events.clear();
    srv.clearLog();
    Sdk().queueResult("graph GET me?fields=friends.fields(name,id)", {"", false, R"({"id":"1"})"});
    m.List_Friends();
    ASSERT_TRUE(Run([&] { return Has("friend refresh"); }));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(srv.countOfType(442), 0u);
    // This manager has had no friend data, so the optional stays without a value, which is
    // different from holding an empty list.
    EXPECT_FALSE(m.Get_FBFriendList().has_value());
}

// The invitation dialog's answer: the picked ids go out in 445 under the wait box; a
// dialog that names nobody (or is cancelled) only closes the wait box. Each case's
// 445 comes before the next case's marker 445 would.
TEST_F(NetFBSocial, InvitedIdsGoOutOnlyWhenThereAreAny) {
    // The dialog returns the ids as one comma-separated string and 445 carries them as a JSON
    // array. Empty pieces are dropped, so "x9,,y8" becomes x9 and y8. The last row sends a known
    // 445, so that a stray one from the cancelled row would show up in the log before it.
    struct Case {
        const char* what;
        plat::SocialResult answer;
        const char* sent;  // the 445 payload, nullptr for none
    } cases[] = {
        {"two ids", {"", false, R"({"request":"1","to":"a1,b2"})"}, R"({"to":["a1","b2"]})"},
        {"nobody", {"", false, R"({"request":"1","to":""})"}, nullptr},
        {"an empty piece", {"", false, R"({"request":"1","to":"x9,,y8"})"}, R"({"to":["x9","y8"]})"},
        {"cancelled", {"", true, ""}, nullptr},
        {"marker", {"", false, R"({"request":"1","to":"m7"})"}, R"({"to":["m7"]})"},
    };
    srv.clearLog();
    // Expected payloads build up over the rows, and the server log is cleared just once to match.
    // After the third row two messages are expected, because the row with nobody adds none.
    std::vector<std::string> want;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Events.clear();
        Sdk().queueResult("appRequest", c.answer);
        fb.App_Request();
        ASSERT_TRUE(Run([&] { return Has("close wait"); }));
        if (c.sent) {
            want.push_back(c.sent);
            ASSERT_TRUE(srv.waitUntil([&](auto& log) { return log.size() >= want.size(); }));
        }
        EXPECT_EQ(Has("wait 103"), c.sent != nullptr);
    }
    std::vector<std::string> got;
    for (auto& r : srv.received()) {
        EXPECT_EQ(r.message.type, 445);
        got.push_back(r.message.payload);
    }
    EXPECT_EQ(got, want);
}

TEST_F(NetFBSocial, InheritanceBySocialId) {
    auto d = zrDeploy::Get();
    // The expected signature is put together here from the deployment values, with the social id
    // in it twice. The order of the pieces matters: swapping any two different ones changes the
    // digest and so the query checked below.
    const std::string sig = plat::md5Hex(d->ZR_SECURITY1 + d->stSignSepFB + "10001" + d->stSignSep2 +
                                         d->ZR_SECURITY2 + d->stSignSep3 + "10001");
    // Code 1 means found and shows message 118; a missing uid then becomes "0". Another code is
    // shown as the message itself and logs the social account out. A failed request or an
    // unreadable body shows 101 and keeps the login, so the player can try again.
    struct Case {
        const char* what;
        zrtools::HttpRoute reply;
        int32_t iMsg;
        const char* stUID;
        int32_t iBind;
        bool bLoggedIn;
    } cases[] = {
        {"found", {.body = R"({"code":1,"uid":123,"SerID":4,"DeviceKey":"dk-9"})"}, 118, "123", 1, true},
        {"found without uid", {.body = R"({"code":1})"}, 118, "0", 1, true},
        {"not found", {.body = R"({"code":7})"}, 7, "55", 0, false},
        {"service error", {.status = 500, .body = "down"}, 101, "55", 0, true},
        {"not JSON", {.body = "<html>"}, 101, "55", 0, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile.Set_Bind(0);
        // Known starting values make both outcomes visible: a failure has to leave uid 55 and the
        // old key in place, while success replaces the uid and empties the email.
        profile.Set_UID("55");
        profile.Set_DeviceKey("old-key");
        profile.Set_Email("a@b.cd");
        Events.clear();
        web.clearLog();
        web.route("/inherit/fb", c.reply);
        fb.Inherit_FB();
        ASSERT_TRUE(Run([&] { return Has("msg " + std::to_string(c.iMsg)); }));
        // One request per attempt, also after status 500: a failure isn't retried.
        ASSERT_EQ(web.requestCount(), 1u);
        auto req = web.requests()[0];
        EXPECT_EQ(req.query, "id=10001&m=" + sig);
        EXPECT_EQ(profile.Get_UID(), c.stUID);
        EXPECT_EQ(profile.Get_Bind(), c.iBind);
        EXPECT_EQ(Sdk().isLoggedIn(), c.bLoggedIn);
        if (c.iMsg == 118) {
            EXPECT_EQ(profile.Get_FB(), "10001");
            EXPECT_EQ(profile.Get_Email(), "");
            EXPECT_TRUE(Has("refresh start"));
            EXPECT_TRUE(Has("close start 20400"));
        } else {
            EXPECT_EQ(profile.Get_DeviceKey(), "old-key");
            EXPECT_FALSE(Has("refresh start"));
        }
        // The signature never reaches a log line.
        EXPECT_FALSE(Logged(sig));
    }
    // Bound by social id already: not even a request.
    profile.Set_Bind(1);
    web.clearLog();
    fb.Inherit_FB();
    ASSERT_NO_FATAL_FAILURE(Web_Idle());
    EXPECT_EQ(web.requestCount(), 0u);
}

// ---------------------------------------------------------------- pictures

class NetFBPicture : public AccountNetTest {
protected:
    plat::UiTexture* Widget(const std::string& name) {
        auto* n = Build("uitexture " + name);
        return n ? n->getComponent<plat::UiTexture>() : nullptr;
    }
    std::string Shown(plat::UiTexture* t) { return t->getTextureName(); }
};

TEST_F(NetFBPicture, SizesAndFailuresOfDownloadedPictures) {
    // Cached pictures end up at 50 x 50 whatever their source size. 100 x 100 also adds one to the
    // oversize count, but 64 x 64 does not, although it is scaled too. Failed downloads leave both
    // the cache and the count alone.
    struct Case {
        const char* id;
        zrtools::HttpRoute route;
        bool bCached;
        int iOversize;  // added to the run's oversize count
    } cases[] = {
        {"201", {.status = 404, .body = "no such user"}, false, 0},
        {"202", {.body = "not a png"}, false, 0},
        {"203", {.body = Png(100, 100), .contentType = "image/png"}, true, 1},
        {"204", {.body = Png(64, 64), .contentType = "image/png"}, true, 0},
        {"205", {.body = Png(50, 50), .contentType = "image/png"}, true, 0},
    };
    // Says yes for form 5800 alone, whichever widget is passed, so a check made with another form
    // number would be refused.
    env.CheckTexture = [](int32_t iForm, plat::UiTexture*) { return iForm == 5800; };
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        web.route(std::string("/graph/") + c.id + "/picture", c.route);
        auto* t = Widget(std::string("TE_0") + c.id);
        ASSERT_TRUE(t);
        // The oversize count runs on across the rows, so each row checks the difference.
        const int before = fb.Get_FBCnt();
        fb.Add_IconList(c.id, t);
        // A download count of 0 is also true before the download has started. The flag on the
        // newest entry shows that it did start, so the two together mean it has ended.
        ASSERT_TRUE(Run([&] {
            return fb.Get_DLCount() == 0 && !fb.Get_IconList().empty() && fb.Get_IconList().back().bDownload;
        }));
        Frame(2);
        auto pic = fb.Get_Picture(c.id);
        EXPECT_EQ(pic != nullptr, c.bCached);
        EXPECT_EQ(cache.Get_FBCache(c.id) != nullptr, c.bCached);
        EXPECT_EQ(fb.Get_FBCnt() - before, c.iOversize);
        if (c.bCached) {
            EXPECT_EQ(pic->Texture->width(), 50);
            EXPECT_EQ(pic->Texture->height(), 50);
            EXPECT_EQ(Shown(t), std::string("fb_") + c.id);
        } else {
            EXPECT_EQ(Shown(t), "");
        }
    }
    EXPECT_TRUE(Logged("/graph/201/picture error"));
    // The error line names the path of the picture but must not carry this part of the request.
    EXPECT_FALSE(Logged("type=small"));

    // A cached id is set at once without a download; "", "0" and a missing widget queue nothing.
    const size_t queued = fb.Get_IconList().size();
    auto* t = Widget("TE_00300");
    fb.Add_IconList("203", t);
    // No frame runs between the call and this check: the cached picture has to be set inside
    // Add_IconList itself.
    EXPECT_EQ(Shown(t), "fb_203");
    fb.Add_IconList("", t);
    fb.Add_IconList("0", t);
    fb.Add_IconList("206", nullptr);
    EXPECT_EQ(fb.Get_IconList().size(), queued);
}

TEST_F(NetFBPicture, AtMostTwoDownloadsAndOneStartPerFrame) {
    // The 400 ms delay is there to keep the first two downloads running through the three frames
    // below, so that the limit can be seen.
    for (const char* id : {"301", "302", "303"})
        web.route(std::string("/graph/") + id + "/picture",
                  {.body = Png(50, 50), .contentType = "image/png", .delayMs = 400});
    std::vector<plat::UiTexture*> ts;
    for (const char* id : {"301", "302", "303"}) {
        ts.push_back(Widget(std::string("TE_0") + id));
        fb.Add_IconList(id, ts.back());
    }
    // The flag stays set once a download has started, even after it ends, so this counts starts
    // and not running downloads. That is why it can reach 3 while at most two run.
    auto started = [&] {
        int n = 0;
        for (auto& i : fb.Get_IconList()) n += i.bDownload;
        return n;
    };
    Frame();
    EXPECT_EQ(started(), 1);
    Frame();
    EXPECT_EQ(started(), 2);
    Frame();
    EXPECT_EQ(started(), 2);  // the third waits while two run
    EXPECT_EQ(fb.Get_DLCount(), 2);
    ASSERT_TRUE(Run([&] { return started() == 3; }));
    ASSERT_TRUE(Run([&] { return fb.Get_DLCount() == 0 && fb.Get_Picture("303"); }));
}

TEST_F(NetFBPicture, SeventhOversizePictureAndLeavingTheInterfaceDropTheQueue) {
    for (int k = 0; k < 8; ++k)
        web.route("/graph/4" + std::to_string(k) + "/picture",
                  {.body = Png(80, 70), .contentType = "image/png"});
    for (int k = 0; k < 7; ++k) {
        fb.Add_IconList("4" + std::to_string(k), Widget("TE_0040" + std::to_string(k)));
        // The seventh picture empties the list, so the empty check has to come before back(),
        // which is undefined on an empty container.
        ASSERT_TRUE(Run([&] {
            return fb.Get_DLCount() == 0 && (fb.Get_IconList().empty() || fb.Get_IconList().back().bDownload);
        }));
        Frame(2);
    }
    // Ids 40 to 46 are seven oversize pictures of 80 x 70. The sixth, 45, is still kept; the
    // seventh, 46, raises the count to 7, is dropped and clears the queue.
    EXPECT_EQ(fb.Get_FBCnt(), 7);
    EXPECT_TRUE(fb.Get_Picture("45"));
    EXPECT_FALSE(fb.Get_Picture("46"));
    EXPECT_TRUE(fb.Get_IconList().empty());

    // A download that ends outside the interface is dropped with the queue.
    web.route("/graph/50/picture", {.body = Png(50, 50), .contentType = "image/png", .delayMs = 200});
    // Two entries for two widgets, and the single frame starts just one of them. When the mode
    // changes, one download is running and the other is still waiting, so both kinds have to be
    // cleared.
    fb.Add_IconList("50", Widget("TE_00500"));
    fb.Add_IconList("50", Widget("TE_00501"));
    Frame();
    iMode = 3;
    ASSERT_TRUE(Run([&] { return fb.Get_IconList().empty(); }));
    // The dropped download must still give back its place in the count. Otherwise it would go on
    // using one of the two download slots.
    EXPECT_EQ(fb.Get_DLCount(), 0);
    EXPECT_FALSE(fb.Get_Picture("50"));
}

}  // namespace
