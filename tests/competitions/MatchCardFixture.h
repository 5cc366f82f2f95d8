// Fixture of the race card tests: the periphery fixture in the interface mode
// with the race card (zrFormMatchInfo) at hand and the player named "Me".
#pragma once

#include <gtest/gtest.h>

#include "competitions/zrFormMatchInfo.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace zr::test {

class MatchCardFixture : public PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        OM->Set_Mode(2);
        Card = dynamic_cast<zrFormMatchInfo*>(Form(Common::ZR_FORM_MATCH_INFO));
        ASSERT_NE(Card, nullptr);
        OM->Get_CharManager()->Get_PData()->stName = "Me";
    }
    // The card opened on race no in mode, its tween done.
    void Show_Card(int mode, int no) {
        GUI->On_Action(Common::ZRA_RF_MATCH_MODE, mode, nullptr);
        GUI->On_Action(Common::ZRA_RF_RACE_NO, no, nullptr);
        Show(Common::ZR_FORM_MATCH_INFO, true);
    }

    zrFormMatchInfo* Card = nullptr;
};

}  // namespace zr::test
