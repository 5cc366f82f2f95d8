// The friend list (form 5800): one row per entry of the friend manager's list
// and one per friend request, accept, decline and removal, the profile answer
// of the whole client (425), the request badges of three forms, and the daily
// friend points: the today list of friends given points (581/582), a give per
// friend row (583/584, the first of a run confirmed in form 5900), and the
// gift claimed at the threshold (585/586, revealed in form 6000).
// Rows of removed friends and answered requests are kept hidden, and the
// visible rows stand one under the other as removals leave them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

struct zrFriend;

class zrFormFriendList : public zrIFormBase {
public:
    // The most friend rows and request rows shown.
    static constexpr size_t MAX_ROWS = 200;
    static constexpr float ROW_STEP = 96;
    static constexpr float ROW_TOP = -8;

    zrFormFriendList() : zrIFormBase(Common::ZR_FORM_FRIEND_LIST) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    // Rebuilds the friend rows from the friend manager's list.
    void Refresh_FrList();
    // Adds the row of a friend just appended to the list.
    void Add_Friend(const zrFriend* f);
    // Shows the unanswered request count on forms 5800, 5000 and 5600 and returns it.
    int32_t Ref_ConfCont() override;
    // The requests of the last 409, none before the first.
    const plat::Json* Get_CoArray() const { return _CoArray ? &*_CoArray : nullptr; }

    const std::vector<zrObject>& Get_FrList() const { return _FrList; }
    int32_t Get_FrPoint() const { return _iFrPoint; }
    // The friends given points today; none until the first 582.
    const plat::Json* Get_FrPointArray() const { return _FrPointArray ? &*_FrPointArray : nullptr; }
    const std::vector<plat::Handle<plat::Node>>& Get_CoList() const { return _CoList; }
    int32_t Get_DelCharID() const { return _iDelCharID; }

private:
    void _Recv_FriendConfirmList(const std::string* StrJson);
    void _On_Confirm(plat::Node* row);
    void _On_InviteDel(plat::Node* row);
    void _CB_InviteConf();
    void _On_Info(plat::Node* row);
    void _On_FriendInfo(plat::Node* row);
    void _On_Control(plat::Node* row);
    void _Del_Friend();
    void _Set_FrData(const zrFriend& f, plat::Node* row);
    void _Ref_FrCount();
    // Friend points: the daily request, the answers, progress, buttons and a give.
    void _Ask_FrPoint();
    void _Recv_FriendPoint(int32_t iPoint, const std::string* StrJson);
    void _Recv_FriendItem(int32_t iItemNo);
    void _Ref_FrPoint();
    void _Ref_FrPointButton();
    void _On_FrPoint(plat::UiButton* Button);
    // Position of the row of that request, -1 when none.
    int32_t _Find_Conf(const plat::Node* row) const;
    int32_t _Find_Row(const plat::Node* row) const;
    int32_t _Find_Friend(int32_t iFCharID) const;
    void _Del_FrRows();
    void _Del_CoRows();
    // Moves the rows after index up by one step.
    static void _Move_Up(std::vector<plat::Node*> rows, size_t index);

    std::optional<plat::Json> _CoArray;
    std::vector<plat::Handle<plat::Node>> _CoList;
    int32_t _iDelCharID = -1;
    int32_t _iDelConfID = -1;
    bool _bSendDel = false;
    std::vector<zrObject> _FrList;
    plat::Handle<plat::Node> _WI5801P;
    plat::Handle<plat::Node> _WI5812P;
    int32_t _iDay = -1;  // server day of month of the last 581
    int32_t _iFrPoint = 0;
    std::optional<plat::Json> _FrPointArray;
    bool _bFrPoint = false;              // form 5900 confirmed once this run
    plat::Handle<plat::Node> _FrButton;  // the give button kept across the confirmation
};
