// The FAQ page (form 6300): questions and answers from the server, one row
// per entry, copied from the row template. Asked for once per interface load.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

namespace plat {
class Node;
}

class zrFormFaq : public zrIFormBase {
public:
    // Row i sits at y = ROW_STEP * i + ROW_TOP below the template's parent origin.
    // The most questions shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_STEP = -64;
    static constexpr float ROW_TOP = -2;

    zrFormFaq() : zrIFormBase(Common::ZR_FORM_FAQ) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    bool Has_Array() const { return !_Array.is_null(); }
    size_t Get_RowCount() const { return _TList.size(); }
    plat::Node* Get_Row(size_t i) const { return i < _TList.size() ? _TList[i].get() : nullptr; }

    // ---- steps, public for tests ----
    // Place of a row object in the row list, -1 when absent.
    int32_t _Find_Index(const plat::Node* obj) const;

private:
    void _Recv_Faq(const std::string* StrJson);
    void _Set_Data(int32_t index, const nlohmann::json& j);
    void _Drop_Rows();

    nlohmann::json _Array;  // null until a reply with entries arrived
    std::vector<plat::Handle<plat::Node>> _TList;
};
