// The honor title grid (form 19600): one cell per honor race's title, bright
// when held; 839 at most once every five minutes. A reply that shows every
// title held claims the collection reward (843); on success the reward popup
// 19800 opens and the grid is asked again at once, and that reply does not
// claim again (a later complete reply does).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrFormHonorRank : public zrIFormBase {
public:
    // The most ranked cells shown.
    static constexpr size_t MAX_CELLS = 100;
    static constexpr int32_t LIST_SECONDS = 300;
    struct Tint {
        float r, g, b;
    };

    zrFormHonorRank() : zrIFormBase(Common::ZR_FORM_HONOR_RANK) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    const std::vector<zrObject>& Get_List() const { return _List; }
    // Cell i's place in the two columns.
    static float Cell_X(int32_t i) { return i % 2 == 0 ? 102.0f : 308.0f; }
    static float Cell_Y(int32_t i) { return -35.0f - 70.0f * float(i / 2); }
    // The tint of cell i's sprite 19612: four colours in turn by groups of five.
    static Tint Cell_Tint(int32_t i);
    // Whether a grid claims: at least one title and every "get" non-zero.
    static bool Complete(const nlohmann::json& Ary);

private:
    void _Del_List();
    void _Ask();
    void _Recv_HonorRank(const std::string* StrJson);
    void _Set_Data(int32_t index, const nlohmann::json& j, plat::Node* d);
    void _Check_List(const nlohmann::json& Ary);
    void _Recv_GetItem(int32_t iCode);

    int32_t _iSecond = 0;
    bool _bClaimed = false;  // the grid asked after a successful claim is on its way
    plat::Handle<plat::Node> _WI19611P;
    std::vector<zrObject> _List;
};
