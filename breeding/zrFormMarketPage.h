// The shape the market pages share (horse market 3300, points store 3200,
// packages 4100, stud log 9500): rows duplicated from a template and found again by their buttons,
// and a back that plays the page out and reopens the page it came from, which
// the interface keeps to close; the back key answers as the back button.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/zrObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiButton;
}

class zrFormMarketPage : public zrIFormBase {
public:
    // Not taken while closed or a tutorial runs; otherwise the back button's answer.
    bool On_Escape() override;

protected:
    using zrIFormBase::zrIFormBase;

    // The page back goes to now.
    virtual int32_t Back_Target() const = 0;
    // Back sound, this page played out, the back target played in and kept to close.
    void Back();

    // Hides and destroys every row's node, and empties the list.
    template <class Row>
    static void Drop_Rows(std::vector<Row>& rows) {
        for (auto& r : rows) Destroy(Row_Node(r));
        rows.clear();
    }

    // The index of the row holding Button, when the offer has an entry there;
    // else -1, logged with the action's name.
    template <class Row>
    static int Row_Index(plat::UiButton* Button, const std::vector<Row>& rows,
                         const std::optional<plat::Json>& offer, const char* stAction) {
        plat::Node* row = Button_Row(Button);
        int index = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (row && Row_Node(rows[i]) == row) index = int(i);
        return Checked_Index(index, offer, stAction);
    }

private:
    static plat::Node* Button_Row(plat::UiButton* Button);
    static plat::Node* Row_Node(const zrObject& r) { return r.Get_Object(); }
    static plat::Node* Row_Node(const zrJObject& r) { return r.Get_Object(); }
    static plat::Node* Row_Node(const plat::Handle<plat::Node>& r) { return r.get(); }
    static int Checked_Index(int index, const std::optional<plat::Json>& offer, const char* stAction);
};
