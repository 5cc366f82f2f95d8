/*
 * Runs the social account's flows as a chain of callbacks: _Begin gets the SDK ready, _Ready
 * reuses a token or asks for a login, and _Final does the flow's own work once _stFBID is set.
 * Bind, friend login and post then wait for a server answer through On_RecvMsg, while inheritance
 * goes over HTTP. Icon requests take a separate path, from Add_IconList through the queue that
 * Update works off to _Set_FriendImage. Callbacks and routines hold a copy of _Alive and test it
 * before touching the manager, since they can outlive it.
 */
#include "startup/zrFBManager.h"

#include <algorithm>

#include "core/CommonForms.h"
#include "core/zrCacheManager.h"
#include "core/zrConvert.h"
#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "platform/engine/Engine.h"
#include "platform/io/Http.h"
#include "platform/io/Json.h"
#include "platform/io/Services.h"
#include "platform/media/Camera.h"
#include "platform/media/Texture.h"
#include "platform/ui/UiTexture.h"
#include "startup/zrAccountEnv.h"
#include "ui/zrTextureScale.h"

namespace {

// List_Friends depends on user_friends; without that grant the friends query has nothing to list.
const std::vector<std::string> kReadPermissions = {"public_profile", "user_friends"};

plat::SocialSdk& Sdk() {
    return plat::Services::get().social;
}

// Log name of a flow. The table is indexed by the value of eFlow, so both must keep the same
// order: Login is 3 and gives "CB_Login".
const char* FlowName(int f) {
    static const char* names[] = {"CB_BindLogin", "CB_FBLogin", "CB_InheritLogin", "CB_Login",
                                  "CB_PostLogin"};
    return names[f];
}

// The forms that show other players' pictures, in the order they are asked.
constexpr int32_t kPictureForms[] = {13800, 14500, 13900, 5700,  5800,  7200,
                                     15700, 11600, 17400, 17600, 18200, 18400};

}  // namespace

zrFBManager::zrFBManager() = default;

// Clears the shared flag first, so a callback that still arrives returns before it touches the
// freed manager. The routines are stopped only while the engine they were started on is still the
// current one.
zrFBManager::~zrFBManager() {
    *_Alive = false;
    auto& env = _Env();
    if (env.engine && plat::Engine::current() == env.engine)
        for (auto id : _Routines) env.engine->stopRoutine(id);
}

// Looked up on each call, so an environment given through Set_Env takes effect at once, even after
// other calls.
zrAccountEnv& zrFBManager::_Env() const {
    return _pEnv ? *_pEnv : zrAccountEnv::Get();
}

// Sends with both numeric arguments zero. The friend upload calls env.Send directly because it has
// to pass a count.
void zrFBManager::_Send(uint16_t usType, const std::string* str) {
    auto& env = _Env();
    if (env.Send) env.Send(usType, 0, 0, str);
}

void zrFBManager::_Save() {
    if (auto* p = _Env().profile) p->Save();
}

// Starts a routine and remembers its id for the destructor. Without an engine or HTTP client the
// routine is dropped with a log line, which is why the routines can use env.http unchecked.
void zrFBManager::_Run(plat::Routine r) {
    auto& env = _Env();
    if (!env.engine || !env.http) {
        zrObjectManager::Error_Log("zrFBManager: no engine or HTTP client");
        return;
    }
    // Ids of finished routines are removed here, so the list stays about as long as the number of
    // routines still running.
    _Routines.erase(std::remove_if(_Routines.begin(), _Routines.end(),
                                   [&](uint64_t id) { return !env.engine->isRoutineRunning(id); }),
                    _Routines.end());
    if (auto id = env.engine->startRoutine(std::move(r))) _Routines.push_back(id);
}

// ---------------------------------------------------------------- helpers

