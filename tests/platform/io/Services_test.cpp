#include "platform/io/Services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <utility>

#include "platform/io/AudioSource.h"
#include "platform/io/Files.h"
#include "tests/support/Harness.h"

using plat::SocialResult;

class ServicesTest : public ::testing::Test {
protected:
    // The comma runs the reset first and then binds the reference to the fresh object. GoogleTest
    // builds a new fixture for each test, so no test sees callbacks or state of the one before.
    plat::Services& s = (plat::Services::reset(), plat::Services::get());
};

TEST_F(ServicesTest, AdsDeliverOnTheQueueInOrder) {
    struct Case {
        plat::RewardedAds::Script script;
        const char* events;
    } cases[] = {
        {{}, "loaded,shown,rewarded,closed,"},
        {{.rewardOnShow = false}, "loaded,shown,closed,"},
        {{.loadSucceeds = false, .loadError = "no fill"}, "failed:no fill,"},
    };
    for (const auto& c : cases) {
        // Each case needs fresh ads and an empty queue, and the references below must be taken
        // after this.
        plat::Services::reset();
        auto& ads = plat::Services::get().ads;
        auto& q = plat::Services::get().queue;
        std::string events;
        ads.onLoaded = [&] { events += "loaded,"; };
        ads.onLoadFailed = [&](const std::string& e) { events += "failed:" + e + ","; };
        ads.onRewarded = [&] { events += "rewarded,"; };
        ads.onClosed = [&] { events += "closed,"; };
        ads.setScript(c.script);
        ads.load("unit-1");
        EXPECT_FALSE(ads.isLoaded());  // never inside the call
        EXPECT_TRUE(events.empty());
        q.pump();
        // In the first case the pump has delivered loaded, show adds shown, and the next pump
        // delivers rewarded and closed. Where loading failed, show returns false and adds nothing.
        if (ads.show()) events += "shown,";
        EXPECT_FALSE(ads.show()) << "a video shows once";
        q.pump();
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(ServicesTest, StorePurchasesAndFailures) {
    auto& store = s.store;
    std::vector<std::string> seen;
    store.onInitialized = [&] { seen.push_back("init"); };
    store.onInitFailed = [&](plat::StoreInitFailure f, const std::string&) {
        seen.push_back(std::string("initFailed:") + plat::storeInitFailureName(f));
    };
    store.onPurchase = [&](const plat::StorePurchase& p) {
        seen.push_back("bought:" + p.productId + ":" + p.receipt);
        // True finishes the purchase at once. False leaves it pending, which the last check of
        // this test reads back.
        return p.productId != "keep.pending";
    };
    store.onPurchaseFailed = [&](const std::string& id, plat::PurchaseFailure f) {
        seen.push_back("failed:" + id + ":" + plat::purchaseFailureName(f));
    };
    EXPECT_FALSE(store.purchase("points.100"));  // not initialised
    // Holds for one initialisation only: the next one fails and the one after it succeeds.
    store.failInit(plat::StoreInitFailure::NoProductsAvailable);
    store.initialize({"points.100"});
    s.queue.pump();
    EXPECT_FALSE(store.initialized());

    // The product is still listed in the call below, but buying it is refused.
    store.setUnavailable("points.off");
    store.initialize({"points.100", "points.off", "keep.pending"});
    s.queue.pump();
    ASSERT_TRUE(store.initialized());
    EXPECT_FALSE(store.purchase("unknown"));
    EXPECT_FALSE(store.purchase("points.off"));
    // Outcomes are used up in order, one per accepted purchase: the first gets R-1, the second is
    // cancelled. The third finds none queued and succeeds with a receipt the store makes itself,
    // so only the start of its entry is compared.
    store.queueOutcome({.success = true, .receipt = "R-1"});
    store.queueOutcome({.success = false, .failure = plat::PurchaseFailure::UserCancelled});
    EXPECT_TRUE(store.purchase("points.100"));
    EXPECT_TRUE(store.purchase("points.100"));
    EXPECT_TRUE(store.purchase("keep.pending"));
    s.queue.pump();
    // Two initialisation events and three purchases. The three refused calls, which returned
    // false, left no event.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], "initFailed:NoProductsAvailable");
    EXPECT_EQ(seen[1], "init");
    EXPECT_EQ(seen[2], "bought:points.100:R-1");
    EXPECT_EQ(seen[3], "failed:points.100:UserCancelled");
    EXPECT_EQ(seen[4].rfind("bought:keep.pending:", 0), 0u);
    EXPECT_EQ(store.pending(), std::vector<std::string>{"keep.pending"});
}

// A purchase left unfinished outlives the process: the next start's store, over the
// same folder, hands it over again after its initialisation, and again at every start
// until it is finished; transaction ids go on from the last one.
TEST_F(ServicesTest, UnfinishedPurchasesAreHandedOverAgainAfterARestartUntilFinished) {
    plat::test::Harness h;  // its temporary folder stands for the documents folder
    const std::filesystem::path docs = h.tempDir();
    std::vector<plat::StorePurchase> got;
    // One run of the process: a fresh store over the folder, initialised, its events run.
    auto start = [&](bool finishAtOnce) -> plat::Store& {
        plat::Services::reset();
        auto& st = plat::Services::get().store;
        st.keepIn(docs);
        // finishAtOnce is copied because the store keeps the handler after this lambda has
        // returned.
        st.onPurchase = [&, finishAtOnce](const plat::StorePurchase& p) {
            got.push_back(p);
            return finishAtOnce;
        };
        st.initialize({"p.1", "p.2"});
        plat::Services::get().queue.pump();
        return st;
    };
    auto ids = [&] {
        std::vector<std::string> v;
        for (auto& p : got) v.push_back(p.transactionId + "/" + p.productId);
        // Empties got as it returns the list, so each check sees only what was handed over since
        // the last one.
        return std::exchange(got, {}), v;
    };
    using V = std::vector<std::string>;
    {
        auto& st = start(false);
        EXPECT_EQ(ids(), V{}) << "an empty folder hands nothing over";
        ASSERT_TRUE(st.purchase("p.1"));
        ASSERT_TRUE(st.purchase("p.2"));
        plat::Services::get().queue.pump();
        EXPECT_EQ(ids(), (V{"1/p.1", "2/p.2"}));
    }
    {
        // Gone before any answer: both come back, nothing is handed over before the
        // initialisation, and each receipt is the one first given.
        plat::Services::reset();
        auto& st = plat::Services::get().store;
        st.keepIn(docs);
        // Read from the folder by keepIn alone, before any initialisation.
        EXPECT_EQ(st.pending(), (V{"p.1", "p.2"}));
        st.onPurchase = [&](const plat::StorePurchase& p) { return got.push_back(p), false; };
        plat::Services::get().queue.pump();
        EXPECT_TRUE(got.empty());
        st.initialize({"p.1", "p.2"});
        plat::Services::get().queue.pump();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1].receipt, R"({"Store":"local","TransactionID":"2","Payload":"p.2"})");
        EXPECT_EQ(ids(), (V{"1/p.1", "2/p.2"}));
        st.initialize({"p.1"});
        plat::Services::get().queue.pump();
        EXPECT_EQ(ids(), V{}) << "once per start";
        // Finishing goes by transaction id, so 1/p.1 stays pending.
        EXPECT_TRUE(st.complete("2"));
        EXPECT_FALSE(st.complete("2")) << "finished once";
        ASSERT_TRUE(st.purchase("p.2"));
        plat::Services::get().queue.pump();
        // The new purchase gets 3, though 2 is finished and free by now.
        EXPECT_EQ(ids(), V{"3/p.2"}) << "ids go on past the restart";
    }
    {
        // The handler now returns true, so both remaining purchases are handed over one last time
        // and the next start finds nothing.
        auto& st = start(true);
        EXPECT_EQ(ids(), (V{"1/p.1", "3/p.2"}));
        EXPECT_TRUE(st.pending().empty()) << "handled at once: finished";
    }
    start(false);
    EXPECT_EQ(ids(), V{});

    // A file that does not read is named and holds nothing.
    for (const char* text : {"{", R"({"pending":{}})", R"({"serial":"x","pending":[]})"}) {
        ASSERT_TRUE(
            plat::Files::writeAtomic(docs / plat::Store::kPendingFile,
                                     std::span(reinterpret_cast<const uint8_t*>(text), strlen(text))));
        plat::Services::reset();
        auto& st = plat::Services::get().store;
        st.keepIn(docs);
        EXPECT_TRUE(st.pending().empty()) << text;
        ASSERT_FALSE(st.calls().empty()) << text;
        EXPECT_EQ(st.calls()[0].op, "restore-error") << text;
    }
}

