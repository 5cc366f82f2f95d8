// Rewarded-video ads: provider choice from the settings, the offer, and the
// reward sequence with a scripted advertising service.
#include <gtest/gtest.h>

#include <optional>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrServerManager.h"
#include "tests/ui/ScreensAdFixture.h"
#include "ui/zrAdMobManager.h"

namespace {

using zr::test::ScreensAdFixture;

// Records every refresh broadcast.
class SpyForm : public zrIFormBase {
public:
    struct Action {
        int32_t iType, iValue;
        std::optional<std::string> str;
        bool operator==(const Action&) const = default;
    };
    SpyForm() : zrIFormBase(99999) {}
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override {
        Actions.push_back({iTypeID, dwDa1, str ? std::optional<std::string>(*str) : std::nullopt});
    }
    std::vector<Action> Actions;
};

class AdTest : public ScreensAdFixture {
protected:
    void SetUp() override {
        ScreensAdFixture::SetUp();
        Spy = static_cast<SpyForm*>(GUI->Add_Form(std::make_unique<SpyForm>()));
        if (!Node_Of("BU_01606")) H().build("button BU_01606\n  +collider\n", Node_Of("IT_01600"));
        BaseCount = OM->Get_ManagerCount();
    }
    zrSetting& Setting() { return OM->Get_ServerManager()->Get_Setting(); }
    zrIAdsManager* Ask() { return zrAdMobManager::Get_AdsManager(OM.get()); }
    zrAdMobManager* Made() { return zrAdMobManager::Find(OM.get()); }
    void Offer(int32_t iCnt, uint16_t usKind) {
        // Nobody consumes the offer, and an unconsumed 59 is not an error.
        EXPECT_FALSE(OM->On_RecvMsg(Common::ZRS_ADS_DATA, iCnt, usKind, nullptr));
    }
    void Script(bool bLoads, bool bWatched) {
        plat::RewardedAds::Script s;
        s.loadSucceeds = bLoads;
        s.rewardOnShow = bWatched;
        plat::Services::get().ads.setScript(s);
    }
    int Calls(const char* op) {
        int n = 0;
        for (auto& c : plat::Services::get().ads.calls()) n += c.op == op;
        return n;
    }
    SpyForm* Spy = nullptr;
    size_t BaseCount = 0;
};

TEST_F(AdTest, AdsOffCreatesNothing) {
    for (int32_t t : {-1, 1}) {
        Setting().iAdsType = t;
        EXPECT_EQ(Ask(), nullptr) << t;
        EXPECT_EQ(OM->Get_ManagerCount(), BaseCount) << t;
    }
    EXPECT_EQ(Calls("load"), 0);
}

TEST_F(AdTest, FirstAskAppendsTheManagerWhichLoadsOneVideo) {
    Script(true, true);
    zrIAdsManager* m = Ask();
    ASSERT_NE(m, nullptr);  // rotation starts with type 2: the manager, ready or not
    ASSERT_EQ(OM->Get_ManagerCount(), BaseCount + 1);
    EXPECT_EQ(OM->Get_Manager(BaseCount), m);
    EXPECT_EQ(Ask(), m);
    EXPECT_EQ(OM->Get_ManagerCount(), BaseCount + 1);
    H().frame();
    EXPECT_TRUE(plat::Services::get().ads.isLoaded());
    EXPECT_FALSE(m->Get_Ready());  // no offer yet
    Offer(500, 0);
    EXPECT_FALSE(m->Get_Ready());
    Offer(0, 1);
    EXPECT_FALSE(m->Get_Ready());
    Offer(500, 1);
    EXPECT_TRUE(m->Get_Ready());
    m->Create();  // set up once per run
    EXPECT_EQ(Calls("load"), 1);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(AdTest, RotationAsksTypesInTurnAndBadEntriesCountAsZero) {
    struct Case {
        const char* list;
        bool bReady;
        std::vector<bool> yields;  // one per ask, each followed by the end of an offer
    };
    const Case cases[] = {
        {"2,2,1", false, {true, true, false, true}},
        {"2,2,1", true, {true, true, true, true}},
        {"1", true, {true, true}},
        {"1", false, {false, false}},
        {",x,2, 2 ", false, {false, false, true, true, false}},
        {"", false, {false}},  // no entries: the ads type itself (0)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("list '") + c.list + "' ready " + (c.bReady ? "yes" : "no"));
        plat::Services::reset();
        OM = std::make_unique<zrObjectManager>();
        OM->Set_LogPath(::testing::TempDir() + "zrLog_ads.txt");
        Wire(*OM);
        GUI = OM->Get_GUIManager();
        Setting().stAdsList = c.list;
        Script(c.bReady, true);
        Ask();
        plat::Services::get().queue.pump();
        for (size_t i = 0; i < c.yields.size(); ++i) {
            if (c.bReady) Offer(100, 1);
            EXPECT_EQ(Ask() != nullptr, c.yields[i]) << "ask " << i;
            zrAdMobManager::Ads_Clear(OM.get());
        }
    }
    // The split list is kept for the run; a new ads type is seen at once.
    Setting().stAdsList = "2";
    Setting().iAdsType = -1;
    EXPECT_EQ(Ask(), nullptr);
}

struct FlowCase {
    const char* name;
    bool bLoads;
    bool bWatched;
    uint16_t usKind;
    // expected
    bool bReady;                        // before the show
    std::vector<SpyForm::Action> acts;  // broadcasts after the show
    bool bGiftForm;
};

class AdFlowTest : public AdTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(AdFlowTest, RewardSequence) {
    const FlowCase& c = GetParam();
    Script(c.bLoads, c.bWatched);
    zrIAdsManager* m = Ask();
    ASSERT_NE(m, nullptr);
    H().frame();
    Offer(500, c.usKind);
    EXPECT_EQ(m->Get_Ready(), c.bReady);
    Spy->Actions.clear();

    m->Show(300);  // as the gift box does
    H().advance(250);
    EXPECT_EQ(Calls("show"), 0);
    H().advance(100);
    EXPECT_EQ(Calls("show"), 1);
    // The close is broadcast at once, the gift 500 ms later.
    bool bClosed = c.bLoads;
    EXPECT_EQ(Spy->Actions.size(), bClosed ? 1u : 0u);
    H().advance(400);
    EXPECT_EQ(Spy->Actions.size(), bClosed ? 1u : 0u);
    H().advance(200);
    EXPECT_EQ(Spy->Actions, c.acts);

    auto* gift = GUI->Get_Form(Common::ZR_FORM_FRIEND_GIFT);
    H().advance(300);
    EXPECT_EQ(gift->Get_Active(), c.bGiftForm);
    // A delivered gift ends the offer and hides the gift box; otherwise it stands.
    EXPECT_EQ(m->Get_Cnt(), c.bGiftForm ? 0 : 500);
    EXPECT_EQ(Made()->Get_AdsIndex(), c.bGiftForm ? 1 : 0);
    EXPECT_EQ(Active("BU_01606"), !c.bGiftForm);
    EXPECT_FALSE(Made()->Get_Gift());
    EXPECT_FALSE(m->Get_Ready());  // the one video of the run is used or never came
}

const SpyForm::Action kClosed{Common::ZRA_RF_ADS_RESET, 0, std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Ads, AdFlowTest,
    ::testing::Values(
        FlowCase{"WatchedKind1", true, true, 1, true, {kClosed, {Common::ZRA_RF_GIFT_MODE, 0, "500"}}, true},
        FlowCase{"WatchedKind2", true, true, 2, true, {kClosed, {Common::ZRA_RF_GIFT_MODE, 1, "500"}}, true},
        FlowCase{"Skipped", true, false, 1, true, {kClosed}, false},
        FlowCase{"FailsToLoad", false, true, 1, false, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
