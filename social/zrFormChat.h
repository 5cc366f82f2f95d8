// The chat screen (form 15700): the world and group channels, each a column of
// message rows in its own scroll view, newest at the bottom, rebuilt from the
// chat manager's buffers at every interface load. Unseen messages get a
// highlight that plays out once the row has been in view for a while; group
// rows show their age; a speaker's face opens the speaker popup (15800).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "ui/zrIFormBase.h"

// A chat row and the message it shows (none for the player's own rows).
class zrCObject {
public:
    zrCObject(int32_t i, int32_t iHeight, plat::UiSprite* s, plat::UiTexture* Icon, plat::Node* Obj,
              std::optional<plat::Json> j)
        : iCount(i), _iHeight(iHeight), _j(std::move(j)), _Obj(Obj), _Sprite(s), _Icon(Icon) {}
    int32_t Get_Height() const { return _iHeight; }
    plat::UiTexture* Get_Icon() const { return _Icon.get(); }
    plat::UiSprite* Get_Sprite() const { return _Sprite.get(); }
    const plat::Json* Get_Json() const { return _j ? &*_j : nullptr; }
    plat::Node* Get_Object() const { return _Obj.get(); }

    int32_t iCount;  // highlight frames still to count; 0: none pending

private:
    int32_t _iHeight;
    std::optional<plat::Json> _j;
    plat::Handle<plat::Node> _Obj;
    plat::Handle<plat::UiSprite> _Sprite;
    plat::Handle<plat::UiTexture> _Icon;
};

class zrFormChat : public zrIFormBase {
public:
    static constexpr int32_t ST_X = -235;     // x of every row
    static constexpr int32_t ST_Y = 275;      // top of the first row
    static constexpr int32_t SC_TOP = -287;   // the view's y at its top
    static constexpr int32_t MAX_ROWS = 49;   // rows a channel shows
    static constexpr int32_t AGE_EVERY = 30;  // seconds between age refreshes
    static constexpr float SPRING = 8;        // strength of the view's smooth move

    zrFormChat() : zrIFormBase(Common::ZR_FORM_CHAT) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    void Update() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    // A world row for a server message: a system post for "char_id" 0, else
    // another speaker's row.
    void Print_WOther(const plat::Json& j);
    // Another speaker's group row.
    void Print_GOther(const plat::Json& j);

    const std::vector<zrCObject>& Get_WList() const { return _WList; }
    const std::vector<zrCObject>& Get_GList() const { return _GList; }
    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_MaxWID() const { return _iMaxWID; }
    int32_t Get_MaxGID() const { return _iMaxGID; }
    int32_t Get_SHeight() const { return _iSHeight; }
    int32_t Get_WHeight() const { return _iWHeight; }
    int32_t Get_GHeight() const { return _iGHeight; }
    // The view's y at the bottom of its rows.
    int32_t Bottom_Y(int32_t iHeight) const { return iHeight + SC_TOP - _iSHeight + 5; }

    // ---- public for tests ----
    void _On_Enter();
    void _On_WButton(plat::UiButton* Button);
    void _On_GButton(plat::UiButton* Button);

private:
    void _Spring_Panel();
    struct Channel;
    Channel _World();
    Channel _Group();
    // Draws one row of a template and records it; the holder, or null when the
    // copy lacks its collider or bubble.
    zrCObject* _Put_Row(Channel c, plat::Node* tpl, int32_t iBubble, const plat::Json* j, int32_t iGlow,
                        const std::function<void(plat::Node* row, plat::Node* bubble)>& fill);
    void _Scroll(Channel c, bool bOwn);
    void _Recv_ChatWAll();
    void _Recv_ChatGAll();
    void _Print_WSelf(const std::string& str);
    void _Print_GSelf(const std::string& str);
    void _Print_WOther(const plat::Json& j);
    void _Print_WPost(const plat::Json& j);
    void _Del_WList();
    void _Del_GList();
    void _Check_List(std::vector<zrCObject>& list, plat::Node* sv, bool bGroup);
    void _Refresh_Time();
    void _Set_Title(plat::Node* row, int32_t iLabel, const plat::Json& j);
    void _Set_Age(plat::Node* bubble, const plat::Json& j);
    int32_t _Find_Index(const std::vector<zrCObject>& list, const plat::Node* obj) const;

    int32_t _iMode = 0;
    int32_t _iCount = 45;
    int32_t _iScTop = SC_TOP;
    int32_t _iSHeight = 580;
    int32_t _iWy = ST_Y, _iGy = ST_Y;
    int32_t _iWHeight = 0, _iGHeight = 0;
    int32_t _iMaxWID = 0, _iMaxGID = 0;
    int32_t _iSecond = 0;
    plat::Handle<plat::Node> _BC15711P, _BC15712P, _BC15713P;
    plat::Handle<plat::Node> _BC15771P, _BC15772P;
    plat::Handle<plat::Node> _SV15710, _SV15770;
    plat::Handle<plat::Node> _ED15700;
    std::vector<zrCObject> _WList;
    std::vector<zrCObject> _GList;
};
