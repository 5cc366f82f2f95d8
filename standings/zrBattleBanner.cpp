/*
 * Downloads a picture and puts it into a texture widget without holding up the caller. Set_Icon
 * cleans the address and hands it to Set_Banner, which starts the Load routine; Load waits for the
 * request, decodes the bytes and stores the picture in the holder's State before the widget gets
 * it.
 */
#include "standings/zrBattleBanner.h"

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/io/Http.h"
#include "platform/media/Texture.h"
#include "platform/ui/UiTexture.h"

namespace {

// A downloaded picture as the engine object a texture widget shows.
class zrBannerTexture : public plat::Object {
public:
    explicit zrBannerTexture(plat::TexturePtr t) : Tex(std::move(t)) {}
    plat::TexturePtr Tex;
};

}  // namespace

struct zrBattleBanner::State {
    std::shared_ptr<plat::Object> Picture;
};

namespace {

// The parameters are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait.
plat::Routine Load(std::shared_ptr<plat::HttpRequest> req, plat::Handle<plat::UiTexture> tex,
                   std::weak_ptr<zrBattleBanner::State> state) {
    co_await req;
    if (req->failed()) {
        zrObjectManager::Error_Log(req->error() + " " + req->url());
        co_return;
    }
    // Checked only after the wait, since holder and widget can both go while the download runs.
    // The lock keeps State alive for the rest of the routine.
    auto s = state.lock();
    plat::UiTexture* w = tex.get();
    if (!s || !w) co_return;
    auto t = std::make_shared<plat::Texture>(1, 1);
    if (!t->LoadImage(req->bytes())) {
        zrObjectManager::Error_Log("Set_Banner picture error " + req->url());
        co_return;
    }
    t->setName(req->url());
    auto pic = std::make_shared<zrBannerTexture>(t);
    pic->setName(req->url());
    // The widget is handed a raw pointer, so State must own the picture first or it would be freed
    // when the routine ends.
    s->Picture = pic;
    w->setMainTexture(pic.get());
}

}  // namespace

zrBattleBanner::zrBattleBanner() : _State(std::make_shared<State>()) {}

zrBattleBanner::~zrBattleBanner() = default;

plat::Object* zrBattleBanner::Get_Picture() const {
    return _State->Picture.get();
}

void zrBattleBanner::Set_Banner(const std::string& stUrl, plat::UiTexture* Tex) {
    if (stUrl.empty() || !Tex) return;
    auto* om = zrObjectManager::Get_Current();
    plat::HttpClient* http = om ? om->Get_Http() : nullptr;
    auto* e = plat::Engine::current();
    if (!http || !e) return;
    e->startRoutine(Load(http->get(stUrl), plat::Handle<plat::UiTexture>(Tex), _State),
                    zrMain::Get_Instance());
}

void zrBattleBanner::Set_Icon(const nlohmann::json& b, plat::UiTexture* Tex) {
    const std::string raw = zrPayload::Text(b, "icon").value_or("");
    std::string url;
    // Drops a backslash only when a slash follows: "a\/b" becomes "a/b", while "a\b" and a
    // backslash at the very end stay. The end test comes before the look at the next character.
    for (size_t i = 0; i < raw.size(); ++i)
        if (raw[i] != '\\' || i + 1 == raw.size() || raw[i + 1] != '/') url += raw[i];
    Set_Banner(url, Tex);
}
