// The social account: the only door to the social service. Logs in an account
// bound to a social id, binds the account, takes over an account by social id
// over HTTP, uploads the friend list once per run, sends invitations, posts a
// result picture, and downloads, caches and hands out the small profile
// pictures of social ids. Main thread only: the SDK answers on the main queue
// and the two downloads are step routines resumed by the engine.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/zrIManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace plat {
class UiTexture;
class Texture;
struct SocialResult;
}  // namespace plat
struct zrAccountEnv;

struct zrFBFriend {
    std::string ID;
    std::string Name;
};

struct zrFBIcon {
    std::string stFBID;
    plat::Handle<plat::UiTexture> Texture;
    bool bDownload = false;
};

// The HTTP form of a photo post: the PNG bytes and the caption.
struct zrFBPostForm {
    std::vector<uint8_t> image;
    std::string message;
};

// A cached social picture as an engine object, so picture widgets can show it.
class zrFBPicture : public plat::Object {
public:
    explicit zrFBPicture(std::shared_ptr<plat::Texture> t) : Texture(std::move(t)) {}
    std::shared_ptr<plat::Texture> Texture;
};

class zrFBManager : public zrIManager {
public:
    // Messages of this manager.
    static constexpr uint16_t ZRC_BIND_FB = 52, ZRS_BIND_FB = 53, ZRC_FB_NAME = 56, ZRC_FB_LOGIN = 57,
                              ZRS_FB_LOGIN = 58, ZRC_FB_POST_LOGIN = 66, ZRS_FB_POST_LOGIN = 67,
                              ZRC_FB_FRIEND_LOG = 442, ZRC_FB_FRIEND_CLUMP = 445, ZRC_FB_RESULT_POST = 450;
    // Friends per upload message; downloads running at once; oversize pictures tolerated.
    static constexpr int FRIEND_PAGE = 100, MAX_DOWNLOADS = 2, MAX_OVERSIZE = 6;
    static constexpr int ICON_SIZE = 50, OVERSIZE = 64;

    zrFBManager();
    ~zrFBManager() override;

    // Uses env instead of zrAccountEnv::Get() (tests).
    void Set_Env(zrAccountEnv* env) { _pEnv = env; }

    // The social path of the login; always ends in the device login.
    void Init();
    void Bind_FB();
    void FB_Login();
    void App_Request();
    void Inherit_FB();
    void FB_Post();
    void FB_PostLogin(const zrFBPostForm& wwwForm);
    void Post_Image(const zrFBPostForm* wwwForm);
    void List_Friends();
    void Logout();
    // Puts the picture of social id stFB on Tex: at once when cached, else queued.
    void Add_IconList(const std::string& stFB, plat::UiTexture* Tex);

    const std::string& Get_FBID() const { return _stFBID; }
    const std::string& Get_FBName() const { return _stFBName; }
    const std::optional<std::vector<zrFBFriend>>& Get_FBFriendList() const { return _FBFriend; }
    const zrFBFriend* Get_Friend(int index) const;
    bool Get_SendFriend() const { return _bSendFriend; }
    int32_t Get_DLCount() const { return _iDLCount; }
    int32_t Get_FBCnt() const { return _iFBCnt; }
    const std::list<zrFBIcon>& Get_IconList() const { return _IconList; }
    // The cached picture object of a social id, or null.
    std::shared_ptr<zrFBPicture> Get_Picture(const std::string& stFB);

    void ReLoad() override;
    void Update() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // ---- pure helpers ----
    // The friend upload: one (count, text) per page of at most 100 friends, each
    // text one object whose "id"/"name" pairs repeat once per friend.
    static std::vector<std::pair<int32_t, std::string>> Build_FriendLog(const std::vector<zrFBFriend>& list);
    // s as a JSON string literal (quotes included).
    static std::string Json_String(const std::string& s);
    // The inheritance signature for a key (social id or e-mail) and its first separator.
    static std::string Sign(const std::string& stSep1, const std::string& stKey);
    // url up to its query (for logs: signed queries never leave the client in a log).
    static std::string Strip_Query(const std::string& url);

private:
    enum class eFlow { Bind, FriendLogin, Inherit, Login, Post };
    zrAccountEnv& _Env() const;
    void _Send(uint16_t usType, const std::string* str);
    void _Save();
    void _Begin(eFlow f);
    void _Ready(eFlow f);
    void _Read_Login(eFlow f);
    void _On_Login(eFlow f, const plat::SocialResult& r);
    void _Final(eFlow f);
    bool _Check_Result(const plat::SocialResult& r, const std::string& name);
    void _CB_Name(const plat::SocialResult& r);
    void _CB_ListFriends(const plat::SocialResult& r);
    void _CB_AppRequest(const plat::SocialResult& r);
    void _CB_Post(const plat::SocialResult& r);
    void _Bind_Login();
    void _FB_Login();
    void _Recv_Bind(int32_t code);
    void _Recv_Login(int32_t code);
    void _Recv_Post(int32_t code);
    // A refused server answer (code != 0): the social id (and, with bUnbind,
    // the binding) is dropped and saved, the session logged out and the code
    // shown. False, with nothing done, for code 0.
    bool _Recv_Failed(int32_t code, bool bUnbind);
    void _Clear_Icons();
    void _Run(plat::Routine r);
    plat::Routine _Load_Inherit(std::string stFBID);
    plat::Routine _Set_FriendImage(std::string stFB, plat::Handle<plat::UiTexture> Tex);

    zrAccountEnv* _pEnv = nullptr;
    int32_t _iFBCnt = 0;
    std::string _stFBID;
    std::string _stFBName;
    std::optional<zrFBPostForm> _wForm;
    std::optional<std::vector<zrFBFriend>> _FBFriend;
    bool _bSendFriend = false;
    int32_t _iDLCount = 0;
    bool _bIconDL = false;
    std::list<zrFBIcon> _IconList;
    std::map<std::string, std::shared_ptr<zrFBPicture>> _Pictures;
    std::vector<uint64_t> _Routines;
    // Cleared on destruction so a routine still parked in the engine ends quietly.
    std::shared_ptr<bool> _Alive = std::make_shared<bool>(true);
};
