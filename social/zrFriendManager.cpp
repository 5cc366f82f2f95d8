/*
 * Turns the server's friend messages into zrFriend records and answers lookups, a social friend
 * sync and face painting from them. A list message replaces _FriendList, while a single-friend
 * message appends to it if that character is not yet held. Entries are never taken out one by one,
 * because a position is also a row number; bDel marks them instead, and the lookups differ in
 * whether they skip marked ones. Pointers into the list hold only until it grows or is replaced.
 */
#include "social/zrFriendManager.h"

#include <cstdio>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFormFriendList.h"
#include "social/zrFormFriendSearch.h"
#include "startup/zrFBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

void zrFriend::Set_Data(const plat::Json& j) {
    iType = zrPayload::IntOr(j, "type");
    iSecond = zrPayload::IntOr(j, "sec");
    stFFB = zrPayload::TextOr(j, "ffb");
    iFCharID = zrPayload::IntOr(j, "fchar_id");
    iFGID = zrPayload::IntOr(j, "fg_id");
    stFGroupName = zrPayload::TextOr(j, "fgroup_name");
    iFLevel = zrPayload::IntOr(j, "flevel");
    iFNumZr = zrPayload::IntOr(j, "fnum_zr");
    iFPaShirt = zrPayload::IntOr(j, "fpa_shirt");
    iFNumWin1 = zrPayload::IntOr(j, "fnum_win1");
    iFUpdated = zrPayload::IntOr(j, "fupdated");
    iTitleNo = zrPayload::IntOr(j, "title_no");
    stFName = zrPayload::TextOr(j, "fname");
    stFFBName = zrPayload::TextOr(j, "ffb_name");
}

bool zrFriendManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType == Common::ZRS_FRIEND_LIST) {
        _Recv_FriendList(StrJson);
        return true;
    }
    if (usType == Common::ZRS_FRIEND_DATA) {
        _Recv_FriendData(StrJson);
        return true;
    }
    return false;
}

void zrFriendManager::_Recv_FriendList(const std::string* StrJson) {
    if (!StrJson || StrJson->empty()) return;
    // A list that does not read keeps the one held.
    auto j = zrPayload::Object(*StrJson, "Recv_FriendList");
    if (!j) return;
    _FriendList.clear();
    const plat::Json* ar = zrPayload::Array(*j, "friends_list");
    if (!ar || ar->empty()) return;
    for (const plat::Json& e : *ar) {
        zrFriend f;
        // An element that is not an object still takes a place with default values, so positions
        // stay equal to those in the server's array.
        if (e.is_object()) f.Set_Data(e);
        _FriendList.push_back(std::move(f));
    }
    if (auto* fl = zrReach::Form<zrFormFriendList>()) fl->Refresh_FrList();
}

void zrFriendManager::_Recv_FriendData(const std::string* StrJson) {
    if (!StrJson || StrJson->empty()) return;
    auto j = zrPayload::Object(*StrJson, "Recv_FriendData");
    if (!j) return;
    zrFriend f;
    f.Set_Data(*j);
    // Get_FriendIndex skips removed entries, so a friend removed here and then added again gets a
    // new entry at the end, beside the old marked one.
    if (Get_FriendIndex(f.iFCharID) == -1) {
        _FriendList.push_back(f);
        if (auto* fl = zrReach::Form<zrFormFriendList>()) fl->Add_Friend(&_FriendList.back());
    }
    // Runs for known friends as well. The pointer is to a local copy, so it must not be kept after
    // the call.
    if (auto* fs = zrReach::Form<zrFormFriendSearch>()) fs->Refresh_List(&f);
}

int32_t zrFriendManager::Get_NumFriend() const {
    int32_t n = 0;
    for (auto& f : _FriendList) n += f.bDel ? 0 : 1;
    return n;
}

zrFriend* zrFriendManager::Get_Friend(int32_t index) {
    if (index < 0 || size_t(index) >= _FriendList.size()) return nullptr;
    return &_FriendList[size_t(index)];
}

const zrFriend* zrFriendManager::_Get_Friend(const std::string& FBID) const {
    for (auto& f : _FriendList)
        if (f.stFFB == FBID) return &f;
    return nullptr;
}

int32_t zrFriendManager::Get_FriendIndex(int32_t iFCharID) const {
    for (size_t i = 0; i < _FriendList.size(); ++i)
        if (!_FriendList[i].bDel && _FriendList[i].iFCharID == iFCharID) return int32_t(i);
    return -1;
}

void zrFriendManager::Refresh_FBFriendList() {
    auto* om = zrObjectManager::Get_Current();
    auto* fbm = zrReach::FB();
    if (!fbm || _bRefresh) return;
    const auto& list = fbm->Get_FBFriendList();
    if (!list || list->empty()) return;
    plat::Json ids = plat::Json::array();
    // _Get_Friend also matches removed entries, so someone removed on this device is not requested
    // again.
    for (const zrFBFriend& f : *list)
        if (!_Get_Friend(f.ID)) ids.push_back(f.ID);
    if (ids.empty()) return;
    // Set only once there is something to send: a call that finds no social friends, or only known
    // ones, leaves the sync free for a later call.
    _bRefresh = true;
    plat::Json j = plat::Json::object();
    j["Friend"] = std::move(ids);
    if (auto* sm = om->Get_SocketManager()) sm->Send(Common::ZRC_FB_FRIEND_DATA, 0, 0, plat::dumpJson(j));
}

void zrFriendManager::Set_FriendIcon(int32_t iPaShirt, plat::UiTexture* Tex, int32_t iDefIcon) {
    if (!Tex) return;
    // A reference, so that the face found below is stored in the member and later calls skip the
    // search.
    plat::Handle<plat::Object>& def = iDefIcon != 0 ? _DefIcon2 : _DefIcon1;
    if (!def.get()) def = zrObjectManager::Find<plat::Object>(iDefIcon != 0 ? "chat_img00" : "CO_0077");
    plat::Object* pic = nullptr;
    if (iPaShirt >= 0) {
        auto it = _Shirts.find(iPaShirt);
        // A kept handle can have lost its object; pic then stays null and the picture is searched
        // for again by name. Pattern 7 looks for shirt_pattern_007.
        if (it != _Shirts.end()) pic = it->second.get();
        if (!pic) {
            char name[32];
            std::snprintf(name, sizeof name, "shirt_pattern_%03d", iPaShirt);
            auto h = zrObjectManager::Find<plat::Object>(name);
            // Misses are not stored, so a picture that is loaded later can still be found by the
            // next call.
            if (h.get()) _Shirts[iPaShirt] = h;
            pic = h.get();
        }
    }
    Tex->setMainTexture(pic ? pic : def.get());
}
