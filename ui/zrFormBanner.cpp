/*
 * Fills the banner form from a server message: a text, one or two pictures and their links.
 * On_RecvMsg hands the payload to _Recv_Banner, which sets the widgets and starts a Load_Picture
 * routine for each picture. The downloads end later, so they reach the form only through the
 * _Alive check and the keep callback. Button 1501 closes the form and queues its removal, while
 * the picture buttons open the links.
 */
#include "ui/zrFormBanner.h"

#include <functional>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/io/Http.h"
#include "platform/io/Services.h"
#include "platform/media/Texture.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTexture.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace S = zrFormSteps;

namespace {

// A downloaded banner picture as the engine object a texture widget shows.
class zrBannerPicture : public plat::Object {
public:
    explicit zrBannerPicture(plat::TexturePtr t) : Tex(std::move(t)) {}
    plat::TexturePtr Tex;
};

// Takes a widget handle and a weak token instead of plain pointers, because the form or the widget
// may be gone when the download ends.
plat::Routine Load_Picture(std::shared_ptr<plat::HttpRequest> req, plat::Handle<plat::UiTexture> tex,
                           std::weak_ptr<int> alive,
                           std::function<void(std::shared_ptr<plat::Object>)> keep) {
    co_await req;
    // A failed download leaves the texture as it was.
    if (!req->ok() || alive.expired()) co_return;
    auto t = std::make_shared<plat::Texture>(1, 1);
    if (!t->LoadImage(req->bytes())) co_return;
    t->setName(req->url());
    auto pic = std::make_shared<zrBannerPicture>(t);
    pic->setName(req->url());
    plat::UiTexture* w = tex.get();
    if (!w) co_return;
    // The widget is handed a raw pointer and the local owner ends with this routine, so keep gives
    // the form a shared pointer to the picture.
    keep(pic);
    w->setMainTexture(pic.get());
}

}  // namespace

// Load_Picture receives _Alive as a weak pointer, which expires with the form and stops a late
// download from calling back into it.
zrFormBanner::zrFormBanner() : zrIFormBase(Common::ZR_FORM_BANNER), _Alive(std::make_shared<int>(0)) {}

zrFormBanner::~zrFormBanner() = default;

// Turns JSON-style escaped slashes into plain ones: "img\/a.png" becomes "img/a.png".
std::string zrFormBanner::Unescape_Url(const std::string& s) {
    return zrConvert::Replace_All(s, "\\/", "/");
}

std::string zrFormBanner::Unescape_Text(const std::string& s) {
    return zrConvert::Replace_All(s, "\\n", "\n");
}

bool zrFormBanner::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    // A banner message counts as handled even when it has no payload or a bad one; other types are
    // left to other receivers.
    if (usType != Common::ZRS_BANNER_DATA) return false;
    if (StrJson) _Recv_Banner(StrJson);
    return true;
}

void zrFormBanner::_Recv_Banner(const std::string* StrJson) {
    auto parsed = zrPayload::Parse(*StrJson);
    // Returns before anything is changed, so a bad payload neither opens the form nor replaces its
    // content.
    if (!parsed || !parsed->is_object()) {
        zrObjectManager::Error_Log("_Recv_Banner bad payload");
        return;
    }
    const plat::Json& j = *parsed;
    Play(true, false, true);
    _stB1 = zrPayload::Text(j, "b1").value_or("");
    _stB2 = zrPayload::Text(j, "b2").value_or("");
    _stB1Link = Unescape_Url(zrPayload::Text(j, "b1_link").value_or(""));
    _stB2Link = Unescape_Url(zrPayload::Text(j, "b2_link").value_or(""));
    _LA1501 = plat::Handle<plat::UiLabel>(Find_Label(1501));
    if (auto* l = _LA1501.get()) l->setText(Unescape_Text(zrPayload::Text(j, "str").value_or("")));

    // The pair 1502 and 1503 needs both addresses. With b1 alone they are hidden and 1504 shows
    // the picture instead.
    if (!_stB1.empty() && !_stB2.empty()) {
        Set_Active("button", 1502, true);
        Set_Active("button", 1503, true);
        Set_Active("button", 1504, false);
        _stB1 = Unescape_Url(_stB1);
        if (auto* t = Find_Texture(1502)) _Set_Banner(_stB1, t);
        _stB2 = Unescape_Url(_stB2);
        if (auto* t = Find_Texture(1503)) _Set_Banner(_stB2, t);
    } else {
        // One picture (or none: the layout's own picture stays).
        Set_Active("button", 1502, false);
        Set_Active("button", 1503, false);
        Set_Active("button", 1504, true);
        _stB1 = Unescape_Url(_stB1);
        if (auto* t = Find_Texture(1504); t && !_stB1.empty()) _Set_Banner(_stB1, t);
    }
    if (auto* sv = Find_ScrollView(1501)) sv->updatePosition();
}