TEST_F(ServicesTest, SocialLoginGraphAndAppRequest) {
    auto& fb = s.social;
    // Filled in the order of delivery: 0 init, 1 the refused graph call, 2 the cancelled login, 3
    // the login, 4 the name, 5 the friends, 6 the photo, 7 the app request.
    std::vector<SocialResult> got;
    auto keep = [&](const SocialResult& r) { got.push_back(r); };
    fb.init([&] { got.push_back({.rawText = "init"}); });
    EXPECT_FALSE(fb.isInitialized());
    s.queue.pump();
    EXPECT_TRUE(fb.isInitialized());

    // Before login a graph call fails; a cancelled login leaves no token.
    fb.graphRequest("me?fields=name", false, keep);
    // Used by the next login only; the second login below succeeds without a queued result.
    fb.queueResult("login", {.cancelled = true});
    fb.logInWithReadPermissions({"public_profile", "user_friends"}, keep);
    s.queue.pump();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FALSE(got[1].error.empty());
    EXPECT_TRUE(got[2].cancelled);
    EXPECT_FALSE(fb.isLoggedIn());
    EXPECT_EQ(fb.tokenUserId(), "");

    fb.setUser("777", "Rider");
    fb.logInWithReadPermissions({"public_profile"}, keep);
    s.queue.pump();
    EXPECT_TRUE(fb.isLoggedIn());
    EXPECT_EQ(fb.tokenUserId(), "777");
    fb.graphRequest("me?fields=name", false, keep);
    // A graph result is queued under its method and path, and replaces the answer the service
    // would give by itself.
    fb.queueResult("graph GET me?fields=friends.fields(name,id)", {.rawText = R"({"friends":{"data":[]}})"});
    fb.graphRequest("me?fields=friends.fields(name,id)", false, keep);
    fb.graphRequest("me/photos", true, keep, {{"message", "race"}}, std::vector<uint8_t>(10, 1));
    fb.appRequest({.message = "join", .filter = "app_non_users", .title = "Invite"}, keep);
    s.queue.pump();
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[4].rawText, R"({"id":"777","name":"Rider"})");
    EXPECT_EQ(got[5].rawText, R"({"friends":{"data":[]}})");
    EXPECT_TRUE(got[6].error.empty());
    EXPECT_EQ(got[7].rawText, R"({"request":"1","to":"10002"})");
    EXPECT_EQ(fb.lastAppRequest().filter, "app_non_users");
    // The app request was recorded last, so the photo upload is the entry before it. The picture
    // is logged by its size, not its bytes.
    EXPECT_EQ(fb.calls()[fb.calls().size() - 2].detail, "me/photos message=race picture=10 bytes");

    fb.logOut();
    EXPECT_FALSE(fb.isLoggedIn());
    EXPECT_EQ(fb.tokenUserId(), "");
}

