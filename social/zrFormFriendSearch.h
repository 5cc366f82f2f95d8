// The friend search page (form 5700): the own user id copied, a player looked
// up by user id, random and social-network candidates browsed with their
// request marks, friend requests sent and a candidate's card opened. It takes
// for the whole client the player card found by a lookup (423), which opens
// the player card, and the answer to a friend request by id (406).
// Candidate lists are kept across scene loads; rows exist only on the main map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

struct zrFriend;

class zrFormFriendSearch : public zrIFormBase {
public:
    // The most search results shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_STEP = 96;
    static constexpr float ROW_TOP = -8;

    zrFormFriendSearch() : zrIFormBase(Common::ZR_FORM_FRIEND_SEARCH) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    // Marks the candidates who asked the player (the friend list's requests).
    virtual void Refresh_List();
    // Marks the candidate who has just become a friend.
    virtual void Refresh_List(const zrFriend* f);
    // Makes that candidate requestable again.
    virtual void Ref_InviteList(int32_t iFCharID);

    const plat::Json* Get_RnArray() const { return _RnArray ? &*_RnArray : nullptr; }
    const plat::Json* Get_FBArray() const { return _FBArray ? &*_FBArray : nullptr; }
    const std::vector<plat::Handle<plat::Node>>& Get_RnList() const { return _RnList; }
    const std::vector<plat::Handle<plat::Node>>& Get_FBList() const { return _FBList; }

private:
    // One of the two candidate lists: its array, rows and widget ids.
    struct Side {
        std::optional<plat::Json>* Array;
        std::vector<plat::Handle<plat::Node>>* List;
        int32_t iSprite, iLabel, iButton;
    };
    Side _Rn() { return {&_RnArray, &_RnList, 5701, 5705, 5704}; }
    Side _FB() { return {&_FBArray, &_FBList, 5721, 5724, 5722}; }

    void _Recv_List(bool bFB, const std::string* StrJson);
    void _Set_Data(plat::Node* row, const plat::Json& j);
    void _Set_DataFB(plat::Node* row, const plat::Json& j);
    static void _Del_List(std::vector<plat::Handle<plat::Node>>& l);
    static int32_t _Find(const std::vector<plat::Handle<plat::Node>>& l, const plat::Node* row);
    static int32_t _Check_Array(const std::optional<plat::Json>& a, int32_t iFCharID);
    void _Mark(plat::Node* row, const Side& s, bool bMark, int32_t iText);
    // The candidate of a row (bSelf: the row's own button), null after a logged error.
    const plat::Json* _Candidate(plat::UiButton* Button, bool bSelf, const Side& s, const char* stWhat);
    void _On_Info(plat::UiButton* Button, bool bFB);
    void _On_Enter(plat::UiButton* Button, bool bFB);
    void _On_Search();
    void _Recv_FriendInvite(int32_t iCode, const std::string* StrJson);

    std::optional<plat::Json> _RnArray;
    std::vector<plat::Handle<plat::Node>> _RnList;
    std::optional<plat::Json> _FBArray;
    std::vector<plat::Handle<plat::Node>> _FBList;
    plat::Handle<plat::Node> _WI5701P;
    plat::Handle<plat::Node> _WI5721P;
};
