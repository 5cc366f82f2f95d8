// The player's friend list as the server sends it, the lookups on it, the
// social-network friend sync (once a run) and the one face painter of players
// without a social picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "competitions/zrCompetitionsFaces.h"
#include "core/zrIManager.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "stable/zrStableFriend.h"

namespace plat {
class UiTexture;
}

// One friend. Removal only marks the entry: its position is also its row's.
struct zrFriend {
    bool bDel = false;  // removed on this device
    int32_t iType = 0;
    int32_t iSecond = 0;
    std::string stFFB;  // social id; "" or "0": none
    int32_t iFCharID = 0;
    int32_t iFPaShirt = 0;
    int32_t iFGID = 0;  // 0: no group
    std::string stFGroupName;
    int32_t iFLevel = 0;
    int32_t iFNumZr = 0;
    int32_t iFNumWin1 = 0;
    int32_t iFUpdated = 0;  // last active, UTC seconds
    int32_t iTitleNo = 0;
    std::string stFName;
    std::string stFFBName;

    // Every key of a friend object; missing numbers read 0, strings "".
    void Set_Data(const plat::Json& j);
};

class zrFriendManager : public zrIManager, public zrCompetitionsFriend, public zrStableFriend {
public:
    // 402 (the list, replaced) and 413 (one new friend).
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    // The shirt pictures belonged to the old scene.
    void ReLoad() override { _Shirts.clear(); }

    std::vector<zrFriend>& Get_FriendList() { return _FriendList; }
    // Entries not removed.
    int32_t Get_NumFriend() const;
    // The entry at index (removed ones count), null past the end.
    zrFriend* Get_Friend(int32_t index);
    // Position of the first entry not removed with that character id; -1 when none.
    int32_t Get_FriendIndex(int32_t iFCharID) const override;

    // Sends 441 {"Friend": [social ids not in the list]} once a run, only when
    // there is one.
    void Refresh_FBFriendList();
    bool Get_Refresh() const { return _bRefresh; }

    // Puts on Tex the face of shirt pattern iPaShirt ("shirt_pattern_{0:000}"),
    // else the default face: "CO_0077", or "chat_img00" when iDefIcon is not 0.
    // Found pictures are kept per pattern; the two default faces for the run.
    void Set_FriendIcon(int32_t iPaShirt, plat::UiTexture* Tex, int32_t iDefIcon) override;

private:
    // The first entry with that social id, removed ones included.
    const zrFriend* _Get_Friend(const std::string& FBID) const;
    void _Recv_FriendList(const std::string* StrJson);
    void _Recv_FriendData(const std::string* StrJson);

    std::vector<zrFriend> _FriendList;
    plat::Handle<plat::Object> _DefIcon1;  // "CO_0077"
    plat::Handle<plat::Object> _DefIcon2;  // "chat_img00"
    std::map<int32_t, plat::Handle<plat::Object>> _Shirts;
    bool _bRefresh = false;
};