void zrFormBanner::_Set_Banner(const std::string& stUrl, plat::UiTexture* Tex) {
    if (stUrl.empty() || !Tex) return;
    // Recorded before the client and engine are checked, so the list also holds requests that
    // never start.
    _Requests.push_back({stUrl, Tex->node() ? Tex->node()->name() : std::string()});
    auto* om = zrObjectManager::Get_Current();
    plat::HttpClient* http = om ? om->Get_Http() : nullptr;
    auto* e = plat::Engine::current();
    if (!http || !e) return;
    // Copied by value because the callback outlives this call and _Requests may reallocate when
    // the next picture is added.
    std::string stName = _Requests.back().stTexture;
    // Using this is valid here because Load_Picture checks the token after its wait and does not
    // suspend again before calling keep.
    auto keep = [this, stName](std::shared_ptr<plat::Object> pic) {
        // One kept picture per texture widget.
        for (auto& p : _Pictures)
            if (p && p->name() == stName) p.reset();
        std::erase(_Pictures, nullptr);
        // Replaces the address set by Load_Picture with the widget's name, which is the key the
        // loop above searches for when a newer picture arrives.
        pic->setName(stName);
        _Pictures.push_back(std::move(pic));
    };
    e->startRoutine(Load_Picture(http->get(stUrl), plat::Handle<plat::UiTexture>(Tex), _Alive, keep),
                    Tex->node());
}

void zrFormBanner::_Open_Url(const std::string& url) {
    if (!url.empty()) plat::Services::get().system.openUrl(url);
}

bool zrFormBanner::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 1501:
            bSound = true;
            S::Play_Sound(1);
            _On_Enter();
            return true;
        case 1502:
        // Shares the first link with 1502, since both buttons stand for picture b1.
        case 1504:
            _Open_Url(_stB1Link);
            return true;
        case 1503:
            _Open_Url(_stB2Link);
            return true;
        default:
            return false;
    }
}

// Closes the form first and removes it DELETE_DELAY_MS later, which leaves time for the closing
// tween. The removal sits in the callback queue, so clearing that queue drops it.
void zrFormBanner::_On_Enter() {
    Play(false, false, true);
    S::Send(Common::ZRC_SERVER_TIME, 0, 0);
    auto* om = zrObjectManager::Get_Current();
    if (auto* cb = om ? om->Get_CBManager() : nullptr)
        cb->Add_CallBack(DELETE_DELAY_MS, [this] { _Del_Form(); });
}

// Unloading goes through the GUI manager when there is one; otherwise the form deletes itself.
void zrFormBanner::_Del_Form() {
    auto* om = zrObjectManager::Get_Current();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr)
        gui->Unload_Form();
    else
        Delete();
}

// Closes the form without the server time request and the queued removal of _On_Enter. While the
// form is inactive or a tutorial runs, the key is left unhandled.
bool zrFormBanner::On_Escape() {
    if (!Get_Active() || S::Tutorial_Runs()) return false;
    Play(false, false, true);
    S::Play_Sound(1);
    return true;
}
