// Refresh codes: the broadcast reaches every form of the interface list for
// any code, race codes go through the race manager in the race mode only.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Common.h"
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
    for (int mode : {0, 2, 3}) {
        OM->Set_Mode(mode);
        last->got.clear();
        for (int32_t c : codes) gui->On_Action(c, c * 10, &text);
        ASSERT_EQ(last->got.size(), codes.size()) << "mode " << mode;
        for (size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(last->got[i], (Listener::Got{codes[i], codes[i] * 10, text}));
    }
    gui->On_Action(Common::ZRA_RF_CASH_POINT, 0, nullptr);
    EXPECT_EQ(last->got.back(), (Listener::Got{1, 0, "<none>"}));
    EXPECT_EQ(Common::Refresh_Codes().size(), 90u);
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
