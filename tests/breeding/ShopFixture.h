// The shop fixture: the interface scene with an unconnected socket and the
// recorded store, and the steps its tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "breeding/zrFormCashExchange.h"
#include "breeding/zrFormItemPackage.h"
#include "breeding/zrFormMarketHorse.h"
#include "breeding/zrFormMarketProduct.h"
#include "breeding/zrIAPManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrProfile.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrTCPHead.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/Services.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "tests/breeding/ItemFixture.h"
#include "tests/support/TransportTestKit.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"

namespace zr::test {

namespace C = Common;
using V = std::vector<std::string>;
using zrcontent::Json;
using zrStallText::Fill;

// Tests put the player's money, the clock and the store into a known state, open a form through
// the helpers here, and then check labels, boxes and sent messages. The store and its queue belong
// to the shared plat::Services: a purchase moves on only when a test pumps that queue.
class ShopTest : public zr::test::ItemFixture {
protected:
    void SetUp() override {
        // The services outlive a single test, so they are reset before the base set-up builds on
        // them.
        plat::Services::reset();
        ItemFixture::SetUp();
        // A fixed start time; tests of waiting times set the clock to offsets from this value.
        Set_Clock(1'800'000'000);
        // Ten points are the limit that the package test relies on: a pack for 10 can be bought,
        // one for 11 can't.
        Money(1000, 0, 10, 0);
    }
    void TearDown() override { plat::Services::reset(); }
    // Writes the player's data directly, with no server message. A form that is already open is
    // therefore shown again by the tests to pick up the new amounts.
    void Money(int64_t cash, int32_t freeCash, int32_t point, int32_t freePoint) {
        zrCharData* d = OM->Get_CharManager()->Get_PData();
        d->iCash64 = cash, d->iFreeCash = freeCash, d->iPoint = point, d->iFreePoint = freePoint;
    }
    // A reference, so a test can switch a setting in place.
    zrSetting& Setting() { return OM->Get_ServerManager()->Get_Setting(); }
    // The cast is not checked at run time: T has to be the class that belongs to the id.
    template <class T>
    T* Form(int32_t id) {
        return static_cast<T*>(GUI->Get_Form(id));
    }
    // With a row, the search is for that row's own label, as rows repeat the same ids. The label
    // has to exist.
    std::string Text(zrIFormBase* f, int32_t id, plat::Node* row = nullptr) {
        return f->Find_Label(id, row)->getText();
    }
    bool Shown(zrIFormBase* f, int32_t id, plat::Node* row) {
        return f->Find_Sprite(id, row)->node()->activeSelf();
    }
    // Buttons are found by node name, the id padded to five digits: 3201 gives BU_03201. Null when
    // the row has no such node or the node no button.
    plat::UiButton* Button_In(plat::Node* row, int32_t id) {
        char name[16];
        std::snprintf(name, sizeof name, "BU_%05d", id);
        plat::Node* n = zrIFormBase::Find_Object(row, name);
        return n ? n->getComponent<plat::UiButton>() : nullptr;
    }
    // A market reply of n horses with ids from 500 up, alike but for id and sire name; price and
    // points can be chosen.
    static std::string Market(int n, int64_t price = 1000, int point = 10) {
        Json rows = Json::array();
        for (int i = 0; i < n; ++i)
            rows.push_back({{"id", 500 + i},
                            {"price", price},
                            {"point", point},
                            {"pm", "Sire " + std::to_string(i)},
                            {"skin", 3},
                            {"age", 30},
                            {"sex", 2},
                            {"run_type", 1},
                            {"d_min", 1200},
                            {"d_max", 1800},
                            {"weight", 470},
                            {"speed", 4}});
        return Json{{"market", rows}}.dump();
    }
    zrFormMarketHorse* Open_Market(const std::string& list) {
        auto* m = Form<zrFormMarketHorse>(C::ZR_FORM_MARKET_HORSE);
        Show(C::ZR_FORM_MARKET_HORSE, true);
        // Opening must ask for the list exactly once, before the reply below is fed in.
        EXPECT_EQ(Sends(), V{"send 701/0/0"});
        EXPECT_TRUE(Recv(C::ZRS_MARKET_LIST, 0, list));
        return m;
    }
    // The order matters: tests pick row 0 for p.60 and row 1 for p.330.
    static std::string Products() {
        return Json{{"iap",
                     {{{"product_id", "p.60"}, {"point", 60}, {"price", "$0.99"}, {"desc", "Sixty"}},
                      {{"product_id", "p.330"}, {"point", 330}, {"price", "$4.99"}, {"desc", "Many"}}}}}
            .dump();
    }
    zrFormMarketProduct* Open_Store(bool bInit = true) {
        auto* f = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
        Show(C::ZR_FORM_MARKET_PRODUCT, true);
        EXPECT_TRUE(Recv(C::ZRS_PRODUCT_DATA, 0, Products()));
        // Without this pump the store's start-up stays queued, which is how a test gets a store
        // that is not initialised.
        if (bInit) plat::Services::get().queue.pump();
        Sends();
        return f;
    }
    plat::Store& Store() { return plat::Services::get().store; }
    zrIAPManager& IAP() { return *OM->Get_IAPManager(); }
};

}  // namespace zr::test
