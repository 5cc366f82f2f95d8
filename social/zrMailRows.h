// The row list both mail pages keep: rows filled from the mail manager's list,
// a row found by its object, the ages renewed, the scroll view put back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiPanel.h"

namespace zrMailRows {

// Shows the list's records in the rows (beyond the rows' count: logged, dropped) and
// hides the rest. Every row forgets its record first; an empty list or a missing row
// template (bTemplate false, logged with stTemplate) leaves them forgotten.
template <class Row>
void Fill(std::vector<Row>& rows, const plat::Json* list, bool bTemplate, const std::string& stTemplate,
          const std::string& stWhat) {
    for (auto& r : rows) r.Clear(false);
    if (!list || list->empty()) return;
    if (!bTemplate) {
        zrObjectManager::Error_Log("Find " + stTemplate + " == null");
        return;
    }
    if (list->size() > rows.size())
        zrObjectManager::Error_Log(stWhat + " count = " + std::to_string(list->size()) + " > " +
                                   std::to_string(rows.size()));
    size_t i = 0;
    for (; i < list->size() && i < rows.size(); ++i) {
        rows[i].Set_Data(&(*list)[i]);
        rows[i].Set_Active(true);
    }
    for (; i < rows.size(); ++i) rows[i].Set_Active(false);
}

// The index of the row whose object is Obj, or -1.
template <class Row>
int32_t Find(const std::vector<Row>& rows, const plat::Node* Obj) {
    if (!Obj) return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Get_Object() == Obj) return int32_t(i);
    return -1;
}

template <class Row>
void Refresh_Dates(std::vector<Row>& rows) {
    for (auto& r : rows) r.Refresh_Date();
}

// Puts the page's scroll view (if found) back to its top.
inline void Reset_Scroll(plat::Node* sv) {
    if (!sv) return;
    sv->setLocalPosition({-60, 65, 0});
    if (auto* p = sv->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 22};
}

}  // namespace zrMailRows