TEST_F(ServicesTest, SystemServicesRecordAndReachTheEngine) {
    // The engine has to exist before openUrl and quit, whose effects are read from its app.
    plat::test::Harness h;
    auto& sys = s.system;
    sys.setClipboard("ABC123");
    EXPECT_EQ(sys.clipboard(), "ABC123");
    std::vector<bool> shared;
    sys.share("my horse", "shot.png", [&](bool ok) { shared.push_back(ok); });
    // Set before the pump, yet the first share still reports true: the outcome is fixed when share
    // is called, not when its callback runs.
    sys.setShareOutcome(false);
    sys.share("again", "", [&](bool ok) { shared.push_back(ok); });
    s.queue.pump();
    EXPECT_EQ(shared, (std::vector<bool>{true, false}));
    sys.openUrl("https://example.invalid/faq");
    sys.quit();
    EXPECT_EQ(h.engine().app().openedUrls, std::vector<std::string>{"https://example.invalid/faq"});
    EXPECT_TRUE(h.engine().app().quitRequested);
    EXPECT_FALSE(sys.pushAvailable());
    // Still recorded as a call although push is not available.
    sys.pushSetBadge(3);
    EXPECT_EQ(sys.calls().back().detail, "3");
}

TEST(MainQueue, PostsDuringPumpWaitAndExceptionsStayInside) {
    plat::MainQueue q;
    std::vector<int> order;
    q.post([&] {
        order.push_back(1);
        q.post([&] { order.push_back(3); });
    });
    q.post([] { throw std::runtime_error("boom"); });
    q.post([&] { order.push_back(2); });
    // Counts the throwing task as well and goes on to the one after it. The task posted from
    // inside the first one is left for the next pump, so a task that posts itself again cannot
    // keep pump from returning.
    EXPECT_EQ(q.pump(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.pump(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainQueue, DrainedByTheEnginePhase) {
    plat::test::Harness h;
    plat::MainQueue q;
    q.attach(h.engine());
    int ran = 0;
    q.post([&] { ++ran; });
    h.frame();
    EXPECT_EQ(ran, 1);
    q.detach();
    q.post([&] { ++ran; });
    // Once detached, frames no longer run the queue, so the second task stays undone.
    h.frame();
    EXPECT_EQ(ran, 1);
}

TEST(AudioSource, PlaysAreLoggedByFrameAndEndAfterTheClip) {
    plat::test::Harness h;
    // The log is shared by all sources, so entries from elsewhere would shift the indexes checked
    // below.
    plat::AudioSource::clearLog();
    auto* so = h.engine().createNode("SO_00002")->addComponent<plat::AudioSource>();
    auto* mu = h.engine().createNode("MU_00001")->addComponent<plat::AudioSource>();
    so->setClipSeconds(0.5);
    mu->setLoop(true);
    mu->setVolume(1.7f);
    // A volume above 1 is cut to 1.
    EXPECT_EQ(mu->volume(), 1.0f);
    ASSERT_EQ(h.engine().find<plat::AudioSource>("SO_00002"), so);
    EXPECT_EQ(h.engine().find<plat::AudioSource>("SO_00099"), nullptr);

    h.frame();
    int64_t f = h.engine().frameCount();
    so->play();
    mu->play();
    EXPECT_TRUE(so->isPlaying());
    // 600 ms is past the 0.5 s clip but does not end the looping source.
    h.advance(600);
    EXPECT_FALSE(so->isPlaying());  // one-shot clip ended
    EXPECT_TRUE(mu->isPlaying());   // looping music goes on
    mu->stop();
    EXPECT_FALSE(mu->isPlaying());
    const auto& log = plat::AudioSource::log();
    // Two plays and one stop: a clip that runs out by itself adds no entry.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].source, "SO_00002");
    EXPECT_EQ(log[0].op, "play");
    EXPECT_EQ(log[0].frame, f);
    EXPECT_EQ(log[1].source, "MU_00001");
    EXPECT_TRUE(log[1].loop);
    EXPECT_EQ(log[2].op, "stop");
    EXPECT_GT(log[2].frame, f);
}

TEST(AudioSource, SceneProperties) {
    plat::AudioSource a;
    std::string err;
    EXPECT_TRUE(a.setProperty("loop", "true", err));
    EXPECT_TRUE(a.setProperty("volume", "0.25", err));
    EXPECT_TRUE(a.setProperty("clip", "bgm_main", err));
    // A value that is not a number is refused and leaves the volume at 0.25, as the copy at the
    // end shows.
    EXPECT_FALSE(a.setProperty("volume", "loud", err));
    EXPECT_FALSE(a.setProperty("pitch", "1", err));
    EXPECT_FALSE(err.empty());
    plat::PropertyList props;
    a.dumpProperties(props);
    plat::AudioSource b;
    // Whatever dumpProperties writes must be accepted by setProperty, so a second source can be
    // rebuilt from the list.
    for (const auto& [k, v] : props) EXPECT_TRUE(b.setProperty(k, v, err)) << k;
    EXPECT_TRUE(b.loop());
    EXPECT_EQ(b.volume(), 0.25f);
    EXPECT_EQ(b.clip(), "bgm_main");
}
