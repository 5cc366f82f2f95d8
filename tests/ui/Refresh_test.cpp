// Refresh codes: the broadcast reaches every form of the interface list for
// any code, race codes go through the race manager in the race mode only.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CommonRefresh.h"
#include "race/zrRaceManager.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {

using zr::test::FormFixture;

struct Listener : zrIFormBase {
    Listener() : zrIFormBase(9990) {}
    void On_Action(int32_t code, int32_t v, const std::string* str) override {
        got.push_back({code, v, str ? *str : "<none>"});
    }
    struct Got {
        int32_t code, value;
        std::string text;
        bool operator==(const Got&) const = default;
    };
    std::vector<Got> got;
};

TEST_F(FormFixture, EveryCodeReachesTheWholeListInEveryMode) {
    auto* gui = OM->Get_GUIManager();
    gui->Create();
    auto* last = static_cast<Listener*>(gui->Add_Form(std::make_unique<Listener>()));
    std::vector<int32_t> codes;
    for (const auto& e : Common::Refresh_Codes()) codes.push_back(e.iValue);
    for (int32_t c : {20, 45, 88, 95, 100}) codes.push_back(c);  // no effect, still broadcast
    const std::string text = R"({"k":1})";
    // The lucky-draw data codes set the balances on the forms ahead of the listener, and
    // the balances' own refresh arrives first.
    const std::set<int32_t> balances = {Common::ZRA_RF_LUCKY_HORSE_DATA, Common::ZRA_RF_LUCKY_PITEM_DATA,
                                        Common::ZRA_RF_LUCKY_CITEM_DATA};
    std::vector<Listener::Got> want;
    for (int32_t c : codes) {
        if (balances.count(c)) want.push_back({Common::ZRA_RF_CASH_POINT, 0, "<none>"});
        want.push_back({c, c * 10, text});
    }
    for (int mode : {0, 2, 3}) {
        OM->Set_Mode(mode);
        last->got.clear();
        for (int32_t c : codes) gui->On_Action(c, c * 10, &text);
        ASSERT_EQ(last->got.size(), want.size()) << "mode " << mode;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(last->got[i], want[i]) << "mode " << mode << " place " << i;
    }
    gui->On_Action(Common::ZRA_RF_CASH_POINT, 0, nullptr);
    EXPECT_EQ(last->got.back(), (Listener::Got{1, 0, "<none>"}));
    // The broadcast list above is the whole family.
#define ZR_COUNT_CODE(name, value) +1
    EXPECT_EQ(Common::Refresh_Codes().size(), size_t(0 ZR_COMMON_REFRESH(ZR_COUNT_CODE)));
#undef ZR_COUNT_CODE
}

TEST_F(FormFixture, RaceCodes) {
    std::map<int32_t, bool> race;
    for (const auto& e : Common::Refresh_Codes()) race[e.iValue] = zrGUIManager::Is_RaceCode(e.iValue);
    for (int32_t c : {56, 68, 69, 70, 101, 102, 103, 104}) {
        EXPECT_TRUE(race[c]) << c;
        race.erase(c);
    }
    for (auto& [c, r] : race) EXPECT_FALSE(r) << c;
}

}  // namespace
