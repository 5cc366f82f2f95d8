// The friend search page (form 5700). For now it takes the replies it
// serves for the whole client: a player card found by a lookup (423), which
// opens the profile card, the answer to a friend request by id (406) and the
// answer to a declined request (420).
#pragma once

#include <cstdint>
#include <string>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

struct zrFriend;

class zrFormFriendSearch : public zrIFormBase {
public:
    zrFormFriendSearch() : zrIFormBase(Common::ZR_FORM_FRIEND_SEARCH) {}

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    // The candidate rows' marks; the candidate list is not built yet, so
    // these do nothing: all candidates, one new friend, one lost friend.
    virtual void Refresh_List() {}
    virtual void Refresh_List(const zrFriend* f) { (void)f; }
    virtual void Ref_InviteList(int32_t iFCharID) { (void)iFCharID; }

private:
    void _Recv_Search(int32_t iCode, const std::string* StrJson);
    void _Recv_FriendInvite(int32_t iCode);
};
