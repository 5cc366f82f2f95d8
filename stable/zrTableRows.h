// Rows of a data table read through zrFileManager::Load_Table. A load that reads
// at least one row replaces the rows held; a missing, unreadable or empty file
// keeps them, so loading the same table twice never doubles it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"

namespace zrTableRows {

// Rows are shared so a holder keeps its row across a reload.
template <class Row>
using List = std::vector<std::shared_ptr<const Row>>;

// Each object of the array becomes one Row (Row::Set_Data), in file order.
// 1 when rows were read, else 0; a file that cannot be read logs "Load {file} error".
template <class Row>
int Load(const char* file, List<Row>& list) {
    auto* om = zrObjectManager::Get_Current();
    const zrFileManager* fm = om ? om->Get_FileManager() : nullptr;
    auto table = fm ? fm->Load_Table(file) : std::nullopt;
    if (!table) {
        zrObjectManager::Error_Log(std::string("Load ") + file + " error");
        return 0;
    }
    List<Row> rows;
    rows.reserve(table->size());
    for (const plat::Json& e : *table) {
        if (!e.is_object()) continue;
        auto r = std::make_shared<Row>();
        r->Set_Data(&e);
        rows.push_back(std::move(r));
    }
    if (rows.empty()) return 0;
    list = std::move(rows);
    return 1;
}

}  // namespace zrTableRows
