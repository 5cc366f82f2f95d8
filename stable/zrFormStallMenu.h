// The stable page (form 8000): the race horses and the breeding horses as two
// carousels of cards, one shown at a time, with an info panel on the horse of
// the centred card. A card opens that horse's page; the race cards sort three
// ways and carry a state badge redrawn about every two seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/media/Texture.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiPopupList;
}
class zrHorse;
struct zrHorseData;

class zrFormStallMenu : public zrIFormBase {
public:
    // The most horse cards each tab shows.
    static constexpr size_t MAX_CARDS = 200;
    static constexpr int32_t CARD_STEP = 160;
    static constexpr int32_t BASE_DEPTH = 400;
    static constexpr int32_t CENTER_DEPTH = 500;
    static constexpr int64_t STATE_TICK_MS = 1000;
    static constexpr int32_t LOW_GRAPHICS_MB = 80;

    zrFormStallMenu() : zrIFormBase(Common::ZR_FORM_STALL_MENU) {}

    void Update() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void ReLoad() override;
    void On_Visible() override;

    // Both carousels back at their first card (the warehouse, after moving horses).
    void Reset_Panel();

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_RHIndex() const { return _iRHIndex; }
    int32_t Get_BHIndex() const { return _iBHIndex; }
    plat::Node* Get_RCenter() const { return _RCenter.get(); }
    plat::Node* Get_BCenter() const { return _BCenter.get(); }
    // Cards in card order: horse id and card object.
    const std::vector<zrHObject>& Get_RHList() const { return _RHList; }
    const std::vector<zrHObject>& Get_BHList() const { return _BHList; }

private:
    void _Refresh_RList();
    void _Refresh_BList();
    void _Del_RHList();
    void _Del_BHList();
    void _Set_RHData(int32_t index, zrHorse* h);
    void _Set_BHData(int32_t index, zrHorse* f);
    void _Refresh_RSize();
    void _Refresh_BSize();
    void _CB_RHCenter(plat::Node* obj);
    void _CB_BHCenter(plat::Node* obj);
    void _Ref_RHCount();
    void _Ref_BHCount();
    plat::Node* _Find_RH(int32_t id) const;
    plat::Node* _Find_BH(int32_t id) const;
    int32_t _Find_RHIndex(const plat::Node* obj) const;
    int32_t _Find_BHIndex(const plat::Node* obj) const;
    void _Set_Depth(plat::Node* c, int32_t iDepth);
    void _Clear();
    void _Set_Data(zrHorse* h);
    void _Refresh_Grow(const zrHorseData& d);
    void _Refresh_Data();
    void _Refresh_State();
    void _Refresh_State(plat::Node* c, const zrHorseData& d);
    void _On_RHorse(plat::UiButton* Button);
    void _On_BHorse(plat::UiButton* Button);
    void _Set_RIcon();
    void _Set_RIcon(int32_t id, const char* stErr);
    void _Set_BIcon(int32_t id);
    void _Set_Train(int32_t iHorID);
    void _Recv_Age(int32_t iHorID);
    void _Recv_Sex(int32_t iHorID);
    void _On_SortChange();
    // The saved icon, else one rendered and saved (counted for the unload rule).
    plat::TexturePtr _Icon(bool bBelt, zrHorseData* d);
    void _Page(int32_t iFormID);
    // Shows tex in the card's texture widget; the form keeps the picture while the card lives.
    void _Show_Icon(int32_t iFID, plat::Node* c, plat::TexturePtr tex, bool bRace);

    int64_t _iTick = 0;
    int32_t _iMode = 0;
    int32_t _iDepth = BASE_DEPTH;
    int32_t _iIconCount = 0;
    bool _bIconErr = false;  // this rebuild logged an icon that could not be made
    int32_t _iRHIndex = 1;
    plat::Handle<plat::Node> _RCenter;
    int32_t _iBHIndex = 1;
    plat::Handle<plat::Node> _BCenter;
    plat::Handle<plat::Node> _WI8002;
    plat::Handle<plat::Node> _WI8051;
    plat::Handle<plat::Node> _SV8001, _SV8002;
    plat::Handle<plat::UiPopupList> _PL8099;
    std::vector<zrHObject> _RHList, _BHList;
    std::vector<std::shared_ptr<plat::Object>> _RPics, _BPics;
};
