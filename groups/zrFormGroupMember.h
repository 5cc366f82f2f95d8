// The member roster (form 11600, page 1 of the pager): the members it asked
// for itself (330), sorted by level, last activity or bonus total, one row
// each; a row opens the member popup 12500.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "platform/ui/UiPopupList.h"
#include "ui/zrIFormBase.h"

// Holds the roster twice: _MemList has the member data and _ObjList the row nodes built from it. A
// row's index in _ObjList is used to look up its member in _MemList, so whoever reorders or
// replaces the data must rebuild the rows through Refresh_List.
class zrFormGroupMember : public zrIFormBase {
public:
    // A list requested at second 1000 is reused up to second 1600; showing the page after that
    // asks again.
    static constexpr int64_t KEEP_SECONDS = 600;
    // The most members the roster shows.
    static constexpr size_t MAX_ROWS = 200;
    static constexpr float ROW_STEP = 96;

    zrFormGroupMember() : zrIFormBase(Common::ZR_FORM_GROUP_MEMBER) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    void Refresh_List();
    const std::vector<plat::Json>& Get_MemList() const { return _MemList; }
    const std::vector<zrObject>& Get_ObjList() const { return _ObjList; }
    int32_t Get_SortMode() const { return _iSortMode; }
    // The member whose control button was last pressed, or 0 after a reload.
    int32_t Get_CharID() const { return _iCharID; }

private:
    void _Refresh_Info(int32_t NumMember);
    void _Reload_Member();
    void _Del_MemberList();
    void _Sort_List();
    void _Set_Data(const plat::Json& j, plat::Node* d);
    void _On_SortChange();
    int32_t _Find_Index(const plat::Node* obj) const;
    void _On_Control(plat::UiButton* Button);
    void _Recv_GroupMember(const std::string* StrJson);
    void _Recv_GroupDelete(int32_t iCode);
    void _Recv_GroupChange(int32_t iCode);

    // When _Reload_Member last sent its request, not when the reply arrived.
    int64_t _iSecond = 0;
    int32_t _iCharID = 0;
    // Index into the sort keys: 0 level, 1 updated, 2 sum_bo.
    int32_t _iSortMode = 0;
    plat::Handle<plat::UiPopupList> _PL11601;
    plat::Handle<plat::Node> _WI11601P;
    std::vector<zrObject> _ObjList;
    std::vector<plat::Json> _MemList;
};
