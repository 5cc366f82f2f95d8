/*
 * Renders small quads into a 4x4 off-screen target and reads single pixels back to check clearing,
 * blending, draw order, culling and the alpha pass of CameraDeAlpha. The CameraTest fixture
 * supplies the camera and its target, quad() adds renderers with their own materials, and at()
 * samples the last picture. Render() has to be called again after each change before the pixels
 * mean anything. The final test builds the same components from scene text and checks that they
 * survive a dump and a reload.
 */
#include "platform/media/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/media/Renderer.h"
#include "tests/support/Harness.h"

namespace plat {
namespace {

// One colour throughout, so a result does not depend on which texel is sampled.
TexturePtr solid(Color c, int w = 2, int h = 2) {
    auto t = std::make_shared<Texture>(w, h);
    t->SetPixels(std::vector<Color>(size_t(w) * h, c));
    return t;
}

struct CameraTest : ::testing::Test {
    test::Harness h;
    Node* camNode = nullptr;
    Camera* cam = nullptr;
    void SetUp() override {
        camNode = h.engine().createNode("CA_test");
        cam = camNode->addComponent<Camera>();
        cam->targetTexture = std::make_shared<RenderTexture>(4, 4, 16);
        // Opaque blue differs from the quads' colours, so a pixel that only got cleared is easy to
        // tell.
        cam->backgroundColor = Color(0, 0, 1, 1);
    }
    Renderer* quad(const std::string& name, TexturePtr tex, int layer = 0) {
        Node* n = h.engine().createNode(name);
        n->setLayer(layer);
        auto* r = n->addComponent<Renderer>();
        auto m = std::make_shared<Material>(name);
        m->setMainTexture(std::move(tex));
        // Set as the shared material, so copies of the node start out with the same object.
        r->setSharedMaterial(m);
        return r;
    }
    Color at(int x, int y) const { return cam->targetTexture->GetPixel(x, y); }
};

TEST_F(CameraTest, ClearsThenDrawsVisibleRenderersInOrder) {
    EXPECT_TRUE(cam->Render());
    EXPECT_EQ(at(3, 3), Color(0, 0, 1, 1));
    Renderer* red = quad("red", solid(Color(1, 0, 0, 1)));
    Renderer* half = quad("half", solid(Color(0, 1, 0, 0.5f)));
    ASSERT_TRUE(cam->Render());
    // Green at alpha 128/255 over red.
    EXPECT_EQ(at(0, 0), Color::FromBytes(127, 128, 0, 255));  // alpha 128/255
    // A lower sorting order draws first: red now lands over the green.
    red->sortingOrder = 1;
    cam->Render();
    EXPECT_EQ(at(1, 2), Color(1, 0, 0, 1));
    // Inactive nodes, disabled renderers and layers outside the mask are left out.
    red->node()->setActive(false);
    half->setEnabled(false);
    quad("layer5", solid(Color(1, 1, 1, 1)), 5);
    // Clears bit 5 and leaves the other layers visible, so only the new white quad is masked out.
    cam->cullingMask = ~(1u << 5);
    cam->Render();
    EXPECT_EQ(at(2, 2), Color(0, 0, 1, 1));
    // Counts the four Render() calls so far.
    EXPECT_EQ(cam->renderCount(), 4);
    cam->targetTexture = nullptr;
    // Without a target there is nothing to draw into, and the call says so.
    EXPECT_FALSE(cam->Render());
}

TEST_F(CameraTest, RendererMaterialBecomesItsOwnCopyOnce) {
    Renderer* a = quad("a", solid(Color(1, 0, 0, 1)));
    Node* copy = h.engine().instantiate(*a->node());
    Renderer* b = copy->getComponent<Renderer>();
    ASSERT_TRUE(b);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    // The first material() call gives b its own copy, so the new texture below does not reach a.
    // sharedMaterial() alone makes no copy.
    Material* mb = b->material();
    mb->setMainTexture(solid(Color(0, 1, 0, 1)));
    EXPECT_NE(a->sharedMaterial()->mainTexture(), mb->mainTexture());
    EXPECT_EQ(b->material(), mb);  // later calls keep the same instance
}

TEST_F(CameraTest, DeAlphaMakesTheRenderedPictureOpaque) {
    // A transparent background leaves the half-transparent quad's pixels partly transparent, which
    // gives the component something to correct.
    cam->backgroundColor = Color(0, 0, 0, 0);
    quad("half", solid(Color(0, 1, 0, 0.5f)));
    auto* de = camNode->addComponent<CameraDeAlpha>();
    ASSERT_TRUE(cam->Render());
    EXPECT_EQ(at(1, 1).a, 1.0f);
    EXPECT_EQ(at(1, 1).g, Color::FromBytes(0, 128, 0, 255).g);  // colour kept
    de->setEnabled(false);
    cam->Render();
    // The new render clears the target first, so the opaque alpha of the earlier picture does not
    // linger.
    EXPECT_LT(at(1, 1).a, 1.0f);
}

TEST(MediaKinds, SceneFileBuildsCamerasAndRenderers) {
    // Comes ahead of the scene text, which uses renderer and camera lines.
    RegisterMediaKinds();
    test::Harness h;
    const char* text =
        "node Holder\n"
        "  renderer horse_icon material=coat order=2 tag=Horse_RT\n"
        "camera CA_08003 clear=0,0,0,1 mask=1\n";
    SceneDoc doc;
    SceneError err;
    ASSERT_TRUE(parseScene(text, "t.scene", doc, err)) << err.text();
    std::vector<Node*> built;
    ASSERT_TRUE(buildScene(h.engine(), doc, nullptr, false, built, err)) << err.text();
    Node* icon = h.engine().findWithTag("Horse_RT");
    ASSERT_TRUE(icon);
    Renderer* r = icon->getComponent<Renderer>();
    ASSERT_TRUE(r && r->sharedMaterial());
    EXPECT_EQ(r->sharedMaterial()->name(), "coat");
    EXPECT_EQ(r->sortingOrder, 2);
    Node* cn = h.engine().find<Node>("CA_08003");
    ASSERT_TRUE(cn && cn->getComponent<Camera>());
    EXPECT_EQ(cn->getComponent<Camera>()->backgroundColor, Color(0, 0, 0, 1));
    // mask=1 has only bit 0 set, so this camera sees layer 0 alone.
    EXPECT_EQ(cn->getComponent<Camera>()->cullingMask, 1u);
    // Dumped back, the scene reads the same.
    SceneDoc again;
    ASSERT_TRUE(parseScene(dumpScene(captureScene(built)), "dump", again, err)) << err.text();
    // Compares with a fresh capture of the built nodes, not with the first document, since the
    // dump was made from that capture.
    EXPECT_EQ(again, captureScene(built));
    std::string e;
    // Malformed values are refused through the return value: a word for a number, and two colour
    // parts where four belong.
    EXPECT_FALSE(r->setProperty("order", "x", e));
    EXPECT_FALSE(cn->getComponent<Camera>()->setProperty("clear", "1,2", e));
}

}  // namespace
}  // namespace plat
