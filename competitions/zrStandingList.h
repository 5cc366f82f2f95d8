// The throttled list family: a form that asks the server for one list when it
// is shown (at most once per fixed number of device seconds, and only while its
// condition holds) and draws one row per entry by copying a hidden template.
// Each member is one descriptor plus its row contents; the battle members add
// the type widgets, the owner pictures and the row tap.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiTexture;
}

struct zrStandingDesc {
    enum class When { Always, CrownRaces, Battle };
    uint16_t usRequest = 0;
    uint16_t usReply = 0;
    const char* stArray = "";
    const char* stID = "";
    const char* stTemplate = "";
    const char* stScroll = nullptr;  // null: the template lies in the panel
    float fFirstY = 210;
    float fStep = 90;
    int32_t iThrottle = 60;
    When eWhen = When::Always;
    int32_t iMenu = 0;     // the close button (the form's id) reopens this form
    int32_t iRowTap = 0;   // the row's own button id; 0: rows are not buttons
    int32_t iPicture = 0;  // the row texture of the owner's picture; 0: none
};

class zrFormStandingList : public zrIFormBase {
public:
    // The most entries each list of the family shows.
    static constexpr size_t MAX_ROWS = 100;

    zrFormStandingList(int32_t iFormID, const zrStandingDesc& d) : zrIFormBase(iFormID), _D(d) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    // True when Tex is the picture texture of one of the drawn rows.
    bool Check_Texture(plat::UiTexture* Tex) override;

    const std::vector<zrObject>& Get_List() const { return _List; }
    const zrStandingDesc& Get_Desc() const { return _D; }
    // Whether a request may go out at device second iNow (strictly more than the throttle).
    static bool Due(int32_t iSecond, int32_t iNow, int32_t iThrottle) { return iNow > iSecond + iThrottle; }
    // "{y}-{m}-{d}" of the date part of "yyyy-mm-dd hh:mm:ss", no leading zeros; "" when unreadable.
    static std::string Date_Text(const std::string& stCreated);
    // The rank sprite: "p_1".."p_3", else "p_0".
    static std::string Rank_Sprite(int32_t iRank);
    // "mm:ss:hh" of a race time in milliseconds.
    static std::string Race_Time(int64_t iMs);
    // Whether a row's owner picture comes from the social service (else the shirt pattern).
    static bool Social_Picture(const std::string& stFB, bool bFBIcon);

protected:
    // Fills row d from entry j; iRank is the entry's position in the array plus 1.
    virtual void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) = 0;
    // Every showing that passed the condition (the battle members' type widgets).
    virtual void _On_Shown(const nlohmann::json* b) { (void)b; }
    // Before the rows of a reply are made (the template's type sprites).
    virtual void _Before_Rows() {}
    virtual int32_t _Request_Da1(const nlohmann::json* b) const {
        (void)b;
        return 0;
    }

    // The owner's picture into the row's texture iPicture.
    void _Set_Picture(const nlohmann::json& j, plat::Node* d);
    plat::Node* _Template() const { return _WI.get(); }
    const nlohmann::json* _Battle() const;

private:
    void _Del_List();
    void _Recv_List(const std::string* StrJson);
    void _On_Info(plat::UiButton* Button);
    const zrObject* _Find_Object(const plat::Node* obj) const;

    zrStandingDesc _D;
    int32_t _iSecond = 0;
    plat::Handle<plat::Node> _WI;
    std::vector<zrObject> _List;
};
