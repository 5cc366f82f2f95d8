// The row list both mail pages keep: rows made from the page's template,
// filled from the mail manager's list, a row found by its object, the rows
// below a removed one moved up, the ages renewed, the scroll view put back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiPanel.h"
#include "social/zrMailManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrRowCap.h"

namespace zrMailRows {

// Destroys the rows of the last load, then makes iCount hidden rows named
// stName, 98 apart, from the template stTemplate under the form's panel and
// hides the template. Answers the template (empty, and no rows, without one).
template <class Row>
plat::Handle<plat::Node> Make(std::vector<Row>& rows, zrIFormBase& form, const std::string& stTemplate,
                              const std::string& stName, int32_t iCount) {
    for (auto& r : rows)
        if (plat::Node* n = r.Get_Object()) {
            n->setActive(false);
            if (auto* e = n->engine()) e->destroy(n);
        }
    rows.clear();
    plat::Node* panel = form.Get_FormNode();
    if (!panel) return {};
    auto tpl = zrObjectManager::FindEx(stTemplate, plat::Handle<plat::Node>(panel));
    plat::Node* t = tpl.get();
    if (!t) return tpl;
    t->setActive(false);
    rows.reserve(size_t(iCount));
    for (int32_t i = 0; i < iCount; ++i) {
        plat::Node* row = zrIFormBase::Duplicate(t, 0, float(-98 * i - 9));
        if (row) {
            row->setName(stName);
            row->setActive(false);
        }
        rows.emplace_back(row, &form);
    }
    return tpl;
}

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
    const size_t n = zrRowCap::Rows(list->size(), rows.size(), stWhat);
    size_t i = 0;
    for (; i < n; ++i) {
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

// The record shown by the row of Obj, found in the list by the row's id (rows
// are paired with records by id, never by place), or null: Obj is no row
// (logged "stFunc index = -1"), the list is empty, or the row shows no record
// of the list (logged). pIndex, when given, gets the row's index.
template <class Row, class J>
J* Listed(const std::vector<Row>& rows, const plat::Node* Obj, J* list, const std::string& stFunc,
          int32_t* pIndex = nullptr) {
    const int32_t index = Find(rows, Obj);
    if (pIndex) *pIndex = index;
    if (index < 0) {
        zrObjectManager::Error_Log(stFunc + " index = -1");
        return nullptr;
    }
    if (!list || list->empty()) return nullptr;
    const int32_t id = rows[size_t(index)].Get_ID();
    J* j = zrMailManager::Find_Record(list, id);
    if (!j) zrObjectManager::Error_Log(stFunc + " id = " + std::to_string(id) + " not listed");
    return j;
}

// Moves the contents of the rows below row a up by one and clears the row
// that falls empty.
template <class Row>
void Shift_Up(std::vector<Row>& rows, size_t a) {
    const size_t last = rows.size() - 1;
    for (size_t i = a; i < last; ++i) {
        if (rows[i + 1].Get_ID() == 0) {
            rows[i].Clear(true);
            break;
        }
        rows[i].Copy(rows[i + 1]);
    }
    rows[last].Clear(true);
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
