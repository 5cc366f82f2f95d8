// The horse warehouse (form 9700): horses move between the stable and six
// server-side pages, in one of two modes (race horses 0, breeding horses 1),
// and the warehouse can be expanded. The stable grid lists the mode's idle
// horses; each page is fetched once per mode and scene load and kept as the
// server sent it. A hold on a row opens the horse card: a stable horse's own
// record, a stored horse's record asked from the server.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrIFormBase.h"

class zrHorseList;

class zrFormWareHouse : public zrIFormBase {
public:
    static constexpr int32_t PAGES = 6;
    static constexpr int32_t COLUMNS = 5;
    // The most horses the stable grid and each warehouse page show.
    static constexpr size_t MAX_CELLS = 200;
    static constexpr int32_t MIN_CELLS = 10;
    static constexpr int32_t SCELL = 86;  // stable grid pitch
    static constexpr int32_t WROW = 110;  // page row pitch (columns as the stable grid)
    static constexpr int32_t WTOP = 11;   // first page row when the page has entries
    static constexpr int32_t HOLD_MS = 350;

    zrFormWareHouse() : zrIFormBase(Common::ZR_FORM_WARE_HOUSE) {}

    void ReLoad() override;
    bool On_Escape() override;
    void On_Visible() override;
    void On_Invisible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    bool On_MouseDown(float fx, float fy) override;

    // Cells of a grid holding n entries: a multiple of 5, at least 10.
    static int32_t Cell_Count(int32_t n);

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_Page() const { return _iPage; }
    int32_t Get_SSelID() const { return _iSSelID; }
    int32_t Get_WSelID() const { return _iWSelID; }
    int32_t Get_WHorID() const { return _iWHorID; }
    bool Get_SkipBtn() const { return _bSkipBtn; }
    const std::vector<zrHObject>& Get_SList() const { return _SList; }
    // Rows of page 0..5 (empty for another number).
    const std::vector<zrHObject>& Get_WList(int32_t iPage) const;
    // The page's "ware" array as last received, or null.
    const plat::Json* Get_Ware(int32_t iPage) const;
    // Stored horses of the six pages together.
    int32_t Get_NumWare() const;

private:
    zrHorseList* _Horses() const;
    void _Clear();
    void _Clear(int32_t iPage);
    void _Clear_All();
    void _Hide_Info();
    // ---- stable grid ----
    void _Del_SList();
    int32_t _Find_SIndex(const plat::Node* obj) const;
    void _Refresh_SList();
    void _On_SButton(plat::UiButton* Button);
    void _On_SHold(plat::UiButton* Button);
    void _On_SPlay();
    void _Set_SSelect();
    // ---- pages ----
    void _Del_WList(int32_t iPage);
    int32_t _Find_WPage(const plat::Node* obj) const;  // page whose rows hold obj, -1 when none
    void _Refresh_WList(int32_t iPage);
    void _On_WButton(plat::UiButton* Button);
    void _On_WHold(plat::UiButton* Button);
    void _On_WPlay(int32_t iMarker);
    void _Set_WSelect(const plat::Json& e);
    int32_t _Get_WPage(int32_t id) const;
    const plat::Json* _Get_WHorse(int32_t id) const;
    void _Refresh_NumWare();
    void _Refresh_NumHorse();
    // ---- requests and replies ----
    void _Recv_WareHouse(int32_t iPage, const std::string* StrJson);
    void _On_Put();
    void _Recv_WarePut(int32_t iCode);
    void _On_Get();
    void _Recv_WareGet(int32_t iCode);
    void _On_BuildUP();
    void _CB_BuildUP();
    void _Recv_WareUP(int32_t iCode, int32_t NumWare);
    void _Recv_WareHorse(int32_t iHorID, const std::string* StrJson);
    void _Back();

    bool _bRealse = false;
    uint16_t _iMode = 0;
    uint16_t _iBaMode = 0;
    int32_t _iPage = 0;
    int32_t _iPutPage = 0;    // page of the put in flight
    int32_t _iGetID = 0;      // stored horse of the take-out in flight
    int32_t _iWaitPage = -1;  // page whose list reply closes the wait box; -1 none
    int32_t _iWHorID = 0;
    bool _bSkipBtn = false;
    std::array<std::optional<plat::Json>, PAGES> _Ware;
    plat::Handle<plat::Node> _BU9720P, _PN9720P;
    int32_t _iSSelID = -1;
    std::vector<zrHObject> _SList;
    std::array<plat::Handle<plat::Node>, PAGES> _BUWareP, _PNWareP;
    int32_t _iWSelID = -1;
    std::array<std::vector<zrHObject>, PAGES> _WList;
};
