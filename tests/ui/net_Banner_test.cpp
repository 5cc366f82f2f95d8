// Banner pictures downloaded from a loopback web server into the texture
// widgets; a failed download leaves the widget's picture alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/io/Http.h"
#include "platform/media/Png.h"
#include "platform/ui/UiTexture.h"
#include "tests/support/HttpFetch.h"
#include "tests/ui/ScreensAdFixture.h"
#include "tools/server/HttpStub.h"
#include "ui/zrFormBanner.h"

namespace {

using zr::test::ScreensAdFixture;

std::string Png_Bytes(int w, int h) {
    plat::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w * h * 4), 200);
    auto bytes = plat::EncodePng(img);
    return std::string(bytes.begin(), bytes.end());
}

class BannerNetTest : public ScreensAdFixture {
protected:
    void SetUp() override {
        ScreensAdFixture::SetUp();
        Http.attach(H().engine());
        OM->Set_Http(&Http);
        ASSERT_TRUE(Web.start());
        Web.route("/b1.png", {.body = Png_Bytes(4, 2), .contentType = "image/png"});
        Web.route("/b2.png", {.body = Png_Bytes(3, 3), .contentType = "image/png"});
        Web.route("/bad.png", {.body = "not a picture", .contentType = "image/png"});
        Web.route("/gone.png", {.status = 404});
    }
    void TearDown() override {
        OM.reset();
        Http.cancelAll();  // closes the banner's connections before the server stops
        Http.detach();
        ScreensAdFixture::TearDown();
    }
    plat::UiTexture* Tex(const char* name) { return Node_Of(name)->getComponent<plat::UiTexture>(); }
    // The escaped form the server sends.
    std::string Escaped(const std::string& path) { return zr::test::ScreensAdFixture::Escape(Web.url(path)); }
    zrtools::HttpStub Web;
    plat::HttpClient Http;  // the object manager's, as the entry component's is
};

TEST_F(BannerNetTest, PicturesLoadIntoTheirTexturesAndFailuresKeepTheOldOne) {
    Receive_Banner(R"({"b1":")" + Escaped("/b1.png") + R"(","b2":")" + Escaped("/b2.png") +
                   R"(","str":"x"})");
    ASSERT_TRUE(
        H().settle([&] { return Tex("TE_01502")->getMainTexture() && Tex("TE_01503")->getMainTexture(); }));
    EXPECT_EQ(Web.requests().size(), 2u);
    plat::Object* first = Tex("TE_01502")->getMainTexture();

    // Failing downloads of a later banner leave the pictures shown.
    Receive_Banner(R"({"b1":")" + Web.url("/gone.png") + R"(","b2":")" + Web.url("/bad.png") + R"("})");
    ASSERT_TRUE(H().settle([&] { return Web.requests().size() >= 4; }));
    // Both failures handled: nothing is in flight any more.
    ASSERT_TRUE(plat::test::httpIdle(H(), Http));
    EXPECT_EQ(Tex("TE_01502")->getMainTexture(), first);
    EXPECT_NE(Tex("TE_01503")->getMainTexture(), nullptr);

    // One picture: the single layout's texture.
    Receive_Banner(R"({"b1":")" + Web.url("/b1.png") + R"("})");
    ASSERT_TRUE(H().settle([&] { return Tex("TE_01504")->getMainTexture() != nullptr; }));
}

}  // namespace