std::string zrFBManager::Json_String(const std::string& s) {
    // Works on unsigned bytes: bytes from 0x80 up are copied unchanged, so UTF-8 names pass
    // through, and they cannot be mistaken for control characters as negative chars would be.
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Cuts the list into pages: 250 friends give counts 100, 100 and 50, and an empty list gives no
// page. The text is joined by hand because the keys repeat, as in
// {"id":"1","name":"A","id":"2","name":"B"}, and a JSON object type would keep one pair only.
std::vector<std::pair<int32_t, std::string>> zrFBManager::Build_FriendLog(
    const std::vector<zrFBFriend>& list) {
    std::vector<std::pair<int32_t, std::string>> pages;
    const size_t count = list.size();
    for (size_t p = 0; FRIEND_PAGE * p < count; ++p) {
        const size_t end = std::min(count, FRIEND_PAGE * p + FRIEND_PAGE);
        std::string text = "{";
        for (size_t k = FRIEND_PAGE * p; k < end; ++k) {
            if (k != FRIEND_PAGE * p) text += ",";
            text += "\"id\":" + Json_String(list[k].ID) + ",\"name\":" + Json_String(list[k].Name);
        }
        text += "}";
        pages.emplace_back(static_cast<int32_t>(end - FRIEND_PAGE * p), std::move(text));
    }
    return pages;
}

// MD5 over fixed parts of the deploy settings with the key placed twice, once after stSep1 and
// once at the end. Any change of order changes the digest.
std::string zrFBManager::Sign(const std::string& stSep1, const std::string& stKey) {
    auto d = zrDeploy::Get();
    return zrProfile::Md5(d->ZR_SECURITY1 + stSep1 + stKey + d->stSignSep2 + d->ZR_SECURITY2 + d->stSignSep3 +
                          stKey);
}

std::string zrFBManager::Strip_Query(const std::string& url) {
    auto q = url.find('?');
    return q == std::string::npos ? url : url.substr(0, q);
}

// Null while no list has been loaded and for an index out of range. The pointer holds only until
// the next friend reply replaces the list or Logout drops it.
const zrFBFriend* zrFBManager::Get_Friend(int index) const {
    if (!_FBFriend || index < 0 || index >= static_cast<int>(_FBFriend->size())) return nullptr;
    return &(*_FBFriend)[static_cast<size_t>(index)];
}

// Forgets the id and the friends, so the next _Begin cannot take its short cut. _bSendFriend stays
// set, so a later login does not upload the friends again.
void zrFBManager::Logout() {
    if (Sdk().isLoggedIn()) Sdk().logOut();
    _stFBID.clear();
    _FBFriend.reset();
}

// ---------------------------------------------------------------- SDK flows

void zrFBManager::Init() {
    _Begin(eFlow::Login);
}

// Bind value 1 is the one _Bind_Login stores, so an account already bound this way is left alone.
// Without a profile the flow still runs.
void zrFBManager::Bind_FB() {
    auto* p = _Env().profile;
    if (p && p->Get_Bind() == 1) return;
    _Begin(eFlow::Bind);
}

void zrFBManager::FB_Login() {
    _Begin(eFlow::FriendLogin);
}

void zrFBManager::Inherit_FB() {
    auto* p = _Env().profile;
    if (p && p->Get_Bind() == 1) return;
    _Begin(eFlow::Inherit);
}

// Entry of the flows other than Post. An SDK not yet initialised continues in _Ready from its
// callback; a live session with a known id goes straight to _Final; the rest has to find an id
// first.
void zrFBManager::_Begin(eFlow f) {
    auto& sdk = Sdk();
    if (!sdk.isInitialized()) {
        auto alive = _Alive;
        sdk.init([this, alive, f] {
            if (*alive) _Ready(f);
        });
        return;
    }
    if (sdk.isLoggedIn() && !_stFBID.empty()) {
        _Final(f);
        return;
    }
    // With the SDK already up, the login flow asks for a login instead of taking the id from a
    // stored token as _Ready would.
    if (f == eFlow::Login) {
        _stFBID.clear();
        _Read_Login(f);
        return;
    }
    _Ready(f);
}

// Takes the id from the SDK's token when a session is open and asks for a login otherwise. Post
// skips the token and asks for a login each time it gets here.
void zrFBManager::_Ready(eFlow f) {
    auto& sdk = Sdk();
    if (f == eFlow::Post) {
        _stFBID.clear();
        _Read_Login(f);
        return;
    }
    _stFBID = sdk.tokenUserId();
    if (!_stFBID.empty() && sdk.isLoggedIn()) {
        _Final(f);
        return;
    }
    _Read_Login(f);
}

void zrFBManager::_Read_Login(eFlow f) {
    auto alive = _Alive;
    // The flow travels in the capture, so the answer knows which work to resume. alive is tested
    // before this is used.
    Sdk().logInWithReadPermissions(kReadPermissions, [this, alive, f](const plat::SocialResult& r) {
        if (*alive) _On_Login(f, r);
    });
}

// Goes on to _Final only when _Check_Result has stored an id. The other flows just end on a
// refusal, but Login still has to reach the device login.
void zrFBManager::_On_Login(eFlow f, const plat::SocialResult& r) {
    if (_Check_Result(r, FlowName(static_cast<int>(f)))) {
        _Final(f);
    } else if (f == eFlow::Login) {
        // A refused or cancelled social login still logs the player in.
        if (_Env().DeviceLogin) _Env().DeviceLogin();
    }
}

// Does the flow's own work. Each path to this point has checked that _stFBID is not empty, and a
// new caller must do the same.
void zrFBManager::_Final(eFlow f) {
    switch (f) {
        case eFlow::Bind:
            _Bind_Login();
            break;
        case eFlow::FriendLogin:
            _FB_Login();
            break;
        case eFlow::Inherit:
            _Run(_Load_Inherit(_stFBID));
            break;
        // Announces the id to the server first. The picture waits in _wForm until the answer
        // reaches _Recv_Post.
        case eFlow::Post: {
            auto* p = _Env().profile;
            if (p) p->Set_FB(_stFBID);
            _Save();
            _Send(ZRC_FB_POST_LOGIN, &_stFBID);
            break;
        }
        // Asks for the player's name before anything else; _CB_Name starts the device login
        // whether that request succeeds or not.
        case eFlow::Login: {
            auto alive = _Alive;
            Sdk().graphRequest("me?fields=name", false, [this, alive](const plat::SocialResult& r) {
                if (*alive) _CB_Name(r);
            });
            break;
        }
    }
}

// Judges a login answer and stores the id on success. The wait ends for every outcome, but only an
// SDK error logs out; a cancel or an empty reply leaves the session as it was.
bool zrFBManager::_Check_Result(const plat::SocialResult& r, const std::string& name) {
    _Env().EndWait();
    if (!r.error.empty()) {
        Logout();
        zrObjectManager::Error_Log(name + " error Response : " + r.error);
        return false;
    }
    if (r.cancelled) return false;
    if (r.rawText.empty()) {
        zrObjectManager::Error_Log(name + " RawResult = null");
        return false;
    }
    auto& sdk = Sdk();
    if (!sdk.isLoggedIn()) {
        zrObjectManager::Error_Log(name + " CurrentAccessToken == null");
        return false;
    }
    _stFBID = sdk.tokenUserId();
    if (_stFBID.empty()) {
        zrObjectManager::Error_Log(name + " FB id error");
        return false;
    }
    // Asked for after the read login has succeeded. No callback is passed, so a true result does
    // not mean that publishing was granted.
    sdk.logInWithPublishPermissions({"publish_actions"});
    return true;
}

void zrFBManager::_CB_Name(const plat::SocialResult& r) {
    // The device login always leaves before the name.
    if (_Env().DeviceLogin) _Env().DeviceLogin();
    // Requested before the error check, so a failed name request does not cost the player the
    // friend list.
    List_Friends();
    if (!r.error.empty()) {
        zrObjectManager::Error_Log("CB_Name error Response : " + r.error);
        return;
    }
    if (r.rawText.empty()) return;
    // A reply that is not a JSON object clears the name, yet the raw text is still sent below,
    // since the server gets the reply itself and not the parsed name.
    if (auto j = zrPayload::Parse(r.rawText); j && j->is_object()) {
        _stFBName = zrPayload::Text(*j, "name").value_or("");
    } else {
        _stFBName.clear();
    }
    zrObjectManager::Log("CB_Name = " + r.rawText);
    _Send(ZRC_FB_NAME, &r.rawText);
}

// ---------------------------------------------------------------- binding and friend login

void zrFBManager::_Bind_Login() {
    // Writes the binding to the profile before the server has agreed. If the answer is a refusal,
    // _Recv_Bind has _Recv_Failed take the id and the bind mark out again.
    if (auto* p = _Env().profile) {
        p->Set_FB(_stFBID);
        p->Set_Email("");
        p->Set_Bind(1);
    }
    _Save();
    _Send(ZRC_BIND_FB, &_stFBID);
}

// Shared by the three server answers. Only the bind answer passes bUnbind, because friend login
// and post never set the bind mark and must not clear an existing one.
bool zrFBManager::_Recv_Failed(int32_t code, bool bUnbind) {
    if (code == 0) return false;
    auto& env = _Env();
    env.EndWait();
    if (env.profile) {
        env.profile->Set_FB("");
        if (bUnbind) env.profile->Set_Bind(0);
    }
    _Save();
    Logout();
    env.Message(code);
    return true;
}

// The profile already holds the binding from _Bind_Login, so success only leaves the friends to
// load and the forms to update.
void zrFBManager::_Recv_Bind(int32_t code) {
    if (_Recv_Failed(code, true)) return;
    auto& env = _Env();
    List_Friends();
    env.EndWait();
    env.Open(5200, true);
    env.Open(5300, false);
    env.MessageEx(124);
}

void zrFBManager::_FB_Login() {
    // Stores the id but leaves the bind mark alone, which is why _Recv_Login passes false to
    // _Recv_Failed.
    if (auto* p = _Env().profile) p->Set_FB(_stFBID);
    _Save();
    _Send(ZRC_FB_LOGIN, &_stFBID);
}

// On success the friend request goes out and the invitation dialog follows at once, without
// waiting for the friends to arrive.
void zrFBManager::_Recv_Login(int32_t code) {
    auto& env = _Env();
    if (env.Logging()) zrObjectManager::Log("Bind FB code = " + std::to_string(code));
    if (_Recv_Failed(code, false)) return;
    List_Friends();
    App_Request();
}

// Claims the three answers this manager waits for and returns false for any other type. dwDa1
// carries the result code, where 0 means accepted.
bool zrFBManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData, (void)StrJson;
    switch (usType) {
        case ZRS_BIND_FB:
            _Recv_Bind(dwDa1);
            return true;
        case ZRS_FB_LOGIN:
            _Recv_Login(dwDa1);
            return true;
        case ZRS_FB_POST_LOGIN:
            _Recv_Post(dwDa1);
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- friends and invitations

void zrFBManager::List_Friends() {
    // Returns quietly without a session, so callers need not check for one.
    if (!Sdk().isLoggedIn()) return;
    auto alive = _Alive;
    Sdk().graphRequest("me?fields=friends.fields(name,id)", false,
                       [this, alive](const plat::SocialResult& r) {
                           if (*alive) _CB_ListFriends(r);
                       });
}

// Replaces the list only when the reply holds friends.data as an array; otherwise the old list
// stays and count remains 0. The friend display is refreshed in both cases, but not after an error
// or an empty reply.
void zrFBManager::_CB_ListFriends(const plat::SocialResult& r) {
    if (!r.error.empty()) {
        zrObjectManager::Error_Log("CB_ListFriends error Response : " + r.error);
        return;
    }
    if (r.rawText.empty()) {
        zrObjectManager::Error_Log("CB_ListFriends RawResult = null");
        return;
    }
    size_t count = 0;
    auto j = zrPayload::Parse(r.rawText);
    if (j && j->is_object()) {
        auto fr = j->find("friends");
        if (fr != j->end() && fr->is_object()) {
            auto data = fr->find("data");
            if (data != fr->end() && data->is_array()) {
                std::vector<zrFBFriend> list;
                for (const auto& item : *data) {
                    zrFBFriend f;
                    if (item.is_object()) {
                        auto id = item.find("id");
                        auto name = item.find("name");
                        // An id may come as a string or a number: "123" and 123 both end up as the
                        // text 123.
                        if (id != item.end()) f.ID = id->is_string() ? id->get<std::string>() : id->dump();
                        if (name != item.end() && name->is_string()) f.Name = name->get<std::string>();
                    }
                    // A malformed item is kept as an entry with empty fields, so indexes still
                    // match the order of the reply.
                    list.push_back(std::move(f));
                }
                count = list.size();
                _FBFriend = std::move(list);
            }
        }
    }
    // Uploads once for the life of the manager. An empty list does not use up that one time, so a
    // later reply with friends is still sent. A count above 0 also guarantees that _FBFriend holds
    // a value.
    if (!_bSendFriend && count > 0) {
        _bSendFriend = true;
        auto& env = _Env();
        for (auto& [n, text] : Build_FriendLog(*_FBFriend))
            if (env.Send) env.Send(ZRC_FB_FRIEND_LOG, n, 0, &text);
    }
    if (_Env().RefreshFBFriendList) _Env().RefreshFBFriendList();
}

void zrFBManager::App_Request() {
    auto& env = _Env();
    plat::AppRequest req;
    req.message = env.Msg(254);
    // Limits the dialog to people who do not use the app yet.
    req.filter = "app_non_users";
    req.maxRecipients = 0;
    req.title = env.Msg(147);
    auto alive = _Alive;
    Sdk().appRequest(req, [this, alive](const plat::SocialResult& r) {
        if (*alive) _CB_AppRequest(r);
    });
}

// Turns the dialog's answer into a message holding {"to":[..]}. The wait ends first because
// several exits follow; a new one starts only when there is something to send.
void zrFBManager::_CB_AppRequest(const plat::SocialResult& r) {
    auto& env = _Env();
    env.EndWait();
    const bool bTest = env.profile && env.profile->Get_TestServer();
    if (!r.error.empty()) {
        zrObjectManager::Error_Log("CB_AppRequest error Response : " + r.error);
        return;
    }
    if (r.cancelled) {
        if (bTest) zrObjectManager::Url_Log("CB_AppRequest cancel");
        return;
    }
    if (r.rawText.empty()) {
        zrObjectManager::Error_Log("CB_AppRequest RawResult = null");
        return;
    }
    if (bTest) zrObjectManager::Url_Log("CB_AppRequest = " + r.rawText);
    auto j = zrPayload::Parse(r.rawText);
    // Both fields must be there for the reply to count as a finished request, though only "to" is
    // passed on.
    if (!j || !j->is_object() || !j->contains("to") || !j->contains("request")) {
        zrObjectManager::Error_Log("CB_AppRequest = " + r.rawText);
        return;
    }
    plat::OrderedJson out = plat::OrderedJson::object();
    const auto& to = (*j)["to"];
    // On platform 2 "to" is forwarded with the structure it came in. Elsewhere it must be a
    // comma-separated string and is split into an array.
    if (zrProfile::Get_Platform() == 2) {
        out["to"] = zrPayload::ParseOrdered(to.dump()).value_or(plat::OrderedJson());
    } else {
        if (!to.is_string()) {
            zrObjectManager::Error_Log("CB_AppRequest to = " + to.dump() + " error");
            return;
        }
        plat::OrderedJson arr = plat::OrderedJson::array();
        const std::string s = to.get<std::string>();
        size_t start = 0;
        // Splits at commas and skips empty parts: "12,,34" gives "12", then an empty part that is
        // dropped, then "34", after which no comma is found and the loop ends.
        for (;;) {
            auto comma = s.find(',', start);
            std::string id = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!id.empty()) arr.push_back(std::move(id));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        out["to"] = std::move(arr);
    }
    // Nobody invited: nothing to report.
    if (out["to"].empty()) return;
    const std::string text = plat::dumpJson(out);
    if (bTest) zrObjectManager::Url_Log("Json = " + text);
    env.Wait(103);
    _Send(ZRC_FB_FRIEND_CLUMP, &text);
}

// ---------------------------------------------------------------- inheritance

plat::Routine zrFBManager::_Load_Inherit(std::string stFBID) {
    // Copied into the routine before it first waits, since this may be gone when the reply
    // arrives. The id is a parameter by value for the same reason: Logout can clear _stFBID
    // meanwhile.
    auto alive = _Alive;
    auto& env = _Env();
    const std::string url = zrConvert::Get_InheritUrl() + "inherit/fb?id=" + stFBID +
                            "&m=" + Sign(zrDeploy::Get()->stSignSepFB, stFBID);
    auto req = env.http->get(url);
    co_await req;
    if (!*alive) co_return;
    if (!req->ok()) {
        env.EndWait();
        env.Message(101);
        // The error text may contain the request address, so its signed query is cut off before
        // logging.
        zrObjectManager::Error_Log("FB Load_Inherit " + Strip_Query(req->error()));
        co_return;
    }
    // 101 stays the message when the reply cannot be read or has no code. Code 1 leads to 118, and
    // any other code is itself shown as the message number.
    int32_t iMsg = 101;
    auto j = zrPayload::Parse(req->text());
    const std::optional<int64_t> code = j ? zrPayload::Int64(*j, "code") : std::nullopt;
    if (!code) {
        zrObjectManager::Error_Log("FB Load_Inherit reply error");
    } else if (*code == 1) {
        if (auto* p = env.profile) {
            // A missing or unreadable number becomes 0, so one absent field does not stop the
            // takeover.
            auto num = [&](const char* k) { return zrPayload::Int64(*j, k).value_or(0); };
            p->Set_FB(stFBID);
            p->Set_Email("");
            p->Set_SerID(static_cast<int32_t>(num("SerID")));
            p->Set_UID(std::to_string(num("uid")));
            p->Set_DeviceKey(zrPayload::Text(*j, "DeviceKey").value_or(""));
            p->Set_Bind(1);
            p->Save();
        }
        if (env.RefreshStartForm) env.RefreshStartForm();
        if (env.CloseStartForm) env.CloseStartForm(20400);
        iMsg = 118;
    } else {
        // A refusal closes the social session and leaves the profile untouched.
        Logout();
        iMsg = static_cast<int32_t>(*code);
    }
    env.EndWait();
    env.Message(iMsg);
    req.reset();
}

// ---------------------------------------------------------------- result picture

void zrFBManager::FB_Post() {
    auto& env = _Env();
    // The menu's mark and the cover the result page showed stay out of the picture.
    env.Form_Active(Common::ZR_FORM_MENU, "TE_00205", false);
    env.Form_Active(Common::ZR_FORM_BLANK, "", false);
    env.Wait(103);
    // Falls back to the current engine when the environment names none.
    plat::Engine* engine = env.engine ? env.engine : plat::Engine::current();
    plat::Camera* cam = nullptr;
    if (engine)
        for (auto* c : engine->findAll<plat::Camera>())
            if (c->node() && c->node()->name() == "GUICamera") {
                cam = c;
                break;
            }
    if (!cam) {
        env.EndWait();
        zrObjectManager::Error_Log("Find GUICamera error");
        return;
    }
    // ReadPixels reads the active render target, so the camera first draws into an off-screen one
    // and that is made active. The earlier active target and the camera's own target are kept and
    // put back afterwards; otherwise the interface would go on drawing into the 480 by 800
    // picture.
    auto previous = plat::RenderTexture::active();
    auto target = std::make_shared<plat::RenderTexture>(480, 800, 16, plat::TextureFormat::ARGB32);
    auto screen = cam->targetTexture;
    cam->targetTexture = target;
    cam->Render();
    plat::RenderTexture::setActive(target);
    plat::Texture shot(480, 800, plat::TextureFormat::ARGB32, false);
    shot.ReadPixels(0, 0, 480, 800, 0, 0);
    plat::RenderTexture::setActive(previous);
    cam->targetTexture = screen;
    shot.Apply();
    zrFBPostForm form{shot.EncodeToPNG(), env.Msg(449)};
    env.Form_Active(Common::ZR_FORM_MATCH_RESULT, "PN_02599", true);
    env.Form_Active(Common::ZR_FORM_MATCH_BET_RESULT, "PN_13099", true);
    // Posts directly when a session and an id are at hand. If not, the form goes through
    // FB_PostLogin, which keeps it until the login is done.
    if (!_stFBID.empty() && Sdk().isInitialized() && Sdk().isLoggedIn())
        Post_Image(&form);
    else
        FB_PostLogin(form);
}

void zrFBManager::FB_PostLogin(const zrFBPostForm& wwwForm) {
    // Copied into the manager because the caller's form is gone by the time the login and the
    // server's answer have come back.
    _wForm = wwwForm;
    auto& sdk = Sdk();
    if (sdk.isInitialized() && sdk.isLoggedIn()) {
        Post_Image(&*_wForm);
    } else if (sdk.isInitialized()) {
        _Ready(eFlow::Post);
    } else {
        auto alive = _Alive;
        sdk.init([this, alive] {
            if (*alive) _Ready(eFlow::Post);
        });
    }
}

// Continues the post that _Final announced. With no stored form it passes null, which Post_Image
// logs before ending the wait.
void zrFBManager::_Recv_Post(int32_t code) {
    auto& env = _Env();
    if (env.Logging()) zrObjectManager::Log("FB post code = " + std::to_string(code));
    if (_Recv_Failed(code, false)) return;
    Post_Image(_wForm ? &*_wForm : nullptr);
}

void zrFBManager::Post_Image(const zrFBPostForm* wwwForm) {
    if (!wwwForm) {
        zrObjectManager::Error_Log("Post_Image wwwForm == null");
        _Env().EndWait();
        return;
    }
    auto alive = _Alive;
    Sdk().graphRequest(
        "me/photos", true,
        [this, alive](const plat::SocialResult& r) {
            if (*alive) _CB_Post(r);
        },
        {{"message", wwwForm->message}}, wwwForm->image);
}

// Success is reported to the server with no text. An error logs out, so the next post has to log
// in again.
void zrFBManager::_CB_Post(const plat::SocialResult& r) {
    auto& env = _Env();
    env.EndWait();
    env.Open(2500, false);
    env.Open(13000, false);
    if (r.error.empty()) {
        _Send(ZRC_FB_RESULT_POST, nullptr);
        return;
    }
    Logout();
    env.Message(313);
    zrObjectManager::Error_Log("CB_Post error Response : " + r.error);
}

// ---------------------------------------------------------------- profile pictures

std::shared_ptr<zrFBPicture> zrFBManager::Get_Picture(const std::string& stFB) {
    // The cache decides which picture is valid: a stored object is reused only while it wraps the
    // texture the cache holds now. A replaced texture gets a new object, and one the cache no
    // longer has gives null. Without a cache manager the stored objects are used as they are.
    auto it = _Pictures.find(stFB);
    auto* cache = zrCacheManager::Get();
    plat::TexturePtr t = cache ? cache->Get_FBCache(stFB) : nullptr;
    if (it != _Pictures.end() && (!cache || it->second->Texture == t)) return it->second;
    if (!t) return nullptr;
    auto pic = std::make_shared<zrFBPicture>(t);
    pic->setName("fb_" + stFB);
    _Pictures[stFB] = pic;
    return pic;
}

void zrFBManager::Add_IconList(const std::string& stFB, plat::UiTexture* Tex) {
    // An empty id and "0" both count as no social account, so nothing is queued for them.
    if (stFB.empty() || stFB == "0" || !Tex) return;
    if (auto pic = Get_Picture(stFB)) {
        Tex->setMainTexture(pic.get());
        return;
    }
    // Held through a handle, since the widget may be destroyed before the download ends.
    _IconList.push_back({stFB, plat::Handle<plat::UiTexture>(Tex), false});
    _bIconDL = true;
}

// Empties the queue without stopping downloads already under way. Those may still count down
// later, which is why they test that _iDLCount is above 0 first.
void zrFBManager::_Clear_Icons() {
    _iDLCount = 0;
    _bIconDL = false;
    _IconList.clear();
}

void zrFBManager::ReLoad() {
    _Clear_Icons();
}

// Starts at most one download per call and never goes beyond MAX_DOWNLOADS. With three icons
// queued, two calls start two of them, and the third waits until a slot is free.
void zrFBManager::Update() {
    if (!_bIconDL || _iDLCount >= MAX_DOWNLOADS) return;
    for (auto& icon : _IconList) {
        if (icon.bDownload) continue;
        icon.bDownload = true;
        ++_iDLCount;
        _Run(_Set_FriendImage(icon.stFBID, icon.Texture));
        return;
    }
    // No entry is left to start, so later calls return at once until Add_IconList sets the flag
    // again. Started entries stay in the list until it is cleared.
    _bIconDL = false;
}

plat::Routine zrFBManager::_Set_FriendImage(std::string stFB, plat::Handle<plat::UiTexture> Tex) {
    auto alive = _Alive;
    auto& env = _Env();
    const std::string url = zrDeploy::Get()->stGraphUrl + stFB + "/picture?type=small";
    auto req = env.http->get(url);
    co_await req;
    if (!*alive) co_return;
    // The mode can change during the download; outside mode 2 the whole queue is given up, not
    // just this picture.
    if (env.Get_Mode() != 2) {
        _Clear_Icons();
        co_return;
    }
    // A failed download is no picture: nothing is cached, the widget keeps what it shows.
    auto pic = std::make_shared<plat::Texture>(1, 1);
    std::string stWhy;
    if (!req->ok())
        stWhy = req->error();
    else if (!pic->LoadImage(req->bytes()))
        stWhy = "not a picture";
    if (!stWhy.empty()) {
        // Frees the slot, so a failed download does not hold up the icons behind it.
        if (_iDLCount > 0) --_iDLCount;
        zrObjectManager::Error_Log("FB picture " + Strip_Query(url) + " error : " + Strip_Query(stWhy));
        co_return;
    }
    // Six pictures wider or higher than 64 are accepted and processed; the seventh clears the
    // queue and is dropped. _Clear_Icons does not reset this count, so each further oversize
    // picture does the same.
    if (pic->width() > OVERSIZE || pic->height() > OVERSIZE) {
        if (++_iFBCnt > MAX_OVERSIZE) {
            _Clear_Icons();
            co_return;
        }
    }
    // A 64 by 64 picture is scaled to 50 by 50, while one already 50 wide is kept as it came.
    if (pic->width() != ICON_SIZE) {
        auto px = pic->GetPixels();
        auto scaled = zrTextureScale::Bilinear(&px, pic->width(), pic->height(), ICON_SIZE, ICON_SIZE);
        auto small = std::make_shared<plat::Texture>(ICON_SIZE, ICON_SIZE);
        if (scaled) small->SetPixels(*scaled);
        small->Apply();
        pic = small;
    }
    // Released before the form loop, which can take several frames, so Update may start the next
    // download meanwhile.
    if (_iDLCount > 0) --_iDLCount;
    if (auto* cache = zrCacheManager::Get()) cache->Add_FBCache(stFB, pic);
    // Wraps the same texture that went into the cache, so Get_Picture finds the two equal and
    // reuses this object.
    auto obj = std::make_shared<zrFBPicture>(pic);
    obj->setName("fb_" + stFB);
    _Pictures[stFB] = obj;
    if (!env.CheckTexture) co_return;
    // Sets the picture only where a form confirms the widget is its own, then waits a frame. The
    // handle is read again each round because the widget may disappear during that wait.
    for (int32_t iForm : kPictureForms) {
        auto* t = Tex.get();
        if (!t || !*alive) co_return;
        if (!env.CheckTexture(iForm, t)) continue;
        t->setMainTexture(obj.get());
        co_await plat::NextFrame{};
        if (!*alive) co_return;
    }
}
