/*
 * Loads the training table once unpacked and parsed, and answers lookups from the rows it holds.
 * Loading appends in file order and never clears, and both lookups walk that same list, so file
 * order decides which row wins and how the food list is sorted.
 */
#include "breeding/zrTrainManager.h"

#include <string_view>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/io/BZip2.h"

void zrTrainManager::Load_Train() {
    _Load_TrainInfo();
}

int32_t zrTrainManager::_Load_TrainInfo() {
    static const char* kFile = "zrTrainInfo.bytes";
    const zrFileManager* fm = zrReach::File();
    auto raw = fm ? fm->Load_BZip2(kFile) : std::nullopt;
    if (!raw) {
        zrObjectManager::Error_Log(std::string("Load ") + kFile + " error");
        return 0;
    }
    auto out = plat::BZip2::decompress(*raw, zrFileManager::MAX_TABLE);
    std::string_view text(reinterpret_cast<const char*>(out.bytes.data()), out.bytes.size());
    std::string kept;
    if (!out.ok()) {
        zrObjectManager::Error_Log(std::string("Load ") + kFile + " error: " + out.error);
        // Rows are flat objects: the text up to the last closed one, with the array closed.
        const size_t end = text.rfind('}');
        // A text broken off as [{"a":1},{"b" becomes [{"a":1}]. Without any closing brace kept
        // stays empty and the load ends with 0 below.
        if (end != std::string_view::npos) kept = std::string(text.substr(0, end + 1)) + "]";
        // text is only a view, so kept is declared outside this block to outlive the parsing.
        text = kept;
    }
    if (text.empty()) return 0;
    auto j = zrPayload::Parse(text);
    if (!j || !j->is_array() || j->empty()) return 0;
    const size_t before = _TrainList.size();
    for (const plat::Json& e : *j) {
        if (!e.is_object()) continue;
        auto row = std::make_unique<zrTrainData>();
        row->Set_Data(&e);
        _TrainList.push_back(std::move(row));
    }
    return _TrainList.size() > before ? 1 : 0;
}

const zrTrainData* zrTrainManager::Get_TrainData(int32_t iTrainNo) const {
    // A row without "train_no" reads as number 0, so 0 must not match one.
    if (iTrainNo == 0) return nullptr;
    for (const auto& r : _TrainList)
        if (r->iTrainNo == iTrainNo) return r.get();
    return nullptr;
}

std::vector<const zrTrainData*> zrTrainManager::Get_FoodList() const {
    // The pointers are borrowed: the manager owns the rows, and growth of its list does not move
    // them.
    std::vector<const zrTrainData*> out;
    for (const auto& r : _TrainList)
        if (r->iTrainNo >= 8400 && r->iTrainNo <= 8799) out.push_back(r.get());
    return out;
}
